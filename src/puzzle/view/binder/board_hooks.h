// What the board view needs of the HUD, which implements these and is plugged in at start-up. A board
// works without any of them.
#pragma once

#include <functional>
#include <memory>

#include "base/signal.h"
#include "engine/scene/component.h"

namespace purlwick {

class MvpLevelRuntime;

// Draws the padlocked floor. It sits on the board's node, and its objects are children of `parent`.
class BoardLockRegions : public Component {
 public:
  virtual void Bind(MvpLevelRuntime& runtime, float cell_size, Vec2 origin, Node& parent) = 0;
  virtual void Refresh(bool play_lock_come_on_create) = 0;
  virtual void Clear() = 0;

  // Opened cells have been applied to the rules engine.
  Signal<> CellsChanged;
};

struct MotivationalContext {
  MvpLevelRuntime& Runtime;
  float CellSize;
  Vec2 Origin;
  Node& Parent;
  int LevelMaxActualMotivateArea;
};

// Praises good moves. It is bound before the board view subscribes, so it hears of each meal first.
class BoardPraise {
 public:
  virtual ~BoardPraise() = default;

  virtual void Bind(const MotivationalContext& context) = 0;
  virtual void Unbind() = 0;
  // Called for each cat eaten, pinatas apart.
  virtual void PlayMotivateAnimation(bool force_feedback) = 0;
  virtual void StartIdleTimer() = 0;
};

struct BoardHooks {
  static BoardHooks& Current() {
    static BoardHooks hooks;
    return hooks;
  }

  // These two are called once for each board view, at its first Bind.
  std::function<void(Node& board)> add_lock_regions;
  std::function<std::unique_ptr<BoardPraise>()> create_praise;
  // The HUD panel's node, shown or not, on which the magnet and shrinker timelines play; or null.
  std::function<Node*()> timeline_parent;
  // The level by which the shrinker's targets are judged, from 1.
  std::function<int()> tool_level;
};

}  // namespace purlwick
