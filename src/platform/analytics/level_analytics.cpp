// AnalyticsManager's events of a level in play.
#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/math.h"
#include "base/random.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/hooks.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

constexpr const char* kQueueTag = "APLEvent";
constexpr const char* kReplayTag = "回放";
// OnGameFinish hands this to ReportGrtThreshold together with the sum of main levels and daily
// challenges, not with the main level alone.
constexpr int kLevelsPlayedThreshold = 2;

}  // namespace

// The result is null in two cases: no level_page hook is installed, or the hook itself returns
// null. Callers have to test the pointer before using it.
LevelPageReport* AnalyticsManager::CurrentLevelPage() {
  const auto& find = PlatformHooks::Current().level_page;
  return find ? find() : nullptr;
}

// Without a level record the tag falls back to 0, so events still go out before the record exists.
// A 0 in an event can therefore also be a stored tag of 0.
int AnalyticsManager::UserLevelTag() {
  const LevelData* record = UserLevelDataModelManager::RecordOrNull();
  return record ? record->PurlwickUserLevelTag : 0;
}

// Answers 0 when no level page is found, which lets the event methods below run outside a loaded
// level.
int AnalyticsManager::GetCurrentPurlwickJsonLevelId() {
  const LevelPageReport* page = CurrentLevelPage();
  return page ? page->CurrentLoadedJsonLevelId() : 0;
}

analyze::GameStart::DifficultyEnum AnalyticsManager::MapPurlwickDifficulty(int difficulty) {
  using Difficulty = analyze::GameStart::DifficultyEnum;
  // Zero and all negative values count as easy, exactly 1 is hard, and 2 or more is harder. A
  // difficulty of 5 thus maps to harder rather than being rejected.
  if (difficulty < 1) return Difficulty::DifficultyEasy;
  return difficulty == 1 ? Difficulty::DifficultyHard : Difficulty::DifficultyHarder;
}

// Keeps three decimals, with ties going to the even digit: 0.4567 becomes 0.457, and the exact tie
// 0.0625 becomes 0.062.
double AnalyticsManager::RoundAnalyticsProgress(double progress) { return RoundHalfEven(progress, 3); }

void AnalyticsManager::GameStart(analyze::GameStart e) {
  // The event was taken by value, so these writes change a local copy only. Id and UserLevelTag
  // replace whatever the caller set, and they are filled before the log so that the log line and
  // the sent event agree.
  e.Id = GetCurrentPurlwickJsonLevelId();
  e.UserLevelTag = UserLevelTag();
  DebugUtility::Log(
      "GameStart",
      Format("Level:{0} Difficulty:{1} Status:{2} Coins:{3} ", e.Level, e.Difficulty.Text(), e.Status.Text(),
             e.Coins) +
          Format("MagCnt:{0} ClawCnt:{1} ShrCnt:{2} ", e.MagCnt, e.ClawCnt, e.ShrCnt) +
          Format("DailyCount:{0} Replay:{1} GameMode:{2} Id:{3} ", e.DailyCount, e.Replay, e.GameMode.Text(),
                 e.Id) +
          Format("UserLevelTag:{0} LevelHardTag:{1} ", e.UserLevelTag, e.LevelHardTag) +
          Format("HardTagHistory:{0} StarTotal:{1} ", e.HardTagHistory, e.StarTotal) +
          Format("LevelStar:{0} HintCnt:{1} HavePinata:{2}", e.LevelStar, e.HintCnt, e.HavePinata));
  Track512Commit(e);
}

void AnalyticsManager::GameEnd(analyze::GameEnd e) {
  e.Id = GetCurrentPurlwickJsonLevelId();
  e.UserLevelTag = UserLevelTag();
  // The total is derived here and overwrites the caller's value. With MagUsed 2, ClawUsed 1,
  // ShrUsed 0 and HintUsed 1 it becomes 4. It has to be computed before the log and the commit,
  // which both read it.
  e.BoosterCount = e.MagUsed + e.ClawUsed + e.ShrUsed + e.HintUsed;
  DebugUtility::Log(
      "GameEnd",
      Format("Level:{0} Difficulty:{1} Status:{2} ", e.Level, e.Difficulty.Text(), e.Status.Text()) +
          Format("EndType:{0} GameMode:{1} ", e.EndType.Text(), e.GameMode.Text()) +
          Format("DailyCount:{0} Replay:{1} Moves:{2} Id:{3} ", e.DailyCount, e.Replay, e.Moves, e.Id) +
          Format("Praise:{0} WrongMoves:{1} BoosterCount:{2} ", e.Praise, e.WrongMoves, e.BoosterCount) +
          Format("MagUsed:{0} ClawUsed:{1} ShrUsed:{2} ", e.MagUsed, e.ClawUsed, e.ShrUsed) +
          Format("HintUsed:{0} Time:{1} GoodCount:{2} ", e.HintUsed, e.Time, e.GoodCount) +
          Format("UserLevelTag:{0} LevelHardTag:{1} ", e.UserLevelTag, e.LevelHardTag) +
          Format("HardTagHistory:{0} TextId:{1} MapHoleRv:{2} ", e.HardTagHistory, e.TextId, e.MapHoleRv) +
          Format("StarTotal:{0} StarGain:{1} LevelStar:{2} ", e.StarTotal, e.StarGain, e.LevelStar) +
          Format("HavePinata:{0}", e.HavePinata));
  Track512Commit(e);
}

