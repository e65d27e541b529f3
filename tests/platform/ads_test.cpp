/*
 * Drives the ad manager against a simulated host, lets time pass with Play, and checks what the
 * player sees, what is requested and what is saved. Host settings choose how an ad ends. The
 * screens around an ad and the caller's callbacks write into the same `calls` list, so one
 * comparison checks both the outcome and its order. The bonus tests build on the same helpers but
 * launch in their constructor, once the bonus switch is on.
 */
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/grt_event_model.h"
#include "platform/fixture.h"
#include "platform/shop/shop_data_manager.h"
#include "player/ad_data_manager.h"
#include "player/message_ids.h"
#include "player/messages.h"
#include "player/mission_progress.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr const char* kInterstitials = R"({"ads":{"interstitial":"completed"}})";

class AdsTest : public PlatformTest {
 protected:
  // Each outcome leaves its own word in `calls`. The result is the manager's immediate answer,
  // which is false while another ad is showing.
  bool Rewarded(std::optional<Vec2> fly_start = {}) {
    return Ads().ShowRewardAd("reward_claw", Note("reward"), Note("fail"), Note("close"), fly_start);
  }
  // Whether the ad was shown.
  bool PlayInterstitial(int level, bool at_entry = false) {
    // The log also holds earlier interstitials, so only a rise in the count shows that this call
    // led to one.
    const size_t before = Sent("ShowInterstitialAd");
    int continued = 0;
    Ads().TryShowFullAd("inter_next_start", level, [&] { ++continued; }, 0, at_entry);
    Play(5);
    // The caller must be continued exactly once, both when no ad is due and when one plays.
    EXPECT_EQ(continued, 1);
    return Sent("ShowInterstitialAd") > before;
  }
  static double Revenue() { return GrtEventModel::Instance().GetTotalAdRevenueUsdForDebug(); }
};

TEST_F(AdsTest, ARewardedAdLoadsPlaysAndPays) {
  Launch();
  // Set after Launch, because Launch clears the mission reports on its way through Kill.
  MissionReports::Current().add_progress = [this](MissionType type, int amount, MissionArgs args) {
    calls.push_back(Format("mission {0} {1} {2}", MissionTypeName(type), amount, args.size()));
  };
  EXPECT_TRUE(Rewarded());
  // At 1.4 seconds the loading screen is up and nothing has been requested; at 1.7 the ad is on.
  // The wait before the request ends between the two.
  Play(1.4);
  EXPECT_EQ(TakeCalls(), (Texts{"hide loading", "show loading"}));
  EXPECT_EQ(Sent("ShowRewardedAd"), 0u);

  Play(0.3);
  EXPECT_EQ(Sent("ShowRewardedAd", {{"position", "reward_claw"}}), 1u);
  EXPECT_TRUE(Ads().m_IsShowing && AudioManager::Instance().IsPause());
  // A second request during the ad is refused with its own "fail", and the first ad still pays and
  // closes below.
  EXPECT_FALSE(Rewarded());
  EXPECT_EQ(TakeCalls(), (Texts{"hide loading", "fail"}));

  Play(3);
  // The missions count the ad before the caller pays for it.
  EXPECT_EQ(TakeCalls(), (Texts{"mission WatchRewardAd 1 0", "reward", "close"}));
  EXPECT_FALSE(Ads().m_IsShowing || AudioManager::Instance().IsPause());
  // The new launch binds the saves again, so the count and the revenue must have been stored.
  Launch();
  EXPECT_EQ(AdDataManager::Instance().RewardAdWatchedCount(), 1);
  EXPECT_DOUBLE_EQ(Revenue(), 0.01);
}

