/*
 * Tests and restarts the gift's cooldown, both against TimeUtility's local time stamp, so the two
 * sides of the subtraction share one clock.
 */
#include "features/uninstall_retention/model/uninstall_retention_data_manager.h"

#include "base/debug_utility.h"
#include "base/format.h"
#include "framework/utility/time_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "Uninstall";

}  // namespace

bool UninstallRetentionDataManager::IsTimeCdOk() const {
  const int64_t elapsed = TimeUtility::LocalTimeStamp() - m_Data->lastShowTime;
  // In whole seconds this means at least CooldownSeconds: 259199 is refused, 259200 passes. A
  // record still at 0 makes elapsed the entire time stamp.
  if (elapsed > CooldownSeconds - 1) {
    DebugUtility::Log(kTag, "CD够用");
    return true;
  }
  DebugUtility::Log(kTag, Format("CD不够用，nowOffTime:{0}, offTime{1}", elapsed, CooldownSeconds));
  return false;
}

void UninstallRetentionDataManager::SetLastShowTime() {
  m_Data->lastShowTime = TimeUtility::LocalTimeStamp();
  SaveData();
  const DateTime day = TimeUtility::TimeStampToDateTime(m_Data->lastShowTime);
  DebugUtility::Log(kTag, Format("{0},{1},{2}", day.Year(), day.Month(), day.Day()));
}

}  // namespace purlwick
