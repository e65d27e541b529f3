// On a panel template's root: names its nodes for the panel, passes on the events of the animator beside
// it, and can keep one node clear of the screen's insets.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/signal.h"
#include "engine/scene/component.h"

namespace purlwick {

class UIParameterBase : public Component {
 public:
  struct KeyValuePair {
    std::string key;
    Ref<Node> value;
    PURLWICK_FIELDS(KeyValuePair, key, value)
  };

  // Throws std::runtime_error on a repeated key.
  void InitDictionary();
  Node* GetObject(std::string_view key) const;

  void SetAction(std::function<void()> enter, std::function<void()> exit);
  void SetCustomAction(std::function<void(int)> action) { custom_action_ = std::move(action); }
  void ClearAction();
  // "Enter" and "Exit"; other names are ignored.
  void DealAnimationEvent(std::string_view eventName) const;
  // For the event "Custom", with its number.
  void DeaAnimationCustomEvent(int index) const;

  // Pulls the top of `rect` down by half of the vertical insets and `fixOffset`, and puts it back.
  void FixSafeArea();
  void CloseSafeArea();

  std::vector<KeyValuePair> m_UIParameters;
  bool m_AdjustCanvas = false;
  Ref<Node> rect;
  int fixOffset = 0;
  PURLWICK_FIELDS(UIParameterBase, m_UIParameters, m_AdjustCanvas, rect, fixOffset)

 protected:
  void Awake() override;

 private:
  std::map<std::string, Ref<Node>, std::less<>> objects_;
  std::function<void()> on_enter_;
  std::function<void()> on_exit_;
  std::function<void(int)> custom_action_;
};

class UIParameter : public UIParameterBase {};

}  // namespace purlwick
