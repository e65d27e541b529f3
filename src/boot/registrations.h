// The tables of every panel and every feature logic. A feature adds its rows here.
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
