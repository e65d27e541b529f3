/*
 * Works out whether this is the day's first loading and whether it is night, then picks a random
 * row of the quote table that fits both. The showing is recorded in the stored settings at once,
 * but they are written only by the later flush.
 */
#include "app/loading/loading_text_handler.h"

#include "app/loading/loading_state.h"
#include "base/date_time.h"
#include "base/debug_utility.h"
#include "base/random.h"
#include "config/tables.h"
#include "engine/storage/stored_settings.h"
#include "framework/config/config_load_manager.h"

namespace purlwick {
namespace {

constexpr char kShownTodayKey[] = "LOADING_TEXT_SAVE_CACHE_KEY";
constexpr char kLastDateKey[] = "LOADING_TEXT_LOGIN_TIME_SAVE_CACHE_KEY";

LoadingTextHandler::Keys Choose(bool first_today, bool night) {
  const auto* table =
      ConfigLoadManager::HasInstance() ? ConfigLoadManager::Instance().LoadingTextTable() : nullptr;
  if (!table) return {};
  std::vector<LoadingTextHandler::Keys> fitting;
  for (const auto& row : table->DataList()) {
    // In the table, FirstLaunch 0 marks the quotes for the day's first loading and 1 those for
    // later ones; DayNight 1 is night.
    if (row.FirstLaunch == (first_today ? 0 : 1) && row.DayNight == (night ? 1 : 0)) {
      fitting.push_back({row.LanguageKey, row.NameKey});
    }
  }
  return fitting.empty() ? LoadingTextHandler::Keys{} : Random::Global().Pick(fitting);
}

}  // namespace

LoadingTextHandler::Keys LoadingTextHandler::GetLangKey() {
  const DateTime now = WallClock::Now();
  const std::string today = now.ToString("yyyy-M-d");
  // Has to be read before the date is stored below. The default matches no real date, so a new
  // player counts as first.
  const bool first_today = StoredSettings::GetString(kLastDateKey, "0-0-0") != today ||
                           StoredSettings::GetInt(kShownTodayKey) == 0;
  // Hours 18 to 23 and 0 to 5 are night; 6 and 17 are still day.
  const bool night = now.Hour() < 6 || now.Hour() >= 18;
  DebugUtility::Log("LoadingText", Format("旧版文案，首次启动:{0}, 晚上:{1}", first_today, night));

  StoredSettings::SetString(kLastDateKey, today);
  StoredSettings::SetInt(kShownTodayKey, 1);
  LoadingState::Current().quote_unsaved = true;
  return Choose(first_today, night);
}

void LoadingTextHandler::FlushPendingStoredSettingsSave() {
  if (std::exchange(LoadingState::Current().quote_unsaved, false)) StoredSettings::Save();
}

}  // namespace purlwick
