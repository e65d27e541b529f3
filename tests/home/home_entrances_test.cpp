// Each home panel makes its entrances afresh: a later home of the run shows every entrance as the first did,
// whatever the first one's entrances remembered.
#include <cctype>

#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/activities/model/activity_clock.h"
#include "features/activities/model/daily_reward_data.h"
#include "features/activities/model/daily_streak_data.h"
#include "framework/utility/time_utility.h"
#include "home_fixture.h"
#include "platform/ab/fixed_switches.h"

namespace purlwick {
namespace {

constexpr int64_t kDay = 86400;

class HomeEntrancesTest : public test::HomeFixture {
 protected:
  // Every entrance on, as the shipped settings have them: the win streak, the cup, the race, the collect
  // event and the journey's themed cycles.
  HomeEntrancesTest() {
    FixedSwitches::Current().IsOpenDailyStreak = true;
    FixedSwitches::Current().IsOpenRank = true;
  }

  // Home at `level`, every greeting tapped away.
  void OpenIdleHome(int level) {
    Play(
        R"(host {"notifications": "deny", "ab": {"race_switch_1": 1, "colletc_switch_3": 2, "journey_switch_1": 1}})");
    Play(Format("level {0}\n home", level));
  }

  // From an idle home to the next level, past its entry popups, and back by the gear's quit, with its `extra`
  // commands on the way.
  void LeaveForALevelAndQuit(std::string_view extra = "") {
    Home().HomeToMainGame();
    Play("board");
    Play(extra);
    Play(
        "tap GameUIPanel/Btn_Setting\n tap \"SettingUI/Button (quit) \"\n tap-if COLLECT_LEVEL_QUIT/BtnOk 2");
    Play("home");
  }

  // What the entrances show, one line a visible part: its path, its picture, and its text with each run of
  // digits as "#", so that a countdown that ticks on between two homes reads the same.
  static std::vector<std::string> Look() {
    std::vector<std::string> lines;
    Node& home = Home().GetNode();
    for (const char* root :
         {"Content/HomeCompatButtons/LeftRoot", "Content/HomeCompatButtons/RightRoot", "Content/Btn_Journey",
          "Content/LayoutAboveLevel/Btn_DailyStreak", "Content/CollectBar"}) {
      home.Require(root).Visit(
          [&](Node& part) {
            if (!part.ActiveInHierarchy()) return;
            std::string line = part.Path();
            if (const Image* image = part.GetComponent<Image>(); image && image->sprite)
              line += Format(" [{0}]", image->sprite->Name());
            if (const Label* label = part.GetComponent<Label>()) {
              std::string text;
              bool in_number = false;
              for (const char c : label->Text()) {
                const bool digit = std::isdigit(static_cast<unsigned char>(c));
                if (!digit) text += c;
                if (digit && !in_number) text += '#';
                in_number = digit;
              }
              line += Format(" \"{0}\"", text);
            }
            lines.push_back(std::move(line));
          },
          false);
    }
    return lines;
  }

  static std::string JourneySign() {
    const Node* sign = Home().GetNode().FindDeep("ImageNew2");
    const Image* image = sign && sign->ActiveInHierarchy() ? sign->GetComponent<Image>() : nullptr;
    return image && image->sprite ? std::string(image->sprite->Name()) : "";
  }

  static std::string LoginRewardCaption() {
    const Node* entrance = Home().GetNode().FindDeep("DailyRewardIcon");
    const Node* time = entrance ? entrance->FindDeep("Text_Time") : nullptr;
    const Label* label = time && time->ActiveInHierarchy() ? time->GetComponent<Label>() : nullptr;
    return label ? std::string(label->Text()) : "";
  }
};

// At level 30 the shipped settings run the desert's cycle of the journey: its cactus stays on the button
// from one home to the next, and so does every other entrance's look.
TEST_F(HomeEntrancesTest, ALaterHomeShowsEveryEntranceAsTheFirstDid) {
  OpenIdleHome(30);
  EXPECT_EQ(JourneySign(), "Jounery_Desert_btn_sign");
  const std::vector<std::string> first = Look();
  ASSERT_GE(first.size(), 10u);
  for (int visit = 2; visit <= 3; ++visit) {
    SCOPED_TRACE(Format("home {0}", visit));
    LeaveForALevelAndQuit();
    EXPECT_EQ(JourneySign(), "Jounery_Desert_btn_sign");
    EXPECT_EQ(Look(), first);
  }
}

// The login reward's button shows its label for a moment when its countdown wraps at midnight while the day
// change is held back (here by a claim dated a day ahead, as after the clock was set back). A home that
// opens after midnight saw no such wrap: it shows the countdown, whatever the home before it saw.
TEST_F(HomeEntrancesTest, ALaterHomeKeepsNoMidnightWrapOfTheOneBefore) {
  driver.WhenSavesLoaded([] {
    DailyRewardData& reward = DailyRewardDataManager::Instance().Data();
    reward.claimedCount = 1;
    reward.todayClaimIndex = 0;
    reward.lastClaimDate = activity_clock::LocalDateText(TimeUtility::LocalTimeStamp() + kDay);
  });
  OpenIdleHome(30);
  const std::string label = Localization::Get("home_btn_daily");
  ASSERT_FALSE(DailyRewardDataManager::Instance().HasPendingReward());
  Play(Format("advance {0}\n wait 1.5", activity_clock::CountdownToNextLocalMidnight() - 3));
  EXPECT_THAT(LoginRewardCaption(), testing::MatchesRegex("[12]s"));

  LeaveForALevelAndQuit("advance 10\n wait 1");
  ASSERT_FALSE(DailyRewardDataManager::Instance().HasPendingReward());
  ASSERT_GT(activity_clock::CountdownToNextLocalMidnight(), kDay - 600);
  EXPECT_NE(LoginRewardCaption(), label);
  EXPECT_THAT(LoginRewardCaption(), testing::MatchesRegex("23h 5[0-9]m"));
}

// The win streak's button decides, as each home makes it, whether it shows; a shown one asks for the offer to
// keep a broken streak, which greets that home.
TEST_F(HomeEntrancesTest, ABrokenStreakIsOfferedOnTheHomeThatShowsItsButton) {
  driver.WhenSavesLoaded([] {
    DailyStreakData& streak = DailyStreakDataManager::Instance().Data();
    streak.curStreak = 5;
    // The clock starts on the 10th: the last win was four days ago.
    streak.lastWinTime = TimeUtility::DateTimeToTimeStamp(DateTime(2026, 3, 6, 20));
  });
  Play(R"(host {"notifications": "deny"})");
  Play("level 30\n until DAILY_STREAK_TIP/ButtonContinue 60");
  Play(R"(expect-text Btn_DailyStreakNormal/TextNum "x5")");
}

// The journey's button is bound whatever the journey's state as home makes it, so that a journey that opens
// while home stays (here its switch, turned on under an idle home) takes the tap on its button.
TEST_F(HomeEntrancesTest, AJourneyThatOpensWhileHomeStaysOpensAtATapOnItsButton) {
  FixedSwitches::Current().IsOpenJourney = false;
  Play(R"(host {"notifications": "deny"})");
  Play("level 30\n home\n wait 1.5\n expect-hidden Btn_Journey/Btn_Journey");
  FixedSwitches::Current().IsOpenJourney = true;
  Play("until Btn_Journey/Btn_Journey 2\n tap Btn_Journey/Btn_Journey\n until JourneyMain/Btn_Go 5");
}

}  // namespace
}  // namespace purlwick
