// The shop's screens in the real game: the shop page and the coin button, the piggy bank's two popups, and
// the pinata's reward popup and the curve of its basket's flight.
#include <gmock/gmock.h>

#include "app/flow/main_game_base.h"
#include "engine/scene/scene.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/pinata_logic.h"
#include "features/shop/ui/piggy_bank_complete_view.h"
#include "features/shop/ui/piggy_bank_view.h"
#include "features/shop/ui/pinata_views.h"
#include "features/shop/ui/shop_ui_view.h"
#include "framework/utility/time_utility.h"
#include "home/popups_fixture.h"
#include "player/mission_progress.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {
namespace {

class ShopViewsTest : public test::PopupsFixture {
 protected:
  ~ShopViewsTest() override { ShopUILogic::AreAllBoostersUnlocked = saved_boosters_; }

  void OpenShop() {
    LogicManager::Find<ShopUILogic>()->OpenUI("homepage_scr");
    Play("until ShopUI/BtnClose\n wait 1");
  }
  static ShopUIView& Shop() { return *Panel<ShopUIView>(UIStringConfig::SHOP_UI); }
  static Node* ShopNode(std::string_view name) { return Shop().Find(name).Get(); }
  // Home at level 12, calm, with the sandbox store answering as `store` (a host "store" member) says.
  void HomeAtLevelTwelve(std::string_view store = "") {
    const std::string answer = store.empty() ? "" : std::string(R"(, "store": )") + std::string(store);
    Play(R"(host {"notifications": "deny")" + answer + R"(}
            level 12
            until MainUI/Btn_Level
            gone LoadingCanvas
            calm MainUI/Btn_Level 120)");
  }
  // Wins the level in play and waits for the piggy bank's settlement.
  void WinIntoPiggySettlement(std::string_view shown = "PiggyCompelet/ContinueBtn") {
    UntilPlayable();
    std::string error;
    ASSERT_TRUE(Page().TryCompleteCurrentLevelForDebug(error, 60)) << error;
    Play(Format("until {0} 20", shown));
  }
  static std::string Text(std::string_view panel, std::string_view node) {
    const Ref<Label> label = UGUIManager::Instance().GetUIPanelItem(panel)->Find<Label>(node);
    return label ? label->Text() : "";
  }

  std::function<bool()> saved_boosters_ = ShopUILogic::AreAllBoostersUnlocked;
};

TEST_F(ShopViewsTest, BelowLevelEightTheCoinButtonOpensNothing) {
  Play(R"(host {"notifications": "deny"}
          level 7
          until MainUI/Btn_Level
          gone LoadingCanvas
          wait 2
          tap Btn_Coin
          wait 1
          expect-hidden ShopUI
          expect-no-event game_shop_enter)");
}

TEST_F(ShopViewsTest, FromLevelEightTheCoinButtonOpensTheShopAndCountsTheVisit) {
  Play(R"(host {"notifications": "deny"}
          level 8
          until MainUI/Btn_Level
          gone LoadingCanvas
          wait 2)");
  int shop_visits = 0;
  const auto report = MissionReports::Current().add_progress;
  MissionReports::Current().add_progress = [&shop_visits, report](MissionType type, int amount,
                                                                  MissionArgs args) {
    if (type == MissionType::OpenShop) shop_visits += amount;
    if (report) report(type, amount, args);
  };
  Play(R"(tap Btn_Coin
          until ShopUI/BtnClose
          expect-event btn_click btn_name=store_enter source=homepage_scr
          expect-event game_shop_enter
          wait 1
          tap BtnClose
          gone NOTICE/ShopUI)");
  MissionReports::Current().add_progress = report;
  EXPECT_EQ(shop_visits, 1);
}

TEST_F(ShopViewsTest, WithTheBoostersLockedOnlyCoinPacksShowOnTheirBand) {
  Enter(12);
  Play("gone LoadingCanvas");
  ShopUILogic::AreAllBoostersUnlocked = [] { return false; };
  OpenShop();
  const std::vector<ShopListItemData>& entries = Shop().Entries();
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].type, ShopItemType::CoinTitle);
  for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_EQ(entries[i].type, ShopItemType::CoinItem);
  EXPECT_TRUE(ShopNode("BgBlue")->ActiveSelf());
  EXPECT_TRUE(ShopNode("BgOrange")->ActiveSelf());
  EXPECT_FALSE(ShopNode("BgPurple")->ActiveSelf());
  EXPECT_FALSE(ShopNode("BgRed")->ActiveSelf());
  // The band starts at the title and runs below the list.
  EXPECT_FLOAT_EQ(ShopNode("BgOrange")->SizeDelta().y, ShopUIView::BandHeight);
}

