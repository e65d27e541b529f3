// The guide to the tracking permission. This platform has no such permission, so the guide only holds its
// place in the win screen's popup queue and in the saves.
#pragma once

#include "framework/core/logic_manager.h"
#include "player/data_manager.h"

namespace purlwick {

struct ATTGuideData : BaseData {
  int nextShowLevel = 0;
  // Unix seconds.
  int64_t nextShowTime = 0;

  PURLWICK_FIELDS(ATTGuideData, nextShowLevel, nextShowTime)
};

class ATTGuideDataManager : public DataManagerSingleton<ATTGuideDataManager, ATTGuideData> {
 public:
  void Init(const std::string& file_name) override;
  // From that level on, and not within two days.
  void SetNextShowLevelAndTime(int level);
  bool CanShowAttGuide(int level) const;
};

class ATTGuideUILogic : public BaseLogic {
 public:
  // Does not start the queue.
  void TryShowAttGuide();
  static bool CanShowAttGuide() { return false; }
};

}  // namespace purlwick
