/*
 * Turns progress values and clock seconds, both passed in by the caller, into reports that are
 * due. Each watcher remembers just enough to avoid repeating itself: the highest milestone, the
 * progress at which the player got stuck, or whether the prompt was shown. A continued attempt is
 * restored through the constructors.
 */
#include "puzzle/page/tracking/trackers.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/strings.h"

namespace purlwick {

PurlwickGameProgressTracker::PurlwickGameProgressTracker(double progress, std::string_view restored_order) {
  // The result is dropped on purpose: the call is made to raise highest_, so that old milestones
  // are not reported again.
  NotifyProgressUpdated(progress);
  for (const std::string& id : Split(restored_order, ',')) RecordContainerCompleted(ParseInt(id).value_or(0));
}

std::vector<int> PurlwickGameProgressTracker::NotifyProgressUpdated(double progress) {
  std::vector<int> reached;
  for (const int percent : MilestonePercents) {
    // A jump from 0.2 to 0.6 gives 25 and 50 in one call. As highest_ never falls, losing progress
    // and regaining it reports nothing.
    if (percent > highest_ && progress >= percent / 100.0) reached.push_back(highest_ = percent);
  }
  return reached;
}

void PurlwickGameProgressTracker::RecordContainerCompleted(int piece_id) {
  if (piece_id > 0) completed_.push_back(piece_id);
}

std::string PurlwickGameProgressTracker::ContainerCompleteOrder() const { return JoinText(completed_, ","); }

PurlwickGameStuckTracker::PurlwickGameStuckTracker(int last_elimination_seconds, int level_wrong_moves)
    : last_elimination_seconds_(std::max(last_elimination_seconds, 0)),
      level_wrong_moves_(std::max(level_wrong_moves, 0)) {}

void PurlwickGameStuckTracker::Tick(int now, double progress) {
  // Later ticks leave stuck_at_ alone, so the report carries the progress at which the period
  // began. After a meal at 30 it begins with the first tick at 45 or later.
  if (!stuck_at_ && now - last_elimination_seconds_ >= StuckThresholdSeconds) stuck_at_ = progress;
}

PurlwickGameStuckTracker::Report PurlwickGameStuckTracker::NotifySuccessfulElimination(
    int now, MvpConsumeVisualSource source) {
  using enum MvpConsumeVisualSource;
  // A piece that leaves full, and the pinata of a won level, are no doing of the player's.
  if (source == GoalPieceComplete || source == LevelCompletePinata) return std::nullopt;
  if (!stuck_at_) {
    last_elimination_seconds_ = now;
    return std::nullopt;
  }
  // While the player is stuck, a source not named here neither ends the period nor moves the time
  // of the last meal.
  if (source == NormalMove) return EndStuckPeriod(now, StuckAfter::Move);
  if (source == MagnetTool || source == ClawTool) return EndStuckPeriod(now, StuckAfter::Booster);
  return std::nullopt;
}

PurlwickGameStuckReport PurlwickGameStuckTracker::NotifyLevelEnding(int now, double progress,
                                                                    StuckAfter after) {
  if (const Report report = EndStuckPeriod(now, after)) return *report;
  return BuildReport(now, progress, after);
}

PurlwickGameStuckReport PurlwickGameStuckTracker::NotifyAppBackground(int now, double progress) const {
  return BuildReport(now, stuck_at_.value_or(progress), StuckAfter::Quit);
}

PurlwickGameStuckReport PurlwickGameStuckTracker::BuildReport(int now, double progress,
                                                              StuckAfter after) const {
  return {progress, std::max(now - last_elimination_seconds_, 0), level_wrong_moves_, after};
}

PurlwickGameStuckTracker::Report PurlwickGameStuckTracker::EndStuckPeriod(int now, StuckAfter after) {
  if (!stuck_at_) return std::nullopt;
  // Built before the reset, because it needs the old meal time. A meal at 30 and an end at 52 give
  // a StuckTime of 22, the threshold included.
  const PurlwickGameStuckReport report = BuildReport(now, *stuck_at_, after);
  stuck_at_.reset();
  last_elimination_seconds_ = now;
  return report;
}

PurlwickHalfwayPromptController::PurlwickHalfwayPromptController(PurlwickHalfwayPromptState initial,
                                                                 double progress)
    : shown_(initial != PurlwickHalfwayPromptState::NotTriggered), previous_progress_(progress) {}

bool PurlwickHalfwayPromptController::NotifyProgressChanged(double progress) {
  if (shown_) return false;
  // The exchange runs on each call until the prompt is shown, so only a crossing counts: 0.4 to
  // 0.5 is due, but a level resumed at 0.6 is not unless it first falls below the middle.
  shown_ = std::exchange(previous_progress_, progress) < ProgressThreshold && progress >= ProgressThreshold;
  return shown_;
}

}  // namespace purlwick
