// Home's journey button: shown while the journey is open; during a themed cycle it wears the theme's sign
// and the cycle's countdown. Each home panel makes one as it looks up its nodes, refreshes it once a second
// and deletes it with the panel, so what it remembers of the sign and the countdown belongs to that panel's
// node. A tap opens the journey. JourneyCountdownDisplay writes a countdown into a label only when it
// changed; the welcome uses it too.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "base/ref.h"
#include "home/screen/home_rows.h"

namespace purlwick {

class Button;
class Image;
class Label;
class Node;

struct JourneyCountdownDisplay {
  // `compact_whole_days` writes a whole number of days as the count and the day unit alone.
  static void Refresh(Ref<Label> text, int64_t remaining_seconds, int64_t& last_remaining_seconds,
                      bool compact_whole_days);
  static std::string Text(int64_t seconds, bool compact_whole_days);
};

class JourneyEntrance : public IHomeEntrance, public Tracked {
 public:
  static constexpr char NodePath[] = "Content/Btn_Journey/Btn_Journey";

  // Without the node it logs why and stays inert.
  void OnHomeInit(Node& home) override;
  void OnHomeRefresh() override { UpdateState(); }
  void OnHomeDelete() override { OnDelete(); }

  // Binds once; a second call does nothing.
  void OnInit(Ref<Node> node);
  // The button shows while the journey is open, its two badges while a themed cycle runs or waits to start.
  void UpdateState();
  void OnDelete();
  void OnClickIcon();

 private:
  void RefreshThemeSign();
  void RefreshCountdown();
  void Reset();

  Ref<Node> node_;
  Ref<Button> button_;
  Ref<Node> image_new1_;
  Ref<Node> image_new2_;
  Ref<Image> theme_sign_;
  Ref<Label> countdown_;
  int64_t last_remaining_seconds_ = std::numeric_limits<int64_t>::min();
  int last_theme_id_ = 0;
  int countdown_period_id_ = 0;
  bool wait_for_new_period_welcome_ = false;
  bool is_init_ = false;
  bool is_delete_ = false;
};

}  // namespace purlwick
