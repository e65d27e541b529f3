#include "player/reward_cache.h"

#include "player/user_prop_data_manager.h"

namespace purlwick {

void RewardCache::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  if (m_Data->m_Items.empty()) return;
  // Emptied on disk before any grant: a crash in between cannot pay twice.
  const std::vector<RewardCacheItem> items = std::exchange(m_Data->m_Items, {});
  SaveData();
  for (const auto& [id, count] : items) {
    if (id > 0 && count > 0) UserPropDataManager::Instance().AddProp(id, count, "video_win");
  }
}

}  // namespace purlwick
