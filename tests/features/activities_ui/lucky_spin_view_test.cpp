#include "features/activities/ui/lucky_spin_view.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/lucky_spin_event.h"
#include "framework/utility/ugui_util.h"
#include "home/popups_fixture.h"
#include "platform/ab/fixed_switches.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

// A wheel that always lands on slot `rigged_id` (4: coins climbing 10 a stage; 8: the big gift box).
std::string RiggedWheel(int rigged_id = 4) {
  std::string rows;
  const int items[] = {1011, 1012, 1013, 1001, 1016, 1011, 1012, 2002};
  for (int id = 1; id <= 8; ++id) {
    const bool rigged = id == rigged_id;
    std::string row = Format(R"({{"Id": {0}, "Name": "slot", "Weight": {1})", id, rigged ? 1 : 0);
    for (int stage = 1; stage <= 5; ++stage)
      row += Format(R"(, "Reward{0}AwardList": [{1}], "Reward{0}CountList": [{2}])", stage, items[id - 1],
                    rigged && id == 4 ? stage * 10 : 1);
    rows += (rows.empty() ? "" : ",") + row + "}";
  }
  return "[" + rows + "]";
}

class LuckySpinViewTest : public test::PopupsFixture {
 protected:
  void OpenFromHome(int rigged_id = 4) {
    // Rewarded ads play through at once.
    Play(
        R"(host {"notifications": "deny", "ab": {"colletc_switch_3": 0, "piggy_switch_1": 0, "race_switch_1": 0}, "ads": {"rewarded": "completed", "seconds": 0}})");
    Play("level 25\n until MainUI/Btn_Level\n gone LoadingCanvas");
    SetTable(Tables().TbLuckySpin, RiggedWheel(rigged_id));
    Play("tap LuckySpin\n until LuckySpinUI/Btn_Green\n wait 0.5");
  }
  static LuckySpinUIView& View() { return *Panel<LuckySpinUIView>(UIStringConfig::LUCKY_SPIN_UI); }
  static LuckySpinEvent& Spin() {
    return *ActivityManager::Instance().GetGameEvent<LuckySpinEvent>(ActivityIds::LuckySpin);
  }
  static Node* Part(std::string_view path) { return View().Find(path).Get(); }
  static float WheelAngle() { return Part("Root/Content/LuckySpin_anim/start")->LocalRotation(); }
  static std::string Text(std::string_view path) { return View().Find<Label>(path)->Text(); }
  static std::string SlotText(int slot) {
    return Text(Format("Root/Content/LuckySpin_anim/start/Img_2 (1)/Icon/Icon{0}/Num", slot));
  }
};

TEST_F(LuckySpinViewTest, TheFreeSpinLandsOnTheGrantedSlotAndHoldsThePopupForNineSeconds) {
  OpenFromHome();
  EXPECT_EQ(View().State(), LuckySpinUIView::ViewState::FreeSpin);
  EXPECT_TRUE(Shows(Part("Root/Content/Btn_Green/SpinText_Free")));
  EXPECT_FALSE(Shows(Part("Root/Content/Btn_Green/Icon_Ads")));
  EXPECT_FALSE(Shows(Part("Root/Content/SpinText1")));
  EXPECT_EQ(Text("Root/Content/DecText"), "One free spin today!");
  EXPECT_EQ(SlotText(4), "x10");

  const int coins = Stock(ResourceIdConfig::Coin);
  Play("tap Btn_Green\n wait 0.1");
  // Granted at the press; the description waits for the prize.
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 10);
  EXPECT_TRUE(View().IsSpinning());
  EXPECT_FALSE(Shows(Part("Root/Content/DecText")));
  Play("wait 3");
  EXPECT_FLOAT_EQ(WheelAngle(), 135);

  // Closing does nothing until the sequence ends.
  Play("wait 2.9\n tap Btn_Close\n wait 0.2");
  EXPECT_TRUE(IsOpen(UIStringConfig::LUCKY_SPIN_UI));
  EXPECT_EQ(SlotText(4), "x20");
  // The coins fly into the popup's own counter, which starts short of them.
  EXPECT_EQ(Text("Root/Top/Btn_Coin/Text (Label)"), std::to_string(coins));
  Play("wait 3");
  EXPECT_EQ(Text("Root/Top/Btn_Coin/Text (Label)"), std::to_string(coins + 10));
  EXPECT_FALSE(View().IsSpinning());
  EXPECT_EQ(View().State(), LuckySpinUIView::ViewState::AdSpin);
  EXPECT_TRUE(Shows(Part("Root/Content/Btn_Green/Icon_Ads")));
  EXPECT_EQ(Text("Root/Content/DecText"), "4 spins left today");
  // The won slot already offers its next stage, which the next press pays; the description waits again.
  Play("tap Btn_Green");
  driver.Until("the ad's spin", [] { return View().IsSpinning(); }, 15);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 30);
  EXPECT_FALSE(Shows(Part("Root/Content/DecText")));
}

