/*
 * Runs one rewarded ad from request to close. Show refuses a request that cannot start, offers it
 * to the bonus intro, and otherwise passes it to Continue, which puts up the loading screen when
 * the ad is cached. Begin then hands the ad three callbacks: the reward one pays out and claims
 * the daily bonus, the fail and close ones tidy up. The request is copied into each step, while
 * the start time and the bonus waiting to fly are kept in the flow for the current ad.
 */
#include "platform/ads/rewarded_flow.h"

#include <memory>
#include <utility>

#include "base/debug_utility.h"
#include "framework/core/message_manager.h"
#include "framework/storage/storage_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/game_ab_data.h"
#include "platform/ads/ad_objects.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/ads/interstitial_flow.h"
#include "platform/hooks.h"
#include "player/ad_data_manager.h"
#include "player/message_ids.h"
#include "player/messages.h"
#include "player/mission_progress.h"

namespace purlwick {
namespace {

constexpr const char* kTag = "AdModule";
constexpr float kBonusFlyStaggerSeconds = 0.08f;
constexpr float kBonusFlyScale = 1;

DailyFirstAdBonusManager& Bonus() { return DailyFirstAdBonusManager::Instance(); }

void FlyBonus(const std::vector<cfg::AwardItem>& items, Vec2 start) {
  const auto& fly = PlatformHooks::Current().fly_bonus_item;
  // With nothing to fly or no hook, this returns before touching the pending list, so a reward
  // screen can still show what waits there.
  if (items.empty() || !fly) return;
  for (size_t i = 0; i < items.size(); ++i) {
    // The delay grows by the item's index: the first item leaves at 0 seconds, the second at 0.08,
    // the third at 0.16.
    fly({items[i].ItemID, items[i].ItemCnt, start, kBonusFlyScale,
         kBonusFlyStaggerSeconds * static_cast<float>(i)});
  }
  Bonus().ClearPendingDisplayRewards();
}

}  // namespace

// The result tells whether the ad was cached when the flow went on, not whether it was watched. It
// is also false when the intro took the request over, so false alone does not mean failure; the
// fail callback does.
bool RewardedFlow::Show(const Request& request) {
  if (!CanStart(request.ad_id)) {
    if (request.fail) request.fail();
    return false;
  }
  if (HandToIntro(request)) return false;
  const bool loaded = manager_.HasAdCache(request.ad_id);
  Continue(request);
  return loaded;
}

bool RewardedFlow::CanStart(const std::string& ad_id) const {
  // One request at a time: a second one is refused while the intro is up or an ad is showing.
  if (waiting_for_intro_ || manager_.m_IsShowing) return false;
  const AdBase* ad = manager_.Find(ad_id);
  if (ad && ad->Type() == MessageAdType::rewarded) return true;
  DebugUtility::LogError(kTag, "Id: " + ad_id + (ad ? " is not reward" : " not added"));
  return false;
}

bool RewardedFlow::HandToIntro(const Request& request) {
  // The intro needs a cached ad as well, so that it does not lead the player to an ad that is not
  // there.
  if (!Bonus().ShouldShowExtraIntroUI() || !manager_.HasAdCache(request.ad_id)) return false;

  const Ref<ADManager> manager(&manager_);
  // Shared because both callbacks are copied and may run after this method has returned, and each
  // must write the flag that is read below.
  const auto answered = std::make_shared<bool>(false);
  const auto closed = [=, this] {
    *answered = true;
    // Continue leaves waiting_for_intro_ set until Begin clears it, so new requests are still
    // refused while the loading screen is up.
    if (manager) Continue(request);
  };
  const auto abandoned = [=, this] {
    *answered = true;
    if (!manager) return;
    waiting_for_intro_ = false;
    Bonus().RefreshExtraPresentationViews();
    if (request.fail) request.fail();
  };
  // Must be set before the popup opens. The abandoned callback may run inside that call and clear
  // it, and setting it afterwards would block later requests.
  waiting_for_intro_ = true;
  // A popup that could not open may have answered already, and that answer stands.
  if (Bonus().TryShowExtraIntroUI(closed, abandoned) || *answered) return true;
  // Neither opened nor answered: the request is still the caller's, and Show goes on without the
  // intro.
  waiting_for_intro_ = false;
  return false;
}

void RewardedFlow::Continue(const Request& request) {
  // Asked again, since time may have passed in the intro.
  const bool loaded = manager_.HasAdCache(request.ad_id);
  DebugUtility::Log("[AdModule rewards]", request.ad_id + (loaded ? " has cache" : " no cache"));
  if (loaded) {
    manager_.AfterLoadingScreen(
        [this, request](ADManager::Callback close) { Begin(request, std::move(close)); });
    return;
  }
  Begin(request, nullptr);
  if (const auto& toast = PlatformHooks::Current().show_toast) toast("common_ad_no_available");
}

void RewardedFlow::Begin(const Request& request, ADManager::Callback close_loading_screen) {
  waiting_for_intro_ = false;
  auto* ad = dynamic_cast<RewardedAd*>(manager_.Find(request.ad_id));
  if (!ad) return;  // The manager was released while the loading screen was up.
  bonus_to_fly_.clear();
  // Taken at the start so that the bonus counts for this day: an ad begun at 23:59:50 and rewarded
  // at 00:00:20 claims the earlier one.
  start_time_ = TimeUtility::LocalTimeStamp();
  manager_.m_IsShowing = true;
  manager_.MuteGameAudioForFullscreenAd(true);
  ad->ShowRewardAd([this, request] { OnReward(request); }, [this, request] { OnFail(request); },
                   [this, request] { OnClose(request); }, std::move(close_loading_screen));
}

void RewardedFlow::OnReward(const Request& request) {
  // The ad's count, its daily bonus and what it pays are saved as one.
  const SaveTogether together;
  manager_.m_IsShowing = false;
  AdDataManager::Instance().AddRewardAdWatchedCount();
  manager_.RewardAdWatched.Emit();
  ReportMissionProgress(MissionType::WatchRewardAd);

  std::vector<cfg::AwardItem> bonus = Bonus().TryGrantBonus(start_time_);
  // With a start point the items fly after the ad closes, so they are taken off the pending list
  // to avoid being shown twice. Without one they stay there for a reward screen.
  if (!bonus.empty() && request.fly_start) {
    bonus_to_fly_ = std::move(bonus);
    Bonus().ClearPendingDisplayRewards();
  }

  // The caller's callback replaces the message; the two are not both used.
  if (request.reward) {
    request.reward();
  } else {
    RewardResultMsg result;
    result.m_AdUnit = request.ad_id;
    result.m_ShowResult = true;
    MessageManager::Instance().SendMessage(MessageIdConfig::ADS_REWARD1_REWAEDRESULT, result);
  }
  DebugUtility::Log(kTag, "Id: " + request.ad_id + " reward OnSuccess ");
}

void RewardedFlow::OnFail(const Request& request) {
  manager_.EndFullScreenAd();
  // Drops only the animation. Items already granted stay in the stock.
  bonus_to_fly_.clear();
  start_time_.reset();
  Bonus().RefreshExtraPresentationViews();
  if (request.fail) request.fail();
  DebugUtility::Log(kTag, "Id: " + request.ad_id + " reward OnFail");
}

void RewardedFlow::OnClose(const Request& request) {
  manager_.EndFullScreenAd();
  DebugUtility::Log(kTag, "Id: " + request.ad_id + " reward OnClose");
  // Put away first: the caller's callback may begin the next ad.
  const std::vector<cfg::AwardItem> bonus = std::exchange(bonus_to_fly_, {});
  // Cleared before the close callback, since clearing it later could wipe the start time of an ad
  // which that callback began.
  start_time_.reset();
  if (request.close) request.close();
  if (request.fly_start) FlyBonus(bonus, *request.fly_start);
  Bonus().RefreshExtraPresentationViews();
  // With this switch on, a rewarded ad leaves the interstitial cooldown as it was.
  if (GameAbData::IsTestInterCdRv()) {
    DebugUtility::Log(kTag, "inter_cd_rv = 1，激励视频不影响插屏CD");
  } else {
    manager_.interstitials_->RestartCooldown();
  }
}

}  // namespace purlwick
