// What every part of the board view works with during one attempt: the rules engine, the board's node and
// measures, its templates, and the lifetime that owns all routines, loads and subscriptions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/scheduler.h"
#include "engine/scene/template.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/view/binder/template_set.h"

namespace purlwick {

class Sprite;

class BoardContext : public Tracked {
 public:
  // Throws std::logic_error when a template is missing or unfit.
  BoardContext(std::shared_ptr<MvpLevelRuntime> engine, Node& root, float cell_size, Vec2 origin,
               BoardTemplateSet templates);
  BoardContext(const BoardContext&) = delete;
  BoardContext& operator=(const BoardContext&) = delete;

  Vec2 WorldOf(Cell cell) const;
  // Halves go to the even cell.
  Cell NearestCell(Vec2 world) const;

  Routine Start(Task<> task) { return StartRoutine(this, std::move(task)); }
  // An effect, item or timeline, by its bare name. Null when it cannot be had.
  Task<std::shared_ptr<Template>> Load(std::string name);
  // A copy under the board's node.
  Node& Spawn(const Template& source, std::string name) const;

  const std::shared_ptr<MvpLevelRuntime> runtime;
  const Ref<Node> root;
  const float cell_size;
  const Vec2 origin;
  const BoardTemplateSet templates;
  const std::shared_ptr<Sprite> hammer_sprite;

 protected:
  // Unwinds the routines while all they refer to is still there, and drops every deferred call.
  void StopEverything();
};

}  // namespace purlwick
