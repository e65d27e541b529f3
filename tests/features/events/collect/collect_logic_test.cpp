/*
 * Follows collect chips from a new level to the prizes they earn, with no real screens.
 * InitializeLevel puts chips and a timer on a board, TryAddConsumedCollect counts eaten ones, and
 * CompleteLevel or OnGameComplete turns the count into settlement data, which TryShowSettleRewards
 * presents popup by popup. The popups are only recorded by the fixture, so the tests play the user
 * by calling the callbacks stored in their data. Most cases need the period active and welcomed
 * first, since a level gets no chips before that.
 */
#include <set>

#include "collect_fixture.h"
#include "platform/hooks.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/rules/level_runtime.h"
#include "support/boards.h"

namespace purlwick {
namespace {

using Type = CollectChipType;

// The level page as the rules see it: the loaded level file and the level's number.
struct FakePage : LevelPageReport {
  // Read from the field at each call, so a test can switch level files between two boards.
  int CurrentLoadedJsonLevelId() const override { return json_id; }
  int CurrentLevelOneBased() const override { return 20; }
  float CalculateFinishProgress() const override { return 0; }
  int BackgroundInvalidSteps() const override { return 0; }
  void ReportGameProgressOnAppBackground() override {}
  int json_id = 0;
};

class CollectLogicTest : public test::CollectFixture {
 protected:
  // Leaves the period active but not welcomed; a test that needs chips calls MarkWelcome itself.
  void Begin(const char* host = kTimed90) {
    Launch(host);
    SetLevel(20);
    PlatformHooks::Current().level_page = [this] { return &page; };
    Collect().CheckActive(true, Type::NONE);
  }
  // Six red cats beside one red piece; `special` of them carry a key.
  static std::unique_ptr<MvpLevelRuntime> Board(int special = 0) {
    MvpLevelConfig level = test::OpenBoard(7, 2);
    test::AddPiece(level, {0, 0}, test::kRed, 6);
    for (int x = 1; x < 7; ++x) {
      MvpCatConfig& cat = test::AddCat(level, {x, 1}, test::kRed);
      // Keys are dealt from the left: with `special` 5, the cats at x 1 to 5 get one and only x 6
      // stays plain.
      if (x <= special) test::GiveKey(cat, test::kRed);
    }
    return std::make_unique<MvpLevelRuntime>(level);
  }
  // The pointers belong to the runtime, so it must stay alive while they are used.
  static std::vector<const CatModel*> ChipCats(const MvpLevelRuntime& runtime) {
    std::vector<const CatModel*> out;
    for (const CatModel* cat : runtime.Cats())
      if (cat->HasCollectChip()) out.push_back(cat);
    return out;
  }
  FakePage page;
};

TEST_F(CollectLogicTest, AWelcomedPeriodPutsTwoOrThreeChipsOnANewLevelWithItsTimer) {
  Begin();
  auto early = Board();
  // A leftover count, to show that initializing clears it even when no chips are dealt.
  early->Config().collectChipNum = 5;
  Logic().InitializeLevel(early.get(), true, false, false);
  EXPECT_EQ(early->Config().collectChipType, Type::NONE) << "no chips before the welcome";
  EXPECT_EQ(early->Config().collectChipNum, 0);
  EXPECT_TRUE(ChipCats(*early).empty());

  Collect().MarkWelcome();
  std::set<int> counts;
  // One board could show just one of the two counts. If both are equally likely, thirty boards
  // miss one about once in 500 million runs.
  for (int i = 0; i < 30; ++i) {
    auto runtime = Board();
    Logic().InitializeLevel(runtime.get(), true, false, false);
    const MvpLevelConfig& config = runtime->Config();
    const int chips = static_cast<int>(ChipCats(*runtime).size());
    counts.insert(chips);
    EXPECT_EQ(config.collectChipType, Type::CAKE);
    EXPECT_EQ(config.collectChipAssignedCount, chips);
    EXPECT_EQ(config.collectChipPositions.size(), static_cast<size_t>(chips));
    EXPECT_EQ(config.collectTimerMode, 2);
    EXPECT_EQ(config.collectTimerTotalSeconds, 90);
    EXPECT_EQ(config.collectTimerRemainingSeconds, 90);
  }
  EXPECT_EQ(counts, (std::set<int>{2, 3})) << "the upper bound is exclusive";

  // A continued level keeps what its save holds; a tutorial level carries nothing.
  auto continued = Board();
  Logic().InitializeLevel(continued.get(), true, true, false);
  EXPECT_TRUE(ChipCats(*continued).empty());
  auto guide = Board();
  // Set beforehand so that the NONE below proves a reset and not just an untouched default.
  guide->Config().collectChipType = Type::HAT;
  Logic().InitializeLevel(guide.get(), true, false, true);
  EXPECT_EQ(guide->Config().collectChipType, Type::NONE);
}

TEST_F(CollectLogicTest, ChipsGoOnlyToPlainCatsAndTheirCountFollowsTheSwitch) {
  Launch(R"({"ab": {"colletc_switch_3": 1, "collect_item_min": 3, "collect_item_max": 3}})");
  SetLevel(20);
  PlatformHooks::Current().level_page = [this] { return &page; };
  Collect().CheckActive(true, Type::NONE);
  Collect().MarkWelcome();
  // Builds a new board with `keyed` keys and returns its chip count and its timer's seconds,
  // checking on the way that no chip sits on a cat with a key.
  const auto chips_on = [&](int keyed) {
    auto runtime = Board(keyed);
    Logic().InitializeLevel(runtime.get(), true, false, false);
    for (const CatModel* cat : ChipCats(*runtime)) EXPECT_FALSE(cat->HasKey());
    return std::pair{static_cast<int>(ChipCats(*runtime).size()), runtime->Config().collectTimerTotalSeconds};
  };
  EXPECT_EQ(chips_on(0).first, 3) << "equal bounds give the lower one";
  EXPECT_EQ(chips_on(5).first, 1) << "one candidate, one chip";
  EXPECT_EQ(chips_on(6).first, 0);
  // Seconds per level file under the per-level switch: a row, or 100.
  page.json_id = 10;
  // The board is initialized anew in each call, so the changed file id takes effect: file 10 has a
  // row of 140 seconds, file 11 falls back to 100.
  EXPECT_EQ(chips_on(0).second, 140);
  page.json_id = 11;
  EXPECT_EQ(chips_on(0).second, 100);

  // An introduction still to come keeps the level as it was loaded.
  CollectHooks::Current().hasBoosterIntroPending = [] { return true; };
  EXPECT_EQ(chips_on(0).first, 0);
}

TEST_F(CollectLogicTest, EatenChipsCountUntilTheTimeOutAndSettleAtTheWin) {
  Begin();
  Collect().MarkWelcome();
  auto runtime = Board();
  Logic().InitializeLevel(runtime.get(), true, false, false);
  const std::vector<const CatModel*> chips = ChipCats(*runtime);
  // Two are needed: one to be eaten in time and one after the time-out.
  ASSERT_GE(chips.size(), 2u);
  // Always found, as at most three of the six cats carry a chip.
  const CatModel* plain = nullptr;
  for (const CatModel* cat : runtime->Cats())
    if (!cat->HasCollectChip()) plain = cat;
  EXPECT_TRUE(Logic().TryAddConsumedCollect(runtime.get(), chips[0]));
  EXPECT_FALSE(Logic().TryAddConsumedCollect(runtime.get(), plain));
  runtime->Config().collectTimerTimedOut = true;
  EXPECT_FALSE(Logic().TryAddConsumedCollect(runtime.get(), chips[1]));
  // Only the first chip counted; the plain cat and the late chip were refused without changing the
  // number.
  EXPECT_EQ(runtime->Config().collectChipNum, 1);

  // A chip accepted before the time-out still flies; one after it lands at once.
  int flown = 0;
  int arrived = 0;
  CollectHooks::Current().flyChipToBar = [&](const MvpLevelRuntime&, std::optional<Vec2>,
                                             std::function<void()>) {
    // Answers that a flight has begun but drops its end callback, so the accepted chip never
    // reports its arrival here. The single arrival below therefore comes from the late chip.
    ++flown;
    return true;
  };
  Logic().PlayCollectFly(runtime.get(), Vec2{1, 2}, true, [&] { ++arrived; });
  Logic().PlayCollectFly(runtime.get(), std::nullopt, false, [&] { ++arrived; });
  EXPECT_EQ(flown, 1);
  EXPECT_EQ(arrived, 1);

  // One short of the first stage: 3 stored and 1 from this win make 4, which completes it and uses
  // the chips up.
  Record().ChipCount = 3;
  Logic().CompleteLevel(Type::CAKE, 1, 20);
  EXPECT_EQ(Record().RewardIndex, 1) << "the first stage needs 4";
  std::string icon;
  int count = 0;
  Logic().GetRewardItemIconAndName(icon, count);
  EXPECT_EQ(icon, "Challage_Cake1Big");
  // This is the number of chips from the win, not the size of a prize: the next win passes 2 and
  // reads back 2.
  EXPECT_EQ(count, 1);

  // Without the content the win still shows the chips, and counts nothing.
  content_ready = false;
  Logic().CompleteLevel(Type::CAKE, 2, 21);
  EXPECT_TRUE(Collect().LastSettleData()->IsExpired);
  // The stage left nothing over, and the 2 chips of this win were not added.
  EXPECT_EQ(Record().ChipCount, 0);
  Logic().GetRewardItemIconAndName(icon, count);
  EXPECT_EQ(count, 2);
}

TEST_F(CollectLogicTest, TheSettlementShowsStagesThenTheGrandPrizeThenEachChest) {
  Begin();
  Collect().MarkWelcome();
  int bar = 0;
  CollectHooks::Current().playChipTopBar = [&](int chips, std::function<void()> on_end) {
    bar = chips;
    // Ending the bar at once lets the popups follow without an animation to wait for.
    on_end();
  };
  // Near the end of the stages: the last two stages, the grand prize and the first chest in one level.
  Collect().DebugSetNearGrandPrize();
  // Set after the debug helper so that these values are the ones in force when the win is settled.
  Record().RewardIndex = 6;
  Record().ChipCount = 0;
  // 10 and 12 chips finish the last two stages and the other 10 fill the first chest. The grand
  // prize takes no chips of its own, and the two stages share one entry, hence three rewards.
  Collect().OnGameComplete(Type::CAKE, 10 + 12 + 10, 20);
  ASSERT_EQ(Collect().LastSettleData()->Rewards.size(), 3u);

  int done = 0;
  Logic().TryShowSettleRewards([&] { ++done; });
  EXPECT_EQ(bar, 32);
  // Returns the data of the latest popup. The cast is unchecked, so call it only when that popup
  // is a reward one; the reference is to the pointed-at data and survives growth of `shown`.
  const auto take = [&]() -> CollectRewardUIData& {
    EXPECT_FALSE(shown.empty());
    auto& data = static_cast<CollectRewardUIData&>(*shown.back().second);
    return data;
  };
  ASSERT_EQ(shown.size(), 1u);
  CollectRewardUIData& stages = take();
  EXPECT_EQ(stages.DlgName, "collect_stage_reward");
  EXPECT_EQ(stages.DoubleRewardAdId, "collect_stage_reward");
  EXPECT_EQ(stages.Rewards, (std::vector<CommonRewardPopupItem>{{1001, 40}}));
  stages.Callback();
  EXPECT_EQ(shown.size(), 1u) << "a pause comes between two popups";
  StepSeconds(0.3);
  ASSERT_EQ(shown.size(), 2u);
  CollectRewardUIData& grand = take();
  EXPECT_EQ(grand.Rewards, (std::vector<CommonRewardPopupItem>{{1001, 300}}));
  EXPECT_EQ(grand.ClaimBtnName, "collect_final_reward_get");
  // Reports the grant as doubled, which is what puts "1" in the event's reward_double.
  grand.OnRewardGranted({1001, 300}, true);
  EXPECT_EQ(Sent("collect_reward", {{"reward_double", "1"}, {"reward_type", "2"}, {"season", "1"}}), 1u);
  // Claiming is what removes the grand prize; the callback afterwards only moves the chain on to
  // the chest.
  grand.OnClaimed();
  EXPECT_FALSE(Collect().HasGrandPrize());
  grand.Callback();
  StepSeconds(0.3);
  ASSERT_EQ(shown.size(), 3u);
  CollectRewardUIData& chest = take();
  EXPECT_EQ(chest.Rewards, (std::vector<CommonRewardPopupItem>{{1001, 10}}));
  EXPECT_EQ(done, 0);
  chest.Callback();
  StepSeconds(0.3);
  // The end callback also waits for the last popup's callback and the pause after it, and it runs
  // once.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(shown.size(), 3u);
}

TEST_F(CollectLogicTest, TheActivityPageOpensWithItsContentOrAsksForIt) {
  Begin();
  content_ready = false;
  Logic().OpenCollectUI();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(prepared, std::vector<std::string>{"CollectHat"});
  content_ready = true;
  Logic().OpenCollectUI();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "CollectUI");

