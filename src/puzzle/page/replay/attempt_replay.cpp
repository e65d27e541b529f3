/*
 * Turns the attempt in play into replay records: its level, starting bombs and pinata, its
 * explosions, and at the end a log dump and an optional report. The data goes into records_, while
 * page_ supplies the level and uses_.analytics the clock that stamps bomb events. BeginAttempt and
 * RecordStart read page_, so the attempt's fields must be set before them; on the main line
 * RecordStart also needs a live runtime.
 */
#include "puzzle/page/replay/attempt_replay.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"
#include "puzzle/page/level_page.h"
#include "puzzle/page/level_record.h"

namespace purlwick {
namespace {

constexpr const char* kTag = PurlwickSessionReplayRecords::LogTag;

// The cat must have a timer. The time left is rounded to milliseconds and kept from going below
// zero: 2.3456 s becomes 2346, and -0.02 s becomes 0.
PurlwickSessionReplayBombCat DescribeBomb(const CatModel& cat) {
  const MvpAngryCatTimer& timer = *cat.AngryTimer();
  return {cat.Id(), cat.Position().x, cat.Position().y, timer.InitialSeconds(),
          std::max(RoundToInt(timer.RemainingSeconds() * 1000.0), 0)};
}

std::vector<PurlwickSessionReplayBombCat> CollectSessionReplayBombs(const MvpLevelRuntime& runtime) {
  std::vector<PurlwickSessionReplayBombCat> bombs;
  const auto collect = [&](const auto& cats) {
    for (const CatModel* cat : cats) {
      if (cat->HasBomb()) bombs.push_back(DescribeBomb(*cat));
    }
  };
  collect(runtime.Cats());
  // Dispenser queues are walked too, so a bomb on a cat still waiting there is listed as well.
  for (const DispenserModel* dispenser : runtime.Dispensers()) collect(dispenser->Queue());
  return bombs;
}

}  // namespace

int AttemptReplay::ElapsedMilliseconds() const {
  return TruncateToInt(uses_.analytics.ElapsedSeconds() * 1000.0);
}

int AttemptReplay::ResolveSessionReplayJsonId() const {
  // The record's snapshot id wins, then the page's own, and json_level_id only when neither is
  // positive: ids 0 and 812 with file 40 give 812.
  if (LevelRecord() && LevelRecord()->PurlwickDifficultySnapshotId > 0)
    return LevelRecord()->PurlwickDifficultySnapshotId;
  return page_.difficulty.Id > 0 ? page_.difficulty.Id : page_.json_level_id;
}

void AttemptReplay::BeginAttempt(const MvpLevelConfig& board) {
  const bool continued = page_.start == AttemptStart::Continued;
  records_.BeginLevel(page_.IsMainLine(), page_.LevelOneBased(), continued,
                      page_.start == AttemptStart::Restarted);
  // A restart counts as not continued, so it notes the removed piece just as a new attempt does.
  if (!continued) records_.RecordLevelAdjust(board.levelAdjustRemovedPieceId);
}

void AttemptReplay::RecordStart(int replay) {
  const int id = ResolveSessionReplayJsonId();
  const int level = page_.LevelOneBased();
  if (!page_.IsMainLine() || records_.Data().Start.HasSessionId()) {
    return DebugUtility::Log(Format("[回放]2  IsMainLine：{0},  id: {1},level: {2},replay: {3}",
                                    page_.IsMainLine(), id, level, replay));
  }

  PurlwickSessionReplayStart start{ToText(id), level, replay, GameAbData::MapHole()};
  const std::vector<CatModel*>& cats = page_.runtime->Cats();
  const auto pinata = std::ranges::find_if(cats, &CatModel::IsPinata);
  start.HasPinata = pinata != cats.end();
  if (pinata != cats.end()) {
    start.PinataX = (*pinata)->Position().x;
    start.PinataY = (*pinata)->Position().y;
  }
  std::vector<PurlwickSessionReplayBombCat> bombs = CollectSessionReplayBombs(*page_.runtime);
  // Set before the move below, after which the list can no longer tell whether there were bombs.
  start.HasBomb = !bombs.empty();
  if (!bombs.empty()) start.Bombs = std::move(bombs);
  records_.RecordStart(std::move(start));
  DebugUtility::Log(Format("[回放]1 id: {0},level: {1},replay: {2}", id, level, replay));
}

// Each cat passed in must still have its timer, since DescribeBomb reads it.
void AttemptReplay::RecordBombExplode(std::span<CatModel* const> cats) {
  std::vector<PurlwickSessionReplayBombCat> bombs;
  for (const CatModel* cat : cats) bombs.push_back(DescribeBomb(*cat));
  records_.RecordBombExplode(ElapsedMilliseconds(), std::move(bombs));
}

void AttemptReplay::ReportEnd(std::string_view end_type, bool send, int replay) {
  if (!page_.IsMainLine()) return;
  if (send) SendStepsVideo(end_type, replay);
  // Only the dump depends on this test; SendStepsVideo leaves it to TryGetStepsVideoReport whether
  // there is anything to send.
  if (!records_.IsSampled()) return;
  DebugUtility::Log(kTag, Format("[dump] endType={0} 抽中局打印全部行为", end_type));
  records_.DumpAll(end_type);
}

void AttemptReplay::SendStepsVideo(std::string_view end_type, int replay) {
  const std::string reason = Format("reason={0}", end_type);
  const std::optional<analyze::StepsVideo> report = records_.TryGetStepsVideoReport(replay);
  if (!report) {
    return DebugUtility::Log(kTag, "[skip] 未抽中或处于编辑器回放，不上报", reason,
                             Format("sampled={0}", records_.IsSampled()),
                             Format("playback={0}", records_.IsPlaybackMode()));
  }
  const std::string which = Format("id={0} level={1} replay={2}", report->Id, report->Level, report->Replay);
  const std::string size = Format("actions={0} steps={1} stepLength={2}", records_.Data().Actions.size(),
                                  records_.StepCount(), report->Step.size());
  if (AnalyticsManager::Instance().StepsVideo(*report)) {
    DebugUtility::Log(kTag, "[ok] 抽中局 steps_video 上报成功", reason, which, size);
  } else {
    DebugUtility::LogError(kTag, "[fail] 抽中局 steps_video 上报失败", reason, which, size);
  }
}

}  // namespace purlwick
