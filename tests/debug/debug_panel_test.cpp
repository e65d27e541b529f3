// The debug panel in the real game: its tabs, the entries that testers use every day, and its pages.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "debug/debug_canvas_view.h"
#include "debug/debug_reward_ad_popup.h"
#include "debug/debug_ui_logic.h"
#include "debug/overlays/common_debug_overlay.h"
#include "debug/overlays/idle_timer_debug_display.h"
#include "debug/pages/debug_pages.h"
#include "debug/save_wipe.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "features/events/cup/model/cup_data.h"
#include "features/journey/ui/journey_base_main.h"
#include "features/journey/ui/journey_complete.h"
#include "framework/storage/storage_manager.h"
#include "framework/ui/ugui_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "support/game_fixture.h"

namespace purlwick {
namespace {

// Drives the debug dialog inside a running game, partly through scripts that tap and wait as a
// tester would and partly through direct calls on the view, the logic and the managers behind it.
// Scripts bring the game to a known screen first; the checks then read node names, toasts, stock
// or saved state. Entries can be reached by a tap on their button or through Run, which skips the
// dialog. Changes to the screen need a wait or an until before they are read, and several tests
// relaunch the game to see what was kept.
class DebugPanelTest : public test::GameFixture {
 protected:
  // Waits for Pinata, the last of the tabs, rather than for the dialog alone, so that a test which
  // goes on to tap or count tabs finds the row filled.
  void OpenDialogAtHome() {
    Play(R"(host {"debug": true, "notifications": "deny"}
            level 20
            until MainUI/Btn_Level
            gone LoadingCanvas
            tap DebugBtn
            until GroupContent/Pinata 2)");
  }
  // The pointer is not checked, so the canvas must exist already. It outlasts a closed dialog: the
  // coin test types into Arg1 after DebugPanel is gone.
  static DebugUICanvasView& View() {
    return *UGUIManager::Instance().GetUIPanelItem<DebugUICanvasView>(UIStringConfig::DEBUG_CANVAS);
  }
  static std::vector<std::string> Names(std::string_view node) {
    std::vector<std::string> names;
    for (Node& child : View().Find(node)->Children()) {
      // A doomed node is still listed among the children, so without this test the rows of the tab
      // just left would be counted with the new ones.
      if (!child.IsDoomed()) names.push_back(child.Name());
    }
    return names;
  }
  void Type(std::string_view field, std::string_view text) { View().Find<InputField>(field)->SetText(text); }
  // Runs an entry as its button would, with the two argument texts.
  static void Run(std::string_view group, std::string_view label, const std::string& arg1 = "",
                  const std::string& arg2 = "") {
    // Searches page 0 only, in the order of the registered groups, and runs the first entry whose
    // label matches.
    for (const auto& registered : LogicManager::Find<DebugUILogic>()->GetDebugGroups(0)) {
      if (registered->GroupName != group) continue;
      for (const DebugMethodItem& item : registered->m_DebugMethodItems) {
        // Returning the call leaves both loops at once, so the failure below is reached only when
        // no entry matched.
        if (item.m_Name == label) return item.m_ClickMethod(arg1, arg2);
      }
    }
    ADD_FAILURE() << "no entry " << label << " on " << group;
  }
  // Gives an empty text when there is no toast or it has no label, so a missing toast shows up as
  // a failed comparison and not as a null access.
  static std::string ToastText() {
    const auto* toast = UGUIManager::Instance().GetUIPanelItem(UIStringConfig::TOAST);
    const Label* label = toast ? toast->GetNode().GetComponentInChildren<Label>() : nullptr;
    return label ? label->Text() : "";
  }
};

TEST_F(DebugPanelTest, TheDialogShowsTwentyFourTabsAndReopensOnTheLastOne) {
  OpenDialogAtHome();
  const std::vector<std::string> tabs = Names("GroupContent");
  ASSERT_EQ(tabs.size(), 24u);
  EXPECT_EQ(tabs.front(), "高低配");
  EXPECT_EQ(tabs[6], "多语言预览");
  EXPECT_EQ(tabs.back(), "Pinata");
  EXPECT_EQ(View().SelectedGroup(), "高低配");
  // Picks a tab other than the first, since a dialog that forgot its choice would open on the
  // first and still look right.
  Play(R"(tap GroupContent/震动
          wait 0.2
          tap DebugPanel/CloseBtn
          gone DebugPanel
          tap DebugBtn
          until DebugPanel)");
  EXPECT_EQ(View().SelectedGroup(), "震动");
  EXPECT_EQ(Names("MethodContent"),
            (std::vector<std::string>{"播放震动", "应用到吃小球震动", "应用到拖块震动"}));
}

TEST_F(DebugPanelTest, FinishingTheLevelRefusesANegativeTimeAndOtherwiseWins) {
  // Opens the dialog over a board instead of at home, because the entry finishes the level in
  // play. The allow-error line names the error expected from the refused finish.
  Play(R"(host {"debug": true, "notifications": "deny"}
          level 20
          until MainUI/Btn_Level
          gone LoadingCanvas
          board
          tap DebugBtn
          tap GroupContent/关卡
          until "MethodContent/完成当前关"
          allow-error 完成当前关失败)");
  // Seven switches of the idle-timer lines follow the entries.
  const std::vector<std::string> items = Names("MethodContent");
  EXPECT_EQ(std::vector<std::string>(items.end() - 7, items.end()),
            (std::vector<std::string>{"鼓励动画Time", "道具引导Time", "移动提示Time", "本关收集物", "RVTime",
                                      "MapHoleTime", "Halfway吃球进度"}));
  Type("Arg1", "-1");
  // The two seconds give a win that starts late the time to show, so a hidden LevelComplete means
  // that none was started.
  Play(R"(tap "MethodContent/完成当前关"
          wait 2
          expect-hidden LevelComplete)");
  // Clears the refused -1, as the field would otherwise hand the same argument to the next tap.
  Type("Arg1", "");
  Play(R"(tap DebugBtn
          tap "MethodContent/完成当前关"
          until LevelComplete 30)");
}

TEST_F(DebugPanelTest, TheCollectLineFollowsTheLevelInPlay) {
  Play(R"(host {"debug": true, "notifications": "deny"}
          level 20
          until MainUI/Btn_Level
          gone LoadingCanvas
          board
          wait 1)");
  // The switches are static and outlive the test, so each one turned on here is turned off again
  // before the checks on the text that was read.
  PurlwickIdleTimerDebugDisplay::ShowCollectChipInfo = true;
  PurlwickIdleTimerDebugDisplay::ShowMoveHintCountdown = true;
  Play("wait 0.2");
  const std::string lines = PurlwickIdleTimerDebugDisplay::ShownText();
  PurlwickIdleTimerDebugDisplay::ShowCollectChipInfo = false;
  PurlwickIdleTimerDebugDisplay::ShowMoveHintCountdown = false;
  EXPECT_NE(lines.find("移动提示: "), std::string::npos) << lines;
  EXPECT_NE(lines.find("收集物: 本关"), std::string::npos) << lines;
  // A switch's row takes a tap on its label too; the lines wait under the dialog rather than cover its
  // fields, and come back when it closes.
  Play(R"(tap DebugBtn
          tap GroupContent/关卡
          until MethodContent/RVTime
          tap MethodContent/RVTime
          wait 0.2)");
  EXPECT_TRUE(PurlwickIdleTimerDebugDisplay::ShowRVTime);
  // The switch is on and the text is still empty, which shows that the open dialog holds the lines
  // back without changing the switch.
  EXPECT_EQ(PurlwickIdleTimerDebugDisplay::ShownText(), "");
  Play("tap DebugPanel/CloseBtn\nwait 0.2");
  const std::string after = PurlwickIdleTimerDebugDisplay::ShownText();
  PurlwickIdleTimerDebugDisplay::ShowRVTime = false;
  EXPECT_NE(after.find("RV 计时: "), std::string::npos) << after;
}

TEST_F(DebugPanelTest, AFirstGroupOfANameWinsAndAnEmptyRegistryShowsNothing) {
  OpenDialogAtHome();
  auto& logic = *LogicManager::Find<DebugUILogic>();
  auto copy = std::make_shared<DebugGroup>(DebugGroup{.m_Page = 0, .GroupName = "日志"});
  logic.AddDebugGroup(copy);
  // The count stays at 24 because the name is taken. Removing the name then leaves 23, so the copy
  // was not kept behind the first group either.
  EXPECT_EQ(logic.GetDebugGroups(0).size(), 24u);
  logic.RemoveDebugGroup("日志");
  EXPECT_EQ(logic.GetDebugGroups(0).size(), 23u);
  EXPECT_TRUE(logic.GetDebugGroups(1).empty());
  // Page 1 carries no group: the dialog shows empty rows.
  View().DropdownValue(1);
  // Lets the rows of the old page go before the names are read.
  Play("wait 0.1");
  EXPECT_TRUE(Names("GroupContent").empty());
  EXPECT_TRUE(Names("MethodContent").empty());
}

TEST_F(DebugPanelTest, CoinsAddAndSpendWithoutOverflowing) {
  OpenDialogAtHome();
  // The starting stock is read and not assumed, and every later amount is counted from it.
  const int before = Stock(ResourceIdConfig::Coin);
  Play(R"(tap GroupContent/道具
          tap MethodContent/加2000金币
          gone DebugPanel
          wait 1)");
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), before + 2000);
  // Checks the counter on the home screen as well as the stock, since the two could disagree if
  // the screen were not refreshed.
  Play("expect-text MainUI/Btn_Coin " + std::to_string(before + 2000));
  auto& logic = *LogicManager::Find<DebugUILogic>();
  // A negative amount spends: 2000 added and 500 spent leave 1500 above the start.
  logic.AdjustCoinForDebug(-500);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), before + 1500);
  // More than the stock spends nothing, and the most negative number does not overflow.
  logic.AdjustCoinForDebug(INT_MIN);
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), before + 1500);
  // An entry whose label holds a slash is found by its node name, the slash as "_".
  Type("Arg1", "300");
  Play(R"(tap DebugBtn
          tap "MethodContent/加_减金币"
          gone DebugPanel)");
  EXPECT_EQ(Stock(ResourceIdConfig::Coin), before + 1800);
}

