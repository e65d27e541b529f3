// What the HUD needs of the level in play and of the screens above it. The level page implements the three
// slices below and boot plugs it in, with the screens' answers; each part of the HUD asks only for the slice
// it uses. Outside a level the slices are null, and before start-up the screens' calls do nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/math.h"
#include "platform/analytics/level_events.h"
#include "puzzle/hud/boosters/tool_target_kind.h"
#include "puzzle/rules/board_types.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class MvpLevelRuntime;
class PurlwickToolController;

// What the boosters and the lock regions tell the level of their uses, and the light hint they ask it for.
class LevelBoosterReports {
 public:
  using BoosterSource = analyze::BoosterUse::SourceEnum;
  using BoosterTarget = analyze::BoosterUse::TargetEnum;
  using BoosterResult = analyze::BoosterUse::ResultEnum;

  virtual int CurrentLevelOneBased() const = 0;
  // Bracket a use, so that progress reports sent in the middle of it count it.
  virtual void PrepareBoosterCountForUpcomingToolUse() = 0;
  virtual void ClearPendingBoosterCountForProgressReport() = 0;
  // A booster took effect.
  virtual void RecordToolUsed(PurlwickToolKind kind) = 0;
  // The analytics record of one attempt to use a booster.
  virtual void RecordBoosterUse(PurlwickToolKind kind, BoosterTarget target, int area, BoosterSource source,
                                std::optional<int> guide_state_override, BoosterResult result) = 0;
  virtual void RecordSessionReplayToolUse(PurlwickToolKind kind, PurlwickSessionToolTargetKind target_kind,
                                          int target_id, Cell target_cell, int secondary_target_id) = 0;
  // Opening the lock regions counts as a booster in progress reports, and is kept in the replay.
  virtual void RecordGameProgressBoosterUsed() = 0;
  virtual void RecordLockRegionsUnlocked() = 0;
  // The board changed other than by a move.
  virtual void RebuildHintSessionAfterBoardMutation(const MvpLevelRuntime& runtime) = 0;
  virtual void TryUseLightHint(PurlwickToolController& tool_controller, BoosterSource source,
                               int guide_state) = 0;

 protected:
  ~LevelBoosterReports() = default;
};

// The event content on the board that the HUD's guides point at: the collect event's chips and the pinata.
class BoardEventGuides {
 public:
  virtual void SetCollectChipHighlightActive(bool active) = 0;
  virtual void SetPinataGuideHighlightActive(bool active) = 0;
  virtual std::optional<float> TryGetHighestCollectChipTopScreenY() const = 0;
  virtual std::optional<float> TryGetPinataTopScreenY() const = 0;

 protected:
  ~BoardEventGuides() = default;
};

// What the HUD panel and its popups ask of the level.
class LevelHudReports {
 public:
  virtual void OnPopUp() = 0;
  virtual void ResumeBombTimers() = 0;
  // The collect countdown: on again after the overlay, and a rewarded ad of the HUD has ended.
  virtual void ResumeCollectLevelTimer() = 0;
  virtual void NotifyCollectRewardedAdEnded() = 0;
  virtual void RecordPraise() = 0;
  virtual void RestartCurrentLevel() = 0;
  // The dead-board popup: its first showing gives magnets, which fly from its button.
  virtual void HandleRewardDeadGamePopupOpened() = 0;
  virtual void PlayDeadGameMagnetFly(Vec2 start_world) = 0;

 protected:
  ~LevelHudReports() = default;
};

struct HudHooks {
  static HudHooks& Current() {
    static HudHooks hooks;
    return hooks;
  }

  // The level in play, by slice. The pointers are good until the end of the frame.
  std::function<LevelBoosterReports*()> boosters = [] { return nullptr; };
  std::function<BoardEventGuides*()> event_guides = [] { return nullptr; };
  std::function<LevelHudReports*()> level = [] { return nullptr; };

  // The top bar's settings button.
  std::function<void()> open_settings = [] {};
  // The line on the start sign of a main-line level, from 1.
  std::function<std::string(int level, bool is_restart)> start_text = [](int, bool) { return std::string(); };
  // The start sign has gone with the HUD: whoever queued its presentations lets the idle timers run.
  std::function<void()> start_tips_released = [] {};
};

}  // namespace purlwick