TEST_F(AdsTest, NoOutcomeLeavesTheManagerStuckOrUnmutesThePlayer) {
  // "no_fill" fails before any loading screen, "display_failure" fails after one, and
  // "closed_early" closes without a reward. The rows share one launch, so a manager left busy by
  // one row would spoil the next.
  const std::pair<const char*, Texts> cases[] = {
      {"no_fill", {"fail", "toast common_ad_no_available"}},
      {"display_failure", {"hide loading", "show loading", "fail", "hide loading"}},
      {"closed_early", {"hide loading", "show loading", "hide loading", "close"}},
  };
  Launch();
  // The player's own pause comes first. The end of an ad must not lift it, which is checked after
  // each outcome.
  AudioManager::Instance().PauseMusic();
  for (const auto& [outcome, expected] : cases) {
    host->Change(Json::Object({{"ads", Json::Object({{"rewarded", outcome}})}}));
    Rewarded();
    Play(5);
    EXPECT_EQ(TakeCalls(), expected) << outcome;
    EXPECT_FALSE(Ads().m_IsShowing);
    EXPECT_TRUE(AudioManager::Instance().IsPause());
  }
  EXPECT_EQ(AdDataManager::Instance().RewardAdWatchedCount(), 0);

  // An interstitial unit is refused by the reward call with an error. The error has to be taken
  // here, or the fixture's destructor fails the test.
  EXPECT_FALSE(Ads().ShowRewardAd("inter_restart", nullptr, Note("fail")));
  EXPECT_EQ(calls, Texts{"fail"});
  EXPECT_THAT(TakeErrors(), testing::HasSubstr("is not reward"));
}

TEST_F(AdsTest, WithoutACallbackTheRewardIsAMessage) {
  Launch(R"({"ads":{"seconds":0}})");
  std::string unit;
  // The message carries the unit's name, so a receiver can tell which placement paid.
  MessageManager::Instance().RegisterMessage(MessageIdConfig::ADS_REWARD1_REWAEDRESULT, Owner::Forever(),
                                             [&](const RewardResultMsg& result) { unit = result.m_AdUnit; });
  Ads().ShowRewardAd("reward_daily_gift", nullptr);
  Play(1.6);
  EXPECT_EQ(unit, "reward_daily_gift");
}

TEST_F(AdsTest, InterstitialsWaitForTheLevelTheSecondEntryAndTheCooldown) {
  Launch(kInterstitials);
  EXPECT_FALSE(PlayInterstitial(14));
  // With a count of 1, the try at entry is refused at level 15, while the same level passes when
  // not at entry. A count of 2 lets the entry through at the end.
  Ads().EnterGameplayCount = 1;
  EXPECT_FALSE(PlayInterstitial(15, true));
  EXPECT_TRUE(PlayInterstitial(15));
  EXPECT_EQ(TakeCalls(), (Texts{"notice", "hide loading", "show loading", "hide loading"}));

  // A rewarded ad in between leaves the cooldown alone, and so does a failure.
  Rewarded();
  // Counted from the first interstitial's request, the next try comes at 5 + 57 = 62 seconds and
  // is too early. That try plays 5 more, so the one after comes at 67 and passes. Had the rewarded
  // ad, begun at 5 seconds, restarted the wait, 67 would be as early as 62 was.
  Play(57);
  EXPECT_FALSE(PlayInterstitial(16));
  Change(R"({"ads":{"interstitial":"display_failure"}})");
  // PlayInterstitial looks at the request, so it is true even though the ad fails to display. The
  // try five seconds later passes because the failure started no cooldown.
  EXPECT_TRUE(PlayInterstitial(16));
  Ads().EnterGameplayCount = 2;
  EXPECT_TRUE(PlayInterstitial(16, true));
}

TEST_F(AdsTest, TheGameGoesOnBeneathAnInterstitial) {
  Launch(kInterstitials);
  bool showing_when_continued = false;
  // The flag is read inside the callback, since afterwards it could no longer tell whether the
  // game continued during the ad or after it.
  Ads().TryShowFullAd("inter_next_start", 15, [&] { showing_when_continued = Ads().m_IsShowing; });
  Play(1.6);
  EXPECT_TRUE(showing_when_continued);
}

TEST_F(AdsTest, TheAdBreakNoticeShowsOnceADayAndFiveTimesInAll) {
  // A cooldown of 0 lets two interstitials follow each other within one round.
  Launch(R"({"ads":{"interstitial":"completed"},"ab":{"inter_cd":0}})");
  for (int day = 0; day < 7; ++day) {
    EXPECT_TRUE(PlayInterstitial(20) && PlayInterstitial(20));
    // The count is compared with a bool: one notice for the two ads on days 0 to 4, none on days 5
    // and 6.
    EXPECT_EQ(std::ranges::count(TakeCalls(), "notice"), day < 5) << day;
    // Begins the next day without moving the clock. The total of notices must outlive this reset,
    // or the sixth round would show one too.
    AdDataManager::Instance().Reset();
  }
}

