// Coin and mission-icon flights, and the short coin text of the counters.
#include <gmock/gmock.h>

#include "app/widgets/coin_display.h"
#include "engine/scene/template.h"
#include "framework/assets/asset_manager.h"
#include "home/rewards/fly_coin_controller.h"
#include "home/rewards/reward_float.h"
#include "settlement/settlement_fixture.h"

namespace purlwick {
namespace {

using Fly = FlyCoinController;

// The unit is chosen before rounding: 999950 is below a million, so it gives 1000.0K, not 1.0M.
// 123456 is 123.456 thousand and gives 123.5K. From 999950000 on, rounding would reach 1000.0M, so
// the text stays at 999.9M with a plus.
TEST(CoinTextTest, CountsShortenToThousandsAndMillionsWithHalvesRoundedUp) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"},
      {-42, "-42"},
      {99999, "99999"},
      {100000, "100.0K"},
      {123456, "123.5K"},
      {150050, "150.1K"},
      {150049, "150.0K"},
      {999949, "999.9K"},
      {999950, "1000.0K"},
      {999999, "1000.0K"},
      {1000000, "1.0M"},
      {1250000, "1.3M"},
      {999949999, "999.9M"},
      {999950000, "999.9M+"},
      {2147483647, "999.9M+"},
  };
  for (const auto& [count, text] : cases)
    EXPECT_EQ(TopBarCoinDisplayHelper::GetCoinTxt(count), text) << count;
}

TEST(CoinFlightPathTest, PathsBowUpAndFanOutAcrossTheirDirection) {
  // Flat and 1000 long: the arc and the side bend are at their caps, the outer coins bend opposite ways.
  EXPECT_EQ(Fly::ControlPoint({0, 0}, {1000, 0}, 0, 3), (Vec2{500, 184}));
  // The middle coin has no side bend, so its point is the midpoint (500, 0) raised by the full arc
  // of 220. The outer two bend 36 either way, giving 184 and 256.
  EXPECT_EQ(Fly::ControlPoint({0, 0}, {1000, 0}, 1, 3), (Vec2{500, 220}));
  EXPECT_EQ(Fly::ControlPoint({0, 0}, {1000, 0}, 2, 3), (Vec2{500, 256}));
  // Short paths keep the least arc; one coin goes straight up the middle; no distance, no curve.
  EXPECT_EQ(Fly::ControlPoint({0, 0}, {0, 100}, 0, 1), (Vec2{0, 140}));
  // A distance of 0.0005 counts as none, so the control point stays at the start.
  EXPECT_EQ(Fly::ControlPoint({5, 5}, {5, 5.0005f}, 0, 4), (Vec2{5, 5}));

  EXPECT_EQ(Fly::StartOffset({0, 0}, {1000, 0}, 0, 1, 0.5f), (Vec2{0, 0}));
  EXPECT_EQ(Fly::StartOffset({0, 0}, {1000, 0}, 0, 3, 0), (Vec2{0, -28}));
  // The last coin sits 28 to the side, and the final argument of 1 adds 0.35 of that: 28 + 9.8 =
  // 37.8.
  EXPECT_EQ(Fly::StartOffset({0, 0}, {1000, 0}, 2, 3, 1), (Vec2{0, 28 + 0.35f * 28}));
  // With up as the direction, the sideways axis is (-1, 0), so the first coin's -8 comes out as x
  // = 8.
  EXPECT_EQ(Fly::StartOffset({0, 0}, {0, 0}, 0, 2, 0), (Vec2{8, 0})) << "no direction flies up";

  // At one half the weights are 1/4, 1/2 and 1/4: x is 25 + 25 and y is 50.
  EXPECT_EQ(Fly::EvaluateQuadraticBezier({0, 0}, {50, 100}, {100, 0}, 0.5f), (Vec2{50, 50}));
  // A lone coin is the case where dividing by count - 1 would divide by zero.
  EXPECT_EQ(Fly::GetNormalizedIndex(0, 1), 0);
  EXPECT_EQ(Fly::GetNormalizedIndex(4, 5), 1);
}

class CoinFlightTest : public test::SettlementFixture {
 protected:
  void SetUp() override {
    Enter(4);
    UntilPlayable();
    AssetManager::Instance().LoadAsset<Template>(Owner::Forever(), "UITemplate/CollectHat",
                                                 "RewardItem.template",
                                                 [this](std::shared_ptr<Template> coin) { coin_ = coin; });
    // The template arrives through a callback, so no test may launch before coin_ is set.
    driver.Until("the coin", [this] { return coin_ != nullptr; });
  }

  void Launch(int count, Owner owner = {}) {
    // Arrivals and the end write to one string, so the tests check their order as well as their
    // number. Creations are only counted.
    Fly::Instance().PlayFlyCoin(
        {0, 0}, {3, 5}, count, RewardFloats::OverlayRoot(), coin_, [this] { calls += "done "; },
        [this] { ++created; }, [this] { calls += Format("{0} ", Fly::Instance().flyNum); }, owner);
  }

  std::shared_ptr<Template> coin_;
  std::string calls;
  int created = 0;
};

TEST_F(CoinFlightTest, TenCoinsAtMostAndTheirArrivalsReported) {
  Launch(15);
  Play("wait 2.2");
  EXPECT_EQ(created, 10);
  // Ten coins give only seven reports, and the numbers skip, so a caller can't count reports to
  // learn how many coins have landed.
  EXPECT_EQ(calls, "1 2 3 4 5 7 9 done ");

  calls.clear();
  Launch(9);
  Play("wait 2.2");
  // Here the end comes before the report of 9, so it need not be the last callback.
  EXPECT_EQ(calls, "1 2 3 4 5 7 done 9 ");
}

TEST_F(CoinFlightTest, AKilledOwnerStopsItsFlightsWithoutAWord) {
  const Lifetime screen;
  Launch(6, screen);
  Play("wait 0.5");
  EXPECT_GT(created, 0);
  Fly::Instance().KillFlyCoin(screen);
  const int created_then = created;
  Play("wait 2.5");
  // Covers the time before the kill too: no coin had landed in the first half second.
  EXPECT_EQ(calls, "");
  EXPECT_EQ(created, created_then);
}

TEST_F(CoinFlightTest, MissionIconsFlyTwentyAtMostAndReportTheFirstArrival) {
  int done = 0;
  Fly::Instance().PlayFlyMissionRewardProgress({0, 0}, {2, 6}, 25, nullptr, [&] { ++done; });
  Play("until MissionRewardFly_19\n expect-hidden MissionRewardFly_20\n wait 1");
  // All twenty icons have had time to land, yet the callback has run once.
  EXPECT_EQ(done, 1);
  Play("expect-hidden MissionRewardFly_0");
}

}  // namespace
}  // namespace purlwick
