/*
 * Covers the feedback form: which text may be sent, what the submit event carries, and when a
 * queued form releases its task. Text goes in through the input system, as typing would, and the
 * send button's state is read back from the panel. The rule for blank text is also tested alone,
 * without a game.
 */
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "framework/core/logic_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "home/popups/feedback_logic.h"
#include "home/popups/feedback_view.h"
#include "player/panel_names.h"
#include "popups_fixture.h"

namespace purlwick {
namespace {

TEST(FeedbackRuleTest, OnlyBlanksCountAsNothingToSend) {
  EXPECT_FALSE(FeedbackUIView::CanSend(""));
  EXPECT_FALSE(FeedbackUIView::CanSend("   "));
  EXPECT_TRUE(FeedbackUIView::CanSend(" a "));
  // Blank here means spaces alone; a line break or a tab is enough to allow sending.
  EXPECT_TRUE(FeedbackUIView::CanSend("\n"));
  EXPECT_TRUE(FeedbackUIView::CanSend("\t"));
}

class FeedbackTest : public test::PopupsFixture {
 protected:
  FeedbackTest() {
    Enter(12);
    UntilPlayable();
  }

  void Type(std::string_view text) {
    Input::PostText(text);
    // Posted text is not in the field at once; the steps let the game take it in before a test
    // looks.
    driver.Step(2);
  }

  static bool CanSend() {
    const auto* view = Panel<FeedbackUIView>(UIStringConfig::FEEDBACK_UI);
    // A form that is not open counts as unable to send. Otherwise the button must be interactable
    // and show its normal look, not the banned one, so the two cannot drift apart unnoticed.
    const Node* send = view ? view->PopupContentRoot()->FindDeep("FeedbackBtn") : nullptr;
    return send && send->GetComponent<Button>()->interactable && Shows(send->Find("FeedbackNomal")) &&
           !Shows(send->Find("FeedbackBan"));
  }
};

TEST_F(FeedbackTest, SendsWhatWasTypedWithTheLevelAndCloses) {
  LogicManager::Find<FeedbackUILogic>()->OpenUI();
  Play("until FeedBackUI/InputField\n tap FeedBackUI/InputField");
  Type("   ");
  EXPECT_FALSE(CanSend());
  Type(" Meow ");
  EXPECT_TRUE(CanSend());
  Play("tap FeedbackBtn\n gone FeedBackUI");
  // The text goes out untrimmed: three blanks, then " Meow ", make four in front and one behind.
  Play("expect-event user_feedback_submit \"content=    Meow \" level=12");
}

TEST_F(FeedbackTest, ALongTextScrollsToItsEndAndTheTaskEndsAsTheFormCloses) {
  auto task = std::make_shared<TaskItemBase>(
      Owner::Forever(), "TaskFeedbackTest", 0, [] { return true; },
      [](const TaskItemPtr& self) { LogicManager::Find<FeedbackUILogic>()->OpenTaskUI(self); });
  TaskLinkManager::Instance().InsertTask(task);
  TaskLinkManager::Instance().StartTask();
  Play("until FeedBackUI/InputField\n tap FeedBackUI/InputField");
  for (int line = 0; line < 12; ++line) Type("The cats hide behind the ropes. ");
  const auto* view = Panel<FeedbackUIView>(UIStringConfig::FEEDBACK_UI);
  const auto* scroll = view->PopupContentRoot()->FindDeep("Scroll")->GetComponent<ScrollView>();
  // Zero is the bottom of the scroll range, so the view has followed the typing through all twelve
  // sentences.
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 0.01);
  EXPECT_FALSE(task->CheckTaskFinish());

  Play("tap BtnClose");
  // At once, while the form is still on its way out.
  EXPECT_TRUE(task->CheckTaskFinish());
  Play("gone FeedBackUI\n expect-no-event user_feedback_submit");
}

}  // namespace
}  // namespace purlwick
