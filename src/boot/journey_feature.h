// The journey joined to the rest of the game: what it hears of each win, and what the pinata reads of it.
// Its managers are bound in data_models.cpp, and home's entry refreshes its cycles (main_building_state.cpp).
#pragma once

namespace purlwick {

struct JourneyFeature {
  // After every win the journey checks whether it is open; after a main-line win its cycles refresh.
  static void AddFlowRows();
  // The pinata's view of the journey's current level and its level files.
  static void Connect();
  static void Disconnect();
};

}  // namespace purlwick
