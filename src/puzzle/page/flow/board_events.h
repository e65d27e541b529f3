// Passes what happens on the board (meals, leaving pieces, drags, boosters) to everyone on the page who
// cares. Its handlers run in the middle of the rules engine's operation, before the board view's.
#pragma once

#include "puzzle/rules/board_types.h"

namespace purlwick {

class PieceModel;
enum class PurlwickToolKind : int;
struct CatConsumedEvent;
struct LevelPage;

class BoardEvents {
 public:
  explicit BoardEvents(LevelPage& page) : page_(page) {}

  // To the input, the boosters and the board view, once.
  void Connect();
  // To each new runtime.
  void Bind();

  void RecordToolUsed(PurlwickToolKind kind);

 private:
  void HandleCatConsumed(const CatConsumedEvent& meal);
  void HandlePieceRemoved(const PieceModel& piece, MvpConsumeVisualSource source);
  void HandleConsumeBatchCompleted();

  LevelPage& page_;
};

}  // namespace purlwick
