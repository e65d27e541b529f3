// The game's registrations: every saved-data manager, feature logic and panel, and what runs once the game
// has started. Boot fills it with the built-in ones (`data_models.cpp`, `registrations.cpp`) and then with
// each feature's, and start-up reads it.
//
// A feature registers in one file of its own, `boot/features/<name>.cpp`, which defines
// `features::<name>::Register(GameRegistry&)` (called from `boot/features.cpp`): its save file and data
// manager, its panels, anything timed, and what it plugs into the layers below. Its rows in the
// flows it joins are functions declared in `boot/features/<name>.h`, which boot's tables (`boot/flows.cpp`)
// name in the order they run. Its logics are rows of boot's one table of logics (`boot/registrations.cpp`).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/names.h"
#include "base/ranked_rows.h"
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

  // Bound from the save file `save_key` at start-up, after every manager of a lower rank: later managers
  // read earlier ones. The built-in ones are ranked 100 to 1500.
  // Managers may share a file, each its own members of it, as the shop's do.
  template <class Manager>
  void AddDataManager(int rank, const char* save_key) {
    data_managers.Add(rank, {TypeName<Manager>(), [save_key] { Manager::Instance().Init(save_key); }});
  }
  // Something else that must run at that point of the start-up.
  void AddStartupStep(int rank, std::string name, std::function<void()> run) {
    data_managers.Add(rank, {std::move(name), std::move(run)});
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

  RankedRows<DataManagerRow> data_managers;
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
