// The screens around an ad in the real game: the ad-break notice before the day's first interstitial, the
// video overlay before every full-screen ad, and the first-ad bonus intro; and the counters that pace them.
#include <gmock/gmock.h>

#include "framework/ui/ugui_manager.h"
#include "home/ads/ad_break_notice.h"
#include "home/ads/extra_intro.h"
#include "home/ads/video_loading.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "player/ad_data_manager.h"
#include "player/panel_names.h"
#include "settlement/settlement_fixture.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;

constexpr char kBonusFile[] = "DAILY_FIRST_AD_BONUS";

class AdScreensTest : public test::SettlementFixture {
 protected:
  // Interstitials fill from level 15, and come as a main-line level is won.
  void EnterWithInterstitials() {
    Play(R"(host {"ads": {"interstitial": "completed", "seconds": 1}, "ab": {"inter_cd": 0}})");
    Enter(16);
    UntilPlayable();
  }
  void WinNow() {
    std::string error;
    ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 60)) << error;
  }

  static UGUIManager& Ui() { return UGUIManager::Instance(); }
  static AdVideoUILogic& Overlay() { return *LogicManager::Find<AdVideoUILogic>(); }
  static AdDataManager& Counters() { return AdDataManager::Instance(); }

  // Unregisters a panel for the rest of the test, as content that failed to ship would.
  void Withhold(const char* panel) {
    Ui().UnRegisterUIConfig(panel);
    Play(Format("allow-error \"UI {0} 缺少配置\"", panel));
  }
};

TEST_F(AdScreensTest, TheDaysFirstInterstitialIsAnnouncedThenCoveredThenShown) {
  EnterWithInterstitials();
  WinNow();
  Play(R"(
    until AdvertisementPop/CloseBtn
    expect-text AdvertisementPop/Text02 "A short ad comes next. Ads keep Purlwick free for everyone. Thanks for playing!"
    wait 3
    expect-hidden AdVideo)");
  EXPECT_EQ(Counters().GetAdvertisementPopCount(), 1);
  EXPECT_TRUE(Counters().HasShowAdvertisementPopToday());

  Play("tap AdvertisementPop/CloseBtn\n until AdVideo/Card\n wait 0.5");
  Play("wait 1.2\n gone AdVideo\n until LevelComplete");

  // The second of the day goes straight to the overlay.
  bool closed = false;
  ADManager::Instance().TryShowFullAd(AdUnitIdConst::SUCCESS, 17, [&] { closed = true; });
  Play("until AdVideo/Card\n expect-hidden AdvertisementPop\n wait 1.6");
  EXPECT_TRUE(closed);
  EXPECT_EQ(Counters().GetAdvertisementPopCount(), 1);
}

TEST_F(AdScreensTest, ANoticeThatCannotOpenLetsTheAdAndTheLevelGoOn) {
  EnterWithInterstitials();
  Withhold(Panels::AD_VERTISEMENT_POP);
  WinNow();
  Play("until AdVideo/Card\n until LevelComplete");
}

TEST_F(AdScreensTest, ASecondNoticeWhileOneIsUpLetsItsAdGoOnAndKeepsTheFirst) {
  Enter(4);
  UntilPlayable();
  auto& notice = *LogicManager::Find<AdvertisementPopUILogic>();
  std::string went_on;
  notice.OpenUI([&] { went_on += "first "; });
  Play("until AdvertisementPop/CloseBtn");
  notice.OpenUI([&] { went_on += "second "; });
  EXPECT_EQ(went_on, "second ");
  Play("tap AdvertisementPop/CloseBtn\n gone AdvertisementPop");
  EXPECT_EQ(went_on, "second first ");
}

