// One object per ad placement, owned by ADManager. Each turns the native side's messages about its own show
// into callbacks.
#pragma once

#include <functional>
#include <string>

#include "base/signal.h"
#include "base/task.h"
#include "platform/ads/ad_types.h"
#include "platform/sdk/wire.h"

namespace purlwick {

using AdCallback = std::function<void()>;

// Makes sure that a caller's loading overlay closes, once, even if the native side never reports the show.
class VideoLoadingGuard : public Tracked {
 public:
  // Drops a close that is still pending. The time-out is in game time.
  void Begin(AdCallback on_close, float timeout_seconds);
  void Close();
  void StopTimerAndClear();

 private:
  Task<> TimeoutRoutine(float seconds);

  AdCallback on_close_;
  Routine timeout_;
};

class AdBase {
 public:
  AdBase(const AdBase&) = delete;
  AdBase& operator=(const AdBase&) = delete;
  virtual ~AdBase();

  const std::string& PositionId() const { return position_id_; }
  MessageAdType Type() const { return type_; }
  bool IsADCacheExistedForFrequently() const;

  Signal<> OnAdDisplayed;
  Signal<> OnAdClick;

 protected:
  AdBase(std::string position_id, MessageAdType type);

  // Takes a fresh show id.
  void PreShow();
  const AdShowId& ShowId() const { return show_id_; }
  // Whether this is the object of its type that receives the messages.
  void SetCanInvoke(bool can_invoke);

  virtual void OnAdShow() {}
  virtual void OnAdDisplayFailed() {}
  virtual void OnADClosed() {}
  virtual void OnAdReceivedReward() {}

 private:
  void OnBack(MessageAdType type, AdMessage message);

  std::string position_id_;
  MessageAdType type_;
  AdShowId show_id_;
  Connection messages_;
};

class BannerAd final : public AdBase {
 public:
  struct Margin {
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  BannerAd(std::string position_id, bool is_top);

  void SetVisible(bool visible);
  // The native side places the banner itself and is not told.
  void SetMargin(Margin margin) { margin_ = margin; }

 private:
  void OnAdShow() override { has_been_displayed_ = true; }

  bool is_top_;
  bool has_been_displayed_ = false;
  bool visible_ = false;
  Margin margin_;
};

// What interstitial and rewarded ads share. When no ad is ready, `fail` and then `on_video_loading_close` run
// inside the show call.
class FullScreenAd : public AdBase {
 protected:
  using AdBase::AdBase;

  bool Show(const AdCallback& fail, AdCallback on_video_loading_close);
  void OnAdShow() override { guard_.Close(); }
  // Runs the show's last callback, which may well start the next show.
  void Finish(AdCallback last);

 private:
  VideoLoadingGuard guard_;
};

class InterstitialAd final : public FullScreenAd {
 public:
  explicit InterstitialAd(std::string position_id);

  void CheckShow(AdCallback close, AdCallback fail, AdCallback on_video_loading_close);

 private:
  struct Pending {
    AdCallback close, fail;
  };

  void OnAdDisplayFailed() override;
  void OnADClosed() override;

  Pending pending_;
};

class RewardedAd final : public FullScreenAd {
 public:
  explicit RewardedAd(std::string position_id);

  // A reward that arrives after the close is ignored.
  void ShowRewardAd(AdCallback reward, AdCallback fail, AdCallback close, AdCallback on_video_loading_close);

 private:
  struct Pending {
    AdCallback reward, fail, close;
  };

  void OnAdDisplayFailed() override;
  void OnADClosed() override;
  void OnAdReceivedReward() override;

  Pending pending_;
};

}  // namespace purlwick
