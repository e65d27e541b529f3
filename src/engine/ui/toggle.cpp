/*
 * Keeps a switch, its marks and its group in step: SetIsOn and a click both end in Set, which
 * redraws the marks, turns the other members off and only then emits the signal.
 */
#include "engine/ui/toggle.h"

namespace purlwick {

Toggle* ToggleGroup::ActiveToggle() const {
  for (const Ref<Toggle>& member : members_) {
    if (member && member->IsOn()) return member.Get();
  }
  return nullptr;
}

void Toggle::Awake() {
  SetGroup(group_);
  ShowMarks();
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
  // Leaving first drops empty entries too, and lets Awake join the group it already has without
  // being listed twice.
  if (group_) std::erase_if(group_->members_, [this](Ref<Toggle> other) { return !other || other == this; });
  group_ = group;
  if (!group_) return;
  group_->members_.push_back(this);
  if (isOn_) SwitchOthersOff(true);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  const bool must_stay_on = isOn_ && group_ && !group_->allowSwitchOff;
  if (IsInteractable() && !must_stay_on) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (std::exchange(isOn_, on) == on) return;
  ShowMarks();
  if (on) SwitchOthersOff(notify);
  if (notify) onValueChanged.Emit(on);
}

void Toggle::SwitchOthersOff(bool notify) {
  if (!group_) return;
  // Walks a copy, because a listener told of the change may alter members_ by joining or leaving
  // the group.
  for (const Ref<Toggle>& other : std::vector(group_->members_)) {
    if (other && other != this) other->Set(false, notify);
  }
}

void Toggle::ShowMarks() {
  if (onMark) onMark->SetActive(isOn_);
  if (offMark) offMark->SetActive(!isOn_);
}

}  // namespace purlwick
