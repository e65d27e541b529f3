/*
 * Builds the A/B record in layers: the defaults of GameAbData, then the service's values, then the
 * local overrides if they are switched on. RefreshAb fills a new record, swaps it into data_ and
 * only then raises AbUpdated. SyncSdkGameData is the guarded way there: it rebuilds only while
 * can_refresh_ is set, which an SDK announcement does. The override functions work on the stored
 * settings alone, and the record shows their effect after a rebuild.
 */
#include "platform/ab/ab_test_manager.h"

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/strings.h"
#include "config/tables.h"
#include "engine/storage/stored_settings.h"
#include "framework/config/config_load_manager.h"
#include "platform/sdk/zu_ab.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = "AbTestManager";
constexpr const char* kOverridesEnabledKey = "Debug.LocalAb.Enabled";
constexpr const char* kNotAnInteger = "请输入整数，例如 0、1、10。";
constexpr int kTaggedStartLevel = 5;

std::string OverrideKey(std::string_view field_name) { return Format("Debug.LocalAb.Field.{0}", field_name); }

// The field's present value is passed as the fallback, so in a new record the default stays where
// the service has no value. The overload chosen by the field's type picks the SDK call.
void Fetch(std::string_view key, int& value) { value = ZuAb::GetAbIntValue(std::string(key), value); }
void Fetch(std::string_view key, std::string& value) {
  value = ZuAb::GetAbStringValue(std::string(key), value);
}

// An override's text into a field. False, leaving the field alone, when it is not of the field's kind.
bool Convert(const std::string& text, int& value) {
  const std::optional<int> number = ParseInt(text);
  value = number.value_or(value);
  return number.has_value();
}
// Text of whatever content fits a text field, so only integer fields can refuse an override.
bool Convert(const std::string& text, std::string& value) {
  value = text;
  return true;
}

// An override that does not convert leaves the value fetched from the service in place and costs
// only a warning.
void ApplyOverrides(GameAbData& data) {
  ForEachField(data, [](std::string_view name, auto& value) {
    const std::optional<std::string> text = AbTestManager::TryGetLocalAbValue(name);
    if (text && !Convert(*text, value)) {
      DebugUtility::LogWarning(
          kTag, Format("本地 AB 字段 {0} 值无效，已跳过。value={1}, error={2}", name, *text, kNotAnInteger));
    }
  });
}

}  // namespace

// A caller that keeps the pointer keeps its old record alive and unchanged through a rebuild.
std::shared_ptr<GameAbData> AbTestManager::Data() {
  return HasInstance() ? Instance().data_ : std::make_shared<GameAbData>();
}

void AbTestManager::OnInit() {
  // The listener only raises the flag. Rebuilding here would change values at whatever moment the
  // service answers, even in the middle of a level.
  announcements_ = ZuAb::AddAbListener([this] { can_refresh_ = true; });
}

void AbTestManager::Init() {
  // This goes through although nothing has been announced yet, because can_refresh_ starts as
  // true.
  SyncSdkGameData("beforeLoading");
  DebugUtility::Log(kTag, "AbTestManager load success");
}

void AbTestManager::SyncSdkGameData(const std::string& reason) {
  if (!can_refresh_) return DebugUtility::Log(kTag, "SdkAb => Refresh skipped (not ready) reason:" + reason);
  DebugUtility::Log(kTag, "SdkAb => RefreshAb ab reason:" + reason);
  RefreshAb();
  // Later calls are skipped from here on until the next announcement.
  can_refresh_ = false;
  DebugUtility::Log(kTag, "1[GameLaunch] GameSyncData", *data_);
}

void AbTestManager::RefreshAb() {
  auto data = std::make_shared<GameAbData>();
  ForEachField(*data, [](std::string_view key, auto& value) { Fetch(key, value); });
  // Overrides come after the fetch so that they win over the service.
  if (IsLocalAbConfigEnabled()) ApplyOverrides(*data);
  data_ = std::move(data);
  DebugUtility::Log("GameSyncData", *data_);
  // Raised after the swap, so a listener that calls Data() already gets the new record.
  AbUpdated.Emit();
}

void AbTestManager::SetABTestDyeing(const std::string& param_key) {
  if (IsBlank(param_key)) return;
  DebugUtility::Log(kTag, "SetABTestDyeing:" + param_key);
  ZuAb::SetABTestDyeing(param_key);
}

void AbTestManager::SetSomeABTestDyeing() {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables)
    return DebugUtility::LogWarning(kTag, "SetSomeABTestDyeing skipped: color timing config is unavailable.");
  const int level = UserLevelDataModelManager::Instance().GetLevelId();
  // A row whose ColorTime equals the level counts as reached: at level 10 a row of 10 is tagged
  // and one of 11 is not. Nothing here remembers earlier tags, so each call sends those of the
  // reached rows again.
  for (const auto& row : tables->TbcolorTiming.DataList()) {
    if (row.ColorTime <= level) SetABTestDyeing(row.ExpConfig);
  }
}

