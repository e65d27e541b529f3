#include "player/reward_cache.h"

#include "framework/storage/storage_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {

void RewardCache::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  if (m_Data->m_Items.empty()) return;
  // Emptied and granted as one, so that a kill can neither pay twice nor lose the rewards.
  const SaveTogether together;
  const std::vector<RewardCacheItem> items = std::exchange(m_Data->m_Items, {});
  SaveData();
  for (const auto& [id, count] : items) {
    if (id > 0 && count > 0) UserPropDataManager::Instance().AddProp(id, count, "video_win");
  }
}

}  // namespace purlwick
