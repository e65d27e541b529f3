/*
 * Keeps the player's stacks and timed items. AddProp looks the id up in the catalogue, lets the
 * row's type choose between AddStack and AddTime, and saves; UseProp takes from stacks only. Both
 * find entries through GetProp, and Entry adds one only when the id has none, so grants for an id
 * gather in a single entry.
 */
#include "player/user_prop_data_manager.h"

#include "base/date_time.h"
#include "base/debug_utility.h"
#include "base/guard.h"
#include "config/tables.h"
#include "framework/config/config_load_manager.h"
#include "player/hooks.h"
#include "player/message_ids.h"
#include "player/messages.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "道具报错";
constexpr int kStartingCoins = 200;

// Null for an id without a row; the callers test for it.
const cfg::Pack::GameProp* FindRow(int id) {
  const auto& rows = ConfigLoadManager::Instance().m_Tables().TbGameProp.DataList();
  const auto row = std::ranges::find(rows, id, &cfg::Pack::GameProp::Id);
  return row == rows.end() ? nullptr : &*row;
}

// A listener that fails must not keep the change from being saved.
void Announce(const Message& change) {
  Guarded([&] { MessageManager::Instance().SendMessage(MessageIdConfig::EVENT_NORMALRES_CHANGE, change); });
}

// The change is signed: spending 2 of 5 is sent as -2 with a stock of 3.
void AnnounceStack(int id, int change, int stock) {
  ResChangeMsg message;
  message.m_ResId = id;
  message.m_ChangeCount = change;
  message.m_CurrentCount = stock;
  Announce(message);
}

}  // namespace

bool PropItem::PropExist() const {
  // A stack exists while its count is above 0, a timed item while the clock is within its window,
  // both ends included. A cleared window, 0 to 0, lies in the past and so fails.
  if (m_PropType != EPropType::TIMELIMIT) return m_PropType == EPropType::NORMAL && m_Count > 0;
  const int64_t now = WallClock::Now().Ticks();
  return m_PutInTime <= now && now <= m_OverLimitTime;
}

PropDatas PropDatas::GetDefaultValue() {
  // Coins and PurlwickLight have no entry here, and that absence is what makes Init and
  // GiveInitialPurlwickLightIfNeeded grant them.
  return {.m_PropList = {{.m_PropID = ResourceIdConfig::PurlwickMagnet, .m_Count = 4},
                         {.m_PropID = ResourceIdConfig::PurlwickClaw, .m_Count = 4},
                         {.m_PropID = ResourceIdConfig::PurlwickShrinker, .m_Count = 6}}};
}

bool PropDatas::NeedsInitialPurlwickLightGrant(const std::vector<PropItem>& list) {
  // The entry is looked for, not its count, so a player who has used the item up is not given it
  // again.
  return std::ranges::find(list, ResourceIdConfig::PurlwickLight, &PropItem::m_PropID) == list.end();
}

void UserPropDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  // A player with 0 coins still has the entry, so the starting coins are not paid again. The last
  // argument keeps this grant out of the transaction report.
  if (!GetProp(ResourceIdConfig::Coin))
    AddProp(ResourceIdConfig::Coin, kStartingCoins, "new_user", true, true);
}

void UserPropDataManager::AddProp(int id, int count, const PropSource& source, bool send_message,
                                  bool is_first_add_coin) {
  const cfg::Pack::GameProp* row = FindRow(id);
  const bool stack = row && EPropType{row->PropType} == EPropType::NORMAL;
  const bool timed = row && EPropType{row->PropType} == EPropType::TIMELIMIT;
  if (!stack && !timed) return;
  // Refusing amounts below 1 keeps a negative grant from lowering a stock or shortening a window.
  if (count <= 0) {
    DebugUtility::LogError(
        kTag, Format("{0} 和 {1} 均小于等于零调用UseProp 方法", stack ? count : 0, timed ? count : 0));
    return;
  }
  if (stack) {
    AddStack(id, count, source, send_message, is_first_add_coin);
  } else {
    AddTime(id, count, send_message);
  }
  SaveData();
}

