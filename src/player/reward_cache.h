// Rewards that an earlier version granted but had not yet put in the inventory. Start-up pays them out once.
#pragma once

#include "player/data_manager.h"

namespace purlwick {

struct RewardCacheItem {
  int m_PropId = 0;
  int m_Count = 0;
  PURLWICK_FIELDS(RewardCacheItem, m_PropId, m_Count)
};

struct RewardCacheData : BaseData {
  std::vector<RewardCacheItem> m_Items;
  PURLWICK_FIELDS(RewardCacheData, m_Items)
};

class RewardCache : public DataManagerSingleton<RewardCache, RewardCacheData> {
 public:
  // The inventory must be bound first.
  void Init(const std::string& file_name) override;
};

}  // namespace purlwick