// The starter bundle's sale tip gives its 75 % in the player's language, and follows a change of language.
TEST_F(ShopViewsTest, TheSaleTipSaysTheDiscountInThePlayersLanguage) {
  Enter(12);
  Play("gone LoadingCanvas");
  OpenShop();
  Node* tip = nullptr;
  for (const auto& row : Shop().Rows()) {
    Node* found = row->Obj() ? row->Obj()->FindDeep("SaleTip") : nullptr;
    if (found && found->ActiveInHierarchy()) tip = found;
    if (tip) break;
  }
  ASSERT_NE(tip, nullptr);
  const Label& text = *tip->FindDeep("SaleText")->GetComponent<Label>();
  EXPECT_EQ(text.Text(), "75% off");
  for (const auto& [language, shown] :
       {std::pair{"de", "75% Rabatt"}, {"tr", "75% indirim"}, {"ja", "75%オフ"}}) {
    Localization::SetLanguage(language);
    Play("wait 0.1");
    EXPECT_EQ(text.Text(), shown) << language;
  }
  Localization::SetLanguage("en-US");
}

TEST_F(ShopViewsTest, ABundleOfFourAwardsSitsOnItsGroupsPositionsInOrder) {
  Enter(12);
  Play("gone LoadingCanvas");
  ShopUILogic::AreAllBoostersUnlocked = [] { return true; };
  OpenShop();
  const auto& rows = Shop().Rows();
  ASSERT_GE(rows.size(), 2u);
  ASSERT_EQ(rows[1]->Data().type, ShopItemType::BundleItem);
  const Ref<Node> row = rows[1]->Obj();
  Node* awards = row->FindDeep("AwardsRoot");
  ASSERT_NE(awards, nullptr);
  const char* icons[] = {"Shop_ChestCoin", "Shop_Chest_magnet", "Shop_Chest_Clip", "Shop_Chest_Gun"};
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    Node* award = awards->Find(Format("AwardItem_4_{0}", i));
    Node* place = awards->FindDeep(Format("pos4-{0}", i));
    ASSERT_NE(award, nullptr);
    ASSERT_NE(place, nullptr);
    EXPECT_NEAR(award->Position().x, place->Position().x, 0.01);
    EXPECT_FLOAT_EQ(award->Find("Clip")->LocalScale().x, 0.7f);
    EXPECT_EQ(
        ShopListItem::BundleItem::GetAwardIconName(static_cast<ShopListItem::BundleItem::AwardType>(i - 1)),
        icons[i - 1]);
  }
  EXPECT_EQ(awards->Find("AwardItem_4_1")->FindDeep("Text")->GetComponent<Label>()->Text(), "x1000");
}

// A delivery rebuilds the page's rows. One that came while the page opened or closed used to take the
// sequence that ends the open or the close with it, and the page stayed: undrawn over home once closing,
// taking every touch, deaf to the back key.
TEST_F(ShopViewsTest, ADeliveryWhileThePageOpensOrClosesLetsTheOpenAndTheCloseEnd) {
  HomeAtLevelTwelve(R"({"purchase": "paid"})");
  LogicManager::Find<ShopUILogic>()->OpenUI("homepage_scr");
  WaitFor<ShopUIView>(UIStringConfig::SHOP_UI);
  ASSERT_TRUE(Shop().IsPopupAnimating());
  // The store answers at the next frame and the page rebuilds its list at the one after, inside the open.
  Play("buy 104\n wait 1");
  EXPECT_FALSE(Shop().IsPopupAnimating());
  Play("back\n buy 104\n wait 2");
  EXPECT_EQ(Scene::Find(UIStringConfig::SHOP_UI), nullptr);
  Play("tap MainUI/Btn_Level\n until GameUIPanel");
}

// Its buy buttons sell nothing once the page is on its way out.
TEST_F(ShopViewsTest, ABuyButtonTappedAsThePageClosesSellsNothing) {
  HomeAtLevelTwelve();
  Play("tap MainUI/Btn_Coin\n until ShopUI/BtnClose\n wait 2");
  std::optional<Vec2> buy;
  for (const auto& row : Shop().Rows()) {
    const Node* button = row->Obj() ? row->Obj()->FindDeep("BtnBuy") : nullptr;
    if (button && (buy = ReachablePoint(*button))) break;
  }
  ASSERT_TRUE(buy);
  Play("back\n wait 0.1");
  driver.TapAt(*buy);
  Play(R"(wait 1
          expect-hidden HostStore
          expect-no-event requestPurchase
          tap MainUI/Btn_Level
          until GameUIPanel)");
}