TEST_F(AdsTest, TheBannerHidesUnderEveryPopup) {
  Launch(R"({"ab":{"banner_start":1}})");
  const auto visible = [&] { return host->Ads().IsBannerVisible(); };
  // A pop without a push must not take the count below zero. From -1, the two pushes and one pop
  // below would end at 0 and leave the banner visible.
  Ads().PopBannerSuppression();
  Ads().SetGameplayBannerExpectedVisible("banner_game", Ads().CanShowBanner(1));
  Ads().SetGameplayBannerExpectedVisible("banner_game", true);
  EXPECT_EQ(Sent("LoadAndShowBannerAd", {{"position", "banner_game"}}), 1u);

  Ads().PushBannerSuppression();
  Ads().PushBannerSuppression();
  Ads().PopBannerSuppression();
  EXPECT_FALSE(visible());
  // The close request carries the same parameters as the show request, so both name the same
  // banner.
  EXPECT_EQ(Last("CloseBannerAd"), Last("LoadAndShowBannerAd"));
  Ads().PopBannerSuppression();
  EXPECT_TRUE(visible());

  // Leaving the level forgets its popups.
  Ads().PushBannerSuppression();
  Ads().SetGameplayBannerExpectedVisible("banner_game", false);
  Ads().SetGameplayBannerExpectedVisible("banner_game", true);
  EXPECT_TRUE(visible());
}

TEST_F(AdsTest, EarlyRevenueAddsUpAndIsForwardedOnce) {
  Launch(R"({"ads":{"seconds":0,"revenueUsd":0.25}})");
  // Set after Launch, which turns the flag on. While it is off, two ads of 0.25 leave the total at
  // 0. The first check then adds 0.5, and a second that added them again would give 1.0.
  StartupFlags::Current().IsAllModelInitFinish = false;
  for (int ad = 0; ad < 2; ++ad) {
    Rewarded();
    Play(2);
  }
  EXPECT_EQ(Revenue(), 0);
  Ads().CheckCacheAdvenue();
  Ads().CheckCacheAdvenue();
  EXPECT_EQ(Revenue(), 0.5);
}

class BonusTest : public AdsTest {
 protected:
  BonusTest() {
    FixedSwitches::Current().IsDailyFirstAdBonus = true;
    Launch();
    // Plays the part of the intro: it marks itself as shown and closes after a delay, so the
    // request has to wait for `on_closed` before the ad.
    PlatformHooks::Current().open_bonus_intro = [this](auto on_closed, auto) {
      calls.push_back("intro");
      Bonus().MarkExtraIntroShownToday();
      After(Owner::Forever(), 1, on_closed);
      return true;
    };
  }

  static DailyFirstAdBonusManager& Bonus() { return DailyFirstAdBonusManager::Instance(); }
  // Adding up these items lets Watch notice a bonus whichever of them it pays.
  static int Stock() {
    int total = 0;
    for (const int id : {1001, 1011, 1012, 1013, 1016})
      total += UserPropDataManager::Instance().GetRemainCount(id);
    return total;
  }
  // Whether it paid the bonus.
  bool Watch(std::optional<Vec2> fly_start = {}) {
    const int before = Stock();
    Rewarded(fly_start);
    // Long enough for the intro's delay, the loading wait and the ad together.
    Play(6);
    return Stock() > before;
  }
};

TEST_F(BonusTest, PaysOnceADayAndIntroducesItselfOnTwoDays) {
  for (int day = 0; day < 3; ++day, NextDay()) {
    EXPECT_TRUE(Bonus().CanGrantBonusNow());
    EXPECT_TRUE(Watch());
    EXPECT_FALSE(Watch());
    EXPECT_EQ(std::ranges::count(TakeCalls(), "intro"), day < 2);
  }
  // The loop's last NextDay has made a bonus due again, so only the switch can stop it here.
  FixedSwitches::Current() = {};
  EXPECT_FALSE(Watch());
}

