// The banner that announces a hard or super-hard level. It leaves by itself, or sooner at a tap.
#pragma once

#include <string>

#include "base/task.h"
#include "framework/ui/ui_panel_base.h"

namespace purlwick {

// Its m_Action is called once, when the banner is done or deleted.
struct ToughstartUIData : UIDataBase {
  int Difficulty = 1;
  // The banner itself goes by the length of its animation.
  float DisplaySeconds = 0;
};

class ToughstartUIView : public UIPanelBase {
 public:
  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& open_ani) override;
  void OnDelete() override;

 protected:
  void PlaySound() override;

 private:
  std::string Variant() const { return super_hard_ ? "SuperHard" : "Hard"; }
  // Both answer the clip's length.
  float PlayPhase(const char* phase);
  float PlaySkeleton();
  Task<> Present();
  void ReportDone();

  Ref<Button> skip_;
  Routine presentation_;
  bool super_hard_ = false;
  bool skipped_ = false;
  bool reported_ = false;
};

}  // namespace purlwick
