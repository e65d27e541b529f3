/*
 * Follows the pinata from its scheduling to its rewards. Wins raise a counter; once it reaches
 * five and the next level is suitable, that level becomes pending, its board gets the pinata, and
 * winning it sets the counter to zero and draws the rewards. If the pinata cannot be placed, the
 * pending level is cleared and the counter set to five, so the next win can schedule it again.
 * Main line and journey share the one pending slot. Several tests write the saved fields directly
 * to begin at a known count.
 */
#include "features/shop/model/pinata_logic.h"
#include "features/shop/model/pinata_placement.h"
#include "features/shop/shop_fixture.h"
#include "framework/tasks/task_link_manager.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/levels/asset_utility.h"

namespace purlwick::test {
namespace {

class PinataTest : public ShopFixture {
 protected:
  // A main-line win as the level page reports it. Answers whether the won level carried the pinata.
  bool Win(bool next_can_place = true) {
    const int won = Level();
    const int next = won + 1;
    SetLevel(next);
    // Both facts are about the next level, since a win schedules the pinata for the level after
    // it.
    const bool element = PurlwickAssetUtility::IsMainLineElementLevelJson(next);
    const int difficulty = PurlwickAssetUtility::GetLevelDifficulty(next);
    // The won pinata level itself needs no look at the next board.
    const bool collected = Pinata().IsPendingPinataLevelForCompletion(false, won);
    if (!collected) Pinata().ShouldCheckNextLevelPlacement(false, element, difficulty);
    Logic().OnLevelCompleted(collected, false, won, false, next, element, difficulty, next_can_place);
    return collected;
  }
  static PinataUILogic& Logic() { return *LogicManager::Find<PinataUILogic>(); }
  // The pending level, 0 when none.
  static int Pending() {
    return Pinata().Data().HasPendingPinataLevel ? Pinata().Data().PendingPinataLevelId : 0;
  }
  // Wins until a pinata is pending; answers the won levels that carried one.
  std::vector<int> PinataLevelsWonUpTo(int last) {
    std::vector<int> won;
    while (Level() <= last) {
      const int level = Level();
      if (Win()) won.push_back(level);
    }
    return won;
  }
  static MvpLevelConfig Board(std::vector<Cell> floor) {
    // `floor` lists the only cells that exist for placing; the rest of the 4 by 4 board is no
    // floor at all.
    MvpLevelConfig board;
    board.width = 4;
    board.height = 4;
    board.emptyCells = std::move(floor);
    return board;
  }
};

TEST_F(PinataTest, WinningLevelThirtyOneMakesThirtyTwoThePinataLevelAndThirtyEightTheNext) {
  Launch();
  SetLevel(28);
  // The second launch sets up the counter for a player already at 28. It starts at the full five,
  // so it is not the count that holds the pinata back over the next three wins.
  Launch();
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, 5);
  for (int level = 28; level <= 30; ++level) Win();
  EXPECT_EQ(Pending(), 0);
  Win();  // Level 31.
  EXPECT_EQ(Pending(), 32);
  EXPECT_TRUE(Pinata().ShouldGeneratePinata(false, 32));
  EXPECT_FALSE(Pinata().ShouldGeneratePinata(false, 33));
  // The first argument asks about the journey, where the same number 32 is another level.
  EXPECT_FALSE(Pinata().ShouldGeneratePinata(true, 32));

  EXPECT_TRUE(Win());  // Level 32 carried it.
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, 0);
  // The counter is at 0 after level 32, and the five wins from 33 to 37 fill it again, which makes
  // 38 the next one.
  for (int level = 33; level <= 37; ++level) EXPECT_FALSE(Win());
  EXPECT_EQ(Pending(), 38);
}

// At each start the board of a level left pending is looked at once, as it will be played.
TEST_F(PinataTest, AtStartAPendingLevelWhoseBoardCannotTakeThePinataIsDeferred) {
  Launch();
  SetLevel(32);
  Pinata().Data().HasPendingPinataLevel = true;
  Pinata().Data().PendingPinataLevelId = 32;
  Pinata().Data().CompletedLevelCount = 0;
  Pinata().Save();

  // The board check reads the level from this path, so the file must be there before the launch.
  assets.files["Purlwick/Levels/100/32.json"] = ReadFile(SourceRoot() / "content/levels/32.json").value();
  Launch();
  // The check runs over the following frames and not within the launch, hence the steps before its
  // result is read.
  EXPECT_FALSE(Pinata().IsPlacementValidationFinished());
  Step(3);
  EXPECT_TRUE(Pinata().IsPlacementValidationFinished());
  EXPECT_EQ(Pending(), 32);

  // Without its file the board cannot take the pinata. The pending level saved from the round
  // before is then deferred: slot empty, counter at 5.
  assets.files.erase("Purlwick/Levels/100/32.json");
  Launch();
  Step(3);
  TakeErrors();  // The missing level file is reported by its loader.
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, 5);
}