TEST_F(DebugPanelTest, AnAbFieldRefusesLettersAndAnOverrideSurvivesARestart) {
  OpenDialogAtHome();
  Play("tap GroupContent/AB测\nwait 0.2");
  // Keeps its own shared pointer to the group, so the page stays alive while the test works on it.
  const auto group = LogicManager::Find<DebugUILogic>()->GetDebugGroups(0)[8];
  // Has to stop the test on a mismatch: the static_cast below does no check, and on another
  // group's page it would give a reference of the wrong type.
  ASSERT_EQ(group->GroupName, "AB测");
  auto& page = static_cast<DebugUILogic::DebugAbTestPage&>(*group->PageHandler);
  page.InputOf("inter_cd")->SetText("abc");
  page.InputOf("race_switch_1")->SetText("1");
  // One call applies both fields. The bad one is named in the toast, and the good one is stored
  // all the same, so a single typing error does not throw away the rest.
  page.ApplyLocalAbValues();
  EXPECT_EQ(ToastText(), "inter_cd:请输入整数，例如 0、1、10。");
  EXPECT_TRUE(AbTestManager::IsLocalAbConfigEnabled());
  EXPECT_EQ(AbTestManager::TryGetLocalAbValue("race_switch_1"), "1");
  Play(R"(relaunch
          until MainUI/Btn_Level)");
  // Reads the value through the manager's own data after the relaunch, not through the page, so it
  // proves that the override reaches the game.
  EXPECT_EQ(AbTestManager::GetFieldValueText("race_switch_1", *AbTestManager::Data()), "1");
}

