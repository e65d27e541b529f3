// The settlements between a won board and the win screen, in the real game: each is awaited to its end before
// the next begins, in the order of the win's table.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/events/cup/model/cup_data.h"
#include "features/events/race/model/race_data.h"
#include "features/shop/model/pinata_data_manager.h"
#include "home/popups_fixture.h"
#include "player/panel_names.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;

class WinSettlementsTest : public test::PopupsFixture {
 protected:
  WinSettlementsTest() { FixedSwitches::Current().IsOpenDailyStreak = true; }
};

// The piggy bank's first period opens with the win at its level, which is also the day's first win: the
// bank's bar comes first, the streak's panel once it has closed, and the win screen after both.
TEST_F(WinSettlementsTest, ThePiggyBanksBarThenTheStreaksPanelThenTheWinScreen) {
  Enter(36);
  UntilPlayable();
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;
  Play("until PiggyCompelet/ContinueBtn 20\n wait 1");
  EXPECT_FALSE(IsOpen(Panels::DAILY_STREAK));
  EXPECT_FALSE(IsOpen(Panels::LEVEL_COMPLETE));

  Play("tap PiggyCompelet/ContinueBtn\n gone NOTICE/PiggyCompelet 10\n until DailyStrake/KeepGoingBtn 20");
  EXPECT_FALSE(IsOpen(Panels::LEVEL_COMPLETE));

  Play("wait 4\n tap DailyStrake/KeepGoingBtn\n gone DailyStrake 10\n until LevelComplete 20");
}

// Every settlement due at once: a finished race round, a pinata eaten, the cup's climb, the bank's first
// period and the day's first win. The player meets them one at a time, each alone on screen: the cup, the
// bank, the streak, the race, the pinata, and the win screen only after the last.
TEST_F(WinSettlementsTest, EachSettlementDueAtOnceComesAloneInItsPlace) {
  FixedSwitches::Current().IsOpenRank = true;
  Play(R"(host {"ab": {"race_switch_1": 1}})");
  // The board carries the pinata, whose guide the player has seen; the win collects it.
  Enter(36, [] {
    PinataData& pinata = PinataDataManager::Instance().Data();
    pinata.HasPendingPinataLevel = true;
    pinata.PendingPinataLevelId = 36;
    pinata.IsShowGuide = true;
  });
  UntilPlayable();
  ASSERT_TRUE(std::ranges::any_of(Page().Runtime()->Cats(), &CatModel::IsPinata));
  FennowFlightDataManager& race = FennowFlightDataManager::Instance();
  race.CheckActive();
  if (!race.HasCurRace()) {
    ASSERT_TRUE(race.StartNewPeriodFromWelcome());
    race.StartRaceIfArmed();
  }
  ASSERT_TRUE(race.DebugPrepareSettlementAtRank(1));
  FennowCupDataManager& cup = FennowCupDataManager::Instance();
  cup.CheckActive();
  if (!cup.HasCurRankList()) cup.NewRankList(0);
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;
  // In place of the win's cup cats: they lift the player past every row above.
  cup.UpdateRankList(100000, false, true);

  struct Meeting {
    const char* panel;
    const char* shows;
    const char* away;
  };
  const Meeting order[] = {
      {Panels::FENNOW_CUP_RANK_UP2, "until FennowCupRankUp2/BtnContinue 20",
       "wait 1\n tap FennowCupRankUp2/BtnContinue\n gone FennowCupRankUp2 10"},
      {Panels::PIGGY_BANK_COMPLETE, "until PiggyCompelet/ContinueBtn 20",
       "wait 1\n tap PiggyCompelet/ContinueBtn\n gone NOTICE/PiggyCompelet 10"},
      {Panels::DAILY_STREAK, "until DailyStrake/KeepGoingBtn 20",
       "wait 4\n tap DailyStrake/KeepGoingBtn\n gone DailyStrake 10"},
      {Panels::FENNOW_FLIGHT, "until FennowFlightReward/RewardBtn 60",
       "wait 1.5\n tap RewardBtn\n tap-if BtnNewRoundContinue 20\n gone FennowFlight 10"},
      {Panels::PINATA_GIFTPACK_UIVIEW, "until PinataGiftPackUIView/Item1Btn 40",
       "wait 2.5\n tap Item1Btn\n until PinataGiftPackUIView/ContinueBtn 5\n wait 1\n tap ContinueBtn\n "
       "gone PinataGiftPackUIView 10"},
  };
  for (const Meeting& meeting : order) {
    SCOPED_TRACE(meeting.panel);
    Play(meeting.shows);
    for (const Meeting& other : order)
      if (&other != &meeting) EXPECT_FALSE(IsOpen(other.panel)) << other.panel;
    EXPECT_FALSE(IsOpen(Panels::LEVEL_COMPLETE));
    Play(meeting.away);
  }
  Play("until LevelComplete 20");
}

}  // namespace
}  // namespace purlwick