TEST_F(PinataTest, ANextLevelThatIsHardOrIntroducesAnObstacleWaitsForTheNextThatIsNot) {
  Launch();
  SetLevel(40);
  Launch();
  // One win short of the five, so the very next win would schedule a pinata if the next level
  // allowed it.
  Pinata().Data().CompletedLevelCount = 4;
  // As the level page reports a hard next level: nothing is scheduled and the count goes on.
  Logic().OnLevelCompleted(false, false, 40, false, 41, false, 1, true);
  // This time the next level is not hard but brings in a new obstacle. The counter goes past five
  // to 6, so a full count is not lost by waiting.
  Logic().OnLevelCompleted(false, false, 41, false, 42, true, 0, true);
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, 6);
  Logic().OnLevelCompleted(false, false, 42, false, 43, false, 0, true);
  EXPECT_EQ(Pending(), 43);
}

TEST_F(PinataTest, ABoardWithoutAFreeCellDefersThePinataToTheNextWin) {
  Launch();
  SetLevel(40);
  Launch();
  Pinata().Data().CompletedLevelCount = 4;
  Logic().OnLevelCompleted(false, false, 40, false, 41, false, 0, true);
  ASSERT_EQ(Pending(), 41);
  SetLevel(41);

  // The only floor cell also holds an obstacle, which leaves nowhere to land.
  MvpLevelConfig full = Board({{0, 0}});
  full.obstacles.push_back({{0, 0}});
  PinataController::ApplyPinataCfg(&full, false, 41, false);
  EXPECT_TRUE(std::ranges::none_of(full.cats, &MvpCatConfig::isPinata));
  EXPECT_EQ(Pending(), 0);
  // Back to five and not to zero: the win of 41 is enough to schedule 42.
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, 5);
  Logic().OnLevelCompleted(false, false, 41, false, 42, false, 0, true);
  EXPECT_EQ(Pending(), 42);
}

TEST_F(PinataTest, APendingLevelThePlayerHasPassedIsDeferredNeverDropped) {
  Launch();
  SetLevel(40);
  Launch();
  Pinata().Data().HasPendingPinataLevel = true;
  Pinata().Data().PendingPinataLevelId = 40;
  Pinata().Data().CompletedLevelCount = 0;
  SetLevel(41);
  // The question itself changes the state: finding that the player is already at 41, it defers the
  // pending 40 before answering no.
  EXPECT_FALSE(Pinata().ShouldGeneratePinata(false, 40));
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, 5);
}

TEST_F(PinataTest, APendingJourneyPinataHoldsBackTheMainLine) {
  Launch();
  SetLevel(40);
  Launch();
  PinataDataManager::Journey() = {.level_id = [] { return 7; }, .level_json_id = [](int) { return 12; }};
  Pinata().Data().CompletedLevelCount = 4;
  // The fourth argument says that the next level, 7, belongs to the journey.
  Logic().OnLevelCompleted(false, false, 40, true, 7, false, 0, true);
  ASSERT_EQ(Pending(), 7);
  ASSERT_TRUE(Pinata().Data().PendingPinataIsJourney);
  // Nine main-line wins would be enough for a new pinata, but while the journey's is pending they
  // neither replace it nor raise the counter.
  for (int level = 41; level < 50; ++level)
    Logic().OnLevelCompleted(false, false, level, false, level + 1, false, 0, true);
  EXPECT_EQ(Pending(), 7);
  EXPECT_EQ(Pinata().Data().CompletedLevelCount, 0);
  EXPECT_TRUE(Pinata().ShouldGeneratePinata(true, 7));
}

