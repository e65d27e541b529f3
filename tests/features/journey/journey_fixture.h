// The journey's managers on the platform layer and the desktop host, with a player's saves in a temporary
// folder, the shipped tables (or a test's own) and the injected clock.
#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "support/player_fixture.h"

namespace purlwick {

class JourneyTest : public test::PlayerFixture {
 protected:
  JourneyTest();

  // Starts the game as far as the player's data, ending the previous run in good order. By default the
  // classic journey alone, whatever the shipped switch of the themed cycles says.
  static constexpr char kClassicOnly[] = R"({"ab":{"journey_switch_1":0}})";
  void Launch(std::string_view host_settings = kClassicOnly);
  // Ends the run with no chance to write anything more, and starts again on what was on disk.
  void KillAndLaunch();

  void SetMainLevel(int level);
  // Changes A/B values as the service would, and rebuilds the record at once.
  void ChangeAb(std::string_view values);
  void AdvanceClock(int64_t seconds) { SetClock(WallClock::Now().AddSeconds(static_cast<double>(seconds))); }
  void SetClock(DateTime local) { WallClock::SetVirtual(local, WallClock::UtcOffset(WallClock::UtcNow())); }

  // Enters and wins a level of the mode in force, as the journey logic does.
  void WinClassic(int level, int stars);
  void WinThemed(int level, int stars);

  // Table files: levels 1..rows on level files 1..rows; chests of (star target, reward list) with ids from 1;
  // papers with the terms "paper_0", "paper_1"... The themes' files end their columns in `suffix`.
  static std::string LevelRows(int rows, int seconds, std::string_view suffix = "");
  static std::string RewardRows(const std::vector<std::pair<int, std::string>>& chests,
                                std::string_view suffix = "");
  static std::string PaperRows(int rows);
  static constexpr char kCoins50[] = R"([{"itemID":1001,"itemCnt":50}])";

  static JourneyDataManager& Classic() { return JourneyDataManager::Instance(); }
  static JourneyNewDataManager& Themed() { return JourneyNewDataManager::Instance(); }
  static int Coins();
  // The record as it stands in its save file.
  Json Saved(std::string_view file, std::string_view record) const;

 private:
  void Start(std::string_view host_settings);

  std::string host_settings_ = "{}";
};

}  // namespace purlwick
