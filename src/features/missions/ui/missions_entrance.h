// The missions' parts of home: the entrance button with its red dot and countdown, its tap, and the
// first-unlock guide that points a hand at it. Boot adds these as home's rows.
#pragma once

#include "base/ref.h"
#include "home/screen/home_rows.h"

namespace purlwick {

class Button;

struct MissionsEntrance {
  static constexpr char NodeName[] = "MissionsIcon";

  static HomeEntrance Row();
  static void Refresh(const HomeEntranceIcon& icon);
  static void OnClicked();
  // Home's popup chain: queues the first-unlock help and the guide to the button, when they are due.
  static void QueueFirstUnlockGuide(const HomeFacts& home);
  // The button of the home panel open now; null without one.
  static Ref<Button> Target();
  static bool IsTargetActive();
};

}  // namespace purlwick
