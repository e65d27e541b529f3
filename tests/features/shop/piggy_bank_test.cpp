/*
 * Plays the piggy bank's rules through its data manager, without panels: wins, the clock, ads,
 * purchases and restarts go in, and the bank, the sent events and the coin stock are read back. A
 * win at the unlock level opens a period, wins and ads fill it up to a cap, and expiry, a purchase
 * or the switch turned off ends it. After an expiry or a purchase, later wins count as a cooldown.
 * Tables and host settings are put in place ahead of the Launch that is to use them.
 */
#include "features/shop/model/piggy_bank_logic.h"
#include "features/shop/shop_fixture.h"
#include "player/resource_ids.h"

namespace purlwick::test {
namespace {

class PiggyBankTest : public ShopFixture {
 protected:
  // A main-line win as the level page reports it: the flag cleared first, the bank told once the next
  // level is saved.
  void Win() {
    Piggy().ClearEligiblePiggyBankSettlementThisWin();
    SetLevel(Level() + 1);
    Piggy().OnEligiblePiggyBankSettlement();
  }
  void StartAtBankLevel(std::string_view host = kPiggyOn) {
    Launch(host);
    // One below the unlock level 37, so the first Win() moves the player to 37 and opens the
    // period.
    SetLevel(36);
  }
  static const PiggyBankData& Bank() { return Piggy().Data(); }
  void SetProgress(int progress) {
    int applied = 0;
    int max = 0;
    // The setter reports the applied value and the maximum through its outputs; the tests need
    // only its success.
    ASSERT_TRUE(Piggy().TrySetPiggyBankProgressForDebug(progress, applied, max));
  }
};

TEST_F(PiggyBankTest, TheFirstWinAtTheUnlockLevelOpensAPeriodAndEveryOtherWinShowsIt) {
  StartAtBankLevel();
  EXPECT_FALSE(Piggy().IsPiggyBankUnlock());
  Win();  // Level 36 won: the player is at 37.
  EXPECT_EQ(Bank().periodIndex, 1);
  EXPECT_EQ(Bank().periodUid, 1);
  EXPECT_EQ(Bank().progress, 10);
  EXPECT_EQ(Piggy().GetPiggyBankCanBuyProgress(), 800);
  EXPECT_EQ(Piggy().GetPiggyBankFullProgress(), 1200);
  // The event's level is 1 although the player is at 37: it goes by the wins of the period, as the
  // end event below does with 2 after two wins.
  EXPECT_EQ(Sent("piggy_start", {{"level", "1"}, {"season", "1"}}), 1u);

  std::vector<std::pair<int, bool>> seen;
  seen.emplace_back(Bank().progress, Piggy().ShouldShowPiggyBankSettlement());
  for (int win = 0; win < 3; ++win) {
    Win();
    seen.emplace_back(Bank().progress, Piggy().ShouldShowPiggyBankSettlement());
  }
  // Each win adds 10, and the showing alternates from the first one: 10 and 30 show, 20 and 40 do
  // not.
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{10, true}, {20, false}, {30, true}, {40, false}}));
  EXPECT_EQ(Bank().playedLevelCount, 4);
}

TEST_F(PiggyBankTest, TheSettlementBarGrowsFromTheBankBeforeTheWin) {
  StartAtBankLevel();
  Win();
  const auto [from, to] = Piggy().GetSettlementBarRange();
  EXPECT_EQ(PiggyBankDataManager::FormatProgressText(from, 1200), "0/1200");
  EXPECT_EQ(PiggyBankDataManager::FormatProgressText(to, 1200), "10/1200");
  // Halfway values round to the even neighbour.
  EXPECT_EQ(PiggyBankDataManager::FormatProgressText(2.5, 1200), "2/1200");
  EXPECT_EQ(PiggyBankDataManager::FormatProgressText(3.5, 1200), "4/1200");
  // The maximum is only printed, never divided by, so 0 does no harm.
  EXPECT_EQ(PiggyBankDataManager::FormatProgressText(7.49, 0), "7/0");
}

TEST_F(PiggyBankTest, WithTheSwitchOffOrBelowTheLevelNothingCounts) {
  constexpr const char* kPiggyOff = R"({"ab": {"piggy_switch_1": 0}})";
  for (const char* host : {kPiggyOff, kPiggyOn}) {
    SCOPED_TRACE(host);
    Launch(host);
    // Each round breaks one condition only: level 50 is high enough but the switch is off, and
    // with the switch on, level 20 becomes 21, still below 37.
    SetLevel(host == kPiggyOff ? 50 : 20);
    Win();
    EXPECT_EQ(Bank().periodIndex, 0);
    EXPECT_FALSE(Piggy().HasEligiblePiggyBankSettlementThisWin());
    EXPECT_EQ(Sent("piggy_start"), 0u);
  }
}

