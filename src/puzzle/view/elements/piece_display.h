// What a piece shows of its meal. While cats are in the air that lags behind the model.
#pragma once

#include <optional>

#include "puzzle/rules/piece_model.h"

namespace purlwick {

struct PieceDisplay {
  struct Override {
    int remaining_cats = 0;
    bool inner_layer = false;
  };

  int RemainingCats() const { return held ? held->remaining_cats : model.RemainingCats(); }
  bool ShowsInnerLayer() const { return held ? held->inner_layer : model.ShouldRenderInnerLayer(); }
  // The colour that it seems to be eating.
  ElementColor Color() const { return held && held->inner_layer ? model.InnerLayerColor() : model.Color(); }

  const PieceModel& model;
  std::optional<Override> held;
};

}  // namespace purlwick
