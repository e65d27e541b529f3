// The two win pages, the win screen and the alternative page of WinPage = 1, run the features' rows in one
// course, and both let a detour send the level button home; each shows its level button in its own way.
#include "engine/ui/label.h"
#include "features/activities/model/activity_data.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/lucky_spin_event.h"
#include "features/events/cup/model/cup_data.h"
#include "features/events/cup/model/cup_ui_logic.h"
#include "features/missions/model/achievement_data_manager.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "framework/core/logic_manager.h"
#include "home/popups_fixture.h"
#include "platform/ab/fixed_switches.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "puzzle/page/flow/win_steps.h"
#include "puzzle/rules/board_types.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick {
namespace {

struct WinPage {
  int switch_value;
  const char* panel;
  // Whether the level button is a task of the popup queue.
  bool button_in_queue;
  // Whether the piggy bank's welcome is one of its popups; on the win screen it waits for home.
  bool piggy_bank_welcome;
  // Whether the cup's league tips are; the alternative page asks the cup for its reward and welcome alone.
  bool league_tips;

  friend void PrintTo(const WinPage& page, std::ostream* out) { *out << page.panel; }
};

class WinPagesTest : public test::PopupsFixture, public testing::WithParamInterface<WinPage> {
 protected:
  // One row in each list of the win's rows, each telling when it runs; the detour is due.
  void WatchEveryList() {
    SettlementPopupRows& rows = SettlementPopupRows::Current();
    const auto mark = [this](const char* what) {
      return [this, what](const auto&...) { ran.push_back(what); };
    };
    rows.opened.push_back(mark("opened"));
    rows.detours.insert(rows.detours.begin(), {.due = [this]() -> std::optional<std::string> {
                                                 ran.push_back("detour due");
                                                 return "act_collect_btn";
                                               },
                                               .take = [this] { ran.push_back("detour taken"); }});
    rows.preparing.push_back(mark("preparing"));
    rows.on_result.push_back(mark("on result"));
    rows.before_settlement.push_back([this](const WinScreenFacts&, std::function<void()> done) {
      ran.push_back("before settlement");
      done();
    });
    rows.popups.push_back({WinPages::Both, mark("popups")});
    // A row of one page runs on that page alone.
    rows.popups.push_back({WinPages::MainOnly, mark("main page's popups")});
    rows.popups.push_back({WinPages::AlternativeOnly, mark("alternative page's popups")});
    rows.tips.push_back(mark("tips"));
    rows.leaving.push_back([this](const WinScreenFacts&) {
      ran.push_back("leaving");
      return 0.0f;
    });
  }

  std::vector<std::string> ran;
};

TEST_P(WinPagesTest, RunTheRowsInOneCourseAndTakeADueDetourHome) {
  FixedSwitches::Current().WinPage = GetParam().switch_value;
  Enter(25);
  UseThreeChests();
  // No chest, and no box on the alternative page, at this level.
  SetTable(Tables().TbLevelChestInterval, R"([{"level_start": 1, "interval": 1000}])");
  WatchEveryList();
  UntilPlayable();
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;

  const std::string button = Format("{0}/Btn_Level/Normal", GetParam().panel);
  Play(Format("until {0} 20", button));
  Play(Format(R"(expect-text {0} "Go Home")", button));
  driver.Until("the tips", [this] { return std::ranges::count(ran, "tips") == 1; });
  Play(Format("tap {0}\n until MainUI/Btn_Level 20", button));
  // The alternative page has no step of its own that prepares the content.
  const bool alternative = GetParam().switch_value == 1;
  std::vector<std::string> course{
      "opened",    "detour due",
      "on result", "before settlement",
      "popups",    alternative ? "alternative page's popups" : "main page's popups",
      "tips",      "detour taken",
      "leaving"};
  if (!GetParam().button_in_queue) course.insert(course.begin() + 1, "preparing");
  EXPECT_EQ(ran, course);
}

// What the win opened, the lucky spin and the cup, as a page looks at it. (The race has looked already, in
// its settlement before the page.)
struct Opened {
  bool spin = false;
  bool cup = false;

