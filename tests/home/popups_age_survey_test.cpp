/*
 * Plays the home age survey through the running game: when it is offered, how a choice or a
 * refusal is recorded, and when it stops for good. Each test enters level 12, moves the clock,
 * then offers the survey and runs the task queue. Results are read from the panel, the survey's
 * saved data, the user's age and the logged events. Relaunches are part of the rules, since
 * refusals and cold starts have to outlast a run.
 */
#include "framework/core/logic_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "home/popups/age_survey.h"
#include "player/panel_names.h"
#include "player/task_names.h"
#include "player/user_data_manager.h"
#include "popups_fixture.h"

namespace purlwick {
namespace {

class AgeSurveyTest : public test::PopupsFixture {
 protected:
  void Start(bool in_experiment = true) {
    if (in_experiment) Play(R"(host {"ab": {"user_age": 1}})");
    Enter(12);
    UntilPlayable();
  }
  void Restart() { RelaunchIntoLevel(); }

  static AgeSurveyDataManager& Survey() { return AgeSurveyDataManager::Instance(); }
  static int Age() { return UserDataManager::Instance().GetAge(); }
  // What the home chain does after a cold start.
  void OfferAndRun() {
    LogicManager::Find<AgeSurveyUILogic>()->OfferOnHome();
    TaskLinkManager::Instance().StartTask();
    Play("wait 0.5");
  }
};

TEST_F(AgeSurveyTest, ComesFromTheSecondDayAndOnceMoreFiveColdStartsAfterARefusal) {
  Start();
  // Both checks fail, at the start and one day on. Only after the second advance, 172800 seconds
  // in, can the offer below succeed.
  for (int day = 0; day < 2; ++day) {
    EXPECT_FALSE(Survey().CanShowOnHome()) << day;
    Play("advance 86400");
  }
  // Returning home from a level never shows it.
  Survey().SetHomeEnterSource(EStartFrom::LEVEL_GAME_FAIL);
  OfferAndRun();
  EXPECT_FALSE(IsOpen(UIStringConfig::AGE_GET));

  Survey().SetHomeEnterSource(EStartFrom::START_GAME);
  OfferAndRun();
  Play(
      "until AGE_GET/BtnClose\n expect-event dlg_show dlg_name=age_dlg source=homepage_scr\n tap "
      "AGE_GET/BtnClose\n gone AGE_GET");
  driver.Until("the end of the task", [] { return !TaskLinkManager::Instance().HasTask(); });
  EXPECT_EQ(Age(), 0);
  EXPECT_EQ(Survey().Data().DismissStage, 1);
  Play("expect-event age_click age_group=0");

  // Three cold starts, as their runs would count them, then a fourth that counts once however often home
  // is entered.
  for (int run = 1; run <= 3; ++run) EXPECT_TRUE(Survey().TryIncrementColdStartSinceFirstDismiss());
  // The three direct calls above each count within a single run, while the two offers after this
  // restart add one between them: 3 + 1 = 4, one short of the fifth start that brings the survey
  // back.
  Restart();
  OfferAndRun();
  OfferAndRun();
  EXPECT_EQ(Survey().Data().ColdStartCountSinceFirstDismiss, 4);
  EXPECT_FALSE(IsOpen(UIStringConfig::AGE_GET));

  Restart();
  OfferAndRun();
  Play("until AGE_GET/BtnClose\n tap AGE_GET/BtnClose\n gone AGE_GET");
  EXPECT_EQ(Survey().Data().DismissStage, 2);
  EXPECT_TRUE(Survey().IsPermanentlyClosed());
  Restart();
  OfferAndRun();
  EXPECT_FALSE(IsOpen(UIStringConfig::AGE_GET));
}

TEST_F(AgeSurveyTest, AnotherChoiceWithinTheSecondCountsAndClosesASecondLater) {
  Start();
  Play("advance 172800");
  OfferAndRun();
  // The second tap starts the wait afresh: about 1.4 seconds have passed since the first choice
  // but only 0.8 since the second, so the survey is still up.
  Play("until AGE_GET/2\n tap AGE_GET/2\n wait 0.6\n tap AGE_GET/3\n wait 0.8");
  EXPECT_TRUE(IsOpen(UIStringConfig::AGE_GET));
  Play("gone AGE_GET 0.6\n expect-event age_click age_group=2\n expect-event age_click age_group=3");
  EXPECT_EQ(Age(), 3);
  EXPECT_FALSE(Survey().Data().PopupVisibleOnLastExit);
  Play("expect-saved UserModel Age 3");
}

TEST_F(AgeSurveyTest, LeavingTheAppWithTheSurveyUpCountsAsClosingIt) {
  Start();
  Play("advance 172800");
  OfferAndRun();
  // The next start can learn of the open survey only from the saves, so the flag must be written
  // while it is still showing. That start then records the refusal and clears the flag.
  Play("until AGE_GET/1\n expect-saved AGE_SURVEY_DATA PopupVisibleOnLastExit true");
  Restart();
  EXPECT_EQ(Age(), 0);
  EXPECT_EQ(Survey().Data().DismissStage, 1);
  EXPECT_FALSE(Survey().Data().PopupVisibleOnLastExit);
  Play("expect-event age_click age_group=0");
  // That start's own cold start counts as the first.
  OfferAndRun();
  EXPECT_EQ(Survey().Data().ColdStartCountSinceFirstDismiss, 1);
}

TEST_F(AgeSurveyTest, OutsideTheExperimentNothingShowsAndNothingCounts) {
  Start(false);
  Play("advance 172800");
  OfferAndRun();
  EXPECT_FALSE(TaskLinkManager::Instance().HasTask(TaskNameStringConfig::TASK_AGEGET));
  EXPECT_FALSE(IsOpen(UIStringConfig::AGE_GET));
  EXPECT_FALSE(Survey().TryIncrementColdStartSinceFirstDismiss());
}

}  // namespace
}  // namespace purlwick
