// The texts of the reminders that the game schedules on the device.
#pragma once

#include "config/table.h"

namespace purlwick::cfg::PushConfig {

// Used in turn, by ascending id.
struct PushConfigItem {
  int Id = 0;
  std::string TitleKey;
  std::string BodyKey;
  std::string PushTime;  // Unused: the scheduler has its own times of day.

  void Columns(ColumnVisitor& column) {
    column("Id", Id);
    column("TitleKey", TitleKey);
    column("BodyKey", BodyKey);
    column("PushTime", PushTime);
  }
};
using TbPushConfigItem = Table<PushConfigItem, &PushConfigItem::Id>;

}  // namespace purlwick::cfg::PushConfig
