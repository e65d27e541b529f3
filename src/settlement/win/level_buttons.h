// A win screen's way on: one button for each difficulty, of which the next level's shows.
#pragma once

#include <functional>
#include <string>

#include "base/ref.h"

namespace purlwick {

class Node;

class LevelButtons {
 public:
  // The group starts hidden. Without one, nothing happens from here on.
  void Bind(Ref<Node> group, Owner owner, const std::function<void()>& on_click);
  void ShowLevel(int next_level);
  // The plain button, labelled with that term: for a way on that is not the next level.
  void ShowTerm(const std::string& term);
  // The pinata button takes the normal one's place, in the normal variant, when the next level is a
  // pinata level.
  void RefreshPinataButton();

  // Appearing gives a sound and a pulse.
  void SetVisible(bool visible);
  bool IsVisible() const;
  // What a tip points at.
  Ref<Node> AlignTarget() const { return group_; }

 private:
  Ref<Node> group_;
  int next_level_ = 0;
};

}  // namespace purlwick
