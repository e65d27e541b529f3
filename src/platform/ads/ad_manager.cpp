/*
 * Owns an ad object for each placement and is the point through which the game shows ads.
 * Interstitial and rewarded requests are handed to their flow objects, which share this class's ad
 * map, loading screen and audio handling, while the banner is managed here directly. Banner
 * visibility follows from two pieces of state, an expectation and a suppression count, and changes
 * to either go through RefreshBanner. Revenue reported before start-up has finished is summed and
 * waits for CheckCacheAdvenue. OnInit has to run before a placement can be found.
 */
#include "platform/ads/ad_manager.h"

#include <algorithm>
#include <utility>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/names.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "framework/core/module_manager.h"
#include "framework/timers/timer_module.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ads/ad_objects.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/interstitial_flow.h"
#include "platform/ads/rewarded_flow.h"
#include "platform/analytics/grt_event_model.h"
#include "platform/hooks.h"
#include "platform/sdk/zu_ad.h"
#include "platform/shop/shop_data_manager.h"
#include "player/message_ids.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = "AdModule";
constexpr const char* kBannerTag = "AdBanner";
constexpr float kLoadingScreenSeconds = 1.5f;

using Id = AdUnitIdConst;
constexpr const char* kBannerPlacement = Id::BANNER1;
// A placement missing from these lists is never registered, so lookups treat it as having no ad.
// An id may stand in one list only, since Register keeps the first object for an id.
constexpr const char* kRewardedPlacements[] = {Id::REWARDED1,
                                               Id::GETMAGIC,
                                               Id::GETTIMER,
                                               Id::CONTINUEGAME,
                                               Id::GetMoreLives,
                                               Id::ClearCache,
                                               Id::GETUNDO,
                                               Id::GameWIN,
                                               Id::LUCKY_SPIN,
                                               Id::DAILY_GIFT,
                                               Id::DAILY_MISSIONS,
                                               Id::LOGIN_7_REWARD,
                                               Id::DAILY_CHALLENGE_REWARD,
                                               Id::REWARD_MAGENT,
                                               Id::REWARD_CLAW,
                                               Id::REWARD_SHRINKER,
                                               Id::REWARD_HINT,
                                               Id::LEVELCOMPLETE_DOUBLE_COIN,
                                               Id::LEVELCOMPLETE_CHEST_DOUBLE,
                                               Id::DAILY_STREAK,
                                               Id::CollectReward1,
                                               Id::CollectReward2,
                                               Id::FENNOW_REWARD,
                                               Id::GAME_RV_BUBBLE,
                                               Id::JOURNEY_BOX_REWARD,
                                               Id::MAP_HOLE,
                                               Id::PINATA_REWARD,
                                               Id::FENNOW_FLIGHT_REWARD,
                                               Id::BOMB_CONTINUE,
                                               Id::PIGGY_BANK};
constexpr const char* kInterstitialPlacements[] = {Id::INTETSTITIAL1, Id::GAMESTART, Id::GAMERESTART,
                                                   Id::SUCCESS, Id::DC_INTETSTITIAL_SUCCESS};

}  // namespace

ADManager::ADManager()
    : interstitials_(std::make_unique<InterstitialFlow>(*this)),
      rewarded_(std::make_unique<RewardedFlow>(*this)) {}

// Defined here because the header only forward-declares the ad and flow classes, and unique_ptr
// needs the complete types to delete them.
ADManager::~ADManager() = default;

void ADManager::OnInit() {
  Register(std::make_unique<BannerAd>(kBannerPlacement, false));
  for (const char* id : kRewardedPlacements) {
    auto ad = std::make_unique<RewardedAd>(id);
    // Only rewarded placements send ShowAD; banners and interstitials are registered without this
    // connection.
    ad->OnAdDisplayed.Connect(this, [] { MessageManager::Instance().SendMessage(MessageIdConfig::ShowAD); });
    Register(std::move(ad));
  }
  for (const char* id : kInterstitialPlacements) Register(std::make_unique<InterstitialAd>(id));
  revenue_ = ZuAd::OnAdCalculateAdPrice().Connect([this](double revenue) { OnAdRevenue(revenue); });
}

// Destroying the ads also ends their message handling, so no close or failure could reset the
// showing flag and the audio afterwards. That is why both are reset first.
void ADManager::OnRelease() {
  EndFullScreenAd();
  ads_.clear();
}

void ADManager::AddListener() { DebugUtility::Log("ADManager", "重置时间"); }

void ADManager::Register(std::unique_ptr<AdBase> ad) {
  // Copied before the move, because PositionId returns a reference into the object being handed
  // over.
  const std::string id = ad->PositionId();
  // On a repeated id the object already in the map stays, and the new one is destroyed when this
  // function returns.
  if (!ads_.try_emplace(id, std::move(ad)).second) DebugUtility::LogError(kTag, "repeat add ad:" + id);
}

