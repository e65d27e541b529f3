// The journey joined to the rest of the game: what it hears of each win. Its managers are bound in
// data_models.cpp, home's entry refreshes its cycles (main_building_state.cpp), and the pinata's view of it
// is plugged in with the shop (shop_feature.cpp).
#pragma once

namespace purlwick {

struct JourneyFeature {
  // After every win the journey checks whether it is open; after a main-line win its cycles refresh.
  static void AddFlowRows();
};

}  // namespace purlwick
