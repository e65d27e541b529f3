// Owns the level record. Others change its fields through LevelData and then call SaveData.
#pragma once

#include "player/data_manager.h"
#include "player/level_data.h"

namespace purlwick {

class UserLevelDataModelManager : public DataManagerSingleton<UserLevelDataModelManager, LevelData> {
 public:
  // Null until bound.
  purlwick::LevelData* LevelData() const { return m_Data.get(); }
  // The same without creating the manager.
  static purlwick::LevelData* RecordOrNull() { return InstanceOrNull() ? Instance().LevelData() : nullptr; }

  // The current main-line level, from 1: the gate of every unlock.
  int GetLevelId() const;
  // The same, and 1 before the manager exists.
  static int CurrentLevelOrFirst() { return InstanceOrNull() ? Instance().GetLevelId() : 1; }
  int CurrentMainStageId() const { return m_Data ? m_Data->CurrentStage : 1; }

  bool RatedUs() const { return m_Data->RatedUs; }
  void SetRatedUs();
  void SetFirstPlay();
  // True once per install.
  bool CheckFirstAdSession();

  // Version migrations: they drop the saved boards of levels that were mended.
  void ResetErrorLevel();
  void ResetErrorLevelForVersion190();

  // The last level that the home level strip showed; not saved.
  int CurLvProgress = -1;
};

}  // namespace purlwick
