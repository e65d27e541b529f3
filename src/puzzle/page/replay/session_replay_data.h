// What a session replay is made of: how the attempt began, and each thing that happened in it. These are
// the saved and reported formats.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "puzzle/page/page_types.h"

namespace purlwick {

enum class PurlwickToolKind : int;

enum class PurlwickSessionActionKind : uint8_t {
  None = 0,
  Step = 1,
  MapHole = 3,
  LevelAdjust = 4,
  ToolUse = 5,
  BombIgnite = 6,
  BombExplode = 7,
};

struct PurlwickSessionReplayBombCat {
  int CatId = 0;
  int X = 0;
  int Y = 0;
  int AngrySeconds = 0;
  int RemainingMs = 0;
  PURLWICK_FIELDS(PurlwickSessionReplayBombCat, CatId, X, Y, AngrySeconds, RemainingMs)

  bool operator==(const PurlwickSessionReplayBombCat&) const = default;
};

// Each kind uses one group of fields and leaves the others at 0. Times are on the level clock.
struct PurlwickSessionAction {
  PurlwickSessionActionKind Kind = PurlwickSessionActionKind::None;

  // A drag that moved its piece. Steps count from 1; the path has a letter (L, R, U, D) for each cell.
  int Index = 0;
  int PieceId = 0;
  int StartElapsedMs = 0;
  int ExitElapsedMs = 0;
  int FromX = 0;
  int FromY = 0;
  int ToX = 0;
  int ToY = 0;
  std::string Path{};

  // The player opened a lock region (incentive 1), or the board changed to a lock-region mode.
  int MapHoleIncentive = 0;
  int MapHoleBoardMode = 0;
  int BetweenStepFrom = 0;
  int BetweenStepTo = 0;

  // What easing the level took out.
  int DidRemoveBlocks = 0;
  int RemovedPieceId = 0;

  PurlwickToolKind ToolKind{};
  PurlwickSessionToolTargetKind ToolTargetKind = PurlwickSessionToolTargetKind::None;
  int ToolTargetId = 0;
  int ToolSecondaryTargetId = 0;
  int ToolTargetX = 0;
  int ToolTargetY = 0;
  int ToolElapsedMs = 0;

  int BombElapsedMs = 0;
  std::vector<PurlwickSessionReplayBombCat> BombCats{};

  bool operator==(const PurlwickSessionAction&) const = default;
  std::string ToString() const;
};

// Written with the keys of its kind alone; read from every key, spelt with either case of first letter.
PURLWICK_DECLARE_CODEC(PurlwickSessionAction);

struct PurlwickSessionReplayStart {
  std::optional<std::string> SessionId{};  // The level file's id.
  int Level = 0;
  int Replay = 0;
  // These are left out of the JSON when absent.
  std::optional<int> MapHoleMode{};
  std::optional<bool> HasPinata{};
  std::optional<int> PinataX{};
  std::optional<int> PinataY{};
  std::optional<bool> HasBomb{};
  std::optional<std::vector<PurlwickSessionReplayBombCat>> Bombs{};

  bool HasSessionId() const { return SessionId && !SessionId->empty(); }
  std::string ToString() const;
};

PURLWICK_DECLARE_CODEC(PurlwickSessionReplayStart);

// As it is kept in the save.
struct PurlwickSessionReplayData {
  PurlwickSessionReplayStart Start;
  std::vector<PurlwickSessionAction> Actions;
  int StepCount = 0;
  bool IsSampled = false;
  PURLWICK_FIELDS(PurlwickSessionReplayData, Start, Actions, StepCount, IsSampled)
};

// As it is reported, with the actions in compact text.
struct PurlwickSessionReplayCompactData {
  PurlwickSessionReplayStart Start;
  std::string A;
  PURLWICK_FIELDS(PurlwickSessionReplayCompactData, Start, A)
};

struct PurlwickSessionStepArgs {
  int PieceId = 0;
  int StartElapsedMs = 0;
  int ExitElapsedMs = 0;
  Cell From{};
  Cell To{};
  std::string Path{};
};

struct PurlwickSessionToolUseArgs {
  PurlwickToolKind ToolKind{};
  PurlwickSessionToolTargetKind TargetKind = PurlwickSessionToolTargetKind::None;
  int TargetId = 0;
  int SecondaryTargetId = 0;
  Cell TargetCell{};
  int ElapsedMs = 0;
};

}  // namespace purlwick