// The big gift box (100 coins and three boosters) opens in the rewards popup; the wheel's own coin counter
// shows the coins once that popup has presented them, not while it is still up.
TEST_F(LuckySpinViewTest, AGiftBoxsCoinsReachTheWheelsCounterOnlyOnceItsPopupHasShownThem) {
  OpenFromHome(8);
  const int coins = Stock(ResourceIdConfig::Coin);
  Play("tap Btn_Green\n until RewardUI 20\n wait 0.5");
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), coins + 100);
  EXPECT_EQ(Text("Root/Top/Btn_Coin/Text (Label)"), std::to_string(coins));
  Play("wait 1.5\n tap-at 270 800\n gone RewardUI 5\n wait 3");
  EXPECT_EQ(Text("Root/Top/Btn_Coin/Text (Label)"), std::to_string(coins + 100));
}

TEST_F(LuckySpinViewTest, FourAdSpinsThenTheCountdownUntilMidnightResetsOnClose) {
  OpenFromHome();
  Play("tap Btn_Green\n wait 9.5");
  for (int spin = 0; spin < LuckySpinEvent::MaxDailyAdCount; ++spin) {
    ASSERT_EQ(View().State(), LuckySpinUIView::ViewState::AdSpin) << spin;
    Play("tap Btn_Green");
    driver.Until("the ad's spin", [] { return View().IsSpinning(); }, 15);
    driver.Until("the spin's end", [] { return !View().IsSpinning(); }, 10);
  }
  EXPECT_EQ(SlotText(4), "x50");
  EXPECT_EQ(View().State(), LuckySpinUIView::ViewState::Countdown);
  EXPECT_FALSE(Shows(Part("Root/Content/Btn_Green")));
  EXPECT_TRUE(Text("Root/Content/DecText").starts_with("Next free spin in "));

  // Midnight with the popup open: the counts stay until it closes.
  Play(Format("advance {0}\n wait 1.5", Spin().GetCountdownUntilNextDailyReset() + 1));
  EXPECT_TRUE(Spin().HasPendingCrossDayReset());
  EXPECT_FALSE(Shows(Part("Root/Content/DecText")));
  EXPECT_FALSE(Shows(Part("Root/Content/Btn_Green")));
  Play("tap Btn_Close\n gone LuckySpinUI\n tap LuckySpin\n until LuckySpinUI/Btn_Green\n wait 0.5");
  EXPECT_EQ(View().State(), LuckySpinUIView::ViewState::FreeSpin);
  EXPECT_EQ(SlotText(4), "x10");
}

// With no spin left the countdown sits on the stand's plate, in the longest languages and at every size: its
// letters inside the plate and clear of the clock, and the wheel's coin counter over home's, so one shows.
TEST_F(LuckySpinViewTest, TheCountdownFitsItsPlateAndOneCoinCounterShowsAtEverySize) {
  OpenFromHome();
  Play("tap Btn_Green\n wait 9.5");
  for (int spin = 0; spin < LuckySpinEvent::MaxDailyAdCount; ++spin) {
    Play("tap Btn_Green");
    driver.Until("the ad's spin", [] { return View().IsSpinning(); }, 15);
    driver.Until("the spin's end", [] { return !View().IsSpinning(); }, 10);
  }
  ASSERT_EQ(View().State(), LuckySpinUIView::ViewState::Countdown);
  const Node& home = *FindVisible("MainUI/TopBar/LeftContent/Btn_Coin");
  for (const char* size : {"540 960", "540 1200", "768 1024", "900 700"}) {
    for (const char* language : {"en", "de", "ru", "ja"}) {
      SCOPED_TRACE(Format("{0} {1}", size, language));
      Localization::SetLanguage(language);
      Play(Format("size {0}\n wait 1", size));
      Label& text = *View().Find<Label>("Root/Content/DecText");
      ASSERT_TRUE(Shows(Part("Root/Content/Time"))) << text.Text();
      const Rect letters = text.GetNode().LocalToWorld().Bounds(text.Layout().Bounds());
      const Rect plate = Part("Root/Content/Plate")->WorldRect();
      EXPECT_TRUE(plate.Contains(letters.Min()) && plate.Contains(letters.Max()));
      EXPECT_TRUE(letters.Intersection(Part("Root/Content/Time")->WorldRect()).Empty());
      const Rect own = ScreenRect(*Part("Root/Top/Btn_Coin")), under = ScreenRect(home);
      EXPECT_NEAR(own.x, under.x, 1);
      EXPECT_NEAR(own.y, under.y, 1);
      EXPECT_NEAR(own.width, under.width, 1);
    }
  }
}

// The day's first rewarded ad pays a bonus too: an ad spin keeps it and flies it with its badge beside the
// spin's own prize, and nothing is left waiting for another screen.
TEST_F(LuckySpinViewTest, AnAdSpinFliesTheDaysFirstAdBonusWithItsPrize) {
  FixedSwitches::Current().IsDailyFirstAdBonus = true;
  OpenFromHome();
  Play("tap Btn_Green\n wait 9.5");
  DailyFirstAdBonusManager& bonus = DailyFirstAdBonusManager::Instance();
  bonus.MarkExtraIntroShownToday();
  ASSERT_TRUE(bonus.CanGrantBonusNow());
  Play("tap Btn_Green");
  driver.Until("the ad's spin", [] { return View().IsSpinning(); }, 15);
  EXPECT_FALSE(bonus.CanGrantBonusNow());
  Play("until RewardFloatIcon/Extra 8");
  EXPECT_TRUE(bonus.TryConsumePendingDisplayRewards().empty());
  driver.Until("the spin's end", [] { return !View().IsSpinning(); }, 10);
}

}  // namespace
}  // namespace purlwick