TEST_F(PiggyBankTest, CrossingTheCanBuyMarkAlwaysShowsAndOffersTheBankOnce) {
  StartAtBankLevel();
  Win();
  Win();  // Shown, then skipped: the next would show anyway.
  Win();  // 30, shown.
  // One win short of the mark: 790 and 10 make exactly 800, and reaching the mark already counts
  // as crossing it.
  SetProgress(790);
  EXPECT_EQ(Piggy().GetAdviceTerm(), "PiggyBank_FillPrompt");
  Win();  // Crosses 800 although the last win showed.
  EXPECT_EQ(Bank().progress, 800);
  EXPECT_EQ(Piggy().GetAdviceTerm(), "PiggyBank_ReadyPrompt");
  EXPECT_TRUE(Piggy().ShouldShowPiggyBankSettlement());
  EXPECT_TRUE(Piggy().ShouldOverlayPiggyBankMainUiOnSettlement());
  EXPECT_TRUE(Piggy().TryGetCurrentPiggyBankTier().has_value());
  // The offer stands until it is marked as shown, so whoever opens the popup has to make this
  // call.
  Piggy().MarkPiggyBankPurchasableMainUiShown();
  EXPECT_FALSE(Piggy().ShouldOverlayPiggyBankMainUiOnSettlement());

  Win();  // 810: the alternation restarts after the crossing.
  EXPECT_FALSE(Piggy().ShouldShowPiggyBankSettlement());
  const auto tier = Piggy().TryGetCurrentPiggyBankTier();
  ASSERT_TRUE(tier);
  EXPECT_EQ(tier->shopId, 138);
  EXPECT_EQ(Piggy().TryResolvePiggyBankShopId(&*tier), 138);
}

TEST_F(PiggyBankTest, AFullBankStopsGrowingAndItsSettlementShowsOnce) {
  StartAtBankLevel();
  Win();
  SetProgress(1195);
  // 1195 and 10 would make 1205; the bank stops at 1200.
  Win();
  EXPECT_EQ(Bank().progress, 1200);
  EXPECT_TRUE(Piggy().IsPiggyBankFull());
  EXPECT_EQ(Piggy().GetAdviceTerm(), "PiggyBank_FullPrompt");
  EXPECT_TRUE(Piggy().ShouldShowPiggyBankSettlement());
  EXPECT_TRUE(Piggy().ShouldOverlayPiggyBankMainUiOnSettlement());
  Piggy().MarkPiggyBankFullSettlementShown();
  // Three wins cover both turns of the alternation, so a full bank is seen to stay quiet on either
  // one.
  for (int win = 0; win < 3; ++win) {
    Win();
    EXPECT_EQ(Bank().progress, 1200);
    EXPECT_FALSE(Piggy().ShouldShowPiggyBankSettlement());
  }
  EXPECT_EQ(Piggy().BuildPiggyBankFullRewardItems(),
            (std::vector<RewardPair>{{ResourceIdConfig::Coin, 1200}}));
}

TEST_F(PiggyBankTest, TheRewardedAdAddsOneWinsCoinsOncePerWin) {
  StartAtBankLevel();
  Win();
  EXPECT_TRUE(Piggy().CanAddPiggyBankRewardedProgress());
  EXPECT_TRUE(Piggy().OnPiggyBankRewardedVideoSuccess());
  EXPECT_EQ(Bank().progress, 20);
  EXPECT_FALSE(Piggy().CanAddPiggyBankRewardedProgress());
  // The second call still answers true but adds nothing, so the answer does not tell whether the
  // progress grew.
  EXPECT_TRUE(Piggy().OnPiggyBankRewardedVideoSuccess());
  EXPECT_EQ(Bank().progress, 20);

  Win();  // A new win may earn one again.
  EXPECT_EQ(Bank().progress, 30);
  EXPECT_TRUE(Piggy().CanAddPiggyBankRewardedProgress());

  SetProgress(1195);
  EXPECT_TRUE(Piggy().OnPiggyBankRewardedVideoSuccess());
  EXPECT_EQ(Bank().progress, 1200);
  EXPECT_TRUE(Piggy().IsPiggyBankFull());
}

