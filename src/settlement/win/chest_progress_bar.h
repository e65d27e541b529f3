// The win screen's bar toward the next level chest, which each win moves by one step.
#pragma once

#include "base/ref.h"
#include "base/task.h"

namespace purlwick {

class Label;
class Slider;
class UIPanelBase;
struct LevelCompleteData;

class ChestProgressBar : public Tracked {
 public:
  // Shows the plain bar, or on a chest level the golden one, as it stood before the win. Without data the
  // bar is empty.
  void Prepare(const UIPanelBase& screen, const LevelCompleteData* data);
  Task<> Advance();
  bool OpensChest() const { return is_chest_level_ && target_ >= steps_; }

  // The least progress is drawn wide enough to be seen.
  static float GetSliderValue(float share);

 private:
  void Show(float step);

  Ref<Slider> slider_;
  Ref<Label> text_;
  int target_ = 0;
  int steps_ = 1;
  bool is_chest_level_ = false;
};

}  // namespace purlwick
