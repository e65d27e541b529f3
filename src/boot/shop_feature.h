// The shop, the piggy bank and the pinata joined to the rest of the game: their logics, and the answers they
// need from the boosters, the home screen and the level in play.
#pragma once

namespace purlwick {

struct ShopFeature {
  static void RegisterLogics();
  // The piggy bank's steps of a win and its welcome at home.
  static void AddFlowRows();
};

}  // namespace purlwick
