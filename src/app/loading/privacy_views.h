// The two consent views. PrivacyHandler adds them to their nodes of the loading page.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace purlwick {

class CustomPrivacyUIView : public Component {
 public:
  CustomPrivacyUIView(bool is_brazil, std::function<void()> on_accepted)
      : is_brazil_(is_brazil), on_accepted_(std::move(on_accepted)) {}

 private:
  void Awake() override;
  void Accept();
  void Decline();

  const bool is_brazil_;
  std::function<void()> on_accepted_;
  bool closing_ = false;
};

// Asks a player who declined in Brazil whether to leave the game.
class PrivacyQuitUIView : public Component {
 private:
  void Awake() override;
};

}  // namespace purlwick