void AnalyticsManager::GameProgress(analyze::GameProgress e) {
  // Id is the one field filled in here. BoosterCount is sent as the caller counted it, unlike in
  // GameEnd, where it is summed again.
  e.Id = GetCurrentPurlwickJsonLevelId();
  DebugUtility::Log(
      "GameProgress",
      Format("Level:{0} GameMode:{1} Id:{2} ", e.Level, e.GameMode.Text(), e.Id) +
          Format("Progress:{0} CurrentProgress:{1} ", e.Progress, e.CurrentProgress) +
          Format("Moves:{0} Wrong:{1} BoosterCount:{2} ", e.Moves, e.WrongMoves, e.BoosterCount) +
          "ContainerCompleteOrder:" + e.ContainerCompleteOrder);
  Track512Commit(e);
}

void AnalyticsManager::GameStuck(analyze::GameStuck e) {
  e.Id = GetCurrentPurlwickJsonLevelId();
  DebugUtility::Log("GameStuck", Format("Level:{0} GameMode:{1} Id:{2} ", e.Level, e.GameMode.Text(), e.Id) +
                                     Format("Progress:{0} StuckTime:{1} ", e.Progress, e.StuckTime) +
                                     Format("Wrong:{0} StuckAfter:{1}", e.WrongMoves, e.StuckAfter.Text()));
  Track512Commit(e);
}

void AnalyticsManager::BoosterUse(analyze::BoosterUse e) {
  e.Id = GetCurrentPurlwickJsonLevelId();
  // Rounding comes before the log so that the three decimals printed there are the same value that
  // is sent.
  e.Progress = RoundAnalyticsProgress(e.Progress);
  DebugUtility::Log("BoosterUse", Format("id = {0}  target = {1}  source = {2}  result = {3}  GuideState = "
                                         "{4}  progress = {5:F3}  HavePinata = {6}",
                                         e.BoosterId, e.Target.Text(), e.Source.Text(), e.Result.Text(),
                                         e.GuideState, e.Progress, e.HavePinata));
  Track512Commit(e);
}

// Sends the caller's event unchanged, including its Id, which is not looked up from the level
// page. True means that the commit returned without a std::exception; it is no proof of delivery.
bool AnalyticsManager::StepsVideo(const analyze::StepsVideo& e) {
  DebugUtility::Log(kReplayTag, "[submit]", "id=" + e.Id, Format("level={0}", e.Level),
                    Format("level_adjust={0}", e.LevelAdjust), Format("map_hole={0}", e.MapHole),
                    Format("replay={0}", e.Replay), "step=" + e.Step);
  // Only the commit is guarded. Something thrown while the log line above is built, or a type not
  // derived from std::exception, still reaches the caller.
  try {
    Track512Commit(e);
  } catch (const std::exception& error) {
    DebugUtility::LogError(kReplayTag, "[fail] 上报异常", error.what());
    return false;
  }
  DebugUtility::Log(kReplayTag, "[ok] Track512Commit 已提交 steps_video");
  return true;
}

void AnalyticsManager::CollectAll(int chips_collected, int chips_placed, bool is_timed) {
  // Untimed levels and levels without placed chips send nothing, so ItemNum is at least 1 in each
  // event built below.
  if (!is_timed || chips_placed <= 0) return;
  // IsAll is an int field that receives the comparison as 0 or 1: 5 chips of 6 give 0, 6 of 6 give
  // 1.
  const analyze::CollectAll e{
      .CollectNum = chips_collected, .IsAll = chips_collected >= chips_placed, .ItemNum = chips_placed};
  DebugUtility::Log("CollectAll",
                    Format("CollectNum:{0} ItemNum:{1} IsAll:{2}", e.CollectNum, e.ItemNum, e.IsAll));
  Track512Commit(e);
}

