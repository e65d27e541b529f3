// The game's one door to ads: the placements, when an interstitial may show, the screens and sound around
// a full-screen ad, and the banner under a level.
//
// An ad outlives whoever asked for it, so its callbacks always run. One that touches a view holds a Ref.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/math.h"
#include "base/signal.h"
#include "framework/core/singleton.h"
#include "platform/ads/ad_types.h"

namespace purlwick {

class AdBase;
class InterstitialFlow;
class RewardedFlow;

class ADManager : public Singleton<ADManager> {
 public:
  using Callback = std::function<void()>;

  static constexpr int GameplayBannerVisualHeightPixels = 170;
  static constexpr int GameplayBannerToolbarBaseBottomPixels = 177;
  static constexpr int GameplayBannerToolbarMinGapPixels = 30;

  ADManager();
  ~ADManager() override;
  void OnInit() override;
  void OnRelease() override;

  // Start-up calls these once the data models are ready.
  void AddListener();
  void CheckCacheAdvenue();

  // `on_close` runs exactly once: at once when the ad is refused, otherwise right after the show request. The
  // game carries on beneath the ad. `in_app_time` and `log_level_id` are only logged.
  void TryShowFullAd(const std::string& ad_id, int level_one_based, Callback on_close, float in_app_time = 0,
                     bool suppress_session_first_ad = false, int log_level_id = 0);
  // The level gate alone.
  static bool IsFullAdUnlock(int level_one_based);

  // Ends in `reward` and then `close`, in `close` alone when the player leaves early, or in `fail`. Without
  // `reward`, the message ADS_REWARD1_REWAEDRESULT is sent instead. The daily bonus flies from the given
  // point; without one it waits for the next reward screen.
  // True when an ad was loaded and is on its way with no intro before it.
  bool ShowRewardAd(const std::string& ad_id, Callback reward, Callback fail = {}, Callback close = {},
                    std::optional<Vec2> extra_reward_fly_start = {});
  bool HasRewardAdCache(std::string_view ad_id) const;
  bool HasAdCache(std::string_view ad_id) const;

  // The banner shows while the level page expects it and no popup suppresses it.
  bool CanShowBanner(int level_one_based) const;
  void SetGameplayBannerExpectedVisible(const std::string& ad_id, bool expected_visible);
  bool IsGameplayBannerSpaceExpected() const { return banner_expected_; }
  void PushBannerSuppression();
  void PopBannerSuppression();
  void ShowBannerAd(const std::string& ad_id);
  void HideAllBanners();

  // Only a rewarded ad pauses the music, and only music that it paused is resumed.
  void MuteGameAudioForFullscreenAd(bool is_rewarded_ad);
  void RestoreGameAudioAfterFullscreenAd();

  void DebugAddAdRevenue(MessageAdType type, double revenue);

  // Level entries and restarts since the process started.
  int EnterGameplayCount = 0;
  // A full-screen ad has been asked to show and has not yet rewarded, closed or failed.
  bool m_IsShowing = false;
  // Revenue that arrived before there was a save to add it to.
  double CacheAdvenue = 0;
  // A rewarded ad was watched to its end. Raised before the bonus and the caller's reward, for the features
  // that count ads.
  Signal<> RewardAdWatched;

 private:
  friend class InterstitialFlow;
  friend class RewardedFlow;

  void Register(std::unique_ptr<AdBase> ad);
  AdBase* Find(std::string_view ad_id) const;
  void OnAdRevenue(double revenue);
  void RefreshBanner();
  // Runs `show` after the video-loading screen has been up for a moment. `show` gets the callback that
  // closes the screen, which is empty when there was none.
  void AfterLoadingScreen(std::function<void(Callback)> show);
  void EndFullScreenAd();

  std::map<std::string, std::unique_ptr<AdBase>, std::less<>> ads_;
  std::unique_ptr<InterstitialFlow> interstitials_;
  std::unique_ptr<RewardedFlow> rewarded_;
  Connection revenue_;
  bool music_paused_for_ad_ = false;

  std::string banner_id_;
  bool banner_expected_ = false;
  int banner_suppressions_ = 0;
};

struct AdHelper {
  // Takes the save's one-off first-session flag. No ad rule reads it at present.
  static void CheckForbidInterstitialAd();

  static inline bool ForbidInterstitialAd = false;
  static inline int CompleteStageCount = 0;
};

}  // namespace purlwick