TEST_F(PiggyBankTest, AnAdRewardCutShortByAKillIsAppliedOnceAtTheNextWin) {
  StartAtBankLevel();
  Win();
  // The state a kill leaves behind: the ad is owed and saved, but its coins are not in the bank
  // yet.
  Piggy().Data().pendingRewardedProgress = true;
  Piggy().SaveData();
  Launch(kPiggyOn);
  EXPECT_TRUE(Bank().pendingRewardedProgress);
  Win();
  // 10 from the first win, 10 owed for the ad and 10 from this win. The owed ad does not use up
  // this win's own chance, as the last check shows.
  EXPECT_EQ(Bank().progress, 30);
  EXPECT_FALSE(Bank().pendingRewardedProgress);
  EXPECT_TRUE(Piggy().CanAddPiggyBankRewardedProgress());
}

TEST_F(PiggyBankTest, AfterSevenDaysTheEndIsReportedOnceAndTheTenthLaterWinStartsPeriodTwo) {
  StartAtBankLevel();
  Win();
  Win();
  Advance(TimeSpan::FromDays(7));
  EXPECT_FALSE(Piggy().IsPiggyBankPeriodActive());
  EXPECT_TRUE(Piggy().CanOpenPiggyBankMainUi());  // Expired, not yet ended.
  EXPECT_FALSE(Piggy().IsPiggyBankPeriodActive());
  // 20 coins from two wins. Type 0 is the end by time; breaking the bank reports type 1.
  EXPECT_EQ(Sent("piggy_end", {{"gold_num", "20"}, {"level", "2"}, {"season", "1"}, {"type", "0"}}), 1u);

  for (int win = 1; win <= 9; ++win) {
    Win();
    EXPECT_TRUE(Bank().periodEnded);
    EXPECT_EQ(Bank().cooldownCount, win);
    EXPECT_FALSE(Piggy().ShouldShowPiggyBankSettlement());
  }
  // The tenth win both ends the cooldown and counts as the first of the new period, so the bank
  // starts at 10 and not at 0.
  Win();
  EXPECT_EQ(Bank().periodIndex, 2);
  EXPECT_EQ(Bank().periodUid, 2);
  EXPECT_EQ(Bank().progress, 10);
  EXPECT_TRUE(Piggy().ShouldShowPiggyBankSettlement());
  EXPECT_EQ(Sent("piggy_start", {{"season", "2"}}), 1u);
  EXPECT_EQ(Sent("piggy_end"), 1u);
}

TEST_F(PiggyBankTest, TurningTheSwitchOffReportsTheEndAndClearsTheBankButNotItsIds) {
  StartAtBankLevel();
  Win();
  SetProgress(850);
  Piggy().MarkPiggyBankWelcomeShown();
  Launch(R"({"ab": {"piggy_switch_1": 0}})");
  EXPECT_EQ(Sent("piggy_end", {{"gold_num", "850"}, {"season", "1"}}), 1u);
  // Comparing the whole bank as JSON with a fresh one covers the serialized fields together, with
  // no list to keep up to date.
  EXPECT_EQ(ToJson(Bank()), ToJson(PiggyBankData{}));

  Launch(kPiggyOn);
  Win();
  EXPECT_EQ(Bank().periodIndex, 1);
  // The index starts over at 1 while the id goes on to 2, because the id sequence is kept in the
  // shop data, outside the cleared bank.
  EXPECT_EQ(Bank().periodUid, 2);
  EXPECT_FALSE(Bank().hasShownWelcome);
  EXPECT_EQ(Sent("piggy_end"), 1u);
}

TEST_F(PiggyBankTest, NoPeriodStartsWithoutItsProductOrWithThresholdsTheWrongWayRound) {
  // With an empty product table, product 138 cannot be found, and neither win may open a period.
  SetTable("pack_tbproductconfig", "[]");
  StartAtBankLevel();
  Win();
  Win();
  EXPECT_EQ(Bank().periodIndex, 0);
  EXPECT_NE(TakeErrors().find("存钱罐商品 138 不存在"), std::string::npos);

  SetTable("pack_tbproductconfig",
           ReadFile(SourceRoot() / "content/tables/pack_tbproductconfig.json").value());
  Json constants = Json::Parse(ReadFile(SourceRoot() / "content/tables/pack_tbcommon.json").value());
  for (Json& row : constants.Items()) {
    // Full at 700 would come before can-buy at 800. Only this row changes, so the order of the two
    // marks is the one thing wrong.
    if (row["key"].AsString() == "piggy_full_buy") row.Set("android_default", 700);
  }
  SetTable("pack_tbcommon", constants.Dump());
  StartAtBankLevel();
  Win();
  EXPECT_EQ(Bank().periodIndex, 0);
  EXPECT_NE(TakeErrors().find("piggy_full_buy(700) 必须大于等于 piggy_can_buy(800)"), std::string::npos);
}

