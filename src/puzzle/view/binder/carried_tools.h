// What an eaten cat leaves behind. Its key, hammer and scissors act one after another, and only once the
// cat's jump is over and, if that finished the piece, the piece has vanished.
//
// The engine reports a meal before its effects, so a cat is always expected here before its acts are queued.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "base/task.h"
#include "puzzle/view/binder/consume_visual.h"

namespace purlwick {

class BoardContext;

class CarriedTools {
 public:
  // Where an act starts from.
  struct Origin {
    std::optional<Vec2> jump;  // Nothing when the cat was not eaten, or never landed.
    Ref<Node> key;             // The cat's own node, if it was kept as a bare key.
  };
  using Act = std::function<Task<>(Origin)>;

  explicit CarriedTools(BoardContext& board) : board_(board) {}

  void Expect(const ConsumeVisual& meal);
  // Plays it in its turn; at once for a cat that is not expected, or for none.
  void Perform(const CatModel* cat, Act act);

  void JumpStarted(int cat_id, Vec2 world);
  void KeepKey(int cat_id, Node& key);
  void JumpEnded(int cat_id);
  void SetPieceVanishing(int piece_id, bool vanishing);

 private:
  struct Carrier {
    int piece_id = 0;
    Origin origin{};
    std::deque<Act> acts{};
    bool jumped = false;
    bool piece_vanishing = false;
    bool acting = false;
  };

  Carrier* Find(int cat_id);
  Task<> ActWhileFree(int cat_id);

  BoardContext& board_;
  std::map<int, Carrier> carriers_;
};

}  // namespace purlwick