TEST_F(PinataTest, AWonPinataGrantsTheFreeRewardAtOnceAndTheVideoRewardsOnce) {
  Launch();
  SetLevel(40);
  const auto before = [this] {
    std::map<int, int> stock;
    // The items whose stock is compared. A free reward outside this list would make the start.at()
    // below throw.
    for (const int item : {1001, 1011, 1012, 1013, 1016}) stock[item] = Stock(item);
    return stock;
  };
  const std::map<int, int> start = before();
  // Collecting the pinata draws three rewards at once: the free one is granted here, the two video
  // ones are only kept for later.
  Logic().OnLevelCompleted(true, false, 40, false, 41, false, 0, true);
  const PinataRewardData& rewards = Pinata().RewardData();
  ASSERT_EQ(rewards.RandomRewardDataList.size(), 1u);
  ASSERT_EQ(rewards.RewardDataList.size(), 2u);
  const RewardData free = rewards.RandomRewardDataList[0];
  EXPECT_EQ(Stock(free.RewardId) - start.at(free.RewardId), free.RewardNum);
  EXPECT_EQ(Sent("property_change", {{"source", "pinata_free"}}), 1u);

  // The second call must find nothing left to pay, so there are two video events and not four.
  Logic().SaveAllLevelRewards();
  Logic().SaveAllLevelRewards();
  EXPECT_EQ(Sent("property_change", {{"source", "pinata_rv"}}), 2u);
  std::map<int, int> expected = start;
  for (const RewardData& reward :
       {rewards.RandomRewardDataList[0], rewards.RewardDataList[0], rewards.RewardDataList[1]})
    expected[reward.RewardId] += reward.RewardNum;
  EXPECT_EQ(before(), expected);
  // Three different rows: no item of the shipped table comes twice in one count.
  std::set<std::pair<int, int>> drawn;
  for (const RewardData& reward :
       {rewards.RandomRewardDataList[0], rewards.RewardDataList[0], rewards.RewardDataList[1]})
    drawn.emplace(reward.RewardId, reward.RewardNum);
  EXPECT_EQ(drawn.size(), 3u);

  Launch();  // Video rewards not claimed by then are gone.
  EXPECT_TRUE(Pinata().RewardData().RewardDataList.empty());
}

TEST_F(PinataTest, TheDrawKeepsToTheRowsItHasAndToTheirWeights) {
  struct Case {
    const char* table;
    size_t free, video;
    const char* logged;
  };
  // The free reward is drawn first and the video ones from the rows that remain, so two usable
  // rows give 1 and 1. In the second case the negative weight counts as nothing and the total is
  // 0, yet rows are still drawn; the row with an empty reward list is not. An empty table gives no
  // reward and must not fail.
  const Case cases[] = {
      {R"([{"id":1,"weight":5,"reward":[{"itemID":1001,"itemCnt":30}]},
           {"id":2,"weight":5,"reward":[{"itemID":1011,"itemCnt":1},{"itemID":1012,"itemCnt":0}]}])",
       1, 1, "totalWeight=10"},
      {R"([{"id":1,"weight":0,"reward":[{"itemID":1001,"itemCnt":30}]},
           {"id":2,"weight":-3,"reward":[{"itemID":1011,"itemCnt":1}]},
           {"id":3,"weight":0,"reward":[]}])",
       1, 1, "randomWeight=-1, totalWeight=0"},
      {"[]", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    SetTable("game_tbpinata_reward", c.table);
    Launch();
    Logic().SaveLevelRewards();
    EXPECT_EQ(Pinata().RewardData().RandomRewardDataList.size(), c.free);
    EXPECT_EQ(Pinata().RewardData().RewardDataList.size(), c.video);
    if (*c.logged) EXPECT_GT(Logged(c.logged), 0);
  }
}

TEST_F(PinataTest, APinataLandsOnlyWhereNothingElseIs) {
  Launch();
  MvpLevelConfig board = Board({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}});
  board.pieces.push_back({.footprint = {{1, 0}}, .position = {0, 0}});
  board.cats.push_back({.position = {2, 0}});
  board.ropes.push_back({.cells = {{3, 0}}});
  board.barricades.push_back({.position = {0, 1}, .direction = DispenserDirection::Right, .count = 2});
  board.pieceLockBlankCells = {{2, 1}};
  board.coloredInGameObstacles.push_back({.position = {3, 1}});
  board.cats.push_back({.position = {1, 1}, .isPinata = true});
  // With a single cell left, the landing place below is certain, however the cell is picked.
  EXPECT_EQ(PinataController::GetEmptyCells(board), (std::vector<Cell>{{3, 1}}));

  // No level is pending here, so only the forcing brings the pinata. The old one at (1, 1) is
  // replaced, which keeps the count at 1, and the new one is added at the end.
  PinataController::ApplyPinataCfg(&board, false, 40, /*force_generate=*/true);
  const auto pinatas = std::ranges::count_if(board.cats, &MvpCatConfig::isPinata);
  EXPECT_EQ(pinatas, 1);
  EXPECT_EQ(board.cats.back().position, (Cell{3, 1}));
  EXPECT_EQ(board.cats.back().color, ElementColor::White_01);
  // A null board comes back as null, even when forced.
  EXPECT_EQ(PinataController::ApplyPinataCfg(nullptr, false, 40, true), nullptr);
}

