// Two popups never open over one another on home: a chain that waits for none to be open counts one that is
// still loading, and a level entered from a popup leaves nothing of home's over its board. The driver, for
// its part, gets past two popups whose close buttons share a name, and reads a game just started again only
// once its saves have loaded.
#include <gmock/gmock.h>

#include "features/events/cup/ui/cup_home.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "home/screen/home_ui_view.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "support/game_fixture.h"

namespace purlwick::test {
namespace {

using Panels = UIStringConfig;

class PopupsOverOneAnother : public GameFixture {
 protected:
  static UGUIManager& Ui() { return UGUIManager::Instance(); }
};

// The cup's season ends while the profile is loading: the cup's chain and home's own wait for it, and the
// cup's results come once the profile has been closed.
TEST_F(PopupsOverOneAnother, APopupStillLoadingHoldsTheChainsBack) {
  FixedSwitches::Current().IsOpenRank = true;
  Play(R"(host {"notifications": "deny"})");
  Play(
      "level 14\n until MainUI/Btn_Level\n gone LoadingCanvas\n tap FennowCupWelcome2/BtnClose\n"
      "gone FennowCupWelcome2\n home");
  Ui().ShowUI(Panels::USER_PROFILE);
  ASSERT_TRUE(Ui().IsUIOpening(Panels::USER_PROFILE));
  driver.Advance(86400);
  EXPECT_FALSE(HomeUIView::Current()->CanStartRuntimeActivityTasks());
  EXPECT_TRUE(FennowCupEntrance::TryStartNextPeriodFlow());
  EXPECT_FALSE(TaskLinkManager::Instance().HasTask());

  Play("tap UserProfile/BtnClose\n until FennowCupRewrd2");
  EXPECT_FALSE(Ui().IsUIOpenOrOpening(Panels::USER_PROFILE));
}

// A welcome's play button or a mission's Go enters the level with whatever else stood over home closed.
TEST_F(PopupsOverOneAnother, ALevelEnteredFromAPopupClosesWhatIsOverHome) {
  Play(R"(host {"notifications": "deny"})");
  Play(
      "level 12\n home\n tap MainUI/Btn_Head\n until UserProfile/BtnClose\n open SettingUI\n"
      "until SettingUI");
  MessageManager::Instance().SendMessage(MessageIdConfig::ON_HOME_TO_MAIN_GAME);
  UntilBoard();
  for (const char* panel : {Panels::USER_PROFILE, Panels::SETTING_UI})
    EXPECT_FALSE(Ui().IsUIOpenOrOpening(panel)) << panel;
}

// The lower popup's close button is covered; the upper one's is the way on, and then the lower one's.
TEST_F(PopupsOverOneAnother, TheDriverClosesTheUpperOfTwoPopupsFirst) {
  Play(R"(host {"notifications": "deny"})");
  Play(
      "level 12\n home\n open UserProfile\n until UserProfile/BtnClose\n open FeedBackUI\n"
      "until FeedBackUI/BtnClose\n home");
  for (const char* panel : {Panels::USER_PROFILE, Panels::FEEDBACK_UI})
    EXPECT_FALSE(Ui().IsUIOpenOrOpening(panel)) << panel;
}

TEST_F(PopupsOverOneAnother, TheDriverReadsARelaunchedGameOnceItsSavesHaveLoaded) {
  Play(R"(host {"notifications": "deny"})");
  Play("level 12\n home\n relaunch");
  testing::internal::CaptureStdout();
  Play("economy");
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::StartsWith("economy level=12 "));
}

}  // namespace
}  // namespace purlwick::test
