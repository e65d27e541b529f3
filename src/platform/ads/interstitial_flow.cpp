/*
 * Decides whether an interstitial may be shown and then takes it to the screen. TryShow asks
 * CanShow first; a refused request goes straight back to the caller. An accepted one with a cached
 * ad passes through the notice popup, if one is due, and then the loading screen before Show,
 * while one without a cached ad goes to Show directly. The cooldown runs from the last close, and
 * the rewarded flow can restart it too.
 */
#include "platform/ads/interstitial_flow.h"

#include "base/debug_utility.h"
#include "base/format.h"
#include "framework/core/message_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ads/ad_objects.h"
#include "platform/hooks.h"
#include "platform/shop/shop_data_manager.h"
#include "player/ad_data_manager.h"
#include "player/message_ids.h"
#include "player/user_data_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = "[Interstitial RRR]";
constexpr const char* kColdStartTag = "[Interstitial]";
// The notice opens while the stored count is 0 to 4, and not more than once a day.
constexpr int kMaxNotices = 5;

void Log(const std::string& line) { DebugUtility::Log(kTag, line); }

}  // namespace

bool InterstitialFlow::IsUnlocked(int level) {
  const int start_level = AbTestManager::Data()->GameplayEntryInterstitialStartLevel();
  if (level < start_level) Log(Format("插屏开启关卡, inter_start={0}", start_level));
  // The start level itself counts as unlocked: with a start of 5, level 4 is refused and level 5
  // passes.
  return level >= start_level;
}

// RewardedFlow::OnClose calls this too, so a rewarded ad can also push back the next interstitial.
void InterstitialFlow::RestartCooldown() { last_close_time_ = TimeUtility::LocalTimeStamp(); }

// The checks run from the lasting to the passing: purchase, ad object, first session entry, level,
// cooldown. The first that fails settles it and writes its own log line.
bool InterstitialFlow::CanShow(const Request& request) const {
  if (ShopDataManager::Instance().HasBuyNoAdsForever()) {
    Log("购买去广告，不出插屏");
    return false;
  }

  const AdBase* ad = manager_.Find(request.ad_id);
  if (!ad) {
    DebugUtility::LogError(kTag, "Id: " + request.ad_id + " m_AdDictionary not added");
    return false;
  }
  if (ad->Type() != MessageAdType::interstitial) {
    DebugUtility::LogError(
        kTag, Format("ShowInterstitialAdInternal 未展示：广告对象不是 InterstitialAd，adId={0}, adType={1}",
                     request.ad_id, ad->Type() == MessageAdType::banner ? "BannerAd" : "RewardedAd"));
    return false;
  }

  if (request.suppress_session_first_ad) {
    // Holds back just the first entry into gameplay, and just for requests that ask for it. From
    // the second entry on, the request goes on to the level and cooldown checks.
    if (manager_.EnterGameplayCount == 1) {
      DebugUtility::Log(kColdStartTag, "冷启动第一次进游戏页面，不播放插屏");
      Log(Format("跳过冷启动首关开局插屏：level={0}, ad_session_first_ad={1}", request.log_level,
                 GameAbData::AdSessionFirstAd()));
      return false;
    }
    DebugUtility::Log(kColdStartTag, "不是第一次进游戏页面，播放插屏");
  }

  if (!IsUnlocked(request.level)) return false;

  const double cooldown = AbTestManager::Data()->GameplayEntryInterstitialCooldownSeconds();
  const int64_t elapsed = TimeUtility::LocalTimeStamp() - last_close_time_;
  // With a cooldown of 60, 59 elapsed seconds refuse and 60 pass. Before the first close
  // last_close_time_ is 0, so the elapsed time is the whole Unix time and an ordinary cooldown
  // does not block.
  if (cooldown > static_cast<double>(elapsed)) {
    Log(Format(" 时间CD中 elapsed = {0}  cooldownSeconds = {1}", elapsed, cooldown));
    return false;
  }
  return true;
}

void InterstitialFlow::TryShow(const Request& request) {
  Log(Format("fullAd start：adId={0}, level={1}, elapsed={2}, suppressSessionFirstAd={3}", request.ad_id,
             request.log_level, request.in_app_time, request.suppress_session_first_ad));
  if (!CanShow(request)) {
    Log(Format(
        "TryShowGameplayEntryInterstitial 未展示：ShowInterstitialAdInternal 返回 false，adId={0}, level={1}",
        request.ad_id, request.log_level));
    // A refusal still runs on_close, so a caller that waits for it before moving on does not get
    // stuck.
    if (request.on_close) request.on_close();
    return;
  }

  Log(Format("TryShowGameplayEntryInterstitial 已进入展示/加载流程：adId={0}, level={1}", request.ad_id,
             request.log_level));
  const bool loaded = manager_.HasAdCache(request.ad_id);
  Log(request.ad_id + (loaded ? " has cache" : " no cache"));
  if (!loaded) {
    // Still tried: the native side counts the missed opportunity, and may have filled since.
    Show(request, nullptr);
  } else if (!TryOpenNotice(request)) {
    LoadThenShow(request);
  }
}

// False means no notice was opened and the caller must show the ad itself. True hands the request
// to the notice, whose callback goes on to LoadThenShow.
bool InterstitialFlow::TryOpenNotice(const Request& request) {
  AdDataManager& counters = AdDataManager::Instance();
  const auto& open_notice = PlatformHooks::Current().open_ad_break_notice;
  if (!open_notice || counters.HasShowAdvertisementPopToday() ||
      counters.GetAdvertisementPopCount() >= kMaxNotices || !manager_.HasAdCache(request.ad_id)) {
    Log(Format("插屏提示弹窗不展示，继续插屏, adId={0}, hasShownToday={1}, count={2}", request.ad_id,
               counters.HasShowAdvertisementPopToday(), counters.GetAdvertisementPopCount()));
    return false;
  }
  Log("插屏提示弹窗展示, adId=" + request.ad_id);
  // The popup may answer much later, so the lambda copies the request and checks the manager
  // before going through it to the flow.
  open_notice([manager = Ref<ADManager>(&manager_), request] {
    if (manager) manager->interstitials_->LoadThenShow(request);
  });
  counters.AddAdvertisementPopCount();
  return true;
}

void InterstitialFlow::LoadThenShow(const Request& request) {
  manager_.AfterLoadingScreen([this, request](ADManager::Callback close_loading_screen) {
    Show(request, std::move(close_loading_screen));
    // Set after an attempt that went through the loading screen. An attempt without a cached ad
    // goes straight to Show and leaves this flag alone.
    UserDataManager::Instance().SetHasShowFullAd(true);
  });
}

void InterstitialFlow::Show(const Request& request, ADManager::Callback close_loading_screen) {
  if (auto* ad = dynamic_cast<InterstitialAd*>(manager_.Find(request.ad_id))) {
    manager_.m_IsShowing = true;
    MessageManager::Instance().SendMessage(MessageIdConfig::ShowAD);
    manager_.MuteGameAudioForFullscreenAd(false);
    // The id is copied because this callback can run after the request reference is gone. Only
    // this callback restarts the cooldown; the failure callback just ends the full-screen state,
    // so a failed show does not delay the next try.
    const auto closed = [this, id = request.ad_id] {
      manager_.EndFullScreenAd();
      Log("插屏关闭回调：adId=" + id);
      RestartCooldown();
    };
    ad->CheckShow(closed, [this] { manager_.EndFullScreenAd(); }, std::move(close_loading_screen));
  }
  if (request.on_close) request.on_close();
}

}  // namespace purlwick
