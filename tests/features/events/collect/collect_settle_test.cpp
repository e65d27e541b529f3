/*
 * Checks what a finished level does to the chips. OnGameComplete takes the level's theme, its
 * chips and the level number, pays stages, grand prize and endless chests into the record and the
 * stock, and leaves settle data for the views to show. Until FinishSettle is called, CheckActive
 * does not refresh the period. The small tables set up here keep the sums easy to follow.
 */
#include "collect_fixture.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

using Type = CollectChipType;
using Items = ResourceIdConfig;

// A running, welcomed cake period on stages of 5, 10 and 15 chips and endless chests of 10.
class CollectSettleTest : public test::CollectFixture {
 protected:
  // The tables must be in place before CheckActive starts the period, because the record keeps its
  // own snapshot of them.
  void SetUp() override {
    SetTable("activity_tbcollect_reward_7", R"([
      {"id": 1, "collect_num": 5, "reward_id": 1011, "reward_num": 1},
      {"id": 2, "collect_num": 10, "reward_id": 1001, "reward_num": 50},
      {"id": 3, "collect_num": 15, "reward_id": 1011, "reward_num": 2}])");
    SetTable("activity_tbcollect_reward_endless", R"([
      {"id": 1, "collect_num": 10, "reward": [{"itemID": 1001, "itemCnt": 30}]},
      {"id": 2, "collect_num": 10, "reward": [{"itemID": 1012, "itemCnt": 1}]},
      {"id": 3, "collect_num": 10, "reward": [{"itemID": 1013, "itemCnt": 1}, {"itemID": 1001, "itemCnt": 5}]}])");
    Launch();
    SetLevel(20);
    Collect().CheckActive(true, Type::NONE);
    Collect().MarkWelcome();
  }
  // Dereferences without a check, so call it only after something has been settled.
  static const CollectSettleData& Last() { return *Collect().LastSettleData(); }
};

TEST_F(CollectSettleTest, ChipsPayStagesThenTheGrandPrizeOnceThenEndlessChests) {
  Record().ChipCount = 4;
  const int magnets = Stock(Items::PurlwickMagnet);
  // 4 + 3 = 7 chips; the first stage takes 5 and 2 carry over.
  Collect().OnGameComplete(Type::CAKE, 3, 20);
  EXPECT_EQ(Record().ChipCount, 2);
  EXPECT_EQ(Record().RewardIndex, 1);
  EXPECT_EQ(Stock(Items::PurlwickMagnet), magnets + 1);
  EXPECT_TRUE(Last().CanCollectSmallReward);
  EXPECT_FALSE(Last().NeedGrandPrize);
  EXPECT_EQ(Last().BeforeChip, 4);
  EXPECT_EQ(Last().AfterChip, 2);
  EXPECT_EQ(Last().AfterRewardIndex, 1);
  ASSERT_EQ(Last().Rewards.size(), 1u);
  EXPECT_EQ(Sent("collect_reward", {{"reward_id", "1011"}, {"reward_type", "1"}, {"level", "20"}}), 1u);

  const int coins = Stock(Items::Coin);
  // 2 + 40 = 42 chips: stages two and three take 10 and 15, the first chest 10, and 7 remain. The
  // coins are 50 from stage two, 300 from the grand prize and 30 from the chest.
  Collect().OnGameComplete(Type::CAKE, 40, 21);
  EXPECT_EQ(Record().RewardIndex, 3);
  EXPECT_EQ(Stock(Items::Coin), coins + 50 + 300 + 30);
  EXPECT_EQ(Stock(Items::PurlwickMagnet), magnets + 3);
  EXPECT_EQ(Record().ChipCount, 7);
  EXPECT_EQ(Record().EndlessRewardIndex, 1);
  EXPECT_TRUE(Record().HasClaimedGrandPrizeThisPeriod);
  EXPECT_TRUE(Collect().HasGrandPrize());
  EXPECT_TRUE(Last().NeedGrandPrize);
  EXPECT_EQ(Last().GrandPrizeCount, 300);
  // Two stages and one chest; the grand prize is not in this list but told by NeedGrandPrize and
  // GrandPrizeCount.
  ASSERT_EQ(Last().Rewards.size(), 3u);
  EXPECT_TRUE(Last().Rewards[2].IsEndless);
  EXPECT_EQ(Last().Rewards[2].EndlessChestId, 3);
  EXPECT_EQ(Sent("collect_status", {{"status", "compelete"}, {"collect_num", "30"}, {"level", "21"}}), 1u);
  EXPECT_EQ(Sent("collect_reward", {{"reward_id", "1001"}, {"reward_num", "300"}, {"reward_type", "2"}}), 1u);
  EXPECT_TRUE(Collect().IsEndless());
  // Three stages plus one opened chest.
  EXPECT_EQ(Collect().GetProgressRewardIndex(), 4);
  // The progress list ends with the chest just won and the one worked toward now.
  ASSERT_EQ(Last().RewardSnapshot.size(), 5u);
  EXPECT_EQ(Last().RewardSnapshot[4].State, CollectRewardState::UnLock);
  EXPECT_EQ(Last().RewardSnapshot[4].EndlessChestId, 2);

  // The popup owes the grand prize once.
  EXPECT_TRUE(Collect().OnUIClaimBigReward());
  EXPECT_FALSE(Collect().OnUIClaimBigReward());

  // The chests go round; the grand prize is never paid twice in a period.
  Collect().OnGameComplete(Type::CAKE, 23, 22);
  EXPECT_EQ(Record().EndlessRewardIndex, 4);
  EXPECT_EQ(Record().ChipCount, 0);
  EXPECT_EQ(Sent("collect_reward", {{"reward_type", "2"}}), 1u);
  // With four chests opened the next is at position 4 % 3 = 1, the table's second entry, shown
  // with picture 2.
  EXPECT_EQ(Collect().GetCurReward()->EndlessChestId, 2) << "the fourth chest is the first again";

  // Rewards are in the saves before anything is shown.
  Launch();
  EXPECT_EQ(Record().EndlessRewardIndex, 4);
  EXPECT_EQ(Stock(Items::Coin), coins + 50 + 300 + 30 + 30 + 5);
}

