// Describes the attempt in play to the replay recorder, and sends the recording when a sampled attempt ends.
#pragma once

#include <span>
#include <string_view>

#include "puzzle/page/replay/session_replay_records.h"

namespace purlwick {

class AttemptAnalytics;
class CatModel;
struct LevelState;
struct MvpLevelConfig;

class AttemptReplay {
 public:
  // The collaborators it works with.
  struct Uses {
    AttemptAnalytics& analytics;
  };

  AttemptReplay(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  PurlwickSessionReplayRecords& Records() { return records_; }
  // The level clock, which counts whole seconds.
  int ElapsedMilliseconds() const;
  // The level file that a replay is played back on.
  int ResolveSessionReplayJsonId() const;

  void BeginAttempt(const MvpLevelConfig& board);
  // A restored recording keeps the start that it has.
  void RecordStart(int replay);
  void RecordBombIgnite() { records_.RecordBombIgnite(ElapsedMilliseconds()); }
  void RecordBombExplode(std::span<CatModel* const> cats);
  // Logs the recording, and with `send` reports it as "steps_video" too.
  void ReportEnd(std::string_view end_type, bool send, int replay);

 private:
  void SendStepsVideo(std::string_view end_type, int replay);

  LevelState& page_;
  Uses uses_;
  PurlwickSessionReplayRecords records_;
};

}  // namespace purlwick
