// A switch, and a group in which only one switch is on.
#pragma once

#include <vector>

#include "engine/ui/button.h"

namespace purlwick {

class Toggle;

class ToggleGroup : public Component {
 public:
  // The member that is on, or null.
  Toggle* ActiveToggle() const;

  // Whether tapping the member that is on switches it off.
  bool allowSwitchOff = false;
  PURLWICK_FIELDS(ToggleGroup, allowSwitchOff)

 private:
  friend class Toggle;
  std::vector<Ref<Toggle>> members_;
};

class Toggle : public Selectable {
 public:
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  void SetGroup(Ref<ToggleGroup> group);

  void OnPointerClick(const PointerEvent&) override;

  Signal<bool> onValueChanged;
  // Active while the toggle is on, and while it is off.
  Ref<Node> onMark;
  Ref<Node> offMark;

  static void Fields(auto&& field) {
    Selectable::Fields(field);
    field("isOn", &Toggle::isOn_);
    field("group", &Toggle::group_);
    field("onMark", &Toggle::onMark);
    field("offMark", &Toggle::offMark);
  }

 protected:
  void Awake() override;

 private:
  void Set(bool on, bool notify);
  void SwitchOthersOff(bool notify);
  void ShowMarks();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace purlwick
