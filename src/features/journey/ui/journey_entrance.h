// Home's journey button: shown while the journey is open; during a themed cycle it wears the theme's sign
// and the cycle's countdown. Home refreshes it once a second through its entrance row, and a tap opens the
// journey. JourneyCountdownDisplay writes a countdown into a label only when it changed; the welcome uses it
// too.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "base/ref.h"

namespace purlwick {

class Image;
class Label;
class Node;
struct HomeEntranceIcon;

struct JourneyCountdownDisplay {
  // `compact_whole_days` writes a whole number of days as the count and the day unit alone.
  static void Refresh(Ref<Label> text, int64_t remaining_seconds, int64_t& last_remaining_seconds,
                      bool compact_whole_days);
  static std::string Text(int64_t seconds, bool compact_whole_days);
};

class JourneyEntrance : public Tracked {
 public:
  void Refresh(const HomeEntranceIcon& icon);
  void Clicked();

 private:
  void Bind(Node& node);
  void RefreshThemeSign();
  void RefreshCountdown();
  void Reset();

  Ref<Node> node_;
  Ref<Node> image_new1_;
  Ref<Node> image_new2_;
  Ref<Image> theme_sign_;
  Ref<Label> countdown_;
  int64_t last_remaining_seconds_ = std::numeric_limits<int64_t>::min();
  int last_theme_id_ = 0;
  int countdown_period_id_ = 0;
  bool wait_for_new_period_welcome_ = false;
};

}  // namespace purlwick
