// The popup for a board that can no longer be finished. The first time it brings magnets; after that it
// offers a restart.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "framework/ui/popup_base.h"

namespace purlwick {

class DeadGameUIData : public NormalTaskUIData {
 public:
  using NormalTaskUIData::NormalTaskUIData;

  bool IsFirstShow = false;
};

class DeadGameUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void OnDelete() override;

 private:
  // What follows once the popup has gone.
  enum class Outcome { Nothing, FlyMagnets, Restart };

  void GetComponent() override;
  bool IsFirstShow() const;
  // The first of the names that the template has.
  std::string_view FirstPresent(std::span<const std::string_view> names) const;
  void CloseWith(Outcome outcome);

  Ref<Node> help_;
  std::optional<Outcome> outcome_;
  Vec2 fly_start_;
};

}  // namespace purlwick
