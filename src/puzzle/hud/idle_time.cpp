/*
 * Works out idle time by subtracting the real time in which the player could not act. Each refresh
 * looks for a reason to exclude time; a running stretch is marked by its start and joins the total
 * when the reason goes. No code here ticks by itself, so a stretch begins and ends at the refresh
 * that notices the change. The pause rules at the end use none of these books and ask the state
 * directly.
 */
#include "puzzle/hud/idle_time.h"

#include <algorithm>
#include <optional>

#include "base/time.h"
#include "engine/storage/application.h"
#include "framework/ui/touch_mask.h"
#include "framework/ui/ugui_manager.h"
#include "platform/ads/ad_manager.h"
#include "player/panel_names.h"
#include "puzzle/hud/game_ui_panel.h"

namespace purlwick {
namespace {

struct {
  bool application_paused = false;
  int level_start_presentations = 0;
  std::string_view reason;
  std::optional<double> excluding_since;
  // Of the exclusions that have ended.
  double total_excluded = 0;
} books;

bool IsOpen(std::string_view panel) {
  return UGUIManager::HasInstance() && UGUIManager::Instance().IsUIOpen(panel);
}

bool IsPopupOpen() { return UGUIManager::HasInstance() && UGUIManager::Instance().GetPopCount() > 0; }

bool IsToolHintBarUp() {
  const GameUIPanelBase* hud = GameUIPanelBase::Current();
  return hud && hud->GetToolHintBarActive();
}

// The first match wins, so the order decides which reason is reported, not how much time is left
// out.
std::string_view FindExcludeReason() {
  if (books.application_paused) return "后台";
  if (!Application::IsFocused()) return "失焦";
  if (books.level_start_presentations > 0) return "开场";
  if (!ViewTouchMask::CanInputEvent()) return "遮罩";
  if (!GlobalTouchMask::CanInputEvent()) return "全局遮罩";
  if (IsPopupOpen()) return "弹窗";
  if (IsOpen(UIStringConfig::SETTING_UI)) return "设置";
  if (IsOpen(UIStringConfig::TOUGHSTART)) return "难关开场";
  if (IsToolHintBarUp()) return "道具提示";
  if ((ADManager::HasInstance() && ADManager::Instance().m_IsShowing) || IsOpen(UIStringConfig::AD_VIDEO))
    return "广告";
  return {};
}

double RunningExclusion() { return books.excluding_since ? Time::Realtime() - *books.excluding_since : 0; }

}  // namespace

void PurlwickAdIdleTimerExclude::Refresh() {
  books.reason = FindExcludeReason();
  if (books.reason.empty()) {
    // Added before the start is cleared, because the running length is read from it. Passing from
    // one reason straight to another keeps the same stretch going.
    books.total_excluded += RunningExclusion();
    books.excluding_since.reset();
  } else if (!books.excluding_since) {
    books.excluding_since = Time::Realtime();
  }
}

std::string_view PurlwickAdIdleTimerExclude::GetExcludeReason() {
  Refresh();
  return books.reason;
}

double PurlwickAdIdleTimerExclude::MarkExcludeBaseline() {
  Refresh();
  // A stretch still running is not in this total, so it is later subtracted in full, with its part
  // before the baseline.
  return books.total_excluded;
}

float PurlwickAdIdleTimerExclude::GetIdleElapsedSeconds(double origin_realtime, double exclude_baseline) {
  Refresh();
  // With a baseline of 5, a total of 12 and a running stretch of 3, 10 seconds are left out; 30
  // seconds after the origin that gives 20.
  const double excluded = books.total_excluded - exclude_baseline + RunningExclusion();
  // A stretch that began before the origin can outweigh the time since, hence the floor at zero.
  return static_cast<float>(std::max(Time::Realtime() - origin_realtime - excluded, 0.0));
}

void PurlwickAdIdleTimerExclude::SetApplicationPaused(bool paused) {
  books.application_paused = paused;
  Refresh();
}

void PurlwickAdIdleTimerExclude::BeginLevelStartPresentation() {
  ++books.level_start_presentations;
  Refresh();
}

void PurlwickAdIdleTimerExclude::EndLevelStartPresentation() {
  books.level_start_presentations = std::max(books.level_start_presentations - 1, 0);
  Refresh();
}

void PurlwickAdIdleTimerExclude::Reset() { books = {}; }

bool MvpCountdownPauseRules::IsPaused() { return !Application::IsFocused() || IsUiPaused(); }

bool MvpCountdownPauseRules::IsUiPaused() { return IsPopupOpen() || IsToolHintBarUp(); }

}  // namespace purlwick