TEST_F(DebugPanelTest, TheLogPageShowsItsOwnCaptureLineAndEmptiesOnClear) {
  OpenDialogAtHome();
  Play(R"(tap GroupContent/日志
          until LogToolbarRow/采集开
          tap LogToolbarRow/采集开
          until LogToolbarRow/采集关)");
  Node* content = View().GetMethodContentTransform();
  std::string last_row;
  for (Node& row : content->Children()) {
    // Each log row overwrites the one before, so the bottom row is left at the end. Its second
    // label carries the message.
    if (!row.IsDoomed() && row.Name() == "LogRow") last_row = row.GetComponentsInChildren<Label>()[1]->Text();
  }
  EXPECT_NE(last_row.find("[DebugLogPage]  日志采集已开启"), std::string::npos) << last_row;
  Play(R"(tap LogToolbarRow/清空
          until LogEmptyRow)");
  EXPECT_EQ(ToastText(), "日志缓存已清空");
  // Status, toolbar and the empty row: 10 + 42 + 6 + 54 + 6 + 64 + 10.
  EXPECT_EQ(content->Size().y, 192);
  // Leaving the page gives the grid back.
  Play("tap GroupContent/震动\nwait 0.2");
  // The same three vibration entries as in the first test, with none of the log page's rows left
  // among them.
  EXPECT_EQ(Names("MethodContent").size(), 3u);
}

