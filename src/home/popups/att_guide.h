// The guide to the tracking permission. This platform has no such permission, so the guide is switched off:
// it only holds its place in the win screens' popup queues, where it is skipped, and in the saves.
#pragma once

#include "framework/core/logic_manager.h"
#include "player/data_manager.h"

namespace purlwick {

struct ATTGuideData : BaseData {
  // The first main-line level at which the guide may show again; a first start makes it 50.
  int nextShowLevel = 0;
  // Unix seconds; the guide may show again only after it.
  int64_t nextShowTime = 0;

  PURLWICK_FIELDS(ATTGuideData, nextShowLevel, nextShowTime)
};

class ATTGuideDataManager : public DataManagerSingleton<ATTGuideDataManager, ATTGuideData> {
 public:
  static constexpr int FirstShowLevel = 50;
  static constexpr int64_t ShowIntervalSeconds = 48 * 3600;

  void Init(const std::string& file_name) override;
  // From that level on, and not within two days.
  void SetNextShowLevelAndTime(int level);
  bool CanShowAttGuide(int level) const;

  const ATTGuideData& Data() const { return *m_Data; }
};

class ATTGuideUILogic : public BaseLogic {
 public:
  // Queues "TaskCompleteGuideAtt", whose condition is always false. Does not start the queue.
  void TryShowAttGuide();
  static bool CanShowAttGuide() { return false; }
};

}  // namespace purlwick