void AbTestManager::TriggerHomeSettingsButtonDyeing() { SetABTestDyeing("btnclick_setting_test"); }

void AbTestManager::TriggerLevelStartDyeing(int level_one_based) {
  // Only this one level is tagged; later levels do not make up for a missed start.
  if (level_one_based != kTaggedStartLevel) return;
  DebugUtility::Log(kTag, Format("TriggerLevelStartDyeing level:{0}", level_one_based));
  SetABTestDyeing("level5start_test");
}

std::vector<AbTestManager::Field> AbTestManager::GetGameAbDataFields() {
  std::vector<Field> fields;
  // Only the member's type is needed, so no record is built. A type that matches none of the tests
  // is shown as "int".
  GameAbData::Fields([&]<class T>(std::string_view name, T GameAbData::*) {
    const char* type = std::same_as<T, std::string> ? "string"
                       : std::same_as<T, bool>      ? "bool"
                       : std::same_as<T, float>     ? "float"
                       : std::same_as<T, double>    ? "double"
                                                    : "int";
    fields.push_back({std::string(name), std::same_as<T, std::string>, type});
  });
  return fields;
}

// An unknown name gives an empty text, just as a text field that is empty does.
std::string AbTestManager::GetFieldValueText(std::string_view field_name, const GameAbData& data) {
  std::string text;
  ForEachField(data, [&](std::string_view name, const auto& value) {
    if (name == field_name) text = ToText(value);
  });
  return text;
}

bool AbTestManager::IsLocalAbConfigEnabled() { return StoredSettings::GetInt(kOverridesEnabledKey) != 0; }

void AbTestManager::SetLocalAbConfigEnabled(bool enabled, bool refresh_immediately) {
  // Switching off leaves the stored overrides where they are, and they apply again when it is
  // switched back on.
  StoredSettings::SetInt(kOverridesEnabledKey, enabled ? 1 : 0);
  StoredSettings::Save();
  DebugUtility::Log(kTag, Format("SetLocalAbConfigEnabled:{0}", enabled));
  // This rebuild bypasses can_refresh_ and leaves it as it is, so an announcement still waiting
  // gets its own synchronisation later.
  if (refresh_immediately) RefreshAb();
}

std::optional<std::string> AbTestManager::TryGetLocalAbValue(std::string_view field_name) {
  const std::string key = OverrideKey(field_name);
  if (!StoredSettings::HasKey(key)) return std::nullopt;
  return StoredSettings::GetString(key);
}

bool AbTestManager::TrySetLocalAbValue(std::string_view field_name, const std::string& raw_value,
                                       std::string& error) {
  // The error starts as "no such field" and is replaced only when a name matches. For inter_cd,
  // "abc" leaves the not-an-integer message, while "90" empties the error and is stored.
  error = Format("不存在名为 {0} 的 GameAbData 字段。", field_name);
  // The scratch record only takes the trial conversion; what is stored is the raw text, which
  // ApplyOverrides converts again.
  GameAbData scratch;
  ForEachField(scratch, [&](std::string_view name, auto& value) {
    if (name == field_name) error = Convert(raw_value, value) ? "" : kNotAnInteger;
  });
  if (!error.empty()) return false;
  StoredSettings::SetString(OverrideKey(field_name), raw_value);
  StoredSettings::Save();
  DebugUtility::Log(kTag, Format("SetLocalAbValue {0}={1}", field_name, raw_value));
  return true;
}

int AbTestManager::ClearLocalAbValues(bool refresh_immediately) {
  int removed = 0;
  for (const Field& field : GetGameAbDataFields()) {
    // Counted before the deletion, since afterwards the key can no longer be found.
    if (StoredSettings::HasKey(OverrideKey(field.name))) ++removed;
    StoredSettings::DeleteKey(OverrideKey(field.name));
  }
  StoredSettings::Save();
  DebugUtility::Log(kTag, Format("ClearLocalAbValues removed:{0}", removed));
  if (refresh_immediately) RefreshAb();
  return removed;
}

bool AbTestManager::SetABGroupId(const std::string& group_id) {
  const std::optional<int> group = ParseInt(group_id);
  if (!group) {
    DebugUtility::LogWarning(kTag, IsBlank(group_id) ? "SetABGroupId failed, groupId is empty."
                                                     : "SetABGroupId failed, invalid groupId:" + group_id);
    return false;
  }
  ZuAb::SetABGroupId(*group);
  DebugUtility::Log(kTag, "SetABGroupId success:" + group_id);
  return true;
}

}  // namespace purlwick
