// The saved ad counters: how often the ad-break notice has shown, and how many rewarded ads were watched.
// The ad manager counts; the app root resets the daily part at midnight.
#pragma once

#include "base/record.h"
#include "player/data_manager.h"

namespace purlwick {

struct AdData : BaseData {
  // Today's ads for the magnet, the claw and the shrinker.
  int ShuffleAdCount = 0;
  int MagicAdCount = 0;
  int TimerAdCount = 0;
  // Reserved.
  int UndoAdCount = 0;
  int RecoverLifeAdCount = 0;

  int AdvertisementPopCount = 0;
  bool HasShowAdvertisementPopToday = false;
  int RewardAdWatchedCount = 0;
  PURLWICK_FIELDS(AdData, ShuffleAdCount, MagicAdCount, TimerAdCount, UndoAdCount, RecoverLifeAdCount,
                  AdvertisementPopCount, HasShowAdvertisementPopToday, RewardAdWatchedCount)
};

class AdDataManager : public DataManagerSingleton<AdDataManager, AdData> {
 public:
  // A new day. The lifetime totals stay.
  void Reset();

  int GetAdvertisementPopCount() const { return m_Data->AdvertisementPopCount; }
  // Also marks the notice as shown today.
  void AddAdvertisementPopCount();
  bool HasShowAdvertisementPopToday() const { return m_Data->HasShowAdvertisementPopToday; }
  void SetHasShowAdvertisementPopToday(bool shown);

  int RewardAdWatchedCount() const { return m_Data->RewardAdWatchedCount; }
  void AddRewardAdWatchedCount();

  // One ad a day for each of magnet, claw and shrinker.
  bool CanGetByAd(int item_id) const;
  void AddAd(int item_id);
};

}  // namespace purlwick