void UserPropDataManager::AddStack(int id, int amount, const PropSource& source, bool send_message,
                                   bool is_first_add_coin) {
  PropItem& item = Entry(id, EPropType::NORMAL);
  const int before = item.m_Count;
  // Added as doubles because the sum of two ints can overflow, which is undefined in C++.
  item.m_Count = TruncateToInt(static_cast<double>(before) + amount);
  // The item is not touched after this: a listener that grants a new item can make the list grow
  // and move its entries.
  if (send_message) AnnounceStack(id, amount, item.m_Count);
  PlayerHooks::Current().report_property_change(id, amount, before, source.text);
  if (!is_first_add_coin) TrackVirtualResourceTransaction(id, amount);
}

void UserPropDataManager::AddTime(int id, int seconds, bool send_message) {
  PropItem& item = Entry(id, EPropType::TIMELIMIT);
  // A window that is not running restarts now with no length, and a running one is extended from
  // its end. With 100 seconds left, a grant of 60 leaves 160; after expiry it leaves 60.
  if (!item.PropExist()) item.m_PutInTime = item.m_OverLimitTime = WallClock::Now().Ticks();
  item.m_OverLimitTime = DateTime(item.m_OverLimitTime).AddSeconds(seconds).Ticks();
  if (!send_message) return;
  TimerResChangeMsg message;
  message.m_ResId = id;
  message.m_ChangeCount = seconds;
  // The whole length of the window in ticks, not the time left, while m_ChangeCount is in seconds.
  message.m_CurrentCount = item.m_OverLimitTime - item.m_PutInTime;
  Announce(message);
}

bool UserPropDataManager::UseProp(int id, int count) {
  if (count < 1) {
    DebugUtility::LogError(kTag, Format("{0} 小于等于零调用AddProp 方法", count));
    return false;
  }
  PropItem* item = GetProp(id);
  // Timed items cannot be spent; they end by the clock.
  if (!item || item->m_PropType == EPropType::TIMELIMIT || item->m_Count < count) return false;

  const int before = item->m_Count;
  item->m_Count -= count;
  AnnounceStack(id, -count, item->m_Count);
  PlayerHooks::Current().report_property_change(id, -count, before, "");
  TrackVirtualResourceTransaction(id, -count);
  PlayerHooks::Current().report_use_prop();
  SaveData();
  return true;
}

int UserPropDataManager::GetRemainCount(int id) const {
  const PropItem* item = GetProp(id);
  return item ? item->m_Count : 0;
}

PropItem* UserPropDataManager::GetProp(int id) const {
  if (!m_Data) return nullptr;
  const auto item = std::ranges::find(m_Data->m_PropList, id, &PropItem::m_PropID);
  return item == m_Data->m_PropList.end() ? nullptr : &*item;
}

PropItem& UserPropDataManager::Entry(int id, EPropType type) {
  PropItem* item = GetProp(id);
  // emplace_back may move the list, which ends the life of pointers taken from GetProp. The type
  // counts for a new entry only; an existing one keeps its own.
  return item ? *item : m_Data->m_PropList.emplace_back(PropItem{id, type});
}

bool UserPropDataManager::IsRightProp(int id) { return FindRow(id) != nullptr; }

std::string UserPropDataManager::GetPropPicname(int id) {
  const cfg::Pack::GameProp* row = FindRow(id);
  return row ? row->PicName : "";
}

void UserPropDataManager::DealTimeLimitProp() {
  bool changed = false;
  for (PropItem& item : m_Data->m_PropList) {
    // PropExist is also false while the clock stands before m_PutInTime, so such a window is
    // cleared too.
    if (item.m_PropType != EPropType::TIMELIMIT || item.PropExist()) continue;
    // Windows already cleared are skipped, so they do not cause a save on each call.
    if (item.m_PutInTime == 0 || item.m_OverLimitTime == 0) continue;
    item.m_PutInTime = item.m_OverLimitTime = 0;
    changed = true;
  }
  if (changed) SaveData();
}

void UserPropDataManager::GiveInitialPurlwickLightIfNeeded() {
  if (m_Data && PropDatas::NeedsInitialPurlwickLightGrant(m_Data->m_PropList)) {
    AddProp(ResourceIdConfig::PurlwickLight, PropDatas::InitialPurlwickLightCount, "initial_hint_booster");
  }
}

void UserPropDataManager::TrackVirtualResourceTransaction(int id, int value) {
  // Any item other than coins is booked as GEMS; the sign of the value tells a grant from a
  // spending.
  PlayerHooks::Current().report_transaction(id == ResourceIdConfig::Coin ? "COINS" : "GEMS", value);
}

}  // namespace purlwick
