// The words of encouragement that pass over the top of the board. The HUD panel owns all three.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/task.h"
#include "engine/scene/node.h"
#include "puzzle/hud/panel/lazy_template.h"

namespace purlwick {

class Animator;
class Label;

// Where prompts go: beside the panel, so that they outlast its fades, and just above the board.
struct PromptStage {
  // The prompt plays the clip of its own name. Null when it has no animator.
  Node* Show(const Template& source, const char* name, float top_offset) const;

  Ref<Node> parent;
  Ref<Node> board_top;
  int sorting_order = 0;
};

class HalfwayPrompt {
 public:
  explicit HalfwayPrompt(PromptStage stage);

  // False when the template has to be loaded first; the last key asked for then shows by itself.
  bool TryShow(const std::string& key);
  void Clear();

 private:
  PromptStage stage_;
  LazyTemplate template_;
  std::optional<std::string> pending_key_;
  Ref<Node> instance_;
};

class StreakPrompt {
 public:
  using Callback = std::function<void()>;

  explicit StreakPrompt(PromptStage stage);

  // Ends the one before. `on_close` runs exactly once.
  void Show(int completed_count, std::string key, Callback on_close, Callback on_shown);
  void Complete();

 private:
  void Present(int completed_count, const std::string& key, const Callback& on_shown);

  PromptStage stage_;
  LazyTemplate template_;
  // Owns the current request's load and timer.
  Lifetime request_;
  Ref<Node> instance_;
  Callback on_close_;
};

// Tells the player that levels have no time limit.
class NoTimerTip : public Tracked {
 public:
  explicit NoTimerTip(Node& root);

  void Show();
  void Hide(bool immediately);

 private:
  Ref<Node> root_;
  Ref<Animator> animator_;
  Ref<Label> title_;
  Ref<Label> content_;
  Routine hiding_;
};

}  // namespace purlwick
