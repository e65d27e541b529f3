// The game's registrations: every saved-data manager, feature logic and panel, and what runs once the game
// has started. Boot fills it from its tables of managers and logics (`data_models.cpp`, `registrations.cpp`)
// and its built-in panels, then with each feature's registration, and start-up reads it.
//
// A feature registers in one file of its own, `boot/features/<name>.cpp`, which defines
// `features::<name>::Register(GameRegistry&)` (called from `boot/features.cpp`): its panels, anything timed,
// and what it plugs into the layers below. Boot's tables of the flows (`boot/flows.cpp`) name its rows in the
// order they run: functions declared in `boot/features/<name>.h`, but for the rows that come from the
// feature's own views (home's child nodes and entrance rows, the missions entrance's first-unlock guide, the
// cup's chip in the HUD), which its `ui/` headers declare. Its logics are rows of boot's one table of logics
// (`boot/registrations.cpp`), its data managers of the one table of saved-data managers
// (`boot/data_models.cpp`).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/names.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/ui_config.h"

namespace purlwick {

class GameRegistry {
 public:
  struct DataManagerRow {
    std::string name;
    std::function<void()> init;
  };
  struct LogicRow {
    std::string name;
    std::function<void(LogicManager&)> add;
    std::function<void(LogicManager&)> remove;
  };
  // The template is "UITemplate/<folder>/<name>.template".
  struct PanelRow {
    const char* panel;
    ELayers layer;
    const char* folder;
    const char* name;
    PanelFactory factory;
  };

  static GameRegistry& Current() {
    static GameRegistry registry;
    return registry;
  }

  // The logics come from one table (`boot/registrations.cpp`), in the order start-up makes them.
  template <class Logic>
  static LogicRow LogicOf() {
    return {TypeName<Logic>(), [](LogicManager& manager) { manager.AddLogic<Logic>(); },
            [](LogicManager& manager) { manager.RemoveLogic<Logic>(); }};
  }

  template <class View>
  void AddPanel(const char* panel, ELayers layer, const char* folder, const char* name) {
    panels.push_back({panel, layer, folder, name, &AttachPanel<View>});
  }

  // Once the saves and the tables are in, before the first screen: timers, clocks, day changes.
  void AddStarted(std::function<void()> run) { started.push_back(std::move(run)); }
  // When the game shuts down: to unplug the hooks the registration plugged.
  void AddStopped(std::function<void()> run) { stopped.push_back(std::move(run)); }

  // Bound from their save files at start-up in this order, from one table (`boot/data_models.cpp`).
  std::vector<DataManagerRow> data_managers;
  // For the whole run, made at start-up in this order (each one's `OnInit`).
  std::vector<LogicRow> logics;
  // For the length of each level game only: made when it starts, in this order, and absent elsewhere.
  std::vector<LogicRow> level_game_logics;
  std::vector<PanelRow> panels;
  std::vector<std::function<void()>> started;
  std::vector<std::function<void()>> stopped;
};

// Empties the registry and fills it: the built-in registrations, then each feature's.
void FillRegistry();
void EmptyRegistry();

}  // namespace purlwick
