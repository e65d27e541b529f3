/*
 * Decides what the shop may offer, from the saved ShopData, the player's level and configured
 * thresholds. Its main part is the 3-in-1 bundle, whose windows open, end and are rescheduled in
 * Init3In1EndTime; that runs once from Init, and a window's end takes effect only when it is
 * called again. The setters save at once.
 */
#include "platform/shop/shop_data_manager.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/game_ab_data.h"
#include "platform/ads/ad_manager.h"
#include "player/config_helper.h"
#include "player/user_data_manager.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

constexpr int kLevelsBetweenOffers = 20;
constexpr int64_t kSecondsPerHour = 3600;

int PlayerLevel() { return UserLevelDataModelManager::Instance().GetLevelId(); }

void Log(const char* line) { DebugUtility::Log("ShopDataManager", line); }

// Always returns false, so that a check can log its reason and refuse in one expression.
bool Refuse(const char* why) {
  Log(why);
  return false;
}

}  // namespace

void ShopDataManager::Init(const std::string& file_name) {
  // Must come first: the window logic below reads the record through m_Data.
  DataManagerSingleton::Init(file_name);
  Init3In1EndTime();
}

bool ShopDataManager::IsShopUnlock() const {
  return PlayerLevel() >= ConfigHelper::GetConstTabValueByKey("iap_store_level", 8);
}

void ShopDataManager::SetHasBuyBundle3In1(bool owned) {
  m_Data->hasBuyBuyInTotalBundle = owned;
  SaveData(true);
}

bool ShopDataManager::Is3In1Unlock() const {
  return !HasBuyBundle3In1() &&
         PlayerLevel() >= ConfigHelper::GetConstTabValueByKey("3in1_bundle_switch", 18);
}

bool ShopDataManager::Is3In1InPeriod() const {
  return Is3In1Unlock() && TimeUtility::LocalTimeStamp() < m_Data->bundle3In1EndTime;
}

// An open window is left alone, together with NeedPop3In1, so a popup still due stays due.
void ShopDataManager::Init3In1EndTime() {
  if (Is3In1InPeriod()) return;
  NeedPop3In1 = false;
  if (!Is3In1Unlock()) return;

  ShopData& shop = *m_Data;
  const int level = PlayerLevel();
  // The end time starts at -1, so a positive one that is not in period means an earlier window has
  // run out.
  if (const bool a_window_has_ended = shop.bundle3In1EndTime > 0; a_window_has_ended) {
    // One product bought in the window is enough for the bundle to count as owned, which stops
    // further offers.
    if (!shop.bundle3In1BoughtProductKeys.empty()) return SetHasBuyBundle3In1(true);
    if (level < shop.bundle3In1RepopLevel) return;
    // The next window is scheduled only if its level lies beyond the one where the last opened.
    // Say a window opened at 18 and is found ended at level 25: the next is set to 45. At 45 it
    // opens and the opening level becomes 45, so once it ends this is false again and a new level
    // is set.
    const bool next_is_scheduled =
        shop.bundle3In1RepopLevel >= 1 && shop.bundle3In1PopLevel < shop.bundle3In1RepopLevel;
    if (!next_is_scheduled) {
      shop.bundle3In1RepopLevel = level + kLevelsBetweenOffers;
      return SaveData(true);
    }
  }

  NeedPop3In1 = true;
  shop.bundle3In1PopLevel = level;
  // The setting is in hours: 48 adds 172800 seconds.
  shop.bundle3In1EndTime = TimeUtility::LocalTimeStamp() +
                           ConfigHelper::GetConstTabValueByKey("3in1_bundle_time", 48) * kSecondsPerHour;
  SaveData(true);
}

// The checks run in order and the first that fails gives the logged reason.
bool ShopDataManager::IsUnlockAdsPop() const {
  if (HasBuyNoAdsForever()) return Refuse("用户已经购买过了");
  if (!GameAbData::IsOpenNoAds()) return Refuse("ab没开");
  if (!ADManager::IsFullAdUnlock(PlayerLevel())) return Refuse("插屏未解锁");
  Log("插屏已解锁");
  return UserDataManager::Instance().HasShowFullAd() || Refuse("用户还没有成功播放插屏");
}

bool ShopDataManager::IsProductOwned(std::string_view product_name) const {
  // Without a bound record the answer is false, as for HasBuyNoAdsForever.
  return m_Data &&
         std::ranges::find(m_Data->ownedProductNames, product_name) != m_Data->ownedProductNames.end();
}

void ShopDataManager::SetHasGudieMoveAdPop(bool shown) {
  m_Data->hasGudieMoveAdPop = shown;
  SaveData(true);
}

}  // namespace purlwick