TEST_F(CollectSettleTest, ChipsOfAnotherThemeAreShownButNotCountedAndThePeriodRollsOver) {
  Record().ChipCount = 4;
  // The settle data shows 4 + 3 = 7 while the record stays at 4, since HAT chips do not belong to
  // a CAKE period.
  Collect().OnGameComplete(Type::HAT, 3, 20);
  EXPECT_TRUE(Last().IsExpired);
  EXPECT_EQ(Last().AfterChip, 7);
  EXPECT_EQ(Record().ChipCount, 4);
  EXPECT_TRUE(Collect().WaitSettleRefresh());
  Collect().CheckActive(true, Type::NONE);
  EXPECT_EQ(Logged("等待 FinishSettle 释放刷新"), 1);

  // The period ended while the level was in play.
  Advance(TimeSpan::FromDays(3));
  // The theme still matches, so here the time alone makes the settlement expired. FinishSettle
  // then lifts the hold and rolls the period over itself.
  Collect().OnGameComplete(Type::CAKE, 3, 20);
  EXPECT_TRUE(Last().IsExpired);
  Collect().FinishSettle();
  EXPECT_FALSE(Collect().WaitSettleRefresh());
  EXPECT_EQ(Record().ChipType, Type::BRUSH);
}

TEST_F(CollectSettleTest, ALevelWithoutChipsSavesNothingButAnUnthemedLevelChecksThePeriod) {
  Record().ChipCount = 4;
  // A themed level with zero chips does not even try the period check, as the log count shows.
  Collect().OnGameComplete(Type::CAKE, 0, 20);
  EXPECT_EQ(Last().AddChip, 0);
  EXPECT_FALSE(Last().IsExpired);
  EXPECT_EQ(Logged("尝试检查收集活动周期"), 0);

  Advance(TimeSpan::FromDays(3));
  // With no theme there is nothing to settle, so the period is checked at once, without
  // FinishSettle.
  Collect().OnGameComplete(Type::NONE, 0, 20);
  EXPECT_EQ(Record().ActIndex, 2) << "a level without chips starts the next period";

  // Display-only data is marked expired even though BRUSH is now the running theme, and a negative
  // chip count is raised to 0.
  Collect().SetDisplayOnlySettleData(Type::BRUSH, -2);
  EXPECT_TRUE(Last().IsExpired);
  EXPECT_EQ(Last().AddChip, 0);
}

