// The result steps of a won level in the real game. Some of them read what another one changes: the saved
// level, which AdvanceSavedLevel moves on, and the journey's level, which the HUD moves on as it completes
// the journey. Each must see the level as it was before the win, or the one after it: the order of the win's
// table is what gives them that.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "boot/features/cup.h"
#include "boot/features/journey.h"
#include "boot/features/missions.h"
#include "boot/features/race.h"
#include "boot/features/shop.h"
#include "drive/list_tasks.h"
#include "features/events/collect/model/collect_data.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "framework/core/logic_manager.h"
#include "home/home_fixture.h"
#include "puzzle/page/flow/win_steps.h"
#include "settlement/win_result_steps.h"

namespace purlwick::test {
namespace {

// What a step sees as it begins.
struct Seen {
  int saved_level = 0;
  int journey_level = 0;
  bool first_board = false;

  bool operator==(const Seen&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "saved level " << seen.saved_level << ", journey level " << seen.journey_level
               << (seen.first_board ? ", first board" : ", no first board");
  }
};

class WinSteps : public HomeFixture {
 protected:
  using Step = void (*)(WonLevel&);
  // Records, for each of these steps, what it sees as it begins; a later win overwrites an earlier one's.
  void Watch(std::initializer_list<std::pair<const char*, Step>> steps) {
    std::vector<ResultStep>& rows = WinRows::Current().result_steps;
    for (const auto& [name, step] : steps) {
      const auto at = std::ranges::find_if(rows, [step](const ResultStep& row) {
        // Through the mark that the driver puts on each row.
        const Step* run = ListTaskWatch::RowTarget<Step>(row.run);
        return run && *run == step;
      });
      ASSERT_NE(at, rows.end()) << name;
      rows.insert(at, {WonLevels::Any, [this, name](WonLevel& win) {
                         seen[name] = {.saved_level = SavedLevel(),
                                       .journey_level = JourneyLevel(),
                                       .first_board = win.first_board().has_value()};
                       }});
    }
  }
  static int SavedLevel() { return UserLevelDataModelManager::CurrentLevelOrFirst(); }
  static int JourneyLevel() { return JourneyDataManager::Instance().LevelId(); }
  static int PiggyProgress() { return PiggyBankDataManager::Instance().Data().progress; }
  static JourneyUILogic& Journey() { return *LogicManager::Find<JourneyUILogic>(); }
  // Wins the journey level that the win panel or home leads to, and waits for the panel.
  void WinJourneyLevel() {
    Play("until JourneyTimeItem/Time 20\n play 1\n through JourneyComplete/Btn_Level 30");
  }