// With the store's card up for one product, its buy button would pay for that one: a script's second buy, of
// that product or another, is refused, saying which the card is for, and the card still sells what it first
// showed.
TEST_F(ShopViewsTest, TheDriversBuyIsRefusedWhileTheStoresCardIsUp) {
  HomeAtLevelTwelve();
  const int coins = Stock(ResourceIdConfig::Coin);
  Play("buy 104\n until HostStore/Card/HostStoreBuy");
  const struct {
    const char* buy;
    const char* refusal;
  } cases[] = {
      {"buy 106", "the store's card for another product (104) is still up"},
      {"buy 104", "the store's card for this product is still up"},
  };
  for (const auto& [buy, refusal] : cases) {
    try {
      Play(buy);
      ADD_FAILURE() << buy << " went through with the card up";
    } catch (const std::runtime_error& refused) {
      EXPECT_THAT(refused.what(), testing::HasSubstr(refusal)) << buy;
    }
  }
  Play(R"(expect-event requestPurchase productKey=104
          expect-no-event requestPurchase productKey=106
          tap HostStoreBuy
          gone HostStore
          expect-event finishPurchase productKey=104)");
  EXPECT_GT(Stock(ResourceIdConfig::Coin), coins);
}

// A purchase that fails says so; one the player cancels needs no word.
TEST_F(ShopViewsTest, AFailedPurchaseSaysSoAndACancelledOneSaysNothing) {
  HomeAtLevelTwelve(R"({"purchase": "cancelled"})");
  Play(R"(tap MainUI/Btn_Coin
          until ShopUI/BtnClose
          wait 1
          tap ShopUI/BtnBuy
          wait 0.5
          expect-event purchaseAnswer outcome=cancelled
          expect-hidden TOAST/root/Text
          host {"store": {"purchase": "failed"}}
          tap ShopUI/BtnBuy
          wait 0.5
          expect-event purchaseAnswer outcome=failed
          expect-text TOAST/root/Text "The purchase didn't go through. Please try again later.")");
}

TEST_F(ShopViewsTest, TheFirstWinFillsTheBarFromNothingAndTheVideoAddsOneWinThenCloses) {
  Enter(36);
  WinIntoPiggySettlement();
  EXPECT_EQ(Text(UIStringConfig::PIGGY_BANK_COMPLETE, "ProgressTxt"), "0/1200");
  Play("wait 2.3\n expect-text ProgressTxt 10/1200\n tap AdBtn");
  Play("gone NOTICE/PiggyCompelet 10\n until LevelComplete 20");
  EXPECT_EQ(PiggyBankDataManager::Instance().Data().progress, 20);
  Play("expect-event btn_click btn_name=piggy_rv_btn source=game_end_scr");
  // The video's coins come once a win.
  EXPECT_FALSE(PiggyBankDataManager::Instance().CanAddPiggyBankRewardedProgress());
}

// No video to show: the ad button stays away, Continue still closes the popup and the bank gets only the win.
TEST_F(ShopViewsTest, AVideoWithNoFillLeavesTheAdButtonHiddenAndContinueWorking) {
  Enter(36);
  WinIntoPiggySettlement();
  Play(R"(host {"ads": {"rewarded": "no_fill"}}
          wait 2.3
          tap AdBtn
          wait 3
          expect-hidden PiggyCompelet/AdBtn
          tap ContinueBtn
          gone NOTICE/PiggyCompelet 10
          until LevelComplete 20)");
  EXPECT_EQ(PiggyBankDataManager::Instance().Data().progress, 10);
}

