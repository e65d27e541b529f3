// Owns the current A/B record. It is rebuilt at start-up, and afterwards only when the home screen opens or a
// level is won, and only if the SDK has announced new values: nothing changes under a level in play.
//
//   if (AbTestManager::Data()->IsOpenMoveHint()) ...
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/signal.h"
#include "framework/core/singleton.h"
#include "platform/ab/game_ab_data.h"

namespace purlwick {

class AbTestManager : public Singleton<AbTestManager> {
 public:
  // Never null: the defaults, before the manager exists. A rebuild replaces the record, so ask each time.
  static std::shared_ptr<GameAbData> Data();

  void OnInit() override;
  void OnRelease() override { AbUpdated.DisconnectAll(); }

  // The first synchronisation.
  void Init();
  // Reasons: "beforeLoading", "HomeInit", "GameComplete".
  void SyncSdkGameData(const std::string& reason);
  // Rebuilds whether or not anything was announced.
  void RefreshAb();
  // Raised after every rebuild.
  Signal<> AbUpdated;

  // Exposure tags tell the service that the player has met an experiment.
  void SetABTestDyeing(const std::string& param_key);
  // The tags of the colour-timing table that the player's level has reached.
  void SetSomeABTestDyeing();
  void TriggerHomeSettingsButtonDyeing();
  void TriggerLevelStartDyeing(int level_one_based);

  // For the debug tools: overrides of single fields, kept in the stored settings.
  struct Field {
    std::string name;
    bool is_text = false;
    // "int", "float", "double", "bool" or "string".
    std::string type;
  };
  static std::vector<Field> GetGameAbDataFields();
  static std::string GetFieldValueText(std::string_view field_name, const GameAbData& data);
  static bool IsLocalAbConfigEnabled();
  void SetLocalAbConfigEnabled(bool enabled, bool refresh_immediately);
  static std::optional<std::string> TryGetLocalAbValue(std::string_view field_name);
  // Takes effect at the next rebuild.
  static bool TrySetLocalAbValue(std::string_view field_name, const std::string& raw_value,
                                 std::string& error);
  // Answers how many there were.
  int ClearLocalAbValues(bool refresh_immediately);
  static bool SetABGroupId(const std::string& group_id);

 private:
  std::shared_ptr<GameAbData> data_ = std::make_shared<GameAbData>();
  bool can_refresh_ = true;
  Connection announcements_;
};

}  // namespace purlwick
