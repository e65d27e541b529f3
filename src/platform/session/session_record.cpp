/*
 * Keeps the install's identity and launch statistics as JSON under one settings key. The caller
 * loads the record, lets CountLaunch update it in memory, and saves it when that reports a change.
 */
#include "platform/session/session_record.h"

#include "base/console.h"
#include "base/format.h"
#include "base/random.h"
#include "base/strings.h"
#include "engine/storage/stored_settings.h"

namespace purlwick {
namespace {

constexpr const char* kSettingsKey = "session_record";

}  // namespace

Version Version::Parse(std::string_view text) {
  std::vector<std::string> parts = Split(text, '.');
  // Always three parts: "1.2" becomes 1.2.0, and a fourth part is cut off.
  parts.resize(3);
  return {ParseInt(parts[0]).value_or(0), ParseInt(parts[1]).value_or(0), ParseInt(parts[2]).value_or(0)};
}

std::string Version::ToString() const { return Format("{0}.{1}.{2}", Major, Minor, Patch); }

SessionRecord SessionRecord::Load() {
  const std::string text = StoredSettings::GetString(kSettingsKey);
  try {
    if (!IsBlank(text)) return FromJson<SessionRecord>(Json::Parse(text));
  } catch (const JsonError& error) {
    Console::Error(Format("Load SessionRecord failed: {0}", error.what()));
  }
  // This fresh record has no user id, so CountLaunch will treat the run as a first launch.
  return {};
}

void SessionRecord::Save() const {
  StoredSettings::SetString(kSettingsKey, ToJson(*this).Dump(2));
  StoredSettings::Save();
}

bool SessionRecord::CountLaunch(Version app_version) {
  // The three flags are worked out before any field is written, because the writes below change
  // what they compare. A clock set back gives no new day, and an older app version is not recorded
  // over a newer one.
  const int today = DateTimeUtil::NowDayId();
  const bool first_launch = UserId.value_or("").empty();
  const bool new_day = today > LastLoginDay;
  const bool new_version = app_version > Version::Parse(LastLoginVersion.value_or(""));

  if (first_launch) {
    UserId = Random::Global().Guid(true);
    InstallTimeStamp = DateTimeUtil::NowUnixTimestamp();
    LivingDayCount = 0;
  }
  // A fresh record has LastLoginDay 0, so the first launch is a new day as well and raises the
  // count from 0 to 1.
  if (new_day) ++LivingDayCount;
  if (first_launch || new_day) LastLoginDay = today;
  if (first_launch || new_version) LastLoginVersion = app_version.ToString();
  return first_launch || new_day || new_version;
}

}  // namespace purlwick