TEST_F(CollectSettleTest, AFreeStageCostsOneChipAndTheLegacyRuleDropsWhatIsLeft) {
  Record().ConfigSnapshot = {{{0, Items::Coin, 5}, {2, Items::Coin, 5}}};
  Record().RuleVersion = 0;
  // The stage priced 0 takes 1 chip and the next takes 2, leaving 3 of 6. Under rule version 0
  // these are dropped instead of going toward endless chests.
  Collect().OnGameComplete(Type::CAKE, 6, 20);
  EXPECT_EQ(Record().RewardIndex, 2);
  EXPECT_EQ(Record().ChipCount, 0) << "three chips were left over";
  EXPECT_TRUE(Collect().IsAllDone());
  EXPECT_EQ(Collect().GetLevelChipType(), Type::NONE);
  EXPECT_EQ(Collect().GetEntryChipType(), Type::BRUSH);
}

TEST_F(CollectSettleTest, EndlessChestsShowTheirPictureBackwards) {
  Record().EndlessConfigSnapshot = {{{1, 0, {}}, {2, 10, {}}, {3, 10, {}}, {0, 10, {}}, {7, 10, {}}}};
  std::vector<int> pictures;
  for (int i = 0; i < 5; ++i)
    pictures.push_back(Collect().BuildEndlessRewardData(i, CollectRewardState::Lock)->EndlessChestId);
  // The id is limited to 1..3 and then mirrored as 4 - id: 1 gives 3, 0 counts as 1 and gives 3, 7
  // counts as 3 and gives 1.
  EXPECT_EQ(pictures, (std::vector<int>{3, 2, 1, 3, 1}));
  // A chest priced 0 needs 1 chip, like a free stage.
  EXPECT_EQ(Collect().BuildEndlessRewardData(0, CollectRewardState::Lock)->NeedChip, 1);
  EXPECT_EQ(Collect().BuildEndlessRewardData(-2, CollectRewardState::Lock)->Index, 1);
}

TEST_F(CollectSettleTest, WithoutEndlessChestsTheChipsAreKept) {
  Record().EndlessConfigSnapshot->clear();
  // The stages take 5 + 10 + 15 = 30 of the 45 chips; the other 15 stay in the record and an error
  // is logged.
  Collect().OnGameComplete(Type::CAKE, 45, 20);
  EXPECT_EQ(Record().RewardIndex, 3);
  EXPECT_EQ(Record().ChipCount, 15);
  EXPECT_NE(TakeErrors().find("无尽宝箱配置为空"), std::string::npos);
}

TEST_F(CollectSettleTest, DeveloperOperationsSimulateSettlements) {
  Collect().DebugSetNearReward();
  EXPECT_EQ(Record().ChipCount, 4);
  Collect().DebugSetNearGrandPrize();
  EXPECT_EQ(Record().RewardIndex, 2);
  EXPECT_EQ(Record().ChipCount, 14);
  // The return value is the chips added: 1 missing for the last stage plus 10 for the first chest.
  EXPECT_EQ(Collect().DebugCompleteGrandPrizeAndEndlessChest(), 11);
  EXPECT_EQ(Record().EndlessRewardIndex, 1);
  EXPECT_EQ(Collect().DebugCompleteEndlessChests(2), 20);
  EXPECT_EQ(Record().EndlessRewardIndex, 3);
  // Chests are numbered from 1 here, so chest 2 means one already opened; the near flag leaves 9
  // of its 10 chips.
  Collect().DebugSetEndlessChest(2, true);
  EXPECT_EQ(Record().EndlessRewardIndex, 1);
  EXPECT_EQ(Record().ChipCount, 9);
  Collect().DebugMakeCurrentPeriodExpired();
  EXPECT_TRUE(Collect().IsTimeOverNoCheck());
  Collect().DebugResetData();
  EXPECT_EQ(Record().StartTime, 0);
  EXPECT_EQ(Record().CollectTimerMode, 2);
  // Works straight after the reset, with no CheckActive between: 5 + 10 chips win two stages in
  // one level.
  EXPECT_EQ(Collect().DebugCompleteMultiRewardLevel(2), 15);
  EXPECT_EQ(Record().RewardIndex, 2);
}

}  // namespace
}  // namespace purlwick
