// One eaten cat, from the engine's report until its animation is over. The engine has usually run ahead by
// the time it plays, so it keeps what was true at the moment of eating.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "puzzle/rules/piece_model.h"
#include "puzzle/view/elements/dispenser_view.h"

namespace purlwick {

// What a piece shows of its progress.
struct PieceCount {
  int remaining_cats = 0;
  bool inner_layer = false;
};

struct ConsumeVisual {
  bool ByMagnet() const { return source == MvpConsumeVisualSource::MagnetTool; }
  bool ByClaw() const { return source == MvpConsumeVisualSource::ClawTool; }
  bool ByTool() const { return ByMagnet() || ByClaw(); }
  bool ComesFrom(DispenserType type) const { return dispenser && dispenser->Type() == type; }

  CatModel& cat;
  PieceModel& piece;
  Cell local;  // Where in the piece it was eaten.
  MvpConsumeVisualSource source;
  int sound_id = 0;
  bool completes_piece = false;
  bool completes_level = false;
  bool clears_inner_layer = false;
  bool starts_in_crate = false;
  bool ends_in_crate = false;

  DispenserModel* dispenser = nullptr;  // Null for a cat from the board.
  int queue_index = -1;
  QueueDisplay queue_after{};

  PieceCount count_after{};
  // What the piece goes on showing until the cat has arrived, if it does not count down at once.
  std::optional<PieceCount> count_before = std::nullopt;

  // Set when it plays.
  Ref<Node> node = nullptr;
  Ref<MvpCatView> view = nullptr;
  bool flies_as_preview = false;  // The node is the dispenser's own preview, detached.
  int magnet_index = 0;           // Its place among the cats of one pull.
  // The next cat of its dispenser queue may set off; and, once on every path, all is over.
  std::function<void()> on_advance = nullptr;
  std::function<void()> on_complete = nullptr;
};

using Meal = std::shared_ptr<ConsumeVisual>;

}  // namespace purlwick
