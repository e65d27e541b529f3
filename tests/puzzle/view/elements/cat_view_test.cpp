/*
 * Checks how a cat's view picks its body, skin and clips from the model, and how it moves between
 * idling, jumping and vanishing. A typical test binds a cat to a fresh copy of the template, asks
 * for an animation or moves the model's timer on, lets engine time pass, and compares the state,
 * clip or label with what is due. Switches and the device level are global, so the fixture puts
 * them back after each test.
 */
#include "app/device/device_performance.h"
#include "platform/ab/fixed_switches.h"
#include "support/element_fixture.h"

namespace purlwick::test {
namespace {

using enum CatSpinAnimationState;

class CatViewTest : public ElementFixture {
 protected:
  ~CatViewTest() override {
    FixedSwitches::Current() = {};
    DevicePerformanceManager::Reset();
  }

  MvpCatView& Show(const MvpCatConfig& cat) {
    auto& view = Make<MvpCatView>("Base/CatTemplate");
    view.Bind(cats_.emplace_back(1, Cell{}, cat), 1, {});
    return view;
  }
  static SkeletonRenderer& SkeletonOf(MvpCatView& view) {
    return dynamic_cast<SkeletonRenderer&>(*view.GetBodySortingRenderer());
  }

 private:
  // The views go on using their models. A deque doesn't move its elements when it grows at the
  // end, so a test can show several cats; a vector could leave the earlier views with dangling
  // references.
  std::deque<CatModel> cats_;
};

TEST_F(CatViewTest, WearsTheBodyAndSkinOfWhatItCarries) {
  // A star chooses the body and still leaves the skin to the key. Between a key and a hand the
  // skin shows the hand, and a chip takes the owl out of its own body and into the plain cat's.
  const struct {
    MvpCatConfig cat;
    const char *skeleton, *skin, *clip;
  } cases[] = {
      {{.color = kRed}, "CatTop", "HS+yaoshi_NO", "idle01"},
      {{.color = ElementColor{12}}, "CatTop", "BS+yaoshi_NO", "idle01"},
      {{.color = kRed, .hasStar = true, .hasKey = true, .keyColor = kBlue},
       "StarCatTop",
       "HS+yaoshi_LS",
       "idle01_ys"},
      {{.color = kBlue, .hasKey = true, .hasHand = true}, "CatTop", "LS+yaoshi_chuizi", "idle01_ys"},
      {{.hasScissors = true, .scissorsColor = kYellow}, "CatTop", "BS+jiandao_Yellow", "idle01_ys"},
      {{.fennowCupType = FennowCupType::Owl}, "OwlTop", "Owl", "idle01"},
      {{.fennowCupType = FennowCupType::Owl, .collectChipType = CollectChipType::HAT},
       "CatTop",
       "BS+Collect1",
       "idle01_ys"},
  };
  for (const auto& [cat, skeleton, skin, clip] : cases) {
    SkeletonRenderer& body = SkeletonOf(Show(cat));
    EXPECT_TRUE(body.IsActiveAndEnabled());
    EXPECT_EQ(body.skeleton->Name(), skeleton);
    EXPECT_EQ(body.SkinName(), skin);
    EXPECT_EQ(body.CurrentEntry()->Name(), clip);
  }
}

TEST_F(CatViewTest, EveryBodyHasEveryClip) {
  for (MvpCatView* view :
       {&Show({}), &Show({.hasStar = true}), &Show({.fennowCupType = FennowCupType::Owl})}) {
    for (int facing = 0; facing < 4; ++facing) {
      view->ConfigureSpinFacingPreserveCurrentSkin(CatSpinFacingDirection{facing}, false);
      // The walk relies on the states' values running from 0 to DestoryYs2 without a gap.
      for (int state = 0; state <= static_cast<int>(DestoryYs2); ++state) {
        const std::string_view clip = DefinitionOf(CatSpinAnimationState{state}).name;
        EXPECT_TRUE(SkeletonOf(*view).HasAnimation(clip))
            << SkeletonOf(*view).skeleton->address << " " << clip;
      }
    }
  }
}

TEST_F(CatViewTest, ABombWarnsAtTenSecondsAndCalmsWithMoreTime) {
  MvpCatView& view = Show({.angrySeconds = 12});
  MvpAngryCatTimer& timer = *view.Model()->AngryTimer();
  const auto expect = [&](const char* text, CatSpinAnimationState state) {
    EXPECT_EQ(TextOf(view, "BombTimer"), text);
    EXPECT_EQ(EnumName(view.CurrentAnimationState()), EnumName(state)) << "at " << text;
  };
  expect("12", Idle10);
  // 12 less 1.75 leaves 10.25, shown rounded up as 11. Pass doesn't move this timer; it just lets
  // Idle09 play out. A further 0.25 gives exactly 10 and the first warning, 9.7 more leaves 0.3,
  // shown as 1, and the added 20 make 20.3, shown as 21.
  timer.Refresh(1.75f);
  expect("11", Idle09);
  Pass(1);
  expect("11", Idle10);
  timer.Refresh(0.25f);
  expect("10", Idle11);
  Pass(1);
  timer.Refresh(9.7f);
  expect("1", Idle12);
  timer.AddSeconds(20);
  expect("21", Idle10);

  timer.SetConsumed();
  EXPECT_EQ(view.PlayConsumeDropAnimation(2), 0);
  view.PlayConsumeAnimation(false);
  expect("21", Jump06);
  Pass(0.7);
  expect("", Jump06);
}

TEST_F(CatViewTest, DropsOnlyWhileFacingThePlayer) {
  MvpCatView& view = Show({.hasKey = true});
  // The result is 0 when no drop is played: here for want of a distance, further down because the
  // cat has turned away.
  EXPECT_EQ(view.PlayConsumeDropAnimation(0), 0);
  EXPECT_GT(view.PlayConsumeDropAnimation(2), 0);
  EXPECT_EQ(view.CurrentAnimationState(), Gun02Ys);
  view.ConfigureSpinFacingPreserveCurrentSkin(CatSpinFacingDirection::Left, false);
  EXPECT_EQ(view.PlayConsumeDropAnimation(2), 0);
}

TEST_F(CatViewTest, EachDisappearanceCallsBackExactlyOnce) {
  MvpCatView& view = Show({.collectChipType = CollectChipType::CAKE});
  std::string calls;
  view.PlayDestoryYsAnimation([&] { calls += "a"; });
  // Starting again cuts the first run short and settles its callback there and then. Destroying
  // the node settles the last one, so a caller waiting for it is not left hanging.
  view.PlayDestoryYsAnimation([&] { calls += "b"; });
  EXPECT_EQ(calls, "a");
  Pass(1);
  view.PlayDestoryYsAnimation([&] { calls += "c"; });
  EXPECT_EQ(calls, "ab");
  view.GetNode().Destroy();
  Pass(1);
  EXPECT_EQ(calls, "abc");
}

TEST_F(CatViewTest, StretchesNowAndThenWithEitherSetOfClips) {
  for (const bool experiment : {false, true}) {
    FixedSwitches::Current().IsOpenFennowAnimation = experiment;
    MvpCatView& view = Show({});
    const CatSpinAnimationState base = experiment ? Idle04 : Idle01;
    double waited = 0;
    // The stretch may come anywhere between 15 and 120 seconds, so the loop samples every quarter
    // second and gives up at 130. The half second over 120 allows for the sampling.
    for (; view.CurrentAnimationState() == base && waited < 130; waited += 0.25) engine.Step(0.25);
    EXPECT_GE(waited, 15);
    EXPECT_LE(waited, 120.5);
    Pass(2);
    EXPECT_EQ(view.CurrentAnimationState(), base);
    view.PlayConsumeAnimation(true);
    EXPECT_EQ(view.CurrentAnimationState(), experiment ? Jump05 : Jump01);
  }
}

TEST_F(CatViewTest, HighlightsGrowSlowlyAndShrinkAtOnce) {
  MvpCatView& view = Show({});
  const auto& outline = *view.GetNode().GetComponentInChildren<CatOutline>();
  view.SetSelectionHighlight(true, Color::White(), 1.2f, true);
  Pass(0.4);
  EXPECT_NEAR(outline.color.a, 0.5f, 0.03f);
  EXPECT_LT(view.GetNode().LocalScale().x, 1.2f);
  view.SetLightHintOutline(true);
  view.SetPressed(true);
  // The highlight goes at once, and what lay beneath it shows again: the pressed scale of 1.03 and
  // the hint's outline, which stays on until the hint too is removed.
  view.SetSelectionHighlight(false, {}, 1, true);
  EXPECT_EQ(view.GetNode().LocalScale().x, 1.03f);
  EXPECT_EQ(outline.color, CatOutline::LightHintOutlineColor);
  view.SetLightHintOutline(false);
  EXPECT_FALSE(outline.IsActiveAndEnabled());
}

TEST_F(CatViewTest, OnASlowDeviceIdlesSkipFramesButJumpsDoNot) {
  DevicePerformanceManager::DebugSetExperimentEnabled(true);
  DevicePerformanceManager::DebugForceLevel(DevicePerformanceLevel::Low);
  MvpCatView& view = Show({});
  const auto moves_in_nine_frames = [&] {
    Pass(0.05);
    int moves = 0;
    for (int frame = 0; frame < 9; ++frame) {
      const float before = SkeletonOf(view).CurrentEntry()->TimePlayed();
      engine.Step();
      // A frame counts when the clip's played time has changed. On the low level an idle advances
      // on three frames of nine, a jump on each of them.
      moves += SkeletonOf(view).CurrentEntry()->TimePlayed() != before;
    }
    return moves;
  };
  EXPECT_EQ(moves_in_nine_frames(), 3);
  view.PlayConsumeAnimation(false);
  EXPECT_EQ(moves_in_nine_frames(), 9);
}

TEST_F(CatViewTest, WithoutSkeletonsItIsASpriteWithMarkers) {
  auto& view = Make<MvpCatView>("Base/CatTemplate");
  // The bodies have to go before Bind, which chooses what the cat is drawn with; Show would bind
  // too early.
  view.bodies = {};
  auto& ball = view.GetNode().CreateChild("Ball").AddComponent<SpriteRenderer>();
  CatModel cat(1, {}, {.hasKey = true, .keyColor = kBlue});
  view.Bind(cat, 1, {});
  const auto& key = *view.GetNode().FindDeep("KeyMarker")->GetComponent<SpriteRenderer>();
  EXPECT_TRUE(ball.IsActiveAndEnabled() && key.IsActiveAndEnabled());
  EXPECT_EQ(key.sprite->Name(), "key_Blue");
  EXPECT_EQ(view.GetConsumeAnimationDurationSeconds(), 0);

  view.SetBodySortingOrder(351);
  view.PrepareKeyOnlyFlyVisual(kRed);
  EXPECT_FALSE(ball.Enabled());
  // The marker sorts one above the body, 351 + 1, so it stays in front.
  EXPECT_EQ(key.sortingOrder, 352);
}

}  // namespace
}  // namespace purlwick::test
