/*
 * Decides whether an attempt is sampled, collects its actions in data_, and copies data_ as JSON
 * into the level record after each change. BeginLevel comes first: it restores or clears the
 * buffer and settles the verdict, on which the Record methods depend. Those pass through Append,
 * which stores, logs and persists an action. At the end TryGetStepsVideoReport packs the same
 * buffer into an analytics event. Playback mode blocks both recording and the copy to the save.
 */
#include "puzzle/page/replay/session_replay_records.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/random.h"
#include "base/strings.h"
#include "framework/storage/storage_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/level_events.h"
#include "player/model_names.h"
#include "puzzle/page/level_record.h"
#include "puzzle/page/replay/session_replay_compact.h"

namespace purlwick {
namespace {

using Kind = PurlwickSessionActionKind;

// The check comes before Format, so no text is built when output is off. The arguments themselves
// are still evaluated by the caller.
void Log(std::string_view pattern, const auto&... values) {
  if (DebugUtility::IsOutputOrCaptureEnabled())
    DebugUtility::Log(PurlwickSessionReplayRecords::LogTag, Format(pattern, values...));
}

void Warn(std::string_view pattern, const auto&... values) {
  DebugUtility::LogWarning(PurlwickSessionReplayRecords::LogTag, Format(pattern, values...));
}

// Remembers the verdict with its level, so that a later restart or continue can find it. If the
// record already holds the same pair, it is not edited.
void StoreVerdict(int level, bool sampled) {
  const LevelData* stored = LevelRecord();
  if (stored && stored->PurlwickSessionReplaySampledLevel == level &&
      stored->PurlwickSessionReplaySampled == sampled) {
    return;
  }
  EditLevelRecord([&](LevelData& record) {
    record.PurlwickSessionReplaySampledLevel = level;
    record.PurlwickSessionReplaySampled = sampled;
  });
}

}  // namespace

void PurlwickSessionReplayRecords::BeginLevel(bool is_main_line, int level_one_based,
                                              bool continued_from_save, bool is_restart) {
  // Clearing memory alone leaves the recording in the player's save untouched during playback.
  if (playback_) {
    ClearBuffer();
    return Log("[sample] playback 模式，不记录 level={0}", level_one_based);
  }
  // Turning sampling off is enough here: the Record methods then do nothing, so the main-line
  // recording in the save is not overwritten by this attempt.
  if (!is_main_line) {
    data_.IsSampled = false;
    return Log("[sample] 非主线模式，不记录且保留主线回放缓存 level={0}", level_one_based);
  }
  // A restart arrives with continued_from_save false, so it starts with an empty buffer. Reset
  // also drops the verdict in memory, but the one kept by StoreVerdict survives for
  // ResolveSampling to read.
  if (!continued_from_save || !TryRestoreLocalCache(level_one_based)) Reset();
  ResolveSampling(level_one_based, continued_from_save, is_restart);
}

void PurlwickSessionReplayRecords::ResolveSampling(int level, bool continued_from_save, bool is_restart) {
  // After BeginLevel's reset this can be true only if a sampled recording was restored, so that
  // recording settles the matter without a new roll.
  if (data_.IsSampled) {
    StoreVerdict(level, true);
    return Log("[sample] keep sampled=true level={0} reason=restore", level);
  }
  const LevelData* record = LevelRecord();
  // The stored verdict counts only for the same level. A new attempt rolls again even on that
  // level, and so does a restart whose stored verdict belongs to another level.
  if (record && (continued_from_save || is_restart) && record->PurlwickSessionReplaySampledLevel == level) {
    data_.IsSampled = record->PurlwickSessionReplaySampled;
    return Log("[sample] keep sampled={0} level={1} reason={2}", data_.IsSampled, level,
               continued_from_save ? "continue" : "restart");
  }
  const int one_in = AbTestManager::Data()->game_play_info;
  // A setting below 1 gives a roll of -1, which can never equal 1, so sampling is off.
  const int roll = one_in >= 1 ? Random::Global().Range(0, one_in) + 1 : -1;
  data_.IsSampled = roll == 1;
  StoreVerdict(level, data_.IsSampled);
  Log("[roll] value={0} dice={1} sampled={2} level={3}", roll, one_in, data_.IsSampled, level);
}

bool PurlwickSessionReplayRecords::TryRestoreLocalCache(int expected_level) {
  const LevelData* record = LevelRecord();
  if (!record || IsBlank(record->PurlwickSessionReplayJson)) return false;
  try {
    auto cached = FromJson<PurlwickSessionReplayData>(Json::Parse(record->PurlwickSessionReplayJson));
    // The check runs before data_ is replaced, so a recording from another level, or text that
    // does not parse, leaves the buffer as it was.
    if (cached.Start.Level != expected_level) {
      Warn("restore rejected: cacheLevel={0} currentLevel={1}", cached.Start.Level, expected_level);
      return false;
    }
    data_ = std::move(cached);
  } catch (const JsonError& error) {
    Warn("restore failed: {0}", error.what());
    return false;
  }
  DumpAll("restore");
  // A cached recording that was not sampled counts as not restored; BeginLevel then resets, which
  // also clears what was just loaded.
  return data_.IsSampled;
}

void PurlwickSessionReplayRecords::PersistLocalCache() const {
  if (playback_ || !LevelRecord()) return;
  // An empty recording without a session id is stored as empty text instead of JSON, which is how
  // Reset removes the copy in the save. The whole recording is written out each time, and the
  // comparison below avoids an edit when nothing changed.
  std::string json = !data_.Actions.empty() || data_.Start.HasSessionId() ? ToJson() : "";
  if (json == LevelRecord()->PurlwickSessionReplayJson) return;
  EditLevelRecord([&](LevelData& record) { record.PurlwickSessionReplayJson = std::move(json); });
}

// Replaces the start record alone. Actions and the step count restored from the save stay, so new
// steps are numbered after them.
void PurlwickSessionReplayRecords::RecordStart(PurlwickSessionReplayStart start) {
  if (!IsRecording()) return;
  data_.Start = std::move(start);
  Log("[start] {0}", data_.Start);
  PersistLocalCache();
}

void PurlwickSessionReplayRecords::Append(const char* kind, PurlwickSessionAction action) {
  if (!IsRecording()) return;
  data_.Actions.push_back(std::move(action));
  // The action has been moved into the buffer by now, so the log has to read it back from there.
  Log("[{0}] {1} | actions={2} steps={3}", kind, data_.Actions.back(), data_.Actions.size(), data_.StepCount);
  PersistLocalCache();
}

void PurlwickSessionReplayRecords::RecordStep(const PurlwickSessionStepArgs& step) {
  // Append checks this too, but by then the step count would have been raised and the warning
  // logged for an attempt that is not recorded.
  if (!IsRecording()) return;
  if (step.ExitElapsedMs < step.StartElapsedMs) {
    Warn("[step] clamp exitElapsedMs {0} -> {1} pieceId={2}", step.ExitElapsedMs, step.StartElapsedMs,
         step.PieceId);
  }
  // The count is raised before it is stored, so the first step has index 1. An exit before the
  // start is pulled up to it: start 1000 and exit 900 are kept as 1000 and 1000, a duration of 0
  // and not -100.
  Append("step", {.Kind = Kind::Step,
                  .Index = ++data_.StepCount,
                  .PieceId = step.PieceId,
                  .StartElapsedMs = step.StartElapsedMs,
                  .ExitElapsedMs = std::max(step.ExitElapsedMs, step.StartElapsedMs),
                  .FromX = step.From.x,
                  .FromY = step.From.y,
                  .ToX = step.To.x,
                  .ToY = step.To.y,
                  .Path = step.Path});
}

// Places the event between two steps: after 4 recorded steps it gets from 4 and to 5, although
// step 5 may never come.
void PurlwickSessionReplayRecords::RecordMapHole(int incentive, int board_mode) {
  Append("map_hole", {.Kind = Kind::MapHole,
                      .MapHoleIncentive = incentive,
                      .MapHoleBoardMode = board_mode,
                      .BetweenStepFrom = data_.StepCount,
                      .BetweenStepTo = data_.StepCount + 1});
}

void PurlwickSessionReplayRecords::RecordLevelAdjust(int removed_piece_id) {
  // An id of 0 or less means that nothing was removed. It is still stored as given, next to a flag
  // of 0.
  Append("level_adjust", {.Kind = Kind::LevelAdjust,
                          .DidRemoveBlocks = removed_piece_id > 0,
                          .RemovedPieceId = removed_piece_id});
}

void PurlwickSessionReplayRecords::RecordToolUse(const PurlwickSessionToolUseArgs& use) {
  Append("tool_use", {.Kind = Kind::ToolUse,
                      .ToolKind = use.ToolKind,
                      .ToolTargetKind = use.TargetKind,
                      .ToolTargetId = use.TargetId,
                      .ToolSecondaryTargetId = use.SecondaryTargetId,
                      .ToolTargetX = use.TargetCell.x,
                      .ToolTargetY = use.TargetCell.y,
                      .ToolElapsedMs = std::max(use.ElapsedMs, 0)});
}

void PurlwickSessionReplayRecords::RecordBombIgnite(int elapsed_ms) {
  Append("bomb_ignite", {.Kind = Kind::BombIgnite, .BombElapsedMs = std::max(elapsed_ms, 0)});
}

void PurlwickSessionReplayRecords::RecordBombExplode(int elapsed_ms,
                                                     std::vector<PurlwickSessionReplayBombCat> cats) {
  Append("bomb_explode",
         {.Kind = Kind::BombExplode, .BombElapsedMs = std::max(elapsed_ms, 0), .BombCats = std::move(cats)});
}

std::string PurlwickSessionReplayRecords::ToJson(bool indented) const {
  // The namespace is needed because this method's own name hides the free function.
  return purlwick::ToJson(data_).Dump(indented ? 2 : 0);
}

std::optional<analyze::StepsVideo> PurlwickSessionReplayRecords::TryGetStepsVideoReport(
    std::optional<int> replay_override) const {
  if (!IsRecording()) return std::nullopt;
  PurlwickSessionReplayCompactData compact{data_.Start,
                                           PurlwickSessionReplayCompact::EncodeActions(data_.Actions)};
  // The override goes into the copy before the event is filled, so the event's Replay and the one
  // inside its JSON agree, while the recording keeps its own. A negative override becomes 0.
  if (replay_override) compact.Start.Replay = std::max(*replay_override, 0);

  analyze::StepsVideo report{.Id = compact.Start.SessionId.value_or(""),
                             .Level = compact.Start.Level,
                             .Replay = compact.Start.Replay,
                             .Step = purlwick::ToJson(compact).Dump()};
  // Later actions overwrite earlier ones, so the event carries the values of the last action of
  // each of the two kinds.
  for (const PurlwickSessionAction& action : data_.Actions) {
    if (action.Kind == Kind::MapHole) report.MapHole = action.MapHoleIncentive;
    if (action.Kind == Kind::LevelAdjust) report.LevelAdjust = action.DidRemoveBlocks;
  }
  return report;
}

void PurlwickSessionReplayRecords::DumpAll(std::string_view reason) const {
  if (!data_.IsSampled) return Log("[dump {0}] skipped sampled=false", reason);
  Log("[dump {0}] {1} actions={2} steps={3}", reason, data_.Start, data_.Actions.size(), data_.StepCount);
  for (size_t i = 0; i < data_.Actions.size(); ++i) Log("[dump {0}] [{1}] {2}", reason, i, data_.Actions[i]);
}

void PurlwickSessionReplayRecords::Reset() {
  // The buffer has to be emptied first, because PersistLocalCache writes whatever data_ holds at
  // that moment.
  const int cleared = ClearBuffer();
  PersistLocalCache();
  Log("[reset] clearedActions={0}", cleared);
}

int PurlwickSessionReplayRecords::ClearBuffer() {
  const int count = static_cast<int>(data_.Actions.size());
  data_.Start = {};
  data_.Actions.clear();
  data_.StepCount = 0;
  data_.IsSampled = false;
  return count;
}

void PurlwickSessionReplayRecords::ClearRecordedActions() {
  const bool sampled = data_.IsSampled;
  // ClearBuffer runs as an argument, so the buffer is emptied even when logging is off. It also
  // drops the verdict, hence the copy taken before and put back after. The save keeps the old
  // recording until the next write.
  Log("[clear] 已清空内存缓冲，clearedActions={0}", ClearBuffer());
  data_.IsSampled = sampled;
}

void PurlwickSessionReplayRecords::SetPlaybackMode(bool playback) {
  // Setting the same mode twice must do nothing: a second start would replace the backup with a
  // record that playback may already have changed.
  if (std::exchange(playback_, playback) == playback) return;
  if (playback) {
    data_.IsSampled = false;
    const LevelData* record = LevelRecord();
    if (record) playback_backup_json_ = purlwick::ToJson(*record).Dump();
    return Log("[playback] 已挂起存档写入并备份 LevelData，level={0}",
               record ? record->PurlwickCurrentLevel : -1);
  }
  // Taking the backup out leaves it empty for the next playback. If no record was loaded when
  // playback began, the backup is empty and nothing is put back. Sampling stays off until the next
  // BeginLevel.
  const std::string backup = std::exchange(playback_backup_json_, {});
  EditLevelRecord([&](LevelData& record) {
    if (!backup.empty()) ReadJson(Json::Parse(backup), record);
    Log("[playback] 已还原玩家存档，level={0}", record.PurlwickCurrentLevel);
  });
}

std::optional<PurlwickSessionReplayData> PurlwickSessionReplayRecords::TryParseJson(std::string_view json,
                                                                                    std::string& error) {
  const auto refuse = [&](std::string reason) {
    error = std::move(reason);
    return std::nullopt;
  };
  error.clear();
  if (IsBlank(json)) return refuse("JSON 为空。");
  try {
    // Parsing into an optional lets text that is valid JSON but holds no recording get its own
    // message, apart from the one for a parse failure.
    auto data = FromJson<std::optional<PurlwickSessionReplayData>>(Json::Parse(json));
    if (!data) return refuse("JSON 未包含回放数据。");
    if (data->Start.Level <= 0) return refuse(Format("关卡号非法：{0}。", data->Start.Level));
    return data;
  } catch (const JsonError& problem) {
    return refuse(Format("JSON 解析失败：{0}", problem.what()));
  }
}

std::optional<std::string> PurlwickSessionReplayRecords::TryReadLocalCacheJson(std::string& error) {
  // The loaded record is preferred, as it may be newer than the file. Before one is loaded, the
  // text is read from storage.
  const std::string cached =
      LevelRecord()
          ? LevelRecord()->PurlwickSessionReplayJson
          : StorageFile(ModelStringConfig::LEVEL_MODEL).GetStorage<LevelData>()->PurlwickSessionReplayJson;
  if (IsBlank(cached)) {
    error = "本地存档里没有回放缓存。";
    return std::nullopt;
  }
  const std::optional<PurlwickSessionReplayData> data = TryParseJson(cached, error);
  if (!data) return std::nullopt;
  return purlwick::ToJson(*data).Dump(2);
}

// There are three cases: a loaded record is edited in place; a running storage manager without a
// record refuses, because loading is not finished; with neither, the file is edited directly. The
// buffer of a running recording is not touched, so its next action writes the text back.
std::optional<int> PurlwickSessionReplayRecords::TryClearLocalCache(std::string& error) {
  error.clear();
  size_t length = 0;
  const auto clear = [&](LevelData& record) {
    length = Utf16Length(std::exchange(record.PurlwickSessionReplayJson, {}));
  };
  if (LevelRecord()) {
    EditLevelRecord(clear);
    if (length > 0) Log("[clear] 已清除回放缓存，原长度={0}", length);
  } else if (StorageManager::HasInstance()) {
    error = "存档还没加载完，等进入关卡后再清。";
    return std::nullopt;
  } else {
    StorageFile file(ModelStringConfig::LEVEL_MODEL);
    clear(*file.GetStorage<LevelData>());
    // With nothing to clear, the file is not written again.
    if (length == 0) return 0;
    file.SetStorage<LevelData>(true);
    Log("[clear] 已清除存档里的回放缓存，原长度={0}", length);
  }
  return static_cast<int>(length);
}

}  // namespace purlwick