  // Starts a second run with the switch off. `shown` belongs to the fixture and outlives the run,
  // so it is emptied by hand, and the content stays ready so that the switch alone can keep the
  // page shut.
  Launch(R"({"ab": {"colletc_switch_3": 0}})");
  shown.clear();
  Logic().OpenCollectUI();
  EXPECT_TRUE(shown.empty()) << "the switch is off";
}

TEST_F(CollectLogicTest, TheQuitWarningAndTheSavedBoardsTheme) {
  Begin();
  int quits = 0;
  content_ready = false;
  Logic().OpenLevelQuit([&] { ++quits; }, 2, Type::CAKE);
  EXPECT_EQ(quits, 1) << "without the content the quit goes on";
  content_ready = true;
  Logic().OpenLevelQuit([&] { ++quits; }, 2, Type::CAKE);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "COLLECT_LEVEL_QUIT");
  auto& quit = static_cast<CollectQuitLevelUIData&>(*shown[0].second);
  EXPECT_EQ(quit.CollectNum, 2);
  // Stands for the player confirming; until then the quit is held back and the count stays at 1.
  quit.Callback();
  EXPECT_EQ(quits, 2);

  LevelData& record = *UserLevelDataModelManager::Instance().LevelData();
  EXPECT_EQ(Logic().GetCurrentLevelCollectChipType(), Type::NONE);
  // Ties the saved board to the current level, so that the texts below are read as its progress.
  record.PurlwickSavedProgressLevel = record.PurlwickCurrentLevel;
  // The second text differs from the first only in its zero width, which is enough to discard the
  // theme it names.
  for (const auto& [text, type] : std::vector<std::pair<std::string, Type>>{
           {R"({"width": 5, "height": 4, "collectChipType": 3})", Type::HAT},
           {R"({"width": 0, "height": 4, "collectChipType": 3})", Type::NONE},
           {"  ", Type::NONE},
           {"{not json", Type::NONE}}) {
    record.PurlwickSavedProgressJson = text;
    EXPECT_EQ(Logic().GetCurrentLevelCollectChipType(), type) << text;
  }
  // One entry for all four texts: a NONE answer does not by itself mean a logged failure.
  EXPECT_EQ(Logged("读取当前关收集物快照失败"), 1);
}

