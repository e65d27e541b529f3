/*
 * Looks a number up in the loaded tables, and turns a std::exception thrown on the way into a
 * logged error and the caller's default.
 */
#include "player/config_helper.h"

#include "base/debug_utility.h"
#include "config/tables.h"
#include "framework/config/config_load_manager.h"

namespace purlwick {

int ConfigHelper::GetConstTabValueByKey(std::string_view key, int default_value) {
  try {
    return ConfigLoadManager::Instance().m_Tables().Constant(key, default_value);
  } catch (const std::exception& error) {
    DebugUtility::LogError("GetConstTabValueByKey", error.what());
    return default_value;
  }
}

}  // namespace purlwick