TEST_F(DebugPanelTest, ThePiggyOverlayShowsTenLinesAndStaysChosenAfterARestart) {
  OpenDialogAtHome();
  // Blanks around the name and its case make no difference.
  EXPECT_EQ(CommonDebugOverlay::ApplyInput(" PIGGY "), CommonDebugOverlay::OverlayPiggy);
  Play("wait 0.1");
  const std::string text = CommonDebugOverlay::ShownText();
  EXPECT_TRUE(text.starts_with("小猪银行\nab:")) << text;
  // Nine line breaks part ten lines, with none after the last.
  EXPECT_EQ(std::ranges::count(text, '\n'), 9);
  Play(R"(relaunch
          until MainUI/Btn_Level
          wait 0.1)");
  // Nothing chose the overlay again since the relaunch, so the choice was read back from storage.
  EXPECT_TRUE(CommonDebugOverlay::IsShown());
  // Toggling an overlay other than the current one switches to it, and toggling the current one
  // turns it off, hence two results from the same call.
  EXPECT_EQ(CommonDebugOverlay::Toggle(CommonDebugOverlay::OverlayLevel), CommonDebugOverlay::OverlayLevel);
  EXPECT_EQ(CommonDebugOverlay::Toggle(CommonDebugOverlay::OverlayLevel), CommonDebugOverlay::OverlayOff);
  EXPECT_EQ(CommonDebugOverlay::ApplyInput("7"), CommonDebugOverlay::OverlayOff);
  Play("wait 0.1");
  EXPECT_FALSE(CommonDebugOverlay::IsShown());
}

TEST_F(DebugPanelTest, ThePreviewSwitchesTheLanguageAndGivesItBackOnLeaving) {
  OpenDialogAtHome();
  // Remembered rather than written out, as the language at the start is whatever the game chose.
  const std::string before = Localization::CurrentLanguage();
  Play(R"(tap GroupContent/多语言预览
          until LanguageScroll/de
          tap LanguageScroll/de
          wait 0.2)");
  EXPECT_EQ(Localization::CurrentLanguage(), "de");
  Play("tap GroupContent/日志\nwait 0.2");
  EXPECT_EQ(Localization::CurrentLanguage(), before);
}

TEST_F(DebugPanelTest, WipingTheSavesStopsEveryWriteSoNothingComesBack) {
  Play(R"(host {"debug": true, "notifications": "deny"}
          level 30
          until MainUI/Btn_Level
          gone LoadingCanvas)");
  const std::filesystem::path saves = folder.Path() / "data/SaveData";
  // Without this the last check on the folder would also pass if nothing had ever been saved.
  ASSERT_TRUE(std::filesystem::exists(saves));
  EXPECT_TRUE(SaveWipe::Wipe());
  // What the quit would save, the board in play and the hint state among it, stays off the disk.
  UserPropDataManager::Instance().AddProp(ResourceIdConfig::Coin, 5, "Test");
  // The order matters: the update gives pending changes their chance to be written, and the wait
  // lets any write finish, so the folder is looked at only when nothing more can appear from them.
  StorageManager::Instance().OnUpdate();
  StorageManager::Instance().WaitForWrites();
  EXPECT_FALSE(std::filesystem::exists(saves));
  Play(R"(relaunch
          wait 3)");
  // The game was set to level 30 before the wipe, so level 1 means that it started from no save.
  EXPECT_EQ(UserLevelDataModelManager::Instance().GetLevelId(), 1);
}

TEST_F(DebugPanelTest, TheAdTestPopupGivesItsButtonBackWhenAnAdFails) {
  Play(R"(host {"debug": true, "notifications": "deny", "ads": {"rewarded": "display_failure", "seconds": 0}}
          level 20
          until MainUI/Btn_Level
          gone LoadingCanvas
          open DebugRewardAdPopup
          until DebugRewardAdPopup/OkBtn)");
  auto* popup =
      UGUIManager::Instance().GetUIPanelItem<DebugRewardAdPopup>(UIStringConfig::DEBUG_REWARD_AD_POPUP);
  ASSERT_TRUE(popup);
  Play("expect-text DebugRewardAdPopup/OkBtn 观看激励视频\ntap DebugRewardAdPopup/OkBtn\nwait 6");
  // Both have to be restored. A request still marked as running or a button left disabled would
  // each keep the tester from trying another ad.
  EXPECT_FALSE(popup->IsRequestRunning());
  EXPECT_TRUE(popup->Find<Button>("OkBtn")->interactable);
}

