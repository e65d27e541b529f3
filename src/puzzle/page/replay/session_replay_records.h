// Records a sampled share of main-line attempts action by action. The recording is mirrored into the level
// save after every action, so that a continued attempt carries on with it. The level page owns it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/page/replay/session_replay_data.h"

namespace purlwick {

namespace analyze {
struct StepsVideo;
}

class PurlwickSessionReplayRecords {
 public:
  static constexpr char LogTag[] = "回放";
  static constexpr int DefaultActionCapacity = 100;

  PurlwickSessionReplayRecords() { data_.Actions.reserve(DefaultActionCapacity); }

  // Decides whether the attempt is sampled. A restart or a continued attempt keeps its level's verdict.
  void BeginLevel(bool is_main_line, int level_one_based, bool continued_from_save, bool is_restart);

  // These do nothing unless the attempt is sampled.
  void RecordStart(PurlwickSessionReplayStart start);
  void RecordStep(const PurlwickSessionStepArgs& step);
  void RecordMapHole(int incentive, int board_mode);
  void RecordLevelAdjust(int removed_piece_id);
  void RecordToolUse(const PurlwickSessionToolUseArgs& use);
  void RecordBombIgnite(int elapsed_ms);
  void RecordBombExplode(int elapsed_ms, std::vector<PurlwickSessionReplayBombCat> cats);

  const PurlwickSessionReplayData& Data() const { return data_; }
  int StepCount() const { return data_.StepCount; }
  bool IsSampled() const { return data_.IsSampled; }
  std::string ToJson(bool indented = false) const;
  // Nothing unless the attempt is sampled.
  std::optional<analyze::StepsVideo> TryGetStepsVideoReport(std::optional<int> replay_override = {}) const;
  // Writes the whole recording to the log.
  void DumpAll(std::string_view reason) const;

  // Forgets the recording and the verdict, in the save too.
  void Reset();
  // The same in memory alone; answers how many actions there were.
  int ClearBuffer();
  // Keeps the verdict.
  void ClearRecordedActions();

  // ---- For developers' tools. A failure gives its reason in `error`.

  // While a recording is played back nothing is recorded, and afterwards the level save is put back as it
  // was.
  void SetPlaybackMode(bool playback);
  bool IsPlaybackMode() const { return playback_; }

  static std::optional<PurlwickSessionReplayData> TryParseJson(std::string_view json, std::string& error);
  // Indented.
  static std::optional<std::string> TryReadLocalCacheJson(std::string& error);
  // Answers the length of the text that was cleared.
  static std::optional<int> TryClearLocalCache(std::string& error);

 private:
  bool IsRecording() const { return data_.IsSampled && !playback_; }
  void ResolveSampling(int level, bool continued_from_save, bool is_restart);
  void Append(const char* kind, PurlwickSessionAction action);
  void PersistLocalCache() const;
  bool TryRestoreLocalCache(int expected_level);

  PurlwickSessionReplayData data_;
  bool playback_ = false;
  std::string playback_backup_json_;
};

}  // namespace purlwick
