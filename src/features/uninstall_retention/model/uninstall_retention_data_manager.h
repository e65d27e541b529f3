// The uninstall-retention gift's saved record: when it was last given. The marks that a launcher shortcut
// leaves for this run are kept beside it, unsaved.
#pragma once

#include <cstdint>

#include "player/data_manager.h"

namespace purlwick {

struct UninstallRetentionData : BaseData {
  // Unix seconds of the last gift.
  int64_t lastShowTime = 0;

  PURLWICK_FIELDS(UninstallRetentionData, lastShowTime)
};

class UninstallRetentionDataManager
    : public DataManagerSingleton<UninstallRetentionDataManager, UninstallRetentionData> {
 public:
  static constexpr int64_t CooldownSeconds = 259200;
  static constexpr int GiftItemId = 1013;
  static constexpr int GiftCount = 2;

  // At least three days since the last gift.
  bool IsTimeCdOk() const;
  void SetLastShowTime();

  const UninstallRetentionData& Data() const { return *m_Data; }

  // This run's marks, which are not saved. At most one is set.
  bool IsClickUninstallEnterGame = false;
  bool IsClickUninstallEnterGame2 = false;
};

}  // namespace purlwick