// Returns null for an unknown id. The map keeps ownership, so the pointer is good until OnRelease
// clears it. The map's transparent comparator allows a lookup by string_view without building a
// string.
AdBase* ADManager::Find(std::string_view ad_id) const {
  const auto found = ads_.find(ad_id);
  return found == ads_.end() ? nullptr : found->second.get();
}

bool ADManager::HasAdCache(std::string_view ad_id) const {
  const AdBase* ad = Find(ad_id);
  return ad && ad->IsADCacheExistedForFrequently();
}

// The type check makes this false for an interstitial or banner id even when that ad is cached.
bool ADManager::HasRewardAdCache(std::string_view ad_id) const {
  const AdBase* ad = Find(ad_id);
  return ad && ad->Type() == MessageAdType::rewarded && ad->IsADCacheExistedForFrequently();
}

void ADManager::TryShowFullAd(const std::string& ad_id, int level_one_based, Callback on_close,
                              float in_app_time, bool suppress_session_first_ad, int log_level_id) {
  interstitials_->TryShow({.ad_id = ad_id,
                           .level = level_one_based,
                           .log_level = log_level_id < 1 ? level_one_based : log_level_id,
                           .in_app_time = in_app_time,
                           .suppress_session_first_ad = suppress_session_first_ad,
                           .on_close = std::move(on_close)});
}

bool ADManager::IsFullAdUnlock(int level_one_based) { return InterstitialFlow::IsUnlocked(level_one_based); }

bool ADManager::ShowRewardAd(const std::string& ad_id, Callback reward, Callback fail, Callback close,
                             std::optional<Vec2> extra_reward_fly_start) {
  return rewarded_->Show(
      {ad_id, std::move(reward), std::move(fail), std::move(close), extra_reward_fly_start});
}

void ADManager::AfterLoadingScreen(std::function<void(Callback)> show) {
  TimerModule* timers = ModuleManager::FindModule<TimerModule>();
  // Without a timer nothing could end the wait, so `show` runs at once with no screen and an empty
  // closer.
  if (!timers) return show(nullptr);
  const PlatformHooks& hooks = PlatformHooks::Current();
  // Closes a screen that may still be up from an earlier request before opening a new one.
  if (hooks.close_video_loading) hooks.close_video_loading();
  if (hooks.show_video_loading) hooks.show_video_loading();
  timers->SetDelay(this, kLoadingScreenSeconds,
                   [show = std::move(show)] { show(PlatformHooks::Current().close_video_loading); });
}

// Called with no ad up, this merely clears the flag and lifts the ad mute, as there is no music
// pause of ours to undo.
void ADManager::EndFullScreenAd() {
  m_IsShowing = false;
  RestoreGameAudioAfterFullscreenAd();
}

// The two measures are independent: the mute follows the A/B setting for both kinds of full-screen
// ad, while the music pause depends only on the ad being rewarded.
void ADManager::MuteGameAudioForFullscreenAd(bool is_rewarded_ad) {
  if (!AudioManager::HasInstance()) return;
  AudioManager& audio = AudioManager::Instance();
  if (GameAbData::ShouldMuteGameAudioForAd()) audio.SetAdSoundMuted(true);
  // Music that was already paused is not marked as ours, so the restore leaves it paused. A second
  // call during the same ad finds the music paused and leaves the mark standing, so one restore
  // still resumes it.
  if (is_rewarded_ad && !audio.IsPause()) {
    audio.PauseMusic();
    music_paused_for_ad_ = true;
  }
}

void ADManager::RestoreGameAudioAfterFullscreenAd() {
  // The mark is taken before the instance check, so it is cleared even when the audio manager is
  // gone, and a second restore cannot resume the music again.
  const bool resume = std::exchange(music_paused_for_ad_, false);
  if (!AudioManager::HasInstance()) return;
  // Unmutes without asking the A/B setting, so a setting that changed during the ad cannot leave
  // the game silent.
  AudioManager::Instance().SetAdSoundMuted(false);
  if (resume) AudioManager::Instance().ResumeMusic();
}

// The purchase outranks the level gate, and the start level itself is included: with a start level
// of 10, level 9 has no banner and level 10 does. The banner setters below do not consult this, so
// their caller has to.
bool ADManager::CanShowBanner(int level_one_based) const {
  if (ShopDataManager::Instance().HasBuyNoAdsForever()) {
    DebugUtility::Log("[Banner]", "购买去广告，不出banner");
    return false;
  }
  return level_one_based >= AbTestManager::Data()->BannerStartLevel();
}