TEST_F(DebugPanelTest, PlacingThePlayerPutsExactlyThatManyOpponentsAhead) {
  OpenDialogAtHome();
  // Arg1, then the player's rank: a number that does not parse puts the player last of the 40.
  for (const auto& [arg1, rank] : {std::pair{"1", 1}, {"5", 5}, {"0", 1}, {"x", 40}}) {
    Run("排行榜", "设置我的排名", arg1);
    const RankListData& list = FennowCupDataManager::Instance().CurRankList();
    ASSERT_EQ(list.dataList.size(), 40u);
    EXPECT_EQ(list.myData.rank, rank) << arg1;
    // Rows above 100000 are the opponents placed ahead, so rank 5 needs 4 of them and rank 40
    // needs 39. The player's own row must not exceed that value.
    EXPECT_EQ(std::ranges::count_if(list.dataList, [](const RankData& row) { return row.value > 100000; }),
              rank - 1)
        << arg1;
  }
}

TEST_F(DebugPanelTest, TheJourneyPreviewsOpenOnMadeUpProgress) {
  OpenDialogAtHome();
  constexpr char kBeach[] = "预览 JourneyBeach (Arg1=当前关, Arg2=关卡总数)";
  struct Case {
    const char* arg1;
    const char* arg2;
    int level;
    int count;
  };
  // The level reached stays within the count; blanks are level 37 of 20.
  for (const Case& c : {Case{"50", "30", 30, 30}, Case{"5", "", 5, 20}, Case{"", "", 20, 20}}) {
    // In the first case 50 is cut to the count of 30. With both blank, 37 is cut to 20 in the same
    // way.
    Run("Journey", kBeach, c.arg1, c.arg2);
    Play("until JourneyNewMain 10\nwait 0.5");
    const auto* map =
        UGUIManager::Instance().GetUIPanelItem<JourneyBaseMain>(UIStringConfig::JOURNEY_NEW_MAIN);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->CurrentLevelId(), c.level) << c.arg1;
    EXPECT_EQ(map->MaxLevelId(), c.count) << c.arg1;
    // One themed map at a time.
    Run("Journey", "预览 JourneyDesert (Arg1=当前关, Arg2=关卡总数)");
    Play("wait 0.1");
    EXPECT_EQ(ToastText(), "已有 JourneyNew 界面打开");
    // Closes the map and waits until it is gone, as the preview of the next round would otherwise
    // be refused like the one just tried.
    UGUIManager::Instance().CloseUI(UIStringConfig::JOURNEY_NEW_MAIN);
    Play("gone JourneyNewMain 10");
  }
  // A level or count of 0 is refused with a toast that names the argument, unlike a level above
  // the count, which is only cut down.
  Run("Journey", kBeach, "0");
  Play("wait 0.1");
  EXPECT_EQ(ToastText(), "Arg1请输入大于0的当前关卡");
  Run("Journey", kBeach, "", "0");
  Play("wait 0.1");
  EXPECT_EQ(ToastText(), "Arg2请输入大于0的关卡总数");
  // Checked after both refusals, so neither may have begun to open a map.
  EXPECT_FALSE(UGUIManager::Instance().IsUIOpenOrOpening(UIStringConfig::JOURNEY_NEW_MAIN));
  Run("Journey", "预览 JourneyGarden Welcome");
  Play("until JourneyNewGardenWelcome 10");
  UGUIManager::Instance().CloseUI(UIStringConfig::JOURNEY_NEW_GARDEN_WELCOME);
  Run("Journey", "预览新 Journey 结束弹窗");
  Play("until JourneyComplete 10\nwait 1");
  const auto* win = UGUIManager::Instance().GetUIPanelItem<JourneyComplete>(UIStringConfig::JOURNEY_COMPLETE);
  ASSERT_TRUE(win);
  EXPECT_EQ(win->StarCount(), 3);
}

}  // namespace
}  // namespace purlwick