TEST_F(ShopViewsTest, TheBankPopupShowsTheFloorOfItsBarAndItsFullState) {
  Enter(36);
  WinIntoPiggySettlement();
  Play("tap ContinueBtn\n gone NOTICE/PiggyCompelet\n until LevelComplete 20");
  LogicManager::Find<PiggyBankUILogic>()->OpenUI(nullptr, "homepage_scr");
  PiggyBankUIView& bank = WaitFor<PiggyBankUIView>(UIStringConfig::PIGGY_BANK);
  Play("wait 1");
  // 10 of 1200 shows as 0.12 of the bar, still filling, with the coins it holds.
  EXPECT_FLOAT_EQ(bank.SliderValue(), PiggyBankUIView::SliderMinNormalized);
  EXPECT_EQ(bank.Find<Label>("TipsTxt")->Text(), Localization::Get("PiggyBank_FillPrompt"));
  EXPECT_TRUE(Shows(bank.Find("ButtonGrey").Get()));
  EXPECT_FALSE(Shows(bank.Find("ButtonGreen").Get()));
  EXPECT_TRUE(Shows(bank.Find("RewardTemplate_0").Get()));
  EXPECT_FALSE(Shows(bank.Find("RewardTemplate_1").Get()));
  EXPECT_EQ(bank.TierNodes().size(), 2u);
  // "Keep filling" can do nothing, so a finger held on it leaves it as it is.
  const Node& grey = *bank.Find("ButtonGrey");
  const Vec2 centre = ScreenRect(grey).Center();
  driver.Press(centre);
  Play("wait 0.3");
  EXPECT_FLOAT_EQ(grey.GetComponent<Button>()->PressScale(), 1);
  driver.Release();
  Play("wait 0.3");
  EXPECT_TRUE(Shows(&grey));

  int applied = 0, max = 0;
  ASSERT_TRUE(PiggyBankDataManager::Instance().TrySetPiggyBankProgressForDebug(1200, applied, max));
  bank.RefreshDisplay();
  EXPECT_FLOAT_EQ(bank.SliderValue(), 1);
  EXPECT_EQ(bank.Find<Label>("TipsTxt")->Text(), Localization::Get("PiggyBank_FullPrompt"));
  EXPECT_TRUE(Shows(bank.Find("Full").Get()));
  EXPECT_TRUE(Shows(bank.Find("Content/pig/2").Get()));
  EXPECT_FALSE(Shows(bank.Find("Content/pig/1").Get()));
  EXPECT_TRUE(Shows(bank.Find("ButtonGreen").Get()));
  // Redrawing leaves one set of marks.
  EXPECT_EQ(bank.TierNodes().size(), 2u);
}

// The bubble over the bank's chest, shown as the popup opens, closes however often it is tapped; the chest
// tapped while it closes opens it again whole.
TEST_F(ShopViewsTest, TheBanksChestBubbleClosesHoweverOftenItIsTappedAndReopensWhole) {
  Enter(36);
  WinIntoPiggySettlement();
  Play("tap ContinueBtn\n gone NOTICE/PiggyCompelet\n until LevelComplete 20");
  LogicManager::Find<PiggyBankUILogic>()->OpenUI(nullptr, "homepage_scr");
  PiggyBankUIView& bank = WaitFor<PiggyBankUIView>(UIStringConfig::PIGGY_BANK);
  Play("until PiggyBank/ChestBubble/BubbleAward 2\n wait 1");
  const Ref<Node> bubble = bank.Find("ChestBubble");
  int taps = 0;
  for (; bubble->ActiveInHierarchy() && taps < 40; ++taps) {
    driver.Tap("PiggyBank/ChestBubbleBtn");
    Play("wait 0.05");
  }
  EXPECT_FALSE(bubble->ActiveInHierarchy()) << "still open after " << taps << " taps";
  EXPECT_LE(taps, 6);

  Button& chest = *bank.TierNodes().back().chestButton;
  chest.Click();
  Play("wait 0.5");
  driver.Tap("PiggyBank/ChestBubbleBtn");
  Play("wait 0.05");
  chest.Click();
  Play("wait 0.5");
  EXPECT_TRUE(bubble->ActiveInHierarchy()) << "the close begun before the second opening hid it";
  EXPECT_FLOAT_EQ(bubble->LocalScale().x, 1);
}

