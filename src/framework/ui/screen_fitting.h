// Components that templates carry to fit the UI to the device's screen.
#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"

namespace purlwick {

// Keeps its node, whose parent fills the screen, inside the safe area.
class UISafeAreaAdapterBase : public Component {
 public:
  void ApplySafeAreaNow();
  // Until the screen next changes.
  void ResetToFullScreen();

  // Leaves that edge at the parent's.
  bool ignoreLeft = false;
  bool ignoreRight = false;
  bool ignoreTop = false;
  bool ignoreBottom = false;
  // The share of the top inset that is avoided.
  float topSafeInsetScale = 0.7f;
  // In screen pixels.
  float extraLeft = 0;
  float extraRight = 0;
  float extraTop = 0;
  float extraBottom = 0;
  PURLWICK_FIELDS(UISafeAreaAdapterBase, ignoreLeft, ignoreRight, ignoreTop, ignoreBottom, topSafeInsetScale,
                  extraLeft, extraRight, extraTop, extraBottom)

 protected:
  void OnEnable() override;
  void OnDisable() override { screen_changes_.Disconnect(); }
  void OnRectChanged() override { ApplySafeAreaNow(); }

 private:
  void Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax);

  Connection screen_changes_;
  bool placing_ = false;
};

class UISafeAreaAdapter : public UISafeAreaAdapterBase {};

// Makes the scaler on its node match the height on a screen wider than the reference, else the width.
class CanvasScalerSetting : public Component {
 protected:
  void Awake() override;

 private:
  void Choose();
};

// Sorts a group of the built-in screens by its depth.
class UGuiGroupHelperBuiltin : public Component {
 public:
  static constexpr int DepthFactor = 100;

  void SetDepth(int depth);

 protected:
  void Awake() override;
  void Start() override;

 private:
  int depth_ = 0;
};

}  // namespace purlwick