TEST_F(PiggyBankTest, LoadingMendsAPeriodWithoutAnIdOrAnUnreportedEnd) {
  ShopData shop;
  shop.piggyBankData.periodIndex = 3;
  shop.piggyBankData.periodEnded = true;
  shop.piggyBankPeriodUidSequence = 5;
  EXPECT_TRUE(PiggyBankDataManager::NormalizePiggyBankPeriodIdentity(shop));
  // The sequence stood at 5, so the missing id becomes 6 and the sequence moves along with it.
  EXPECT_EQ(shop.piggyBankData.periodUid, 6);
  EXPECT_EQ(shop.piggyBankPeriodUidSequence, 6);
  EXPECT_TRUE(shop.piggyBankData.hasReportedPeriodEnd);
  // The answer says whether anything was changed; a second pass over mended data finds nothing to
  // do.
  EXPECT_FALSE(PiggyBankDataManager::NormalizePiggyBankPeriodIdentity(shop));

  shop.piggyBankPeriodUidSequence = std::numeric_limits<int64_t>::max();
  // No id follows the largest one, so the call throws instead of wrapping round to an id below
  // those given out.
  EXPECT_THROW(PiggyBankDataManager::AllocateNextPiggyBankPeriodUid(shop), std::overflow_error);
}

TEST_F(PiggyBankTest, BreakingTheBankPaysItsCoinsOnceAndEndsThePeriod) {
  StartAtBankLevel(R"({"ab": {"piggy_switch_1": 1}, "store": {"purchase": "paid"}})");
  Win();
  std::optional<PurchaseOutcome> outcome;
  Purchases().Purchase(138, [&](PurchaseOutcome result) { outcome = result; });
  EXPECT_EQ(outcome, PurchaseOutcome::Failed);  // Below the can-buy mark the bank is not for sale.

  SetProgress(1200);
  const int coins = Stock(ResourceIdConfig::Coin);
  // Emptied so that the earlier Failed cannot be taken for the answer to the second purchase.
  outcome.reset();
  Purchases().Purchase(138, [&](PurchaseOutcome result) { outcome = result; });
  Play(0.1);
  EXPECT_EQ(outcome, PurchaseOutcome::Paid);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, 1200);
  EXPECT_TRUE(Bank().periodEnded);
  EXPECT_EQ(Bank().progress, 0);
  EXPECT_EQ(Sent("piggy_end", {{"gold_num", "1200"}, {"type", "1"}}), 1u);
  EXPECT_FALSE(Piggy().CanOpenPiggyBankMainUi());

  // A restart must not pay the 1200 again, and the bought period goes into the same cooldown as an
  // expired one.
  Launch(kPiggyOn);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, 1200);
  Win();
  EXPECT_EQ(Bank().cooldownCount, 1);
}

TEST_F(PiggyBankTest, ABankPaidForBeforeAKillIsBrokenOnceAtTheNextStart) {
  StartAtBankLevel();
  Win();
  SetProgress(1000);
  const int coins = Stock(ResourceIdConfig::Coin);
  // Leaves the store with a transaction for product 138 that was never finished, as after a
  // payment whose coins did not arrive.
  WriteFileAtomically(Application::PersistentDataPath() / "Host" / "store.json",
                      R"({"nextId": 4, "unfinished": [{"transactionId": "sandbox-3", "productKey": 138}]})");
  // The first start delivers the 1000 coins; the second shows that the same transaction is not
  // delivered again.
  for (int start = 0; start < 2; ++start) {
    Launch(kPiggyOn);
    EXPECT_EQ(Stock(ResourceIdConfig::Coin) - coins, 1000);
    EXPECT_TRUE(Bank().periodEnded);
  }
  EXPECT_EQ(Sent("piggy_end", {{"type", "1"}}), 1u);
}

// Without its popups the step has nothing to show, and the win goes on at once.
TEST_F(PiggyBankTest, TheSettlementStepReleasesTheWinExactlyOnce) {
  StartAtBankLevel();
  PiggyBankUILogic& logic = *LogicManager::Find<PiggyBankUILogic>();
  int released = 0;
  logic.TryShowSettlementFromGame([&] { ++released; });
  EXPECT_EQ(released, 1);

  Win();
  ASSERT_TRUE(Piggy().ShouldShowPiggyBankSettlement());
  // Here the settlement is due, unlike in the first call, yet without a popup to open the callback
  // still runs within the call.
  logic.TryShowSettlementFromGame([&] { ++released; });
  EXPECT_EQ(released, 2);
  EXPECT_FALSE(logic.HoldsGameSettlement());
  // A completion that comes after the release finds no callback left to run, so the count stays at
  // 2.
  logic.CompleteGameSettlement();
  EXPECT_EQ(released, 2);
}

}  // namespace
}  // namespace purlwick::test
