// Start-up's use of the registry (`boot/registry.h`): the panels and the logics for the whole run.
#pragma once

namespace purlwick {

class RegisterUIConfigHelper {
 public:
  // Also binds the UI manager to the app root's canvas.
  static void RegisterUIConfigs();
};

class RegisterLogicHelper {
 public:
  // Their OnInit runs before any table or save file has loaded.
  static void RegisterLogics();
};

}  // namespace purlwick