TEST_F(BonusTest, AnAdAcrossMidnightClaimsTheDayItBegan) {
  // Watch plays six seconds, so the first ad's run ends about two seconds into the new day. Its
  // bonus is charged to the old day; charged to the new one, it would leave nothing for the second
  // Watch.
  SetClock(WallClock::Today().AddDays(1).AddSeconds(-4));
  EXPECT_TRUE(Watch());
  EXPECT_TRUE(Watch());
}

TEST_F(BonusTest, ItemsFlyAfterTheCloseOrElseWaitBrieflyForARewardScreen) {
  PlatformHooks::Current().fly_bonus_item = [&](const BonusFlight&) { calls.push_back("fly"); };
  Watch(Vec2{1, 2});
  // The entry just before the first "fly" must be the close, so no item flies while the ad is
  // still up.
  EXPECT_EQ(*(std::ranges::find(calls, "fly") - 1), "close");
  EXPECT_TRUE(Bonus().TryConsumePendingDisplayRewards().empty());

  NextDay();
  Watch();
  const auto pending = Bonus().TryConsumePendingDisplayRewards();
  EXPECT_FALSE(pending.empty());
  // Taking the rewards empties the pending list, so they are put back to see that 31 seconds are
  // enough for them to lapse.
  Bonus().RestorePendingDisplayRewards(pending);
  Play(31);
  EXPECT_TRUE(Bonus().TryConsumePendingDisplayRewards().empty());
}

TEST_F(BonusTest, AnIntroThatCannotOpenFailsTheRequestWithoutPlayingTheAd) {
  // The hook both calls `on_abandoned` and returns false, yet the caller may hear only one "fail".
  PlatformHooks::Current().open_bonus_intro = [](auto, auto on_abandoned) {
    on_abandoned();
    return false;
  };
  EXPECT_FALSE(Watch());
  EXPECT_EQ(calls, Texts{"fail"});
  EXPECT_EQ(Sent("ShowRewardedAd"), 0u);

  // With no intro to answer at all, the ad goes ahead.
  PlatformHooks::Current().open_bonus_intro = nullptr;
  // The failed request did not use up the day's bonus, so it is still paid.
  EXPECT_TRUE(Watch());
}

TEST_F(AdsTest, NoAdsIsOfferedOnlyAfterAnInterstitial) {
  Launch(kInterstitials);
  // Set before the first check, so that the interstitial is all that changes between the two.
  SetLevel(15);
  EXPECT_FALSE(ShopDataManager::Instance().IsUnlockAdsPop());
  PlayInterstitial(15);
  EXPECT_TRUE(ShopDataManager::Instance().IsUnlockAdsPop());
}

TEST_F(AdsTest, TheBundleIsOfferedAgainTwentyLevelsAfterAWindowPassedUnused) {
  Launch();
  ShopDataManager& shop = ShopDataManager::Instance();
  const auto offered_at = [&](int level) {
    SetLevel(level);
    shop.Init3In1EndTime();
    return shop.Is3In1InPeriod();
  };
  EXPECT_FALSE(offered_at(17));
  EXPECT_TRUE(offered_at(18) && shop.NeedPop3In1);
  NextDay();
  EXPECT_TRUE(offered_at(20));
  NextDay();
  // The window has passed when level 25 looks at it, and the wait counts from there: 44 is 19
  // levels on and refused, 45 is 20 on and accepted.
  EXPECT_FALSE(offered_at(25) || offered_at(44) || shop.NeedPop3In1);
  EXPECT_TRUE(offered_at(45));

  shop.Bundle3In1BoughtProductKeys().push_back(1);
  NextDay();
  NextDay();
  EXPECT_FALSE(offered_at(100));
  // The purchase was only added to the list in memory, so finding it after a launch shows that it
  // was saved.
  Launch();
  EXPECT_TRUE(ShopDataManager::Instance().HasBuyBundle3In1());
}

}  // namespace
}  // namespace purlwick