TEST_F(PinataTest, ASavedBoardInPlayTellsWhetherItsLevelCarriesThePinata) {
  Launch();
  struct Case {
    int saved_index;
    const char* board;
    bool collected;
    bool carries;
  };
  // The saved index counts from zero, so 39 is level 40 and 38 another level. A pinata already
  // collected still counts when it is no longer among the cats, but only with a readable board:
  // blank or broken text answers no.
  const Case cases[] = {
      {39, R"({"cats": [{"isPinata": false}, {"isPinata": true}]})", false, true},
      {39, R"({"cats": [{"isPinata": false}]})", false, false},
      {39, R"({"cats": [{"isPinata": false}]})", true, true},
      {38, R"({"cats": [{"isPinata": true}]})", false, false},
      {39, "  ", true, false},
      {39, "{not a board", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    LevelData& level = *UserLevelDataModelManager::Instance().LevelData();
    level.PurlwickSavedProgressLevel = c.saved_index;
    level.PurlwickSavedProgressJson = c.board;
    level.PurlwickSavedProgressPinataCollected = c.collected;
    EXPECT_EQ(PinataDataManager::HasSavedMainLinePinata(40), c.carries);
  }
}

TEST_F(PinataTest, TheGuideShowsOnceAndNeverHoldsTheQueueWithoutAHud) {
  Launch();
  bool target = false;
  int shown = 0;
  // The hook reads `target` by reference, so setting the variable later is enough to put a pinata
  // on the board.
  PinataUILogic::Guide().has_guide_target = [&] { return target; };
  TaskLinkManager& queue = TaskLinkManager::Instance();

  Logic().AddGuideTipTask();  // No pinata on the board.
  queue.StartTask();
  Step(30);
  EXPECT_FALSE(queue.HasTask());
  // The task ended without showing the tip, so the guide is not used up and may still come.
  EXPECT_FALSE(Logic().GetGuideFinish());

  target = true;
  Logic().AddGuideTipTask();  // A pinata, but no HUD to show the tip in.
  queue.StartTask();
  Step(30);
  EXPECT_FALSE(queue.HasTask());
  EXPECT_FALSE(Logic().GetGuideFinish());

  PinataUILogic::Guide().show_guide_tip = [&](const std::string& text,
                                              const std::shared_ptr<TaskItemBase>& task) {
    EXPECT_EQ(text, Localization::Get("pinata_guide"));
    ++shown;
    Logic().SetGuideFinish();
    // The tip's side ends the task; the queue waits for this, and the guide's own flag above is
    // what stops a second showing.
    task->SetAsFinish();
    return true;
  };
  // The second round adds its task again, but the guide is finished by then and the count stays at
  // 1.
  for (int level = 0; level < 2; ++level) {
    Logic().AddGuideTipTask();
    queue.StartTask();
    Step(30);
  }
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Logic().GetGuideFinish());
}

Task<> AwaitPopup(std::shared_ptr<bool> done) {
  co_await LogicManager::Find<PinataUILogic>()->OpenUIAsync();
  *done = true;
}

TEST_F(PinataTest, TheRewardPopupThatCannotOpenLetsTheWinGoOn) {
  Launch();
  // Shared with the coroutine, so the flag stays valid for as long as either side holds it.
  auto done = std::make_shared<bool>(false);
  const Routine routine = StartRoutine(Owner::Forever(), AwaitPopup(done));
  Step();
  // The flag is set only after the awaited opening returns, so this shows that a popup that fails
  // to open does not leave its caller waiting.
  EXPECT_TRUE(*done);
}

}  // namespace
}  // namespace purlwick::test