  std::map<std::string, Seen> seen;
};

TEST_F(WinSteps, AJourneyWinOnItsProgressLevelFillsThePiggyBankAsAMainLineWinDoes) {
  // Past the piggy bank's opening level.
  OpenHome(40);
  int before = PiggyProgress();
  Play("tap Btn_Journey/Btn_Journey\n until JourneyMain/Btn_Go\n wait 1.5\n tap JourneyMain/Btn_Go");
  WinJourneyLevel();
  const int journey_win = PiggyProgress() - before;
  EXPECT_EQ(journey_win, PiggyBankDataManager::DefaultPiggyGoldOneGame) << "the journey's first level";

  // Its first level again, as the map's Go on it starts it: no longer the journey's progress level.
  Journey().CloseComplete();
  Play("gone JourneyComplete");
  before = PiggyProgress();
  ASSERT_TRUE(Journey().EnterLevelGame(1));
  WinJourneyLevel();
  EXPECT_EQ(PiggyProgress(), before) << "a journey level won before";

  Journey().CloseComplete();
  Play("gone JourneyComplete");
  before = PiggyProgress();
  Journey().OnCompleteClosedToHome();
  UntilHomeIsIdle();
  Play("play 1");
  EXPECT_EQ(PiggyProgress() - before, journey_win) << "a main-line win";
}

TEST_F(WinSteps, AMainLineWinsStepsSeeTheWonLevelUntilTheNextIsSaved) {
  OpenHome(40);
  Watch({{"RecordAchievements", features::missions::RecordAchievements},
         {"DescribeLevelToSettlement", SettlementResultSteps::DescribeLevelToSettlement},
         {"ReportWinToMissions", features::missions::ReportWinToMissions},
         {"JourneyCheckActive", features::journey::CheckActive},
         {"PiggyBankCountWin", features::shop::CountPiggyBankWin},
         {"JourneyRefreshCycles", features::journey::RefreshCycles},
         {"TagExperimentsReached", PageResultSteps::TagExperimentsReached},
         {"PayRewards", SettlementResultSteps::PayRewards},
         {"RaceOnWin", features::race::OnWin}});
  const int journey = JourneyLevel();
  Play("play 1");
  // Before the next level is saved: the first clear, the board as it was dealt, the journey's unlock.
  const Seen won{.saved_level = 40, .journey_level = journey, .first_board = true};
  // After it: the piggy bank's, the cycles', the experiments' and the race's levels, and the chest of the
  // alternative win page, which counts back from the saved level.
  const Seen next{.saved_level = 41, .journey_level = journey, .first_board = false};
  EXPECT_THAT(seen,
              testing::ElementsAre(
                  testing::Pair("DescribeLevelToSettlement", won), testing::Pair("JourneyCheckActive", won),
                  testing::Pair("JourneyRefreshCycles", next), testing::Pair("PayRewards", next),
                  testing::Pair("PiggyBankCountWin", next), testing::Pair("RaceOnWin", next),
                  testing::Pair("RecordAchievements", won), testing::Pair("ReportWinToMissions", won),
                  testing::Pair("TagExperimentsReached", next)));
}

TEST_F(WinSteps, AJourneyWinsStepsSeeItsLevelUntilTheHudCompletesIt) {
  OpenHome(40);
  Watch({{"CupCrownedBeforeWin", features::cup::NoteCrownBeforeWin},
         {"PiggyBankCountJourneyWin", features::shop::CountPiggyBankJourneyWin},
         {"SavePinataLevelData", features::shop::SavePinataLevelData}});
  const int journey = JourneyLevel();
  Play("tap Btn_Journey/Btn_Journey\n until JourneyMain/Btn_Go\n wait 1.5\n tap JourneyMain/Btn_Go");
  WinJourneyLevel();
  // Before: whether the level had its three stars already, whether it was the progress level. After: the
  // journey level that the pinata looks at next.
  EXPECT_EQ(seen["CupCrownedBeforeWin"].journey_level, journey);
  EXPECT_EQ(seen["PiggyBankCountJourneyWin"].journey_level, journey);
  EXPECT_EQ(seen["SavePinataLevelData"].journey_level, journey + 1);
}

// The collect event knows the player by the main-line level, which a journey win leaves where it was: the
// stage paid by a journey level's chips is reported at that level, not at the journey's.
TEST_F(WinSteps, AJourneyWinCountsForTheCollectEventAtTheMainLineLevel) {
  // A period running, welcomed and one chip short of its first stage.
  Play(R"(host {"notifications": "deny", "ab": {"colletc_switch_3": 2}})");
  Play("level 40");
  driver.WhenSavesLoaded([] {
    ShopDataManager::Instance().SetHasBuyBundle3In1(true);
    CollectDataManager& collect = CollectDataManager::Instance();
    collect.DebugShowWelcomeAgain();
    collect.MarkWelcome();
    collect.SetHasGuideFirst(true);
    collect.MarkCollectTimeTipsShown();
    collect.DebugSetNearReward();
  });
  UntilHomeIsIdle();
  Play("tap Btn_Journey/Btn_Journey\n until JourneyMain/Btn_Go\n wait 1.5\n tap JourneyMain/Btn_Go");
  WinJourneyLevel();
  Play("expect-event collect_reward level=40");
}

}  // namespace
}  // namespace purlwick::test
