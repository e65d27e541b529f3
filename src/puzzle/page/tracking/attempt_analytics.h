// Keeps the figures of the attempt in play and reports them: one start, one end, and progress, stuck periods
// and booster uses in between. Before the start and after the end nothing is counted or reported.
#pragma once

#include <optional>
#include <string>

#include "platform/analytics/level_events.h"
#include "puzzle/page/tracking/attempt_stats.h"
#include "puzzle/page/tracking/start_counts.h"

namespace purlwick {

class AttemptReplay;
class HalfwayPrompt;
enum class PurlwickToolKind : int;
struct LevelState;
struct MvpLevelConfig;

enum class AttemptEnd { Win, Quit, Restart, FailBomb };

class AttemptAnalytics {
 public:
  // The collaborators it works with.
  struct Uses {
    HalfwayPrompt& halfway;
    AttemptReplay& replay;
  };

  AttemptAnalytics(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  // `initial_board` is the stored first board of a continued or restarted level, if there is one.
  void ReportGameStart(const MvpLevelConfig* initial_board);
  void ReportGameEndIfNeeded(AttemptEnd end);
  // The end of an attempt that is being restarted, whether or not a bomb has ended it already.
  void ReportRestart();
  // The attempt goes on after all.
  void Reopen() { ended_ = false; }
  void Tick();
  // The clock stands still under an ad and in the background.
  void RefreshClock();

  bool HasStarted() const { return started_; }
  const AttemptStats& Stats() const { return stats_; }
  int ElapsedSeconds() const { return started_ ? stats_.clock.Seconds() : 0; }
  int EatenCats() const;
  // From 0 to 1.
  double Progress() const;

  void RecordDragFinished(bool ate);
  void RecordCatRescued(MvpConsumeVisualSource source);
  void RecordPinataCollected() { stats_.pinata_collected = stats_.has_pinata = true; }
  void RecordContainerCompleted(int piece_id) { stats_.milestones.RecordContainerCompleted(piece_id); }
  void RecordPraise();
  void ReportMilestones();
  void ReportAppBackground();

  // A use that has begun counts in progress reports before it is recorded.
  void SetBoosterPending(bool pending) { booster_pending_ = pending; }
  void RecordGameProgressBoosterUsed();
  void RecordToolUsed(PurlwickToolKind kind);
  // Fills in the rest. False when nothing was reported.
  bool ReportBoosterUse(PurlwickToolKind kind, analyze::BoosterUse use);

  // For a tester's win: counts the cats left as rescued, and perhaps sets the clock.
  void CompleteForDebug(std::optional<int> elapsed_seconds);

 private:
  bool IsCounting() const { return started_ && !ended_; }
  void BeginStats(const MvpLevelConfig* initial_board);
  std::string StartCountKey() const;
  int ReportedReplay(AttemptEnd end) const;
  void ReportProgress(int percent);
  void ReportStuck(const std::optional<PurlwickGameStuckReport>& report);
  // The fields that the start and the end have in common.
  template <class Event>
  Event DescribeAttempt() const;

  LevelState& page_;
  Uses uses_;
  bool started_ = false;
  bool ended_ = false;
  bool booster_pending_ = false;
  AttemptStats stats_;

  // As they were at the start.
  int level_ = 0;
  int hard_tag_ = 0;
  std::string hard_tag_history_;
  GameStartCounts counts_;
};

}  // namespace purlwick