void ADManager::SetGameplayBannerExpectedVisible(const std::string& ad_id, bool expected_visible) {
  banner_id_ = ad_id;
  // An empty id counts as not expected, which keeps RefreshBanner from looking up a placement
  // without a name.
  banner_expected_ = expected_visible && !ad_id.empty();
  // Suppressions belong to the level page that is ending. Without the reset, two popups that never
  // popped would keep the next level's banner hidden. Setting the expectation to true leaves the
  // count alone, so an open popup still hides the banner.
  if (!banner_expected_ && banner_suppressions_ > 0) {
    DebugUtility::Log(kBannerTag, Format("ResetBannerSuppression:{0}", banner_suppressions_));
    banner_suppressions_ = 0;
  }
  RefreshBanner();
}

// Suppressions nest: after two pushes the banner returns only at the second pop.
void ADManager::PushBannerSuppression() {
  ++banner_suppressions_;
  RefreshBanner();
}

void ADManager::PopBannerSuppression() {
  // A pop at 0 stays at 0. A count of -1 would fail the test for zero in RefreshBanner and hide
  // the banner.
  banner_suppressions_ = std::max(banner_suppressions_ - 1, 0);
  RefreshBanner();
}

// Works out the wanted state afresh on each call instead of toggling, so repeated calls are fine:
// BannerAd::SetVisible does not ask the native side again for a state it already has.
void ADManager::RefreshBanner() {
  DebugUtility::Log(kBannerTag, Format("_gameplayBannerExpectedVisible:{0}, _bannerSuppressionCount:{1}",
                                       banner_expected_, banner_suppressions_));
  if (banner_expected_ && banner_suppressions_ == 0) {
    DebugUtility::Log(kBannerTag, "游戏逻辑期望展示banner");
    ShowBannerAd(banner_id_);
  } else {
    DebugUtility::Log(kBannerTag, "游戏逻辑期望隐藏banner");
    HideAllBanners();
  }
}

// Shows the banner regardless of expectation and suppression; the next RefreshBanner applies those
// again.
void ADManager::ShowBannerAd(const std::string& ad_id) {
  DebugUtility::Log(kBannerTag, "ShowBanner:" + ad_id);
  AdBase* ad = Find(ad_id);
  // The cast gives null both for an unknown id and for an ad of another type. The log line below
  // tells the two apart by `ad`.
  if (auto* banner = dynamic_cast<BannerAd*>(ad)) return banner->SetVisible(true);
  DebugUtility::LogError(kBannerTag, ad ? ad_id + " error" : "m_AdDictionary error");
}

void ADManager::HideAllBanners() {
  DebugUtility::Log(kBannerTag, "HideAllBanners");
  // Goes through the whole map because banner_id_ may already name a different placement from the
  // one on screen.
  for (const auto& [id, ad] : ads_) {
    if (auto* banner = dynamic_cast<BannerAd*>(ad.get())) banner->SetVisible(false);
  }
}

// Before the models are ready, positive amounts are added up, so 0.25 and 0.5 are later reported
// as a single 0.75. Zero and negative amounts are dropped in that phase, whereas afterwards every
// amount is passed on.
void ADManager::OnAdRevenue(double revenue) {
  DebugUtility::Log("AdCalculateAdPrice:", revenue);
  if (StartupFlags::Current().IsAllModelInitFinish) {
    GrtEventModel::Instance().OnAdRevenue(revenue);
  } else if (revenue > 0) {
    CacheAdvenue += revenue;
  }
}

void ADManager::CheckCacheAdvenue() {
  // The cache is emptied as its value is read, so a second call reports nothing twice.
  if (CacheAdvenue > 0) GrtEventModel::Instance().OnAdRevenue(std::exchange(CacheAdvenue, 0));
}

// Goes straight to the event model, past the start-up cache, and makes the same OnAdRevenue call
// as a real ad, so the amount counts like real revenue there.
void ADManager::DebugAddAdRevenue(MessageAdType type, double revenue) {
  if (revenue <= 0) {
    DebugUtility::LogWarning(kTag, Format("DebugAddAdRevenue invalid revenue:{0}", revenue));
    return;
  }
  DebugUtility::Log(kTag, Format("DebugAddAdRevenue adType:{0}, revenue:{1}", EnumName(type), revenue));
  DebugUtility::Log(kTag, Format("OnAdRevenue:{0}:{1}", EnumName(type), revenue));
  GrtEventModel::Instance().LogTypedAdRevenueForDebug(type, revenue);
  GrtEventModel::Instance().OnAdRevenue(revenue);
}

void AdHelper::CheckForbidInterstitialAd() {
  // Overwrites the flag with the answer of this call; an earlier true is not kept.
  ForbidInterstitialAd = UserLevelDataModelManager::Instance().CheckFirstAdSession();
}

}  // namespace purlwick
