/*
 * Looks up a template's nodes by key and turns animator events into calls on whoever set the
 * callbacks. Awake connects the animator, and an event has an effect only once its callback is
 * set. InitDictionary must run before GetObject, which reads the map it fills and not the list.
 */
#include "framework/ui/ui_parameter.h"

#include <stdexcept>

#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/scene/screen.h"

namespace purlwick {

void UIParameterBase::Awake() {
  if (m_AdjustCanvas) FixSafeArea();
  Animator* animator = GetComponent<Animator>();
  if (!animator) return;
  animator->eventRaised.Connect(this, [this](const std::string& name, int number) {
    name == "Custom" ? DeaAnimationCustomEvent(number) : DealAnimationEvent(name);
  });
}

// A filled map is kept, so keys added to the list afterwards are not seen.
void UIParameterBase::InitDictionary() {
  if (!objects_.empty()) return;
  for (const auto& [key, value] : m_UIParameters) {
    if (!objects_.emplace(key, value).second) {
      throw std::runtime_error(Format("{0} names \"{1}\" twice", GetNode().Path(), key));
    }
  }
}

Node* UIParameterBase::GetObject(std::string_view key) const {
  const auto found = objects_.find(key);
  return found == objects_.end() ? nullptr : found->second.Get();
}

void UIParameterBase::SetAction(std::function<void()> enter, std::function<void()> exit) {
  on_enter_ = std::move(enter);
  on_exit_ = std::move(exit);
}

// Empties the list too, so a later InitDictionary has nothing to fill the map from.
void UIParameterBase::ClearAction() {
  m_UIParameters.clear();
  objects_.clear();
  SetAction(nullptr, nullptr);
}

// Both call a copy, since the callback may delete the panel and so clear itself.
void UIParameterBase::DealAnimationEvent(std::string_view eventName) const {
  const std::function<void()> action = eventName == "Enter"  ? on_enter_
                                       : eventName == "Exit" ? on_exit_
                                                             : nullptr;
  if (action) action();
}

void UIParameterBase::DeaAnimationCustomEvent(int index) const {
  if (const std::function<void(int)> action = custom_action_) action(index);
}

void UIParameterBase::FixSafeArea() {
  // With a screen height of 2400, a safe height of 2300 and a fixOffset of 20, insets is 100 and
  // the drop 60. A sum below zero gives no drop.
  const int insets = TruncateToInt(Screen::Size().y - Screen::SafeArea().height);
  const int drop = std::max(0, fixOffset + insets) / 2;
  if (rect) rect->SetOffsets({}, ToVec2({0, -drop}));
}

void UIParameterBase::CloseSafeArea() {
  if (rect) rect->SetOffsets({}, {});
}

}  // namespace purlwick
