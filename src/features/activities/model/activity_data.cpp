/*
 * Reads and writes the saved activity record and changes it on behalf of the activities. An item's
 * JSON holds one member more than its fields, the unlock level, which is worked out while writing.
 * The setters change the record in memory first and then save the whole of it.
 */
#include "features/activities/model/activity_data.h"

#include "features/activities/model/activity_ids.h"
#include "player/config_helper.h"

namespace purlwick {

// The id alone picks the constant; an id without a case, the colour collection's among them, gets
// kNeverLevel.
int ActivityDataItem::UnlockLevel() const {
  switch (Id) {
    case ActivityIds::DailyGift: return ConfigHelper::GetConstTabValueByKey("daily", 0);
    case ActivityIds::LuckySpin: return ConfigHelper::GetConstTabValueByKey("spin", 0);
    default: return kNeverLevel;
  }
}

void JsonCodec<ActivityDataItem>::Read(const Json& json, ActivityDataItem& item, JsonReader& reader) {
  if (reader.Skips(json)) return;
  std::vector<std::string_view> names;
  ForEachField(item, [&](std::string_view name, auto& value) {
    names.push_back(name);
    reader.ReadMember(json, name, value);
  });
  // Write adds this member although it is no field, so CheckMembers has to be given its name as
  // well.
  names.push_back("UnlockLevel");
  reader.CheckMembers(json, names);
}

Json JsonCodec<ActivityDataItem>::Write(const ActivityDataItem& item) {
  Json json = Json::Object();
  ForEachField(item, [&](std::string_view name, const auto& value) { json.Set(name, ToJson(value)); });
  json.Set("UnlockLevel", item.UnlockLevel());
  return json;
}

void ActivityDataManager::SetActivityList(std::list<ActivityDataItem> list) {
  // The old items are destroyed here. An activity refers to its item inside the list, so none made
  // from the old list may be used afterwards.
  m_Data->Activities = std::move(list);
  Save();
}

void ActivityDataManager::SaveTime(int64_t time) {
  m_Data->ActRefreshTime = time;
  Save();
}

void ActivityDataManager::AddColorCollectedStage() {
  // Nothing caps the stage: one above the number of table rows means that every stage is done.
  ++m_Data->ColorCollectedStage;
  Save();
}

void ActivityDataManager::ResetColorCollectedStage() {
  // Back to 1, not to the record's default of 0, because stages count from 1.
  m_Data->ColorCollectedStage = 1;
  Save();
}

void ActivityDataManager::SetColorCollectedStartStamp(int64_t stamp) {
  m_Data->ColorCollectedStartStamp = stamp;
  Save();
}

void ActivityDataManager::SetColorCollectedNum(int count) {
  m_Data->ColorCollectedNum = count;
  Save();
}

void ActivityDataManager::SetColorGuideShowed(bool shown) {
  m_Data->ColorGuideShowed = shown;
  Save();
}

void ActivityDataManager::SetHasShowDailyGiftPanel(bool shown) {
  m_Data->HasShowDailyGiftPanel = shown;
  Save();
}

void ActivityDataManager::SetDailyGiftCollectedNum(int count) {
  m_Data->DailyGiftCollectedNum = count;
  Save();
}

void ActivityDataManager::SetHasShowLuckySpinPanel(bool shown) {
  m_Data->HasShowLuckySpinPanel = shown;
  Save();
}

void ActivityDataManager::SetHasShowLuckySpinToday(bool shown) {
  m_Data->HasShowLuckySpinToday = shown;
  Save();
}

void ActivityDataManager::SetLuckySpinLastFreeTime(int64_t time) {
  m_Data->LuckySpinLastFreeTime = time;
  Save();
}

void ActivityDataManager::SetLuckySpinDailyAdCount(int count) {
  m_Data->LuckySpinDailyAdCount = count;
  Save();
}

void ActivityDataManager::SetLuckySpinDailyClaimCount(int count) {
  m_Data->LuckySpinDailyClaimCount = count;
  Save();
}

int ActivityDataManager::GetLuckySpinRewardStage(int slot_id) const {
  if (slot_id <= 0) return 1;
  const int stage = m_Data->LuckySpinRewardStages.ValueOr(slot_id, 1);
  return stage < 2 ? 1 : stage;
}

void ActivityDataManager::SetLuckySpinRewardStage(int slot_id, int stage) {
  if (slot_id <= 0) return;
  m_Data->LuckySpinRewardStages.Set(slot_id, stage < 2 ? 1 : stage);
  Save();
}

void ActivityDataManager::ResetLuckySpinRewardStages() {
  // An empty map is enough, since an absent slot reads as stage 1.
  m_Data->LuckySpinRewardStages = {};
  Save();
}

}  // namespace purlwick