TEST_F(ShopViewsTest, CrossingTheCanBuyMarkLaysTheBankOverTheSettlementAndGivesItBack) {
  Enter(36, [] {
    PiggyBankData& bank = PiggyBankDataManager::Instance().Data();
    const int64_t now = TimeUtility::LocalTimeStamp();
    bank = {.periodIndex = 1,
            .periodUid = 1,
            .periodStartTime = now,
            .periodEndTime = now + 86400,
            .progress = 790,
            .hasShownWelcome = true,
            .canBuyProgress = 800,
            .fullProgress = 1200,
            .playedLevelCount = 20,
            .tierSnapshots = {{.id = 1, .requiredProgress = 1200, .shopId = 138}}};
  });
  WinIntoPiggySettlement("PiggyCompelet/Slider");
  // The bank comes over the settlement as the coins land, and Continue waits for it.
  Play("until PiggyBank/BtnClose 4\n wait 0.5");
  EXPECT_EQ(Text(UIStringConfig::PIGGY_BANK, "TipsTxt"), Localization::Get("PiggyBank_ReadyPrompt"));
  EXPECT_TRUE(Panel<PiggyBankCompleteUIView>(UIStringConfig::PIGGY_BANK_COMPLETE)->IsWaitingMainUiOverlay());
  Play(
      "tap PiggyBank/BtnClose\n gone NOTICE/PiggyBank\n until PiggyCompelet/ContinueBtn 3\n tap ContinueBtn");
  Play("gone NOTICE/PiggyCompelet 5");
  driver.Until("the win screen", [] { return IsOpen(UIStringConfig::LEVEL_COMPLETE); }, 30);
}

// The settlement's bank button closes it to open the bank popup. When the bank can no longer open by the
// end of that close (its period ended meanwhile), the win goes on without it.
TEST_F(ShopViewsTest, ABankThatCanNoLongerOpenOnceTheSettlementHasClosedLetsTheWinGoOn) {
  Enter(36);
  WinIntoPiggySettlement();
  Play("wait 2.5");
  // The button shows on a full bank that the bank popup could not be laid over; here it is shown by hand.
  Node* actions = Panel(UIStringConfig::PIGGY_BANK_COMPLETE)->GetNode().FindDeep("ActionBtns");
  ASSERT_TRUE(actions);
  actions->FindDeep("BuyBtn")->SetActive(true);
  Play("tap PiggyCompelet/BuyBtn\n wait 0.1");
  PiggyBankDataManager::Instance().Data().periodEnded = true;
  Play("gone NOTICE/PiggyCompelet 5");
  driver.Until("the win screen", [] { return IsOpen(UIStringConfig::LEVEL_COMPLETE); }, 30);
  EXPECT_FALSE(IsOpen(UIStringConfig::PIGGY_BANK));
  EXPECT_FALSE(LogicManager::Find<PiggyBankUILogic>()->HoldsGameSettlement());
}

TEST_F(ShopViewsTest, TheSecondPinataHoldsTheFreeRewardAndTheVideoOpensTheOthersInTurn) {
  Enter(40);
  Play("gone LoadingCanvas");
  PinataDataManager::Instance().SaveLevelRewards();
  const PinataRewardData& drawn = PinataDataManager::Instance().RewardData();
  ASSERT_EQ(drawn.RandomRewardDataList.size(), 1u);
  ASSERT_EQ(drawn.RewardDataList.size(), 2u);
  int closed = 0;
  auto data = std::make_shared<PinataGiftPackUIData>();
  data->OnClosed = [&closed] { ++closed; };
  UGUIManager::Instance().ShowUI<PinataGiftPackUIView>(UIStringConfig::PINATA_GIFTPACK_UIVIEW, data);
  PinataGiftPackUIView& popup = WaitFor<PinataGiftPackUIView>(UIStringConfig::PINATA_GIFTPACK_UIVIEW);
  Play("wait 2.5");

  popup.OnClickItemBtn(2);
  popup.OnClickItemBtn(3);
  EXPECT_EQ(popup.ClickIndex(), 2);
  EXPECT_EQ(popup.ItemReward(0)->RewardId, drawn.RewardDataList[0].RewardId);
  EXPECT_EQ(popup.ItemReward(1)->RewardId, drawn.RandomRewardDataList[0].RewardId);
  EXPECT_EQ(popup.ItemReward(2)->RewardId, drawn.RewardDataList[1].RewardId);
  EXPECT_TRUE(Shows(popup.Find("RewardNum2").Get()));
  EXPECT_FALSE(Shows(popup.Find("RewardNum1").Get()));

  // An obstacle's introduction of this level stands above the popup, so its buttons are pressed from here.
  popup.OnClickAdBtn();
  driver.Until("the video's reward", [&popup] { return Shows(popup.Find("RewardNum1").Get()); });
  EXPECT_FALSE(Shows(popup.Find("RewardNum3").Get()));
  Play("wait 0.6\n expect-text ContinueBtnText \"Collect all\"");
  EXPECT_TRUE(Shows(popup.Find("RewardNum3").Get()));
  EXPECT_TRUE(PinataDataManager::Instance().RewardData().HasSavedAllRewards);

  // Closing after the video is not the plain continue; the level page hears of the close once.
  popup.OnClickContinueBtn();
  Play("gone NOTICE/PinataGiftPackUIView 5\n wait 0.5\n expect-no-event btn_click btn_name=pinata_continue");
  EXPECT_EQ(closed, 1);
}