TEST_F(CollectLogicTest, TheWelcomeAndTimeTipsAreQueuedOnlyWhenTheyCanShow) {
  Begin();
  Logic().EnqueueWelcomeTask("Home");
  ASSERT_TRUE(TaskLinkManager::Instance().HasTask("TASK_COLLECT_WELCOME_GUIDE"));
  // Queuing only registers the task; the panel is requested once the chain is started and time
  // passes.
  TaskLinkManager::Instance().StartTask();
  StepSeconds(0.5);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "CollectWelcomeUI");
  EXPECT_EQ(static_cast<CollectWelcomeData&>(*shown[0].second).ViewFrom, "Home");

  EXPECT_EQ(CollectUILogic::ResolveCollectTimeTipsLocalizationKey(2), "collect_timer_tips_2");
  EXPECT_EQ(CollectUILogic::ResolveCollectTimeTipsLocalizationKey(0), "");
  EXPECT_EQ(CollectUILogic::ResolveCollectTimeTipsIconName(Type::BRUSH), "CollectNew_icon_Pen");
  EXPECT_TRUE(CollectUILogic::CanPlayCollectFly(true, true, true));
  EXPECT_FALSE(CollectUILogic::CanPlayCollectFly(true, true, false));

  // Needed before the board is initialized, as an unwelcomed period would leave it without chips.
  Collect().MarkWelcome();
  auto runtime = Board();
  Logic().InitializeLevel(runtime.get(), true, false, false);
  EXPECT_TRUE(Logic().CanShowCollectTimeTipsForRuntime(runtime.get()));
  Collect().MarkCollectTimeTipsShown();
  // The same board is asked twice, so only the mark between the calls can change the answer.
  EXPECT_FALSE(Logic().CanShowCollectTimeTipsForRuntime(runtime.get())) << "once per save";
}

}  // namespace
}  // namespace purlwick
