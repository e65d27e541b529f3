// A replay's actions as one short line, for the "steps_video" event, and back again. Actions are separated by
// ";" and their fields by ","; the first field is the kind, and times count from the action before:
//
//   1,piece,start,duration,x,y,path[,toX,toY]     the end cell only when the path does not lead there
//   3,incentive,boardMode
//   4,removedPiece
//   5,tool,targetKind,target,secondary,x,y,time
//   6,time
//   7,time[,cat,x,y]...
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/page/replay/session_replay_data.h"

namespace purlwick {

struct PurlwickSessionReplayCompact {
  static std::string EncodeActions(std::span<const PurlwickSessionAction> actions);

  // Accepts text pasted from an analytics console: blanks, quotes and full-width punctuation are tidied away.
  // Gives nothing, and the first problem in `error`, for anything else that does not belong.
  static std::optional<std::vector<PurlwickSessionAction>> TryDecodeActions(std::string_view text,
                                                                            std::string& error);
  static bool LooksLikeCompactActions(std::string_view text);
};

}  // namespace purlwick
