// How the journey meets home and the other features in the real game: a map over home starts its level
// through home, which vanishes beneath it and plays no outro of its own; home's journey message; a mission
// that names the journey; a story paper that a second opener waits for; the rows of the win panel; and the
// panel that ends a themed cycle.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/flow/main_game_base.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/ui/jounrey_ended_panel.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/journey/ui/journey_missions_paper.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "features/missions/model/mission_hooks.h"
#include "framework/core/logic_manager.h"
#include "framework/core/message_manager.h"
#include "framework/ui/ugui_manager.h"
#include "home/home_fixture.h"
#include "player/message_ids.h"
#include "player/panel_names.h"

namespace purlwick::test {
namespace {

class JourneyHandOff : public HomeFixture {
 protected:
  // Home at a level past the journey's opening, its welcome and guides seen, the classic journey reached
  // as far as `reached`.
  void OpenHomeWithJourney(int reached = 1) {
    driver.WhenSavesLoaded([reached] {
      if (reached > 1) JourneyDataManager::Instance().DebugJumpToLevel(reached);
    });
    OpenHome(40);
  }
  static UGUIManager& Ui() { return UGUIManager::Instance(); }
  // The journey's first win that counts for the piggy bank opens the bank's period, whose settlement shows
  // before the win panel.
  void PastThePiggyBank() { Play("until PiggyCompelet/ContinueBtn 20\n tap PiggyCompelet/ContinueBtn"); }
  bool InJourneyLevel() {
    return MainGameBase::CurrentPlayType() == GamePlayType::Journey && BoardIsLoaded();
  }
  // Every phase home passes through from now on, frame by frame.
  void WatchHomePhases() {
    driver.AfterEachFrame([this] {
      if (const HomeUIView* home = HomeUIView::Current()) phases.insert(home->Phase());
    });
  }

