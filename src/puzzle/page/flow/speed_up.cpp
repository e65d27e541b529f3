/*
 * Doubles the time scale of the settlement after a double tap, and holds it at normal while an
 * advert is due or showing. Begin opens a session shared by the whole file, Tick watches for the
 * taps and sets the scale again, and End drops the session. With no session open, the calls other
 * than Begin do nothing.
 */
#include "puzzle/page/flow/speed_up.h"

#include <optional>

#include "app/utils.h"
#include "base/debug_utility.h"
#include "base/time.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ads/ad_manager.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "SettlementAnimSpeedUp";
constexpr float kBoostScale = 2;
constexpr float kNormalScale = 1;
constexpr double kDoubleTapSeconds = 0.3;
constexpr int kDefaultUnlockLevel = 36;

struct Session {
  bool boosted = false;
  // An interstitial is due. That lasts until one has come and gone, or the win screen opens without one.
  bool suppressed = false;
  bool saw_ad = false;
  std::optional<double> last_press;
  int64_t last_checked_frame = -1;
};

std::optional<Session> session;

bool IsAdShowing() { return ADManager::HasInstance() && ADManager::Instance().m_IsShowing; }

void SyncTimeScale() {
  // Before the double tap the time scale is not touched, so a value set elsewhere stands.
  if (session->boosted) Time::SetTimeScale(session->suppressed || IsAdShowing() ? kNormalScale : kBoostScale);
}

void WatchForDoubleTap() {
  // Looks at most once per frame. A second Tick in the same frame would see the same press again,
  // with a gap of zero, and take it for a double tap.
  if (std::exchange(session->last_checked_frame, Time::FrameCount()) == Time::FrameCount()) return;
  if (!Utils::MouseDown()) return;
  // Each press replaces the one before, so presses at 10.0, 10.5 and 10.7 seconds boost on the
  // third, 0.2 after the second. Unscaled time keeps the gap independent of the time scale.
  const std::optional<double> before = std::exchange(session->last_press, Time::UnscaledNow());
  if (!before || Time::UnscaledNow() - *before > kDoubleTapSeconds) return;
  session->boosted = true;
  DebugUtility::Log(kTag, "Double-click boost timeScale=2");
}

}  // namespace

bool SettlementAnimSpeedUp::IsFuncOpen() {
  return AbTestManager::Data()->IsOpenSettleAnimSpeedUp() &&
         UserLevelDataModelManager::Instance().GetLevelId() >=
             ConfigHelper::GetConstTabValueByKey("settle_anim_speed", kDefaultUnlockLevel);
}

void SettlementAnimSpeedUp::Begin() {
  if (!IsFuncOpen()) return;
  // Closes an earlier session first, so its doubled scale does not carry over into the new one.
  End();
  session = Session{};
  DebugUtility::Log(kTag, "Begin settlement speed-up session");
}

void SettlementAnimSpeedUp::Tick() {
  if (!session) return;
  // An advert that is due may not have opened yet, so its absence alone proves nothing. Only once
  // it has been seen and is gone does the boost return.
  if (session->suppressed && IsAdShowing()) {
    session->saw_ad = true;
  } else if (session->saw_ad) {
    session->suppressed = false;
  }
  if (!session->boosted) WatchForDoubleTap();
  SyncTimeScale();
}

void SettlementAnimSpeedUp::SuppressBoostForAd() {
  if (!session) return;
  session->suppressed = true;
  SyncTimeScale();
}

void SettlementAnimSpeedUp::NotifySettlementUiOpened() {
  if (!session || !session->suppressed) return;
  // If the advert is already up, Tick lifts the suppression after it closes. If not, none is
  // expected any more and the boost returns now.
  if (IsAdShowing()) {
    session->saw_ad = true;
  } else {
    session->suppressed = false;
  }
  SyncTimeScale();
}

void SettlementAnimSpeedUp::End() {
  const std::optional<Session> ended = std::exchange(session, std::nullopt);
  // Restores the scale only if this session had changed it.
  if (!ended || !ended->boosted) return;
  Time::SetTimeScale(kNormalScale);
  DebugUtility::Log(kTag, "End restore timeScale=1");
}

}  // namespace purlwick
