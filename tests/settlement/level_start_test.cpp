// What greets the player as a level opens: introductions, the hard-level banner and the start text.
#include <gmock/gmock.h>

#include "base/time.h"
#include "drive/screen_query.h"
#include "features/events/cup/model/cup_data.h"
#include "features/shop/model/pinata_data_manager.h"
#include "framework/ui/touch_mask.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/idle_time.h"
#include "puzzle/rules/level_runtime.h"
#include "settlement/introductions/obstacle_introduction.h"
#include "settlement/start/start_text.h"
#include "settlement/start/streak_tips_logic.h"
#include "settlement_fixture.h"

namespace purlwick {
namespace {

// A level that opens with the banner. The saved level expected below is written out as 15, so the
// two have to change together.
constexpr int kHardLevel = 15;

class LevelStartTest : public test::SettlementFixture {};

TEST_F(LevelStartTest, NewObstaclesAreIntroducedInTurnAndOnce) {
  // The record is changed in the prepare step because the introduction is decided while the level
  // loads; afterwards it would be too late for this entry.
  Enter(85, [] { std::erase(Record().PurlwickShownObstaclePresentations, "15"); });
  Play(
      "gone LoadingCanvas\n until ObstacleUI\n expect-text TextContent \"Meet Ropes!\"\n wait 0.5\n back\n "
      "gone ObstacleUI");

  MvpLevelConfig board = Page().Runtime()->BuildSnapshotConfig();
  // The snapshot is a copy, so turning its first cat into a bomb cat leaves the board on the page
  // as it is.
  board.cats.front().angrySeconds = 30;
  const MvpLevelRuntime ropes_and_bomb(board);
  auto& logic = *LogicManager::Find<ObstacleUILogic>();
  std::erase(Record().PurlwickShownObstaclePresentations, "14");
  // The entry's own tasks have to be finished first, so that the queue then holds just the
  // introductions added here.
  UntilPlayable();
  EXPECT_TRUE(logic.TryEnqueueObstacleTasks(&ropes_and_bomb));
  // Both ids stand in the record while the panels are still to come, so being queued, not being
  // closed, is what counts as shown.
  EXPECT_THAT(Record().PurlwickShownObstaclePresentations, testing::IsSupersetOf({"14", "15"}));
  TaskLinkManager::Instance().StartTask();
  Play(R"(
    until ObstacleUI
    expect-text TextContent "Meet Ropes!"
    tap closebtn
    gone ObstacleUI
    until ObstacleUI
    expect-text TextContent "Meet Bomb Cats!"
    tap ObstacleUI/Btn_Level)");
  // With both ids recorded, the same board has nothing left to introduce and the call reports that
  // it queued nothing.
  EXPECT_FALSE(logic.TryEnqueueObstacleTasks(&ropes_and_bomb));
}

TEST_F(LevelStartTest, EveryObstacleHasItsWordsAndPictureAtItsStartLevel) {
  Enter(1);
  for (const cfg::Pack::ElementLevel& element : Tables().TbElementLevel.DataList()) {
    SCOPED_TRACE(element.Elements);
    // Read again on each round because the record grows with every jump. A start level has to add
    // exactly one introduction, so two obstacles sharing a level, or one recorded earlier, would
    // fail here.
    const size_t known = Record().PurlwickShownObstaclePresentations.size();
    std::string error;
    ASSERT_TRUE(Page().TryJumpToLevelForDebug(element.StartLevel(11), error)) << error;
    Play("until ObstacleUI/Item_Icon\n tap ObstacleUI/Btn_Level\n gone ObstacleUI");
    EXPECT_EQ(Record().PurlwickShownObstaclePresentations.size(), known + 1);
  }
}

TEST_F(LevelStartTest, ANewBoosterGetsADialogAndThenAFingerOnItsButton) {
  Enter(8);
  Play("until ItemUnlockedUI");
  // The unlock is recorded while its dialog is still open, so leaving before the tap would not
  // bring it back.
  EXPECT_THAT(Record().PurlwickShownUnlockPresentations, testing::Contains("2"));
  Play("tap ItemUnlockedUI/Btn_Level\n wait 1");
  // Closing the dialog does not free the board: input stays refused while the finger points at the
  // button, and the tap on the button both answers it and arms the claw.
  EXPECT_FALSE(Page().AcceptsBoardInput());
  Play("tap Tool_Claw\n wait 1");
  EXPECT_EQ(PurlwickToolController::InstanceOrNull()->ActiveTool(), PurlwickToolKind::Claw);

  Page().RestartCurrentLevel();
  Play("wait 1\n expect-hidden ItemUnlockedUI\n expect-hidden StartTipPanel");
}

TEST_F(LevelStartTest, AHardLevelShowsItsBannerOnceAndARestartOnlyTheSign) {
  Enter(kHardLevel);
  // The two never overlap at the start: the sign is still hidden when the banner appears and
  // follows within 2.5 seconds.
  Play("until Toughstart/Hard\n expect-hidden StartTipPanel\n until StartTipPanel 2.5");
  // Saved before the entry is over, and this is what keeps the banner from returning on the
  // restart below.
  Play("expect-saved LevelModel PurlwickToughstartShownLevel 15");
  EXPECT_FALSE(Page().AcceptsBoardInput());
  UntilPlayable();

  Page().RestartCurrentLevel();
  // The limit is shorter than on the first entry because no banner comes before the sign.
  Play("until StartTipPanel 1.5\n expect-text StartTipPanel/Text1 \"A fresh start. You've got this!\"");
  const double shown = Time::Now();
  Play("gone StartTipPanel");
  // Measured from the frame in which the sign was found, hence the tolerance.
  EXPECT_NEAR(Time::Now() - shown, 2.167, 0.05);
}

TEST_F(LevelStartTest, ReloadingUnderTheBannerLeavesNothingBlocked) {
  Enter(kHardLevel);
  Play("until Toughstart");
  // The load cuts the banner off midway, so the touch mask and the idle timer's exclusion have to
  // be released without the banner reaching its end.
  Page().RequestLoadLevel(1);
  Play("gone LoadingCanvas\n wait 4");
  EXPECT_TRUE(ViewTouchMask::CanInputEvent());
  EXPECT_EQ(PurlwickAdIdleTimerExclude::GetExcludeReason(), "");
}

TEST_F(LevelStartTest, TheStreakStandsOnTheSignAndEndsAtMidnight) {
  FixedSwitches::Current().IsOpenStreakTips = true;
  Enter(7);
  UntilPlayable();
  auto& streak = *LogicManager::Find<StreakTipsUILogic>();
  streak.AccumulateCompletedLevel();
  // One win is not yet a streak, so there is no count to display; the second win makes it 2.
  EXPECT_FALSE(streak.TryGetDisplayCount());
  streak.AccumulateCompletedLevel();
  Page().RestartCurrentLevel();
  Play(
      "until WoodBoard\n expect-text WoodBoard \"Wins today: 2\"\n expect-event streak_show mode=main "
      "streak_num=2");
  // A full day crosses midnight whatever the time of the launch. Today's count falls to 0 while
  // the best count stays at 2.
  Play("advance 86400");
  EXPECT_EQ(streak.GetTodayCompletedLevelCount(), 0);
  EXPECT_EQ(Record().PurlwickStreakTipsMaxCompletedLevelCount, 2);
}

TEST_F(LevelStartTest, TheTableDrivenTextTakesTheFirstTypeThatHasARow) {
  FixedSwitches::Current().IsOpenLevelStartText2 = true;
  Enter(1);
  SetTable(Tables().TbstartText, R"([
      {"id": 1, "type": 1, "language": "", "weight": 5},
      {"id": 2, "type": 2, "language": "start_moment_3", "weight": 5},
      {"id": 3, "type": 3, "language": "start_moment_1", "weight": 0},
      {"id": 4, "type": 3, "language": "start_moment_4", "weight": 1}])");
  using testing::StartsWith;
  Record().PurlwickLevelReplayStart["200"] = 2;
  EXPECT_THAT(start_text::Choose(200, true), StartsWith("A fresh start"));
  // Just the stored count for level 200 changes between the two calls, from 2 to 4, and that alone
  // moves the text from the fresh start to the level's number.
  Record().PurlwickLevelReplayStart["200"] = 4;
  EXPECT_THAT(start_text::Choose(200, true), StartsWith("Level 200!"));
  EXPECT_FALSE(start_text::HasNewStyleText(201, false));
  // The test stores no replay count for 197, so this text rests on the level itself.
  EXPECT_THAT(start_text::Choose(197, true), StartsWith("Many players get stuck"));
}

TEST_F(LevelStartTest, TheNewestLevelGroupDecidesTheStuckLevelsEvenWithoutAList) {
  // The groups go to the host before Enter launches the game. With both set, level 21 is judged by
  // level_group_7 and not by the list of level_group_5.
  Play(R"(host {"ab": {"level_group_5": 11, "level_group_7": 3}})");
  Enter(1);
  EXPECT_FALSE(start_text::IsStuckDeathStartLevel(21));
}

// Another guide due in the load: the start tips give way to it, before it and after it, and the level
// remembers that they did.
struct OtherGuide {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  // One whose start tips are due.
  int level;
  // Runs once the saves are loaded and before the board opens, which is what makes the guide due
  // in this very load.
  std::function<void()> prepare;
  // Its panel and what the player taps to close it.
  const char* panel;
  const char* close;

  // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
  // bytes.
  friend void PrintTo(const OtherGuide& guide, std::ostream* out) { *out << guide.name; }
};

class StartTipsGiveWay : public LevelStartTest, public testing::WithParamInterface<OtherGuide> {};

TEST_P(StartTipsGiveWay, ToAnotherGuideDueInTheLoad) {
  Enter(GetParam().level, GetParam().prepare);
  bool start_tips = false;
  const auto look = [&] {
    // The flag only ever turns true, so a banner or sign seen in one poll still counts after it
    // has gone. Checking at the end alone would miss it.
    start_tips |= FindVisible("Toughstart") != nullptr || FindVisible("StartTipPanel") != nullptr;
  };
  // The comma runs the look before each test for the panel, so the frames leading up to the guide
  // are watched as well.
  driver.Until(GetParam().panel, [&] { return look(), FindVisible(GetParam().panel) != nullptr; }, 20);
  Play(Format("wait 1\n tap {0}", GetParam().close));
  driver.Until("the end of the entry", [&] {
    look();
    // A hidden panel is not enough, since start tips could still be waiting in the queue behind
    // it.
    return !FindVisible(GetParam().panel) && !TaskLinkManager::Instance().HasTask();
  });
  // Leaves time for a tip that would start late, after the queue has emptied.
  Play("wait 3");
  look();
  EXPECT_FALSE(start_tips);
  EXPECT_EQ(Record().PurlwickStartTipsBlockedLevel, GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(, StartTipsGiveWay,
                         testing::Values(
                             // On a hard level, which otherwise opens with its banner and start text, once
                             // the player has seen the cup's welcome and help.
                             OtherGuide{"LeagueTips", kHardLevel,
                                        [] {
                                          FixedSwitches::Current().IsOpenRank = true;
                                          FennowCupDataManager& cup = FennowCupDataManager::Instance();
                                          cup.CheckActive();
                                          cup.NewRankList(0);
                                          cup.SetHasShowHelp(true);
                                          cup.Data().hasShownLeagueWelcome = true;
                                          cup.Data().hasPendingLeagueTips = true;
                                        },
                                        "FennowCupTips2", "FennowCupTips2/BtnContinue"},
                             // On a level that players get stuck on, which opens with a start text, when it
                             // carries the pinata and the player has never seen the pinata's guide.
                             OtherGuide{"PinataGuide", 36,
                                        [] {
                                          // The pending level has to be the one entered, and not a
                                          // journey level, or the pinata would not be carried by
                                          // this load.
                                          PinataData& pinata = PinataDataManager::Instance().Data();
                                          pinata.HasPendingPinataLevel = true;
                                          pinata.PendingPinataIsJourney = false;
                                          pinata.PendingPinataLevelId = 36;
                                          pinata.IsShowGuide = false;
                                        },
                                        "GuideTipPanel", "GuideTipPanel"}),
                         [](const testing::TestParamInfo<OtherGuide>& guide) {
                           return std::string(guide.param.name);
                         });

}  // namespace
}  // namespace purlwick
