/*
 * Checks the easing curves, then single tweens, sequences and what callbacks may do to them. Tests
 * start tweens on the fixture's root, step frames and compare both the values reached and the
 * story that the callbacks wrote. The later ones kill tweens or destroy nodes in the middle of an
 * update, where handles and listeners have to stay usable.
 */
#include "animation_fixture.h"
#include "engine/render/sprite_renderer.h"

namespace purlwick {
namespace {

using TweenTest = test::AnimationTest;

// The values follow from the formulas: InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. An unknown name
// parses to nothing, so only known names may be used without a check.
TEST(EaseTest, CurvesHaveTheirKnownShapes) {
  const struct {
    const char* name;
    float t, expected;
  } cases[] = {{"Step", 0.99f, 0},
               {"InSine", 0.5f, 0.29289f},
               {"OutQuad", 0.5f, 0.75f},
               {"InOutCubic", 0.25f, 0.0625f},
               {"InOutQuart", 0.75f, 0.96875f},
               {"InQuint", 0.5f, 0.03125f},
               {"OutExpo", 0.5f, 0.96875f},
               {"InCirc", 0.6f, 0.2f},
               {"OutBack", 0.58f, 1.1f},
               {"OutElastic", 0.15f, 1.35355f},
               {"OutBounce", 0.5f, 0.76563f},
               {"InOutBounce", 0.5f, 0.5f}};
  for (const auto& c : cases) EXPECT_NEAR(EaseValue(*ParseEase(c.name), c.t), c.expected, 1e-4) << c.name;
  EXPECT_FALSE(ParseEase("OutInQuad"));
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndLandsExactly) {
  const Tween tween =
      Tween::MoveLocalX(node, 0.7f, 1).SetDelay(0.5f).OnStart(Note("start")).OnComplete(Note("done"));
  tween.OnKill(Note("kill"));
  RunFor(0.4);
  // The tween already exists but still waits, so it has to start from this -0.1. Half a second
  // into its run the default ease gives 0.75 of the way: -0.1 + 0.8 * 0.75 = 0.5. Only x is
  // tweened, so y stays 3.
  node.SetLocalPosition({-0.1f, 3});
  RunFor(0.6);
  EXPECT_NEAR(node.LocalPosition().x, 0.5f, 1e-4);
  RunFor(0.5);
  EXPECT_EQ(node.LocalPosition(), (Vec2{0.7f, 3}));
  EXPECT_EQ(story, "start done kill ");
  EXPECT_FALSE(tween);
}

TEST_F(TweenTest, LoopsYoyoAndTimeScale) {
  auto& picture = node.AddComponent<SpriteRenderer>();
  Tween::Fade(picture, 0, 0.2f)
      .SetEase(Ease::Linear)
      .SetLoops(4, LoopType::Yoyo)
      .OnStepComplete(Note("pass"));
  // Relative to 30, the end is 120, and From puts the node at 30 at once.
  Tween::Rotate(node, 90, 1)
      .From(30)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(Tween::kForever)
      .SetUnscaled();
  EXPECT_EQ(node.LocalRotation(), 30);
  Time::SetTimeScale(0.5f);
  RunFor(0.5);
  // At half speed 0.5 s count as 0.25 s: one pass of 0.2 s down and a quarter of the way back up.
  // Four passes end where they began, at 1.
  EXPECT_NEAR(picture.color.a, 0.25f, 1e-4);
  RunFor(2);
  EXPECT_EQ(picture.color.a, 1);
  EXPECT_EQ(story, "pass pass pass pass ");
  // The unscaled rotation has run 2.5 s, so it is halfway through a pass: 30 + 45.
  EXPECT_NEAR(node.LocalRotation(), 75, 1e-3);
}

// The joined scale lasts until 0.15 s, the pause until 0.2 s and the second move until 0.4 s. A
// single frame of 0.3 s must run them in order, so that this move starts from 10 and is halfway to
// 30. The callback inserted at 0 comes first although it was added last.
TEST_F(TweenTest, SequencePartsKeepTheirOrderThroughALongFrame) {
  const Tween sequence = Tween::Sequence(node)
                             .Append(Tween::MoveLocalX(node, 10, 0.1f))
                             .Join(Tween::Scale(node, 2, 0.15f).OnComplete(Note("scaled")))
                             .AppendInterval(0.05f)
                             .AppendCallback(Note("pause"))
                             .Append(Tween::MoveLocalX(node, 30, 0.2f).SetEase(Ease::Linear))
                             .InsertCallback(0, Note("first"));
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.4f);
  Scene::Step(0.3);
  EXPECT_EQ(story, "first scaled pause ");
  EXPECT_NEAR(node.LocalPosition().x, 20, 1e-3);
}

TEST_F(TweenTest, LoopingSequencesRewindTheirParts) {
  // A pass lasts 0.4 s, so at 0.45 s the second has run 0.05 s: a quarter of the way to 10 on a
  // restart, or a quarter of the way from 30 back to 10 with Yoyo.
  for (const auto [type, expected] : {std::pair(LoopType::Restart, 2.5f), std::pair(LoopType::Yoyo, 25.f)}) {
    node.SetLocalPosition({});
    story.clear();
    Tween::Sequence(node)
        .Append(Tween::MoveLocalX(node, 10, 0.2f).SetEase(Ease::Linear))
        .AppendCallback(Note("mid"))
        .Append(Tween::MoveLocalX(node, 30, 0.2f).SetEase(Ease::Linear))
        .SetLoops(3, type);
    RunFor(0.45);
    EXPECT_NEAR(node.LocalPosition().x, expected, 1e-3);
    RunFor(0.4);
    EXPECT_NEAR(node.LocalPosition().x, 2.5f, 1e-3);
    RunFor(1);
    EXPECT_EQ(node.LocalPosition().x, 30);
    // The backward pass does not call "mid", so Yoyo has one fewer.
    EXPECT_EQ(story, type == LoopType::Yoyo ? "mid mid " : "mid mid mid ");
  }
}

TEST_F(TweenTest, KillAllFindsByTargetAndMayComplete) {
  Node& other = node.CreateChild("Other");
  Tween::Scale(node, 3, 1).OnComplete(Note("done")).OnKill(Note("kill"));
  Tween::Scale(other, 3, 1).OnComplete(Note("never")).OnKill(Note("cut"));
  // Counts and completes only the tween on this very node; its child's goes on. Completing sets
  // the end value and reports "done" before "kill".
  EXPECT_EQ(Tween::KillAll(node, true), 1);
  EXPECT_TRUE(Tween::IsTweening(other));
  Tween::KillAll(other);
  RunFor(2);
  EXPECT_EQ(story, "done kill cut ");
  EXPECT_EQ(node.LocalScale().x, 3);
  EXPECT_EQ(other.LocalScale().x, 1);
}

TEST_F(TweenTest, MayDestroyItsOwnNode) {
  const Ref<Node> victim = node.CreateChild("Victim");
  Tween::Sequence(victim)
      .AppendCallback([victim] { victim->DestroyImmediate(); })
      .Append(Tween::Scale(victim, 2, 0.01f))
      .AppendCallback(Note("never"))
      .OnComplete(Note("never"));
  RunFor(0.1);
  EXPECT_FALSE(victim);
  EXPECT_EQ(story, "");
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndStartTweens) {
  // The callbacks capture these by reference, so they are declared first and have to outlive the
  // frames.
  Tween first, second, third;
  first = Tween::Scale(node, 2, 1).OnKill(Note("kill")).OnComplete(Note("never")).OnUpdate([&] {
    first.Kill();
    second.Kill();
    // Many tweens start while one is being updated, and none of them may run before the next
    // frame: "later" shows up only after the second RunFor.
    for (int i = 0; i < 100; ++i) Tween::DelayedCall(node, 0, nullptr);
    Tween::DelayedCall(node, 0, Note("later"));
  });
  second = Tween::DelayedCall(node, 0, Note("never"));
  third = Tween::Rotate(node, 45, 1).OnUpdate([&] { third.Complete(); }).OnComplete([&] {
    story += "done ";
    // Killing with completion inside the completion callback must not call it again.
    third.Kill(true);
  });
  RunFor(0.05);
  EXPECT_EQ(story, "kill done ");
  EXPECT_EQ(node.LocalRotation(), 45);

  const Tween reusing = Tween::Scale(node, 2, 1);
  // Handles to finished tweens must do nothing, even now that a newer tween is active.
  for (const Tween stale : {first, second, third}) stale.Kill();
  RunFor(0.05);
  EXPECT_TRUE(reusing);
  EXPECT_EQ(story, "kill done later ");
}

// Takes both arguments by value, so they live as long as the coroutine does.
Task<> WaitFor(Tween tween, std::function<void()> then) {
  co_await tween;
  then();
}

TEST_F(TweenTest, OnlyListenersAndAwaitersHearOfADeadOwner) {
  Node& victim = node.CreateChild("Victim");
  Tween::Scale(victim, 2, 0.1f).OnComplete(Note("never")).OnKill(Note("never"));
  // The tween moves the living root but is linked to the victim and dies with it. The kill
  // callback is heard because the root, which is alive, is named as its listener.
  Tween::Scale(node, 2, 0.1f).SetLink(victim).OnComplete(Note("never")).OnKill(node, Note("heard"));
  // The awaited tween is cut short, yet the routine belongs to the root and still resumes.
  StartRoutine(node, WaitFor(Tween::Rotate(victim, 1, 9), Note("resumed")));
  victim.DestroyImmediate();
  RunFor(0.2);
  EXPECT_EQ(story, "heard resumed ");
  EXPECT_EQ(node.LocalScale().x, 1);
}

TEST_F(TweenTest, AFailingTweenIsLoggedOnceAndSparesTheRest) {
  const Tween failing = Tween::Value(node, 0.f, 1.f, 1, [](float) { throw std::runtime_error("broken"); });
  Tween::DelayedCall(node, 0, Note("next"));
  RunFor(0.05);
  // Taking the message also empties the log, which the fixture expects at the end.
  EXPECT_TRUE(TakeLog("broken"));
  EXPECT_FALSE(failing);
  EXPECT_EQ(story, "next ");
}

}  // namespace
}  // namespace purlwick
