// What level selection reads from the rest of the game, each with its answer for "not loaded yet".
#pragma once

#include "config/tables.h"
#include "framework/config/config_load_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick::standing {

inline const cfg::Tables* Tables() { return ConfigLoadManager::TablesOrNull(); }

inline int LevelGroup() { return std::max(AbTestManager::Data()->LevelGroup(), 0); }

inline LevelData* Record() { return UserLevelDataModelManager::RecordOrNull(); }
inline void SaveRecord() { UserLevelDataModelManager::Instance().SaveData(); }

// From 1.
inline int CurrentLevel() { return UserLevelDataModelManager::CurrentLevelOrFirst(); }

}  // namespace purlwick::standing