  bool operator==(const Opened&) const = default;
  friend void PrintTo(const Opened& opened, std::ostream* out) {
    *out << "spin " << opened.spin << ", cup " << opened.cup;
  }
  static Opened Now() {
    const auto* spin = ActivityManager::Instance().GetGameEvent<LuckySpinEvent>(ActivityIds::LuckySpin);
    return {spin && spin->IsRunning(), FennowCupDataManager::Instance().IsUnlock()};
  }
};

// The win screen starts the activities as it prepares its content, before the content's clip; the
// alternative page only in its popup chain, after its bars. Both open the cup in the chain, once the bars
// have settled.
TEST_P(WinPagesTest, EachPageLooksAtWhatTheWinOpenedInItsOwnStep) {
  FixedSwitches::Current().WinPage = GetParam().switch_value;
  FixedSwitches::Current().IsOpenRank = true;
  // Both open at the next level; the spin's own popup has been seen.
  Enter(25, [] {
    SetConstant("spin", 26);
    SetConstant("rank_open_level", 26);
    ActivityDataManager::Instance().SetHasShowLuckySpinPanel(true);
  });
  UseThreeChests();
  SetTable(Tables().TbLevelChestInterval, R"([{"level_start": 1, "interval": 1000}])");
  std::optional<Opened> before_bars;
  std::optional<Opened> before_chain;
  SettlementPopupRows& rows = SettlementPopupRows::Current();
  // Ahead of the features' rows in both lists.
  rows.before_settlement.insert(rows.before_settlement.begin(),
                                [&](const WinScreenFacts&, std::function<void()> done) {
                                  before_bars = Opened::Now();
                                  done();
                                });
  rows.popups.insert(rows.popups.begin(),
                     {WinPages::Both, [&](const WinScreenFacts&) { before_chain = Opened::Now(); }});
  UntilPlayable();
  ASSERT_EQ(Opened::Now(), Opened{});
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;

  const UIPanelBase& page = WaitFor(GetParam().panel);
  driver.Until("the content", [&] { return Shows(page.Find("RewardNode").Get()); });
  const Opened with_content{.spin = !GetParam().button_in_queue};
  EXPECT_EQ(Opened::Now(), with_content) << "as the content shows";
  driver.Until("the chain", [&] { return before_chain.has_value(); }, 30);
  EXPECT_EQ(before_bars, with_content);
  EXPECT_EQ(before_chain, with_content);
  EXPECT_EQ(Opened::Now(), (Opened{true, true})) << "once the chain has been queued";
}

// The cup cats that this win ate are among the earned items as the content comes in, before its clip.
TEST_P(WinPagesTest, TheWinsCupCatsComeInWithTheContent) {
  FixedSwitches::Current().WinPage = GetParam().switch_value;
  Enter(25);
  // After the cup has counted the cats eaten: this level ate three.
  WinRows::Current().result_steps.push_back({WonLevels::Any, [](WonLevel&) {
                                               LogicManager::Find<FennowCupUILogic>()->LastWin() = {
                                                   .chip_type = FennowCupType::Owl, .cats = 3};
                                             }});
  UntilPlayable();
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;

  const UIPanelBase& page = WaitFor(GetParam().panel);
  driver.Until("the content", [&] { return Shows(page.Find("RewardNode").Get()); });
  const Node* cats = page.GetNode().FindDeep("FennowCupItem");
  ASSERT_TRUE(cats);
  EXPECT_TRUE(Shows(cats));
  const Node* count = cats->FindDeep("CollectItemNum");
  ASSERT_TRUE(count && count->GetComponent<Label>());
  EXPECT_EQ(count->GetComponent<Label>()->Text(), "x3");
}

// The achievements' level-ups come over the content once its clip has played, and the rating prompt that this
// win asks for waits for the popups after the bar: it never comes up over the level-ups, whose task runs the
// queue for itself.
TEST_P(WinPagesTest, TheLevelUpsComeOverTheContentAndTheRatingAfterTheBar) {
  FixedSwitches::Current().WinPage = GetParam().switch_value;
  Play(R"(host {"ab": {"achievement_exp": 1}})");
  // Activating at level 30 leaves level-ups pending; the rating is asked for before level 31.
  Enter(30, [] {
    DailyMissionDataManager& missions = DailyMissionDataManager::Instance();
    missions.MarkFirstUnlockGuideShown();
    missions.MarkFirstUnlockEntranceGuideShown();
    SetConstant("rate", 31);
  });
  std::optional<bool> rating_before_popups;
  std::vector<WinScreenPopup>& popups = SettlementPopupRows::Current().popups;
  popups.insert(popups.begin(), {WinPages::Both, [&](const WinScreenFacts&) {
                                   rating_before_popups = IsOpen(UIStringConfig::RATE_US);
                                 }});
  UntilPlayable();
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;
  Play(Format("until {0}", GetParam().panel));

  const size_t level_ups = AchievementDataManager::Instance().GetPendingLevelUpsSnapshot().size();
  ASSERT_GT(level_ups, 0u);
  for (size_t shown = 0; shown < level_ups; ++shown) {
    Play("until Achievement/BtnContinue 20\n wait 1");
    EXPECT_TRUE(Shows(Panel(GetParam().panel)->Find("RewardNode").Get()))
        << "the content, under level-up " << shown;
    EXPECT_FALSE(IsOpen(UIStringConfig::RATE_US)) << "over level-up " << shown;
    Play("tap BtnContinue");
  }
  Play("gone Achievement 5\n until RateUs/CloseBtn 30");
  EXPECT_EQ(rating_before_popups, false);
}

// A popup queued after the level button's turn: the win screen shows its button once the queue is empty, the
// alternative page as the result task of priority 100, while the later popup is still up.
TEST_P(WinPagesTest, TheLevelButtonComesAsThePageHasIt) {
  FixedSwitches::Current().WinPage = GetParam().switch_value;
  Enter(25);
  UseThreeChests();
  SetTable(Tables().TbLevelChestInterval, R"([{"level_start": 1, "interval": 1000}])");
  TaskItemPtr late;
  SettlementPopupRows::Current().popups.push_back(
      {WinPages::Both, [&](const WinScreenFacts&) {
         TaskLinkManager::Instance().InsertTask(std::make_shared<TaskItemBase>(
             Owner::Forever(), "LatePopup", TaskNamePriorityConfig::TASK_SHOW_COMPLETE_RESULT + 50,
             [] { return true; }, [&](const TaskItemPtr& task) { late = task; }));
       }});
  UntilPlayable();
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;

  driver.Until("the late popup", [&] { return late != nullptr; });
  Play("wait 0.5");
  EXPECT_EQ(Shows(Panel(GetParam().panel)->Find("Btn_Level").Get()), GetParam().button_in_queue)
      << "while the late popup is up";
  late->SetAsFinish();
  Play(Format("until {0}/Btn_Level/Normal 10", GetParam().panel));
}

// The piggy bank's welcome is queued among the popups of the alternative page alone, the cup's league tips
// among the win screen's alone.
TEST_P(WinPagesTest, EachPageQueuesThePopupsOfItsOwn) {
  FixedSwitches::Current().WinPage = GetParam().switch_value;
  FixedSwitches::Current().IsOpenRank = true;
  Enter(25, [] {
    FennowCupDataManager& cup = FennowCupDataManager::Instance();
    cup.CheckActive();
    cup.NewRankList(0);
    cup.SetHasShowHelp(true);
    cup.Data().hasShownLeagueWelcome = true;
  });
  std::optional<bool> piggy_bank_welcome, league_tips;
  SettlementPopupRows::Current().popups.push_back(
      {WinPages::Both, [&](const WinScreenFacts&) {
         const TaskLinkManager& queue = TaskLinkManager::Instance();
         piggy_bank_welcome = queue.HasTask(TaskNameStringConfig::TASK_PIGGY_BANK);
         league_tips = queue.HasTask(TaskNameStringConfig::TASK_FENNOW_CUP_LEAGUE_TIPS);
       }});
  UntilPlayable();
  // Due once the entry, which would have shown them, is over.
  FennowCupDataManager::Instance().Data().hasPendingLeagueTips = true;
  ASSERT_TRUE(LogicManager::Find<FennowCupUILogic>()->CanShowLeagueTips());
  std::string error;
  ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 75)) << error;
  // The cats of this win lift the player in the list first.
  Play("until FennowCupRankUp2/BtnContinue 20\n wait 1\n tap FennowCupRankUp2/BtnContinue");
  driver.Until("the popups", [&] { return piggy_bank_welcome.has_value(); });
  EXPECT_EQ(piggy_bank_welcome, GetParam().piggy_bank_welcome);
  EXPECT_EQ(league_tips, GetParam().league_tips);
}

INSTANTIATE_TEST_SUITE_P(, WinPagesTest,
                         testing::Values(WinPage{0, "LevelComplete", false, false, true},
                                         WinPage{1, "LevelCompleteNew", true, true, false}),
                         [](const testing::TestParamInfo<WinPage>& page) {
                           return std::string(page.param.panel);
                         });

}  // namespace
}  // namespace purlwick
