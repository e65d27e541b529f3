/*
 * Keeps the statistics of one attempt and sends its analytics events. ReportGameStart sets the
 * level, counters and fresh statistics; the Record methods and Tick then update them during play,
 * and ReportGameEndIfNeeded sends the closing events and marks the attempt as ended. Most updates
 * are skipped unless IsCounting holds. Progress is worked out from the cats left on the board, and
 * the stuck tracker and milestones decide when ReportStuck and ReportProgress send something in
 * between.
 */
#include "puzzle/page/tracking/attempt_analytics.h"

#include <algorithm>

#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/level_record.h"
#include "puzzle/page/page_hooks.h"

namespace purlwick {
namespace {

using Tool = PurlwickToolKind;

// The analytics' words for the page's enumerations, in their order.
constexpr const char* kStartWords[] = {"new", "continue", "restart"};
// SetWord uses the enumeration's value as the index, so a new or moved enumerator needs its word
// at the same position.
constexpr const char* kEndWords[] = {"win", "quit", "restart", "fail_bomb"};
constexpr const char* kStuckAfterWords[] = {"move", "booster", "win", "restart", "quit"};

template <class Parameter>
void SetWord(Parameter& parameter, const auto& words, auto value) {
  parameter = Parameter(std::string(words[static_cast<size_t>(value)]));
}

template <class Event>
void SetGameMode(Event& event, const LevelState& page) {
  // Each event type has its own GameMode type, so the word is converted to whichever type this
  // event declares.
  event.GameMode = decltype(event.GameMode)(std::string(page.IsMainLine() ? "main" : "journey"));
}

// Quitting and failing by a bomb both come out as Quit.
StuckAfter StuckAfterOf(AttemptEnd end) {
  if (end == AttemptEnd::Win) return StuckAfter::Win;
  return end == AttemptEnd::Restart ? StuckAfter::Restart : StuckAfter::Quit;
}

// Pinatas do not count, and cats still waiting in dispensers do. Five cats on the board with one
// pinata among them, and three ordinary cats in a dispenser, give 4 + 3 = 7.
int CountObjectiveCats(const MvpLevelConfig& level) {
  auto count = std::ranges::count(level.cats, false, &MvpCatConfig::isPinata);
  for (const MvpDispenserConfig& dispenser : level.dispensers) {
    count += std::ranges::count(dispenser.cats, false, &MvpCatConfig::isPinata);
  }
  return static_cast<int>(count);
}

}  // namespace

int AttemptAnalytics::EatenCats() const {
  // With 7 cats at first and 5 remaining, 2 are eaten. The result is held at 0 if more remain than
  // were counted at first, and is 0 when there is no runtime.
  return page_.runtime ? std::max(stats_.initial_cats - page_.runtime->RemainingObjectiveCatCount(), 0) : 0;
}

double AttemptAnalytics::Progress() const {
  // The cast keeps the fraction, so 2 of 8 gives 0.25 and not 0. A level without objective cats
  // reports 0 instead of dividing by zero.
  return stats_.initial_cats > 0 ? static_cast<double>(EatenCats()) / stats_.initial_cats : 0;
}

std::string AttemptAnalytics::StartCountKey() const {
  // The prefix gives journey levels start counts of their own, apart from main-line levels with
  // the same number. It reads level_, which must therefore be set first.
  return (page_.IsMainLine() ? "" : "journey:") + ToText(level_);
}

template <class Event>
Event AttemptAnalytics::DescribeAttempt() const {
  // Fills the fields that the start and end events share. It reads level_, counts_ and stats_, so
  // ReportGameStart calls it after BeginStats.
  Event event;
  SetGameMode(event, page_);
  SetWord(event.Status, kStartWords, page_.start);
  event.Difficulty = AnalyticsManager::MapPurlwickDifficulty(page_.LevelDifficulty());
  event.Level = level_;
  event.DailyCount = counts_.daily_count;
  event.Replay = counts_.replay;
  event.LevelHardTag = hard_tag_;
  event.HardTagHistory = hard_tag_history_;
  event.HavePinata = stats_.has_pinata;
  return event;
}

void AttemptAnalytics::ReportGameStart(const MvpLevelConfig* initial_board) {
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  level_ = page_.LevelOneBased();
  counts_ = AccumulateGameStartCounts(StartCountKey(), page_.start == AttemptStart::Continued);
  if (page_.IsMainLine()) {
    // A restart is queued whatever its count, a new attempt only when its replay count is 0, and a
    // continued one not at all.
    const bool first_try = page_.start == AttemptStart::New && counts_.replay == 0;
    if (first_try || page_.start == AttemptStart::Restarted) analytics.QueueMainLineLevelStart(level_);
    hard_tag_ = page_.runtime->Config().levelHardTag;
    hard_tag_history_ = AccumulateHardTagHistory(hard_tag_, level_);
  }
  BeginStats(initial_board);
  uses_.halfway.BeginAttempt();
  uses_.replay.RecordStart(counts_.replay);

  auto start = DescribeAttempt<analyze::GameStart>();
  start.Coins = PurlwickToolConfig::GetCoinCount();
  start.MagCnt = PurlwickToolConfig::GetCurrentCount(Tool::Magnet);
  start.ClawCnt = PurlwickToolConfig::GetCurrentCount(Tool::Claw);
  start.ShrCnt = PurlwickToolConfig::GetCurrentCount(Tool::Shrinker);
  start.HintCnt = PurlwickToolConfig::GetCurrentCount(Tool::Light);
  analytics.GameStart(std::move(start));
}

void AttemptAnalytics::BeginStats(const MvpLevelConfig* initial_board) {
  const AttemptStats previous = std::exchange(stats_, AttemptStats());
  const int initial_cats =
      initial_board ? CountObjectiveCats(*initial_board) : page_.runtime->RemainingObjectiveCatCount();
  // Set before the branch below because Progress divides by it. Restore then replaces the whole of
  // stats_, so it has to be set once more before EatenCats is called. With 20 cats at first and 15
  // remaining, Restore is given 0.25 and rescued_cats becomes 5.
  stats_.initial_cats = initial_cats;
  if (page_.start == AttemptStart::Continued) {
    stats_ = AttemptStats::Restore(*LevelRecord(), Progress());
    stats_.initial_cats = initial_cats;
    stats_.rescued_cats = EatenCats();
  } else if (page_.start == AttemptStart::Restarted) {
    // A restart carries over the booster count and the level's wrong moves; the other statistics
    // begin afresh.
    stats_.progress_boosters = previous.progress_boosters;
    stats_.stuck = PurlwickGameStuckTracker(0, previous.stuck.LevelWrongMoves());
  }
  // A pinata collected before the attempt was continued is no longer on the board, so the
  // collected flag has to count as well.
  stats_.has_pinata =
      stats_.pinata_collected || std::ranges::any_of(page_.runtime->Cats(), &CatModel::IsPinata);
  started_ = true;
  ended_ = booster_pending_ = false;
  RefreshClock();
}

// A restart's end is numbered like the attempt that follows it.
int AttemptAnalytics::ReportedReplay(AttemptEnd end) const {
  if (end != AttemptEnd::Restart) return counts_.replay;
  // The number is at least one above the current attempt's. With a replay count of 2, a stored
  // count of 5 gives 5, and a stored count of 1 gives 3.
  return std::max(ReadFreshStartCount(StartCountKey()), counts_.replay + 1);
}

void AttemptAnalytics::ReportGameEndIfNeeded(AttemptEnd end) {
  // At shutdown the manager may have gone before the page.
  if (!IsCounting() || !AnalyticsManager::HasInstance()) return;
  // The stuck and progress events go out before the end event, and ended_ is set after it.
  ReportStuck(stats_.stuck.NotifyLevelEnding(ElapsedSeconds(), Progress(), StuckAfterOf(end)));
  ReportProgress(end == AttemptEnd::Win ? 100 : stats_.milestones.GetHighestAchievedMilestonePercent());

  auto event = DescribeAttempt<analyze::GameEnd>();
  SetWord(event.EndType, kEndWords, end);
  // Replaces the count filled in by DescribeAttempt, which would be too low for a restart.
  event.Replay = ReportedReplay(end);
  event.Time = ElapsedSeconds();
  event.Moves = stats_.moves;
  event.WrongMoves = stats_.wrong_moves;
  event.Praise = event.GoodCount = stats_.praise;
  event.MagUsed = stats_.magnets_used;
  event.ClawUsed = stats_.claws_used;
  event.ShrUsed = stats_.shrinkers_used;
  event.HintUsed = stats_.lights_used;
  event.MapHoleRv = page_.runtime && !page_.runtime->Config().unlockedPieceLockCells.empty();
  if (end == AttemptEnd::Win && page_.IsMainLine()) event.TextId = PageHooks::Current().win_text_id();
  // The event is not moved, because its end word and replay number are read again below for the
  // replay report.
  AnalyticsManager::Instance().GameEnd(event);
  ended_ = true;
  uses_.replay.ReportEnd(event.EndType.Text(), end == AttemptEnd::Win || end == AttemptEnd::Restart,
                         event.Replay);
}

void AttemptAnalytics::ReportRestart() {
  // Covers a restart chosen after the attempt had already ended, such as after a bomb. This must
  // come before the call below: that call sets ended_, so in the other order a running attempt
  // would report its replay twice.
  if (started_ && ended_) uses_.replay.ReportEnd("restart", true, ReportedReplay(AttemptEnd::Restart));
  ReportGameEndIfNeeded(AttemptEnd::Restart);
}

void AttemptAnalytics::Tick() {
  // The clock takes in a pause or an advert before the stuck tracker reads the elapsed time.
  RefreshClock();
  if (IsCounting()) stats_.stuck.Tick(ElapsedSeconds(), Progress());
}

void AttemptAnalytics::RefreshClock() {
  stats_.clock.SetStopped(page_.paused || (ADManager::HasInstance() && ADManager::Instance().m_IsShowing));
}

void AttemptAnalytics::RecordDragFinished(bool ate) {
  if (!IsCounting()) return;
  ++stats_.moves;
  if (ate) {
    // Eating a cat ends the run of wrong moves but not their total. Miss, miss, eat, miss gives 4
    // moves, 3 wrong moves and a run of 1, which ReportBoosterUse sends as InvalidSteps.
    stats_.wrong_moves_in_a_row = 0;
    return;
  }
  ++stats_.wrong_moves;
  ++stats_.wrong_moves_in_a_row;
  stats_.stuck.NotifyInvalidMove();
}

void AttemptAnalytics::RecordCatRescued(MvpConsumeVisualSource source) {
  // The rescue is counted even when IsCounting is false; only the stuck tracker depends on it.
  ++stats_.rescued_cats;
  if (IsCounting()) ReportStuck(stats_.stuck.NotifySuccessfulElimination(ElapsedSeconds(), source));
}

void AttemptAnalytics::RecordPraise() {
  if (IsCounting()) ++stats_.praise;
}

void AttemptAnalytics::ReportMilestones() {
  if (!IsCounting()) return;
  // One update can return several percentages, and each gets its own event.
  for (const int percent : stats_.milestones.NotifyProgressUpdated(Progress())) ReportProgress(percent);
}

void AttemptAnalytics::ReportAppBackground() {
  if (!IsCounting()) return;
  ReportStuck(stats_.stuck.NotifyAppBackground(ElapsedSeconds(), Progress()));
  // Sends the highest milestone reached so far once more, with the current time and moves.
  ReportProgress(stats_.milestones.GetHighestAchievedMilestonePercent());
}

void AttemptAnalytics::ReportProgress(int percent) {
  // A pending booster adds 1 before it is recorded as used: 2 used and 1 pending give 3.
  // RecordGameProgressBoosterUsed raises the count and clears the flag together, so the same
  // booster is not counted twice.
  analyze::GameProgress event{.BoosterCount = stats_.progress_boosters + booster_pending_,
                              .ContainerCompleteOrder = stats_.milestones.ContainerCompleteOrder(),
                              .CurrentProgress = Progress(),
                              .Level = level_,
                              .Moves = stats_.moves,
                              .Progress = percent,
                              .Time = ElapsedSeconds(),
                              .WrongMoves = stats_.wrong_moves};
  SetGameMode(event, page_);
  AnalyticsManager::Instance().GameProgress(std::move(event));
}

void AttemptAnalytics::ReportStuck(const std::optional<PurlwickGameStuckReport>& report) {
  if (!report) return;
  analyze::GameStuck event{.StuckResult = analyze::GameStuck::StuckResultEnum::StuckResultResolved,
                           .Level = level_,
                           .Progress = report->Progress,
                           .StuckTime = report->StuckTime,
                           .WrongMoves = report->WrongMoves};
  SetGameMode(event, page_);
  SetWord(event.StuckAfter, kStuckAfterWords, report->StuckAfter);
  AnalyticsManager::Instance().GameStuck(std::move(event));
}

void AttemptAnalytics::RecordGameProgressBoosterUsed() {
  if (!IsCounting()) return;
  ++stats_.progress_boosters;
  booster_pending_ = false;
}

void AttemptAnalytics::RecordToolUsed(Tool kind) {
  if (!IsCounting()) return;
  // Each comparison adds 1 or 0. A tool of another kind changes none of these four counts but
  // still counts as a booster below.
  stats_.magnets_used += kind == Tool::Magnet;
  stats_.claws_used += kind == Tool::Claw;
  stats_.shrinkers_used += kind == Tool::Shrinker;
  stats_.lights_used += kind == Tool::Light;
  RecordGameProgressBoosterUsed();
  ReportStuck(stats_.stuck.NotifyBoosterUsed(ElapsedSeconds()));
}

// The caller fills in what is particular to the use, and the shared fields are set here. False
// means that no event was sent.
bool AttemptAnalytics::ReportBoosterUse(Tool kind, analyze::BoosterUse use) {
  const PurlwickToolDefinition* definition = PurlwickToolConfig::GetDefinition(kind);
  if (!IsCounting() || !definition) return false;
  SetGameMode(use, page_);
  use.BoosterId = definition->PropId;
  use.HavePinata = stats_.has_pinata;
  use.InvalidSteps = stats_.wrong_moves_in_a_row;
  use.Level = page_.LevelOneBased();
  use.Progress = Progress();
  AnalyticsManager::Instance().BoosterUse(std::move(use));
  return true;
}

void AttemptAnalytics::CompleteForDebug(std::optional<int> elapsed_seconds) {
  // Without a value the clock runs on as it is. The cats still on the board are then added as
  // rescued, so the count looks like that of a finished level.
  if (elapsed_seconds) stats_.clock = LevelClock(*elapsed_seconds);
  stats_.rescued_cats += page_.runtime->RemainingObjectiveCatCount();
}

}  // namespace purlwick
