// What other features may ask of the home screen: whether it is open, whether it is animating, and whether
// a main-line level may start from it now. One record for the whole run, which the home state and the home
// panel keep up to date.
#pragma once

#include <functional>

namespace purlwick {

class HomeUIRuntime {
 public:
  using Provider = std::function<bool()>;

  static void MarkOpened() { open_ = true; }
  // Also forgets the panel's answer to CanEnterMainLevelFromHome.
  static void MarkClosed();
  // Needs both the mark and an open "MainUI".
  static bool IsOpen();
  static bool IsAnimating() { return animating_; }
  static void SetAnimating(bool animating) { animating_ = animating; }
  // The provider must not outlive what it asks: the panel gives one that holds it weakly.
  static void SetCanEnterMainLevelProvider(Provider provider) { can_enter_main_level_ = std::move(provider); }
  // False without a provider.
  static bool CanEnterMainLevelFromHome() { return can_enter_main_level_ && can_enter_main_level_(); }

 private:
  static inline bool open_ = false;
  static inline bool animating_ = false;
  static inline Provider can_enter_main_level_;
};

}  // namespace purlwick
