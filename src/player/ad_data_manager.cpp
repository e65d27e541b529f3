/*
 * Changes the ad counters in the bound record and saves after every change with the immediate
 * flag. The daily gate and the daily count reach their field through one lookup, so they agree on
 * which counter an item uses. Init must have run first, because the record is dereferenced without
 * a check.
 */
#include "player/ad_data_manager.h"

#include "player/resource_ids.h"

namespace purlwick {
namespace {

// Gives a pointer to member, null for an item without a daily ad; callers test it before use.
int AdData::* DailyCounter(int item_id) {
  switch (item_id) {
    case ResourceIdConfig::PurlwickMagnet: return &AdData::ShuffleAdCount;
    case ResourceIdConfig::PurlwickClaw: return &AdData::MagicAdCount;
    case ResourceIdConfig::PurlwickShrinker: return &AdData::TimerAdCount;
    default: return nullptr;
  }
}

}  // namespace

void AdDataManager::Reset() {
  m_Data->ShuffleAdCount = m_Data->MagicAdCount = m_Data->TimerAdCount = 0;
  SetHasShowAdvertisementPopToday(false);
}

void AdDataManager::AddAdvertisementPopCount() {
  ++m_Data->AdvertisementPopCount;
  SetHasShowAdvertisementPopToday(true);
}

void AdDataManager::SetHasShowAdvertisementPopToday(bool shown) {
  m_Data->HasShowAdvertisementPopToday = shown;
  SaveData(true);
}

void AdDataManager::AddRewardAdWatchedCount() {
  ++m_Data->RewardAdWatchedCount;
  SaveData(true);
}

bool AdDataManager::CanGetByAd(int item_id) const {
  const auto counter = DailyCounter(item_id);
  return counter && (*m_Data).*counter < 1;
}

void AdDataManager::AddAd(int item_id) {
  if (const auto counter = DailyCounter(item_id)) ++((*m_Data).*counter);
  SaveData(true);
}

}  // namespace purlwick
