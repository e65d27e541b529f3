// Tells a rules engine, once for each colour, when no goal piece has a layer of that colour left.
#pragma once

#include <set>

#include "puzzle/rules/level_runtime.h"

namespace purlwick {

class ColorCompleteCtrl : public Tracked {
 public:
  // Listens for as long as both live.
  explicit ColorCompleteCtrl(MvpLevelRuntime& runtime);

  // Whether the layer that this piece has just finished is the last of a colour not yet reported.
  bool WillCompleteColor(const PieceModel& piece) const;

 private:
  bool IsNewlyComplete(ElementColor color, const PieceModel* ignored_outer) const;
  void TryNotifyCompletedColor(ElementColor color);

  Ref<MvpLevelRuntime> runtime_;
  std::set<ElementColor> completed_;
};

}  // namespace purlwick