void AnalyticsManager::HintUse(int search_milliseconds, analyze::HintUse::ResultEnum result) {
  // A negative duration is reported as 0.
  const analyze::HintUse e{.Result = result, .SearchTime = std::max(search_milliseconds, 0)};
  DebugUtility::Log("HintUse", Format("SearchTime:{0}ms Result:{1}", e.SearchTime, e.Result.Text()));
  Track512Commit(e);
}

void AnalyticsManager::MoveHintShow(int level, std::string level_id) {
  // The log must stay ahead of the commit, because level_id is moved into the event there and must
  // not be read afterwards.
  DebugUtility::Log("MoveHintShow", Format("level={0}, level_id={1}", level, level_id));
  Track512Commit(analyze::MoveHintShow{.Level = level, .LevelId = std::move(level_id)});
}

void AnalyticsManager::MapRvShow(int level) {
  DebugUtility::Log("MapRvShow", Format("level = {0}", level));
  Track512Commit(analyze::MapRvShow{level});
}

void AnalyticsManager::TutorialShow() { Track512Commit(analyze::TutorialShow{}); }

void AnalyticsManager::TutorialFinished() { Track512Commit(analyze::TutorialFinished{}); }

void AnalyticsManager::UserTagChange(int tag_before, int tag_after) {
  DebugUtility::Log("UserTagChange", Format("levelBefore = {0}    levelAfter = {1}", tag_before, tag_after));
  // Designated initializers have to follow the declaration order of the struct, which is why the
  // new tag comes before the old one.
  Track512Commit(analyze::UserTagChange{.LevelAfter = tag_after, .LevelBefore = tag_before});
}

void AnalyticsManager::OnGameFinish() {
  const int main = UserLevelDataModelManager::Instance().GetLevelId();
  const auto& count_challenges = PlatformHooks::Current().finished_daily_challenges;
  // Without the hook the challenges count as 0, so the total is the main level id alone. With a
  // main id of 4 and 3 challenges the total is 7.
  const int challenges = count_challenges ? count_challenges() : 0;
  DebugUtility::Log("AllGameFinish", Format("all:{0}, main:{1},dc:{2}", main + challenges, main, challenges));
  ZuAnalytics::ReportGrtThreshold(main + challenges, kLevelsPlayedThreshold);
}

// Writes the start into the player's record first and then tries to send it, so a start that comes
// too early waits there for a later flush. The record has room for one start: queueing another
// before the flush replaces the first.
void AnalyticsManager::QueueMainLineLevelStart(int level_one_based) {
  LevelData* record = UserLevelDataModelManager::RecordOrNull();
  if (!record)
    return DebugUtility::LogError(kQueueTag, "[level_start] LevelData is null, event was not queued.");
  // The flush reads a level below 1 as "nothing pending", so a smaller number is raised to 1 to
  // keep the event from being dropped.
  record->PurlwickPendingCampaignLevelStartLevel = std::max(level_one_based, 1);
  record->PurlwickPendingCampaignLevelStartEventId = Random::Global().Guid();
  // Saved before the flush, since the flush may return early and would then not save the pending
  // start itself.
  UserLevelDataModelManager::Instance().SaveData(true);
  TryFlushPendingMainLineLevelStart();
}

void AnalyticsManager::TryFlushPendingMainLineLevelStart() {
  LevelData* record = UserLevelDataModelManager::RecordOrNull();
  // While loading is not closed the pending level is left untouched, so this can be called again
  // later. The record is tested before its field is read, and a call with nothing pending does
  // nothing.
  if (!StartupFlags::Current().IsLoadingClose || !record ||
      record->PurlwickPendingCampaignLevelStartLevel < 1)
    return;
  // Reads and clears in one step, before the event is sent, so a second call finds 0 and does not
  // send the same start again.
  const int level = std::exchange(record->PurlwickPendingCampaignLevelStartLevel, 0);
  const std::string event_id = std::exchange(record->PurlwickPendingCampaignLevelStartEventId, "");
  // The event carries the level alone; the id is used in the log line below.
  TrackCampaignAndBiEvent("level_start", {{"value", level}});
  // Stores the cleared slot only after the event has been handed over. If the process ends in
  // between, the saved record may still hold the start, which is then sent again rather than lost.
  UserLevelDataModelManager::Instance().SaveData(true);
  DebugUtility::Log(kQueueTag,
                    Format("[level_start] flushed pending event, level:{0}, eventId:{1}", level, event_id));
}

}  // namespace purlwick
