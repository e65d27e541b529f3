// A value along a track, which the player drags or, when not interactable, only watches.
#pragma once

#include "engine/ui/button.h"

namespace purlwick {

class Slider : public Selectable, public DragHandler {
 public:
  Slider() { transition = Transition::None; }

  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float NormalizedValue() const { return InverseLerp(minValue_, maxValue_, value_); }
  void SetNormalizedValue(float share) { SetValue(Lerp(minValue_, maxValue_, share)); }
  void SetRange(float min, float max);

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

  Signal<float> onValueChanged;
  // Spans its parent from the start to the value; a filled image is filled instead.
  Ref<Node> fill;
  // Anchored at the value in its parent.
  Ref<Node> handle;
  bool wholeNumbers = false;
  bool vertical = false;

  static void Fields(auto&& field) {
    Selectable::Fields(field);
    field("value", &Slider::value_);
    field("minValue", &Slider::minValue_);
    field("maxValue", &Slider::maxValue_);
    field("fill", &Slider::fill);
    field("handle", &Slider::handle);
    field("wholeNumbers", &Slider::wholeNumbers);
    field("vertical", &Slider::vertical);
  }

 protected:
  void OnEnable() override { Set(value_, false); }

 private:
  void Set(float value, bool notify);
  void Show();

  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
};

}  // namespace purlwick