TEST_F(AdScreensTest, OneOverlayRequestIsLiveAtATime) {
  Enter(4);
  int completed = 0;
  const auto count = [&] { ++completed; };

  // Closing by itself completes; a newer request ends the older one without its callback.
  Overlay().OpenUI(count);
  Play("until AdVideo/Card\n wait 1.7\n gone AdVideo");
  EXPECT_EQ(completed, 1);
  Overlay().OpenUI(count);
  Overlay().ShowVideoLoading();
  Play("until AdVideo/Card\n wait 2\n until AdVideo/Card");
  Overlay().CloseVideoLoading();
  Play("gone AdVideo");
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Overlay().IsIdle());

  // A view that turns up for a request that has already ended closes itself.
  Overlay().ShowVideoLoading();
  Overlay().CloseVideoLoading();
  Play("wait 0.3\n expect-hidden AdVideo");

  // A reward load completes once, whether the view has come or not.
  Overlay().OpenRewardLoadUI(count);
  Overlay().CompleteRewardLoadUI();
  EXPECT_EQ(completed, 2);
  Overlay().OpenRewardLoadUI(count);
  Play("until AdVideo/Card");
  Overlay().CompleteRewardLoadUI();
  Overlay().CompleteRewardLoadUI();
  Play("gone AdVideo");
  EXPECT_EQ(completed, 3);

  // Without its panel a request that would close by itself completes at once, one that waits does not.
  Withhold(Panels::AD_VIDEO);
  Overlay().OpenUI(count);
  EXPECT_EQ(completed, 4);
  Overlay().ShowVideoLoading();
  EXPECT_FALSE(Overlay().IsIdle());
  Overlay().CloseVideoLoading();
  EXPECT_TRUE(Overlay().IsIdle());
}

TEST_F(AdScreensTest, TheBonusIntroContinuesOnceOnAnyTapOrGivesUpOnce) {
  Enter(4);
  UntilPlayable();
  auto& intro = *LogicManager::Find<ExtraUILogic>();
  int continued = 0, abandoned = 0;

  EXPECT_TRUE(intro.OpenUI([&] { ++continued; }, [&] { ++abandoned; }));
  Play(
      "until ExtraUIVIew/Message\n tap ExtraUIVIew/ClickCatcher\n "
      "gone ExtraUIVIew");
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(abandoned, 0);
  Play(Format("expect-saved {0} FirstBonusTriggerCount 1", kBonusFile));

  // A second showing on the same day counts no further day.
  EXPECT_TRUE(intro.OpenUI([&] { ++continued; }, [&] { ++abandoned; }));
  Play("until ExtraUIVIew/Message\n tap-at 270 900\n gone ExtraUIVIew");
  EXPECT_EQ(continued, 2);
  Play(Format("expect-saved {0} FirstBonusTriggerCount 1", kBonusFile));

  Withhold(Panels::EXTRA_UI_VIEW);
  EXPECT_FALSE(intro.OpenUI([&] { ++continued; }, [&] { ++abandoned; }));
  Play("expect-log \"Extra 引导界面打开失败，放弃引导。\"");
  EXPECT_EQ(continued, 2);
  EXPECT_EQ(abandoned, 1);
}

TEST_F(AdScreensTest, ANewDayClearsTheDailyCountersAndKeepsTheTotals) {
  Enter(4);
  AdDataManager& counters = Counters();
  counters.AddAdvertisementPopCount();
  counters.AddRewardAdWatchedCount();
  counters.AddAd(ResourceIdConfig::PurlwickClaw);
  EXPECT_FALSE(counters.CanGetByAd(ResourceIdConfig::PurlwickClaw));
  for (const int other : {ResourceIdConfig::Coin, ResourceIdConfig::PurlwickLight})
    EXPECT_FALSE(counters.CanGetByAd(other)) << other;

  counters.Reset();
  counters.Reset();
  EXPECT_TRUE(counters.CanGetByAd(ResourceIdConfig::PurlwickClaw));
  EXPECT_FALSE(counters.HasShowAdvertisementPopToday());
  EXPECT_EQ(counters.GetAdvertisementPopCount(), 1);
  EXPECT_EQ(counters.RewardAdWatchedCount(), 1);
  Play(
      "expect-saved AdData AdvertisementPopCount 1\n expect-saved AdData HasShowAdvertisementPopToday false");
}

}  // namespace
}  // namespace purlwick
