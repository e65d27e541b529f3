// The missions and achievements met on the way through the game: the first win that opens the missions, the
// win screen's mission row, the achievements before a win's settlement, and the character day of the test.
#include "features/missions/ui/achievement_view.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "features/missions/ui/mission_pool.h"
#include "features/missions/ui/mission_views_fixture.h"
#include "features/missions/ui/settlement_mission_item.h"
#include "platform/ab/ab_test_manager.h"

namespace purlwick {
namespace {

class MissionJourneysTest : public test::MissionViewsFixture {
 protected:
  static AchievementDataManager& Achievements() { return AchievementDataManager::Instance(); }
  static void KnownPool() {
    SetTable(Tables().TbMissionData, test::KnownPool());
    Missions().RefreshDailyMissionsForDebug();
  }
};

// The first win at the open level leads home; the help, then a hand over the missions button; a tap opens the
// page. After a restart none of it comes again.
TEST_F(MissionJourneysTest, TheFirstWinAtTheOpenLevelLeadsHomeToTheGuideOnlyOnce) {
  Play(R"(host {"ab": {"achievement_exp": 0}})");
  // The shipped open level.
  Enter(16);
  Win();
  Play(R"(until Btn_Level/Normal 40
          expect-text Btn_Level/Normal "Go Home"
          tap Btn_Level/Normal
          until MainUI/Btn_Level 20
          until MissionsHelp/ButtonContinue 10
          tap ButtonContinue
          gone MissionsHelp 5
          until MissionsGuide/Hand 5)");
  Play("tap MissionsIcon\n gone MissionsGuide 5\n until MissIonsMain/ScrollView 5");
  Play("tap MissIonsMain/BtnClose\n gone MissIonsMain 5");
  UntilQueueIdle();
  Play("relaunch\n until MainUI/Btn_Level 60\n gone LoadingCanvas\n wait 2");
  UntilQueueIdle();
  EXPECT_FALSE(IsOpen(UIStringConfig::MISSIONS_HELP));
  EXPECT_FALSE(IsOpen(UIStringConfig::MISSIONS_GUIDE));
}

// A mission completed in the level shows on the win screen; the page opened from it has no Go buttons.
TEST_F(MissionJourneysTest, TheWinScreenOffersTheMissionTheLevelCompletedAndItsPageHasNoGo) {
  Play(R"(host {"ab": {"achievement_exp": 0}})");
  Enter(30, [] {
    Missions().MarkFirstUnlockGuideShown();
    Missions().MarkFirstUnlockEntranceGuideShown();
    KnownPool();
    // One win to go; the level-start snapshot sees it open.
    Missions().SetMissionProgressForDebug(1, 1);
  });
  Win();
  Play(R"(until LevelCompleteMissionItem/ButtonGreen 40
          expect-text NameTxt "Win 2 levels"
          expect-text LevelCompleteMissionItem/BoxSlider "2/2"
          tap LevelCompleteMissionItem
          until MissIonsMain/ScrollView 5
          expect-event dlg_show dlg_name=mission source=game_end_scr
          wait 1.5
          expect-hidden MissIonsMain/ButtonBlue
          until MissIonsMain/ButtonGreen 1)");
}

// The win screen fills its mission row, still hidden, as its content shows and before the content's clip
// plays; the row comes in only after the level button.
TEST_F(MissionJourneysTest, TheWinScreensMissionRowIsFilledAsItsContentShows) {
  Play(R"(host {"ab": {"achievement_exp": 0}})");
  Enter(30, [] {
    Missions().MarkFirstUnlockGuideShown();
    Missions().MarkFirstUnlockEntranceGuideShown();
    KnownPool();
    Missions().SetMissionProgressForDebug(1, 1);
  });
  Win();
  driver.Until("the content", [] {
    const UIPanelBase* win = Panel(UIStringConfig::LEVEL_COMPLETE);
    return win && Shows(win->Find("RewardNode").Get());
  });
  const UIPanelBase* win = Panel(UIStringConfig::LEVEL_COMPLETE);
  const Node* row = win->GetNode().FindDeep("LevelCompleteMissionItem");
  ASSERT_TRUE(row);
  EXPECT_FALSE(Shows(row));
  const Node* name = row->FindDeep("NameTxt");
  ASSERT_TRUE(name && name->GetComponent<Label>());
  EXPECT_EQ(name->GetComponent<Label>()->Text(), "Win 2 levels");
}

// While the mission row shows on the win screen it covers neither the title nor the cats' praise under it, at
// every size, in a long language too.
TEST_F(MissionJourneysTest, TheWinScreensMissionRowLeavesTheTitleClearAtEverySize) {
  Play(R"(host {"ab": {"achievement_exp": 0}, "language": "de"})");
  Enter(30, [] {
    Missions().MarkFirstUnlockGuideShown();
    Missions().MarkFirstUnlockEntranceGuideShown();
    KnownPool();
    Missions().SetMissionProgressForDebug(1, 1);
  });
  Win();
  Play("until LevelCompleteMissionItem/ButtonGreen 40\n wait 0.6");
  for (const char* size : {"540 960", "540 1200", "768 1024", "900 700"}) {
    SCOPED_TRACE(size);
    Play(Format("size {0}\n wait 0.3", size));
    const Node* row = FindVisible("LevelComplete/LevelCompleteMissionItem");
    ASSERT_TRUE(row);
    const Rect shape = ScreenRect(*row);
    for (const char* part :
         {"LevelComplete/Title", "LevelComplete/WinTip", "LevelComplete/TopBar/Btn_Coin"}) {
      const Node* node = FindVisible(part);
      if (!node) continue;
      EXPECT_TRUE(shape.Intersection(ScreenRect(*node)).Empty()) << part;
    }
  }
}

// Level-ups show one by one, "1/4" to "4/4", over the win's content and before its settlement, which waits
// behind them.
TEST_F(MissionJourneysTest, LevelUpsShowOneByOneBeforeTheSettlement) {
  // Activating at level 30 backfills the 29 levels cleared and the day played; the win itself lifts the
  // cats rescued to the estimate and clears a first hard level.
  Play(R"(host {"ab": {"achievement_exp": 1}})");
  Enter(30, [] {
    Missions().MarkFirstUnlockGuideShown();
    Missions().MarkFirstUnlockEntranceGuideShown();
  });
  ASSERT_EQ(Achievements().GetPendingLevelUpsSnapshot().size(), 2u);
  Win();
  const size_t count = Achievements().GetPendingLevelUpsSnapshot().size();
  ASSERT_EQ(count, 4u);
  std::vector<std::string> messages;
  for (size_t shown = 1; shown <= count; ++shown) {
    Play(Format("until Achievement/BtnContinue 20\n wait 1\n expect-text TextUnlock \"UNLOCKED {0}/{1}\"",
                shown, count));
    if (const Ref<Label> message = Panel(UIStringConfig::ACHIEVEMENT)->Find<Label>("TextLevelComplete"))
      messages.push_back(message->Text());
    // Each is taken off the saved queue as it shows, over the content; the settlement waits behind them.
    EXPECT_EQ(Achievements().GetPendingLevelUpsSnapshot().size(), count - shown);
    const UIPanelBase* win = Panel(UIStringConfig::LEVEL_COMPLETE);
    ASSERT_TRUE(win);
    EXPECT_TRUE(Shows(win->Find("Card").Get()));
    EXPECT_FALSE(Shows(win->Find("Btn_Level").Get()));
    Play("tap BtnContinue");
  }
  Play("gone Achievement 5\n until LevelComplete/Btn_Level 20");
  // The first day played reads right for one day.
  EXPECT_NE(std::ranges::find(messages, "Days played: 1"), messages.end())
      << testing::PrintToString(messages);
}

// A kill during the opening reports nothing; after the first has shown, only the second comes back.
TEST_F(MissionJourneysTest, AKillDuringTheLevelUpsLeavesTheUnseenForNextTime) {
  Home(30, false, [] {}, R"({"notifications": "deny", "ab": {"achievement_exp": 1}})");
  Play("relaunch\n until Achievement/BtnContinue 60\n wait 0.2");
  // Still opening: nothing reported yet.
  EXPECT_EQ(Achievements().GetPendingLevelUpsSnapshot().size(), 2u);
  Play(
      "wait 1\n relaunch\n until Achievement/BtnContinue 60\n wait 1\n expect-text TextUnlock \"UNLOCKED "
      "1/1\"");
  Play("tap BtnContinue\n gone Achievement 5");
  EXPECT_FALSE(Achievements().HasPendingLevelUps());
}

// The character day of the test: its board, a cap of 100, and a claim that flies the icon to its slot.
TEST_F(MissionJourneysTest, TheCharacterDayFillsItsBoardSlotBySlot) {
  Home(
      30, false, [] { Missions().RefreshDailyMissionsForDebug(); },
      R"({"notifications": "deny", "ab": {"daily_missions_1": 1, "achievement_exp": 0}})");
  ASSERT_TRUE(Missions().IsCurrentDailyMissionTestSet());
  EXPECT_EQ(Missions().GetMaxRewardProgress(), 100);
  const MissionSaveData* first = Missions().FindMissionByOrderItem(1);
  ASSERT_TRUE(first);
  Complete(*first);
  DailyMissionUIView& page = OpenPage();
  ASSERT_TRUE(page.CharacterBoard());
  driver.Until("the character", [&] { return page.CharacterBoard()->Character() != nullptr; });
  Node& character = *page.CharacterBoard()->Character();
  EXPECT_FALSE(Shows(character.FindDeep("Item1")));
  EXPECT_TRUE(Shows(character.FindDeep("Bubbles1")));
  Play("tap MissIonsMainNew/ButtonGreen\n wait 0.5");
  // The icon has landed and the item is dissolving in.
  EXPECT_TRUE(Shows(character.FindDeep("ImageEffectTest")));
  UntilClaimShown();
  EXPECT_TRUE(Shows(character.FindDeep("Item1")));
  EXPECT_FALSE(Shows(character.FindDeep("Bubbles1")));
  EXPECT_TRUE(Missions().FindMissionByOrderItem(1)->isConfirmed);
}

}  // namespace
}  // namespace purlwick
