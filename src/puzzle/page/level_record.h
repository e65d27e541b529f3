// The page's short way to the player's level record.
#pragma once

#include "player/user_level_data_model_manager.h"

namespace purlwick {

// Null before the record is bound, and at shutdown.
inline LevelData* LevelRecord() { return UserLevelDataModelManager::RecordOrNull(); }

// Changes the record and writes it at once. Without a record nothing happens.
void EditLevelRecord(auto&& edit) {
  LevelData* record = LevelRecord();
  if (!record) return;
  edit(*record);
  UserLevelDataModelManager::Instance().SaveData();
}

}  // namespace purlwick
