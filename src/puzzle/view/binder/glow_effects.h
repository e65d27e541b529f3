// One-shot particle effects on the board. Each is loaded by name, played once and cleared away; one that
// cannot be loaded simply does not show.
#pragma once

#include <optional>
#include <string>

#include "base/task.h"
#include "engine/scene/node.h"

namespace purlwick {

class BoardContext;
class Template;

struct Glow {
  std::string effect;
  Vec2 world;
  std::string name = "World";
  // What it moves with, if that lives to see it loaded.
  Ref<Node> carrier = nullptr;
  std::optional<int> sorting_order = std::nullopt;
  float least_seconds = 0;
};

class GlowEffects {
 public:
  // The names of all their nodes begin with this.
  static constexpr char kNodePrefix[] = "ArtsGlowFx";

  explicit GlowEffects(BoardContext& board) : board_(board) {}

  void Play(Glow glow);
  // Where a cat leaves a crate or drops into one.
  void PlayBoxIntake(Vec2 world);
  // Destroys the cat's node, and ends when its explosion is over.
  Task<> Explode(Ref<Node> cat);
  // Hands the node's effects to the board, so that they outlast it.
  void Release(const Node& carrier) const;

 private:
  Task<> LoadAndShow(Glow glow);
  void Show(const Template& effect, const Glow& glow) const;

  BoardContext& board_;
};

}  // namespace purlwick