  std::set<HomePhase> phases;
};

TEST_F(JourneyHandOff, GoOnTheMapHidesHomeAndStartsTheLevelWithoutHomesOutro) {
  OpenHomeWithJourney(3);
  Play("tap Btn_Journey/Btn_Journey\n until JourneyMain/Btn_Go\n wait 1.5");
  // Frame by frame until home has gone: whether it was ever invisible and inert under a black screen.
  const Ref<HomeUIView> home(HomeUIView::Current());
  bool hidden = false;
  driver.AfterEachFrame([&] {
    if (!home) return;
    phases.insert(home->Phase());
    const CanvasGroup* group = home->GetNode().GetComponent<CanvasGroup>();
    const Node* black = MainGameBase::Instance().BlackMask();
    hidden |= group && group->alpha == 0 && !group->interactable && !group->blocksRaycasts && black &&
              black->ActiveSelf();
  });
  Play("tap JourneyMain/Btn_Go");
  driver.Until("the journey level", [this] { return InJourneyLevel(); });
  driver.AfterEachFrame(nullptr);
  EXPECT_TRUE(hidden);
  // Home closed at once: neither its outro nor its close animation played.
  EXPECT_FALSE(phases.contains(HomePhase::LeavingForLevel));
  EXPECT_FALSE(phases.contains(HomePhase::Closing));
  EXPECT_EQ(JourneyDataManager::Instance().TempData()->LevelId, 3);
}

TEST_F(JourneyHandOff, HomesJourneyMessageStartsALevelAndARefusedOneLeavesHomeAsItWas) {
  OpenHomeWithJourney(2);
  // A level the journey cannot resolve: it refuses, and home stays idle and usable.
  Play("allow-error Unable to resolve journey level config");
  MessageManager::Instance().SendMessage(MessageIdConfig::ON_HOME_TO_JOURNEY_GAME, 0);
  EXPECT_EQ(Home().Phase(), HomePhase::Idle);
  EXPECT_TRUE(Home().CanEnterMainLevel());
  EXPECT_FALSE(MainGameBase::Instance().BlackMask()->ActiveSelf());

  WatchHomePhases();
  MessageManager::Instance().SendMessage(MessageIdConfig::ON_HOME_TO_JOURNEY_GAME, 2);
  driver.Until("the journey level", [this] { return InJourneyLevel(); });
  driver.AfterEachFrame(nullptr);
  EXPECT_FALSE(phases.contains(HomePhase::LeavingForLevel));
  EXPECT_FALSE(phases.contains(HomePhase::Closing));
  EXPECT_EQ(JourneyDataManager::Instance().TempData()->LevelId, 2);
}

TEST_F(JourneyHandOff, AMissionsGoLeavesTheMapShutBeforeTheJourneyOpens) {
  OpenHome(20);
  ASSERT_TRUE(MissionHooks::Current().open_journey);
  MissionHooks::Current().open_journey();
  driver.Step(5);
  EXPECT_FALSE(Ui().IsUIOpenOrOpening(UIStringConfig::JOURNEY_MAIN));
}

TEST_F(JourneyHandOff, AMissionsGoOpensTheMapOnceTheJourneyIsOpen) {
  OpenHomeWithJourney();
  MissionHooks::Current().open_journey();
  Play("until JourneyMain/Btn_Go");
}

TEST_F(JourneyHandOff, ASecondOpenerOfAPaperHearsItCloseAndACancelledOneTellsNoOne) {
  OpenHomeWithJourney();
  std::vector<std::string> heard;
  auto data = std::make_shared<JourneyMissionsPaperUIData>();
  data->PaperIndex = 0;
  data->OnClosed = [&heard](bool consumed) { heard.push_back(consumed ? "first consumed" : "first"); };
  Ui().ShowUI<JourneyMissionsPaper>(UIStringConfig::JOURNEY_MISSIONS_PAPER, data);
  Play("until JourneyMissionsPaper/ButtonContinue\n wait 1.5");
  auto* paper = Ui().GetUIPanelItem<JourneyMissionsPaper>(UIStringConfig::JOURNEY_MISSIONS_PAPER);
  ASSERT_TRUE(paper);
  EXPECT_FALSE(paper->TryAddClosedListener(nullptr));
  EXPECT_TRUE(paper->TryAddClosedListener([&heard](bool) { heard.push_back("second"); }));
  Play("tap JourneyMissionsPaper/ButtonContinue\n gone JourneyMissionsPaper");
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

  heard.clear();
  auto again = std::make_shared<JourneyMissionsPaperUIData>();
  again->PaperIndex = 1;
  again->OnClosed = [&heard](bool) { heard.push_back("cancelled"); };
  Ui().ShowUI<JourneyMissionsPaper>(UIStringConfig::JOURNEY_MISSIONS_PAPER, again);
  Play("until JourneyMissionsPaper/ButtonContinue");
  paper = Ui().GetUIPanelItem<JourneyMissionsPaper>(UIStringConfig::JOURNEY_MISSIONS_PAPER);
  ASSERT_TRUE(paper);
  paper->CancelWithoutCallback();
  Play("gone JourneyMissionsPaper");
  EXPECT_TRUE(heard.empty());
}

// The win panel waits for each row before its chest bar fills, offers the pinata's Continue when the next
// journey level holds the pinata, and queues the rows' tasks with its own. Neither Continue turns grey while
// it is not yet clickable.
TEST_F(JourneyHandOff, TheWinPanelRunsItsRowsInOrderAndShowsThePinatasContinue) {
  OpenHomeWithJourney();
  JourneyCompleteRows& rows = JourneyCompleteRows::Current();
  std::vector<std::string> order;
  std::function<void()> held;
  // After the achievements' level-ups, the first of the panel's gates.
  rows.before_settlement.insert(rows.before_settlement.begin() + 1,
                                [&order, &held](const JourneyCompleteFacts&, std::function<void()> done) {
                                  order.push_back("gate");
                                  held = std::move(done);
                                });
  rows.tasks.push_back([&order](const JourneyCompleteFacts& facts) {
    order.push_back("tasks");
    EXPECT_TRUE(facts.enter_latest_journey);
  });
  rows.is_pinata_level = [](int level) { return level == 2; };
  Play("tap Btn_Journey/Btn_Journey\n until JourneyMain/Btn_Go\n wait 1.5\n tap JourneyMain/Btn_Go");
  Play("until JourneyTimeItem/Time 20\n play 1");
  PastThePiggyBank();
  driver.Until("the held gate", [&held] { return held != nullptr; });
  EXPECT_EQ(order, std::vector<std::string>{"gate"});
  Play("wait 2");
  EXPECT_EQ(order, std::vector<std::string>{"gate"}) << "the bar waits for the gate";
  held();
  Play("until JourneyComplete/Btn_PinataLevel 20");
  EXPECT_EQ(order, (std::vector<std::string>{"gate", "tasks"}));
  const auto* panel = Ui().GetUIPanelItem<UIPanelBase>(UIStringConfig::JOURNEY_COMPLETE);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->Find("DailyChallengeJiesuan/Btn_Level/Normal/Btn_Level")->ActiveSelf());
  for (const char* path : {"DailyChallengeJiesuan/Btn_Level/Normal/Btn_Level",
                           "DailyChallengeJiesuan/Btn_Level/Normal/Btn_PinataLevel"}) {
    const Button* button = panel->Find(path)->GetComponent<Button>();
    ASSERT_TRUE(button) << path;
    EXPECT_FALSE(button->greyWhenDisabled) << path;
  }
}

// A road won to its end with every star: the cycle runs on until its week is over and its levels can be
// played again, so Go offers the last level; the map shows the road finished, every node won with its stars,
// the chest bar full and no chest left to preview.
TEST_F(JourneyHandOff, AFinishedRoadShowsEveryLevelWonAndAFullBarWhileGoReplaysTheLast) {
  Play(R"(host {"notifications": "deny", "ab": {"journey_switch_1": 1}})");
  Play("level 40\n until JourneyNewDesertWelcome/ButtonBuy 30\n gone LoadingCanvas");
  Play("tap JourneyNewDesertWelcome/ButtonBuy\n gone JourneyNewDesertWelcome");
  JourneyNewDataManager& cycle = JourneyNewDataManager::Instance();
  const int last = cycle.MaxLevel();
  for (int level = 1; level <= last; ++level) {
    ASSERT_TRUE(cycle.OnGameStart(level)) << level;
    cycle.OnJourneyGameComplete(3);
  }
  ASSERT_TRUE(cycle.IsPeriodCompleted());
  Play("open JourneyNewDesertMain\n until JourneyNewDesertMain/Btn_Go\n wait 1.5");
  const auto* map = Ui().GetUIPanelItem<UIPanelBase>(UIStringConfig::JOURNEY_NEW_DESERT_MAIN);
  ASSERT_TRUE(map);
  int won = 0;
  int current = 0;
  map->GetNode().Visit([&](Node& node) {
    const Label* label = node.GetComponent<Label>();
    if (!label || !node.ActiveInHierarchy()) return;
    if (node.Name() == "TextCai" && label->Text() == std::to_string(last)) ++won;
    if (node.Name() == "TextOrange") ++current;
  });
  EXPECT_EQ(won, 1) << "the last level shows as won";
  EXPECT_EQ(current, 0) << "no level is left to play next";
  Node& root = map->GetNode();
  const Label* bar = root.FindDeep("progress") ? root.FindDeep("progress")->GetComponent<Label>() : nullptr;
  ASSERT_NE(bar, nullptr);
  const std::string shown = bar->Text();
  const size_t slash = shown.find('/');
  ASSERT_NE(slash, std::string::npos);
  EXPECT_EQ(shown.substr(0, slash), shown.substr(slash + 1)) << shown;
  EXPECT_FALSE(root.FindDeep("BoxBtn")->GetComponent<Button>()->IsInteractable());
  Node& go = *root.FindDeep("Btn_Go");
  EXPECT_EQ(go.FindDeep("LevelText")->GetComponent<Label>()->Text(), Localization::Get("home_play", last));
  EXPECT_TRUE(go.GetComponent<Button>()->IsInteractable());
}

// A week after a Desert cycle began with six levels won, home opens on the panel that ends it, with what was
// cleared and collected, and the next theme follows.
TEST_F(JourneyHandOff, AnEndedCycleShowsItsClearedLevelsAndStarsAndWanjuFollows) {
  Play(R"(host {"notifications": "deny", "ab": {"journey_switch_1": 1}})");
  Play("level 40\n until JourneyNewDesertWelcome/ButtonBuy 30\n gone LoadingCanvas");
  Play("tap JourneyNewDesertWelcome/ButtonBuy\n gone JourneyNewDesertWelcome");
  ASSERT_TRUE(JourneyNewDataManager::Instance().IsCycleActive());
  ASSERT_TRUE(JourneyNewDataManager::Instance().DebugJumpToLevel(7));
  Play("advance 604801\n relaunch\n until JounreyEndedPanel/Btn_Level 30\n gone LoadingCanvas");
  const auto* panel = Ui().GetUIPanelItem<UIPanelBase>(UIStringConfig::JOUNREY_ENDED_PANEL);
  ASSERT_TRUE(panel && panel->Find("main"));
  const auto text = [&](std::string_view path) {
    const Node* node = panel->Find("main")->Find(path);
    return node && node->GetComponent<Label>() ? node->GetComponent<Label>()->Text() : "no label";
  };
  EXPECT_EQ(text("left/Image/Text (Label)"), "6/20");
  EXPECT_EQ(text("Right/Image/Text (Label)"), "0/60");
  // The count stands after its noun, so that one level reads as well as six in every language.
  EXPECT_NE(text("Tip").find("Levels cleared: 6. Stars collected: 0."), std::string::npos) << text("Tip");
  Play("tap JounreyEndedPanel/Btn_Level\n until JourneyNewWanjuWelcome/ButtonBuy 20");
}

// A tip whose term is missing, or empty in the language in force, shows the raw fallback, never the key.
TEST(JounreyEndedTip, ATermWithoutTextShowsTheFallbackAndNotItsKey) {
  using Progress = JounreyEndedPanel::Progress;
  Localization::SetSource({"en-US", "fr"}, [](const std::string& language) {
    return language == "fr"
               ? R"({"journey_end_all_level": ""})"
               : R"({"journey_end_all_level": "Every level!", "journey_end_normal": "{0}, {1}, {2}."})";
  });
  struct Case {
    const char* language;
    Progress progress;
    std::string tip;
  };
  const Case cases[] = {
      {"en-US", {2, 20, 20, 60}, "XXX"},           // every star: no term at all
      {"en-US", {2, 20, 20, 40}, "Every level!"},  // every level
      {"fr", {2, 20, 20, 40}, "XXX"},              // every level: empty in French
      {"fr", {2, 20, 0, 0}, "0, 0, 0%."},          // no level: English stands in
      {"fr", {2, 20, 19, 40}, "19, 40, 99%."},     // the rest: the share beaten
  };
  for (const Case& c : cases) {
    Localization::SetLanguage(c.language);
    EXPECT_EQ(JounreyEndedPanel::TipText(c.progress), c.tip) << c.language << " " << c.progress.completed;
  }
  Localization::SetSource({"en-US"}, [](const std::string&) { return "{}"; });
  Localization::SetLanguage("en-US");
  EXPECT_EQ(JounreyEndedPanel::TipText({2, 20, 4, 9}), "XXX4XXx");  // no pattern
  Localization::Reset();
}

// A cycle that ends with no level won gives the usual tip, with nobody beaten.
TEST_F(JourneyHandOff, AnEndedCycleWithNoLevelWonGivesTheUsualTip) {
  Play(R"(host {"notifications": "deny", "ab": {"journey_switch_1": 1}})");
  Play("level 40\n until JourneyNewDesertWelcome/ButtonBuy 30\n gone LoadingCanvas");
  Play("tap JourneyNewDesertWelcome/ButtonBuy\n gone JourneyNewDesertWelcome");
  Play("advance 604801\n relaunch\n until JounreyEndedPanel/Btn_Level 30\n gone LoadingCanvas");
  Play(R"(expect-text JounreyEndedPanel/main/left/Image "0/20")");
  Play(
      R"(expect-text JounreyEndedPanel/main/Tip "Levels cleared: 0. Stars collected: 0. That beats 0% of travellers!")");
}

// Winning a cycle's last level ends it: Continue reads "Continue" instead of a level and leads home, where
// the finished cycle counts the player among those who take the longer ones.
TEST_F(JourneyHandOff, WinningACyclesLastLevelLeadsHome) {
  Play(R"(host {"notifications": "deny", "ab": {"journey_switch_1": 1}})");
  Play("level 40\n until JourneyNewDesertWelcome/ButtonBuy 30\n gone LoadingCanvas");
  Play("tap JourneyNewDesertWelcome/ButtonBuy\n gone JourneyNewDesertWelcome");
  ASSERT_TRUE(JourneyNewDataManager::Instance().DebugJumpToLevel(20));
  Play(
      "tap Btn_Journey/Btn_Journey\n until JourneyNewDesertMain/Btn_Go\n wait 1.5\n tap "
      "JourneyNewDesertMain/Btn_Go");
  Play("until JourneyTimeItem/Time 20\n play 1");
  PastThePiggyBank();
  Play("until JourneyComplete/Btn_Level/LevelText 20");
  Play(R"(expect-text JourneyComplete/Btn_Level/LevelText "Continue")");
  EXPECT_TRUE(JourneyNewDataManager::Instance().IsPeriodCompleted());
  Play("tap JourneyComplete/Btn_Level/LevelText\n until MainUI/Btn_Level 20");
  EXPECT_EQ(MainGameBase::CurrentPlayType(), GamePlayType::MainLine);
  EXPECT_TRUE(JourneyNewDataManager::Instance().Record().IsHighActivityUser);
}

// The win that opens the journey welcomes to it on the win screen; its Go, before the first-time guides,
// closes the screen toward home, where the hand shows the journey's button.
TEST_F(JourneyHandOff, TheWelcomeOnTheWinThatOpensTheJourneyLeadsHomeToItsGuide) {
  Play(R"(host {"notifications": "deny"})");
  Play("level 27\n board\n play 1\n until FennowFlightWelcome/ButtonBuy 30");
  ASSERT_TRUE(Ui().IsUIOpen(UIStringConfig::LEVEL_COMPLETE) ||
              Ui().IsUIOpen(UIStringConfig::LEVEL_COMPLETE_NEW));
  Play("tap FennowFlightWelcome/ButtonBuy\n until JourneyGuide/Hand 30");
  EXPECT_TRUE(HomeUIView::Current());
  EXPECT_EQ(MainGameBase::CurrentPlayType(), GamePlayType::MainLine);
}

// A journey level shows its halfway prompt once: the journey keeps that it was shown there, so that the
// level's next attempt starts with it behind it, while the next level still has its own.
TEST_F(JourneyHandOff, AJourneyLevelsHalfwayPromptIsKeptForItsNextAttempt) {
  FixedSwitches::Current().IsOpenHalfwayPrompt = true;
  OpenHomeWithJourney(3);
  const JourneyDataManager& journey = JourneyDataManager::Instance();
  const auto halfway = [] { return MvpGamePageController::Instance().GetHalfwayPromptDebugText(); };
  Play("tap Btn_Journey/Btn_Journey\n until JourneyMain/Btn_Go\n wait 1.5\n tap JourneyMain/Btn_Go");
  driver.Until("the journey level", [this] { return InJourneyLevel(); });
  const int level_three = MvpGamePageController::Instance().CurrentLoadedJsonLevelId();
  EXPECT_FALSE(journey.HasShownHalfwayPrompt(3));
  EXPECT_THAT(halfway(), testing::HasSubstr("未处理"));

  Play("until JourneyTimeItem/Time 20\n play 1");
  PastThePiggyBank();
  Play("until JourneyComplete/Btn_Level/LevelText 20");
  EXPECT_TRUE(journey.HasShownHalfwayPrompt(3));
  Play("tap JourneyComplete/Btn_Level/LevelText\n until JourneyTimeItem/Time 20");
  driver.Until("the next journey level", [this] { return InJourneyLevel(); });
  EXPECT_THAT(halfway(), testing::HasSubstr("未处理"));

  ASSERT_TRUE(LogicManager::Find<JourneyUILogic>()->EnterLevelGame(3));
  driver.Until("level 3 again", [&] {
    return InJourneyLevel() && MvpGamePageController::Instance().CurrentLoadedJsonLevelId() == level_three;
  });
  EXPECT_THAT(halfway(), testing::HasSubstr("已处理"));
}

}  // namespace
}  // namespace purlwick::test
