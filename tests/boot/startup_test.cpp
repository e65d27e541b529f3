// From launch to the first screen: the loading page, the consent views and the choice of the first screen.
#include <gmock/gmock.h>

#include "app/flow/main_game_base.h"
#include "app/flow/play_game_manager.h"
#include "base/strings.h"
#include "drive/screen_query.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/application.h"
#include "engine/ui/label.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/localization_helper.h"
#include "host/request_log.h"
#include "platform/hooks.h"
#include "player/panel_names.h"
#include "puzzle/page/game_page_controller.h"
#include "support/game_fixture.h"

namespace purlwick::test {
namespace {

class Startup : public GameFixture {
 protected:
  // The percent that the loading page shows now, hidden or not.
  static int ShownPercent() {
    const Node* text = Scene::Find("txtLoading");
    return text ? ParseInt(Replace(text->GetComponent<Label>()->Text(), "%", "")).value_or(-1) : -1;
  }

  size_t Events(std::string_view name, LoggedRequest::Expected expected = {}) {
    return driver.GetGame().Host().Requests().Find(name, expected).size();
  }

  void UntilFirstScreen() {
    driver.Until("the loading page to close", [] { return StartupFlags::Current().IsLoadingClose; });
  }
};

TEST_F(Startup, AsksForConsentOnTheFirstLaunchOnly) {
  // The page begins its progress a few frames after the launch.
  Play("wait 0.5");
  EXPECT_THAT(ShownPercent(), testing::AllOf(testing::Ge(43), testing::Le(49)));
  Play("wait 1.5");
  EXPECT_NEAR(ShownPercent(), 90, 2);
  EXPECT_FALSE(StartupFlags::Current().IsLoadingClose);

  // Until the player answers, the board built beneath the page holds no pictures.
  EXPECT_TRUE(MvpGamePageController::InstanceOrNull());
  EXPECT_FALSE(Engine::KeepsHiddenReady());
  Play(R"(until PrivaccyPoliy/ButtonBig
          expect-hidden PrivaccyPoliy/Buttongreen
          expect-event dlg_show dlg_name=welcome_dlg
          expect-log 首次启动:True)");
  EXPECT_FALSE(Engine::KeepsHiddenReady());
  Play("tap ButtonBig");
  EXPECT_TRUE(Engine::KeepsHiddenReady()) << "from the answer, while the notice goes";
  Play(R"(expect-text txtLoading "100%")");
  UntilFirstScreen();
  EXPECT_TRUE(MvpGamePageController::InstanceOrNull());
  Play("expect-event btn_click btn_name=welcome_dlg_ok");

  Play("relaunch");
  driver.Until("the loading page to close by itself", [] {
    EXPECT_FALSE(FindVisible("PrivaccyPoliy"));
    EXPECT_TRUE(Engine::KeepsHiddenReady());
    return StartupFlags::Current().IsLoadingClose;
  });
  Play("expect-log has ShowCustomPrivacy\n expect-log 首次启动:False");
}

TEST_F(Startup, InBrazilANoLeadsToTheQuitViewAndBack) {
  Play(R"(host {"region": "brazil"}
          until PrivaccyPoliy/Buttonzise
          expect-hidden PrivaccyPoliy/ButtonBig
          tap PrivaccyPoliy/Buttonzise
          until PrivaccyPoliyExit/Buttonzise
          expect-hidden PrivaccyPoliy/Bg
          tap PrivaccyPoliyExit/Buttonzise
          until PrivaccyPoliy/Buttonzise
          expect-hidden PrivaccyPoliyExit/Bg
          tap PrivaccyPoliy/Buttonzise
          until PrivaccyPoliyExit/Buttonzise)");
  // The quit view is made anew each time, and reported each time; the consent view once.
  EXPECT_EQ(Events("dlg_show", {{"dlg_name", "quit_dlg"}}), 2);
  EXPECT_EQ(Events("dlg_show", {{"dlg_name", "br_welcome_dlg"}}), 1);
  EXPECT_FALSE(StartupFlags::Current().IsLoadingClose);
  EXPECT_FALSE(Engine::KeepsHiddenReady());

  Play("tap PrivaccyPoliyExit/Buttonzise\n tap PrivaccyPoliy/Buttongreen");
  UntilFirstScreen();
  Play("expect-event btn_click btn_name=br_yes_btn\n relaunch");
  UntilFirstScreen();
  // The request log goes on across the relaunch.
  EXPECT_EQ(Events("dlg_show", {{"dlg_name", "br_welcome_dlg"}}), 1);
}

TEST_F(Startup, InBrazilYesOnTheQuitViewEndsTheGame) {
  Play(R"(host {"region": "brazil"}
          tap PrivaccyPoliy/Buttonzise
          tap PrivaccyPoliyExit/Buttongreen
          expect-event btn_click btn_name=quit_yes)");
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(Startup, InTheEeaTheGameShowsNoViewOfItsOwn) {
  Play(R"(host {"region": "eea"})");
  // Once the region is known, the screen beneath gets its pictures ready as the page runs its course.
  driver.Until("the region", [] { return Engine::KeepsHiddenReady(); });
  EXPECT_FALSE(StartupFlags::Current().IsLoadingClose);
  UntilFirstScreen();
  EXPECT_EQ(Events("dlg_show", {{"dlg_name", "welcome_dlg"}}), 0);
  Play("expect-log IsGameInEea: true\n expect-hidden PrivaccyPoliy");
}

// Without the built-in UI nothing blocks input, and the popup queue goes on regardless.
TEST_F(Startup, ThePopupQueueGoesOnWithoutTheBuiltInUi) {
  Play("host {\"notifications\": \"deny\"}\n level 2");
  UntilFirstScreen();
  Scene::Find("BuiltinUI")->Destroy();
  driver.Step();
  bool shown = false;
  TaskLinkManager& queue = TaskLinkManager::Instance();
  queue.InsertTask(std::make_shared<TaskItemBase>(
      Owner::Forever(), "TestPopup", 0, [] { return true; },
      [&shown](const TaskItemPtr& task) {
        shown = true;
        task->SetAsFinish();
      }));
  queue.StartTask();
  driver.Wait(0.5);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(queue.IsTaskRunning());
}

TEST_F(Startup, BeginnersStartOnTheBoardAndOthersAtHome) {
  for (const auto& [level, board] : {std::pair{1, true}, {3, true}, {4, false}}) {
    TempFolder data;
    Driver game{{.host = {.data_folder = data.Path() / "data"}}};
    game.Run(Format("level {0}", level));
    game.WhenSavesLoaded([] { SetConstant("win_page_after", 4); });
    game.Until("the first screen to be chosen", [] {
      const auto* root = MainGameBase::InstanceOrNull();
      return root && root->IsSwitching();
    });
    game.Wait(0.3);
    EXPECT_EQ(PlayGameManager::IsInGame(), board) << level;
    EXPECT_EQ(UGUIManager::Instance().IsUIOpen(UIStringConfig::MAIN_UI), !board) << level;
  }
}

// A language with outlines of its own gives them to the loading page and the consent views too, which no
// panel loading reaches.
class StartupInKorean : public testing::Test {
 protected:
  ~StartupInKorean() override { FixedSwitches::Current() = {}; }

  TempFolder folder;
  Driver driver{{.host = {.data_folder = folder.Path() / "data",
                          .settings = Json::Parse(
                              R"({"language": "ko", "systemLanguage": "ko-KR", "region": "brazil"})")}}};
};

TEST_F(StartupInKorean, TheLoadingPageAndConsentTakeTheLanguagesOutline) {
  driver.Run(R"(until PrivaccyPoliy/Buttonzise
                tap PrivaccyPoliy/Buttonzise
                until PrivaccyPoliyExit/Buttonzise)");
  size_t outlined = 0;
  for (Label* label : Scene::Find("LoadingCanvas")->GetComponentsInChildren<Label>()) {
    const auto* authored = label->GetComponent<AuthoredLettering>();
    ASSERT_TRUE(authored || label->outlineWidth <= 0) << label->GetNode().Name();
    if (!authored || authored->outlineWidth <= 0) continue;
    ++outlined;
    EXPECT_LT(label->outlineWidth, authored->outlineWidth) << label->GetNode().Name();
  }
  EXPECT_GE(outlined, 6);
}

}  // namespace
}  // namespace purlwick::test