// The basket pops in as the flight starts; the flying copy still takes off at the size the basket's icon has
// at rest, a little larger, and lands in the basket.
TEST_F(ShopViewsTest, TheBasketsFlyingIconTakesOffAtTheIconsSizeAtRest) {
  Enter(42);
  UntilPlayable();
  Page().Runtime()->SetCollectedPinataCount(1);
  const Node* cell = Scene::Root().FindDeep("Cell_1_4");
  ASSERT_TRUE(cell);
  GameUIPanelBase::Current()->ShowPinataBasket(Page().Runtime(), cell->Position());
  Play("wait 0.05");
  const Node* flying = Scene::Root().FindDeep("PinataFlyItem");
  ASSERT_TRUE(flying);
  const float take_off = flying->LossyScale().x;
  Play("wait 1.2\n expect-text PinataBasketItem/Num x1");
  EXPECT_FALSE(Scene::Root().FindDeep("PinataFlyItem"));
  const float at_rest = Scene::Root().FindDeep("PinataBasketItem")->FindDeep("Icon")->LossyScale().x;
  EXPECT_NEAR(take_off / at_rest, PinataBasketItem::StartScale, 0.05f);
}

// The basket outlives the board it counts for: a restart with the icon in the air deals a new board under
// the same HUD, and the flight, which counted the old board's pinatas, goes with it. Going home takes the
// HUD and the flight together.
TEST_F(ShopViewsTest, ABoardThatGoesWithTheBasketsIconInTheAirTakesTheFlightWithIt) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"restart", [] { Page().RestartCurrentLevel(); }},
      {"home",
       [] { MainGameBase::Instance().SwitchGame(MainScreen::MainBuildingState, EStartFrom::LEVEL_GAME); }},
  };
  Enter(42);
  for (const auto& [way, leave] : ways) {
    SCOPED_TRACE(way);
    UntilPlayable();
    Page().Runtime()->SetCollectedPinataCount(1);
    const Node* cell = Scene::Root().FindDeep("Cell_1_4");
    ASSERT_TRUE(cell);
    GameUIPanelBase::Current()->ShowPinataBasket(Page().Runtime(), cell->Position());
    Play("wait 0.1");
    ASSERT_TRUE(Scene::Root().FindDeep("PinataFlyItem"));
    leave();
    Play("wait 3");
    EXPECT_FALSE(Scene::Root().FindDeep("PinataFlyItem"));
    Play("expect-hidden PinataBasketItem");
  }
  Play("until MainUI/Btn_Level");
}

// The flight bends away from the side it starts on, and stays inside the fly layer.
TEST(PinataBasketFlight, TheCurveBendsAwayFromItsStartSideAndStaysInside) {
  const Rect layer{-540, -960, 1080, 1920};
  struct Case {
    Vec2 start, end;
    float control_x;
  };
  const Case cases[] = {
      {{-300, -400}, {400, 700}, -300 + 300},  // left of the dead zone: to the right, side capped at 300
      {{-24, -400}, {400, 700}, -24 - 300},    // on its edge: to the left
      {{100, 0}, {200, 0}, 100 - 180},         // a short way: the least offsets
      {{-500, -900}, {-500, -900 + 1}, -500 + 180},
  };
  for (const Case& c : cases) {
    const Vec2 control = PinataBasketItem::ResolveControlPoint(c.start, c.end, layer);
    EXPECT_FLOAT_EQ(control.x, c.control_x) << c.start.x;
    EXPECT_GE(control.y, layer.y + PinataBasketItem::FlyPathPadding);
  }
  const Vec2 mid = PinataBasketItem::EvaluateQuadraticBezier({0, 0}, {100, 0}, {0, 100}, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 50);
  EXPECT_FLOAT_EQ(mid.y, 25);
  EXPECT_FLOAT_EQ(PinataBasketItem::ScaleAt(0), PinataBasketItem::StartScale);
  EXPECT_FLOAT_EQ(PinataBasketItem::ScaleAt(0.5f), PinataBasketItem::PeakScale);
  EXPECT_FLOAT_EQ(PinataBasketItem::ScaleAt(1), PinataBasketItem::ArriveScale);
}

}  // namespace
}  // namespace purlwick
