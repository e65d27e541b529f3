// The loading page's bar and percent text. The page owns it.
#pragma once

#include "base/task.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace purlwick {

class LoadingProgress : public Tracked {
 public:
  static constexpr float StartupMinimumDisplaySeconds = 2;

  // Rises fast, reads 0.9 at the minimum display time, and creeps towards 0.99 ever after.
  static float EvaluateStartupProgress(float seconds);
  // Slow devices count in fives below 90.
  static int ToPercent(float progress, bool low_device);

  // False when the page lacks the bar or the text; nothing is shown then.
  bool Bind(Node& page);
  void Show(float progress);
  // Runs from wherever the bar is to the end.
  Task<> Fill(float seconds);

 private:
  Ref<Slider> bar_;
  Ref<Label> text_;
  double shown_at_ = -1;
  int shown_percent_ = -1;
};

}  // namespace purlwick
