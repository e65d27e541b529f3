// What the daily missions' rules reach beyond their record: the loaded tables, where the player stands, the
// clock, and the ways out (saving the record, messages, the inventory, analytics). The rules take it as a
// parameter and read each answer at the moment they need it, so an operation sees the game as it is at
// that step. DailyMissionDataManager answers it from the running game.
//
// It holds nothing of its own, so every method is const: the rules' queries take it as they take the record,
// and the operations change the game through it.
#pragma once

#include <cstdint>

#include "config/tables.h"

namespace purlwick {

class DailyMissionServices {
 public:
  virtual ~DailyMissionServices() = default;

  // Null until the configuration is loaded.
  virtual const cfg::Tables* Tables() const = 0;
  // The player's main-line level; 0 without the level record.
  virtual int PlayerLevel() const = 0;
  virtual bool IsFeatureEnabled() const = 0;
  // The character set: the layout that the next refresh builds.
  virtual bool IsTestFeatureEnabled() const = 0;
  virtual int OpenLevel() const = 0;
  bool IsOpen() const { return IsFeatureEnabled() && PlayerLevel() >= OpenLevel(); }
  // Unix seconds now, and of the local midnight that ends today.
  virtual int64_t Now() const = 0;
  virtual int64_t NextRefreshStamp() const = 0;

  // Writes the record at once.
  virtual void Save() const = 0;
  virtual void Send(int message) const = 0;
  virtual void Send(int message, int payload) const = 0;
  void SaveAndSend(int message) const {
    Save();
    Send(message);
  }
  // The inventory: whether it is there to pay, whether its catalogue knows an item, and a grant with its
  // change message under the missions' change source.
  virtual bool CanGrant() const = 0;
  virtual bool KnowsProp(int prop_id) const = 0;
  virtual void Grant(int prop_id, int count) const = 0;
  // Analytics, when the service is there. The first may throw; its caller keeps the confirmation.
  virtual void ReportMissionComplete(int mission_id, int daily_count, int max_unlock) const = 0;
  virtual void ReportChestClaim(int daily_count) const = 0;
};

}  // namespace purlwick
