/*
 * Plays clip sets written as JSON and checks what they do to nodes, pictures, events and other
 * players. Most tests build an Animator on the root with Make, start a clip, step the scene in
 * frames of 0.05 s and compare placements with values worked out from the keys. Events gather in
 * the fixture's story, in the order they were raised. Messages gather in its log, which a test
 * must take if it expects one.
 */
#include "engine/animation/animator.h"

#include "animation_fixture.h"
#include "engine/animation/components.h"
#include "engine/animation/missing.h"
#include "engine/animation/timeline_player.h"
#include "engine/loop/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace purlwick {
namespace {

// Holds the small tree that the tracks address, and the Animator on its root.
class AnimatorTest : public test::AnimationTest {
 protected:
  Animator& Make(std::string text) {
    auto& animator = node.AddComponent<Animator>();
    animator.clips = assets.Make<ClipSet>(std::move(text));
    // Adds each event's name to the story with a space after it, so one string shows both order
    // and count.
    animator.eventRaised.Connect(node, [this](const std::string& name, int) { story += name + " "; });
    return animator;
  }

  Node& a = node.CreateChild("A");
  // B is a grandchild, yet the tracks name it without its parent, so targets are found at any
  // depth.
  Node& b = node.CreateChild("Wrapper").CreateChild("B");
};

// Positions in a clip are added to the rest placement, and scales multiply it.
TEST_F(AnimatorTest, PlaysAboutTheRestPlacementAndLetsGoAtTheEnd) {
  a.SetLocalPosition({100, 50});
  a.SetLocalScale(2);
  Animator& animator = Make(R"({"clips": {"come": {"ease": "Linear", "tracks": {
      "A": {"y": [[0, 40], [1, 0]], "scale": [[0, 0], [1, 1, 0.5, "OutQuad"]]},
      "B": {"active": [[0, false], [0.5, true]]}}}}})");
  animator.Play("come");
  // Play poses the nodes at once, before any frame: 50 at rest plus the first key's 40 gives 90.
  EXPECT_EQ(a.LocalPosition(), (Vec2{100, 90}));
  EXPECT_FALSE(b.ActiveSelf());
  RunFor(0.5);
  // OutQuad at half time is 0.75, so y is 2 at rest times 0.5 times 0.75.
  EXPECT_NEAR(a.LocalScale().y, 0.75f, 1e-4);
  EXPECT_NEAR(animator.CurrentState().normalizedTime, 0.5f, 1e-4);

  // A position set during the clip becomes the new rest: at 0.75 s the track gives 10, and -200 +
  // 10 is -190.
  a.SetLocalPosition({0, -200});
  RunFor(0.25);
  EXPECT_NEAR(a.LocalPosition().y, -190, 1e-3);
  EXPECT_TRUE(b.ActiveSelf());
  RunFor(0.25);
  EXPECT_EQ(a.LocalScale(), (Vec2{2, 1}));
  // The clip has ended, so nothing writes the scale over this value.
  a.SetLocalScale(7);
  RunFor(0.1);
  EXPECT_EQ(a.LocalScale().x, 7);
}

// The alpha track multiplies the picture's own alpha: 0.5 times 0.5 is 0.25. "more" has "keep", so
// what "open" set stays when it starts; "other" has not, so those values go back to rest.
TEST_F(AnimatorTest, WhatAClipLeavesReturnsToRestUnlessKept) {
  auto& picture = a.AddComponent<SpriteRenderer>();
  picture.color.a = 0.5f;
  Animator& animator = Make(R"({"clips": {
      "open": {"tracks": {"A": {"x": 10, "sprite": "@open.png", "alpha": 0.5, "color": "#ff0000", "_Glow": 3}}},
      "more": {"keep": true, "tracks": {"B": {"x": 4}}},
      "other": {"tracks": {"B": {"y": 8}}}}})");
  animator.Play("open");
  animator.Play("more");
  EXPECT_EQ(picture.sprite->address, "open.png");
  EXPECT_EQ(picture.color, (Color{1, 0, 0, 0.25f}));
  EXPECT_EQ(picture.values.GetFloat("_Glow"), 3);

  animator.CrossFade("other", 0.2f);
  // Halfway through the 0.2 s fade, A has lost half of its 10 and B has gained half of its 8.
  RunFor(0.1);
  EXPECT_NEAR(a.LocalPosition().x, 5, 1e-4);
  EXPECT_NEAR(b.LocalPosition().y, 4, 1e-4);
  RunFor(0.2);
  EXPECT_EQ(b.LocalPosition(), (Vec2{0, 8}));
  EXPECT_EQ(picture.color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(picture.sprite, nullptr);
  animator.Rebind();
  EXPECT_EQ(b.LocalPosition(), Vec2{});
}

TEST_F(AnimatorTest, ACloneFadesItsOwnUiNodesWithAllBelowThem) {
  RegisterEngineComponents();
  b.AddComponent<Image>();
  Make(R"({"default": "come", "clips": {"come": {"tracks": {
      "Wrapper": {"alpha": 0.5}, "B": {"alpha": 0.25, "fill": 0.75}}}}})");
  // The original is off before the first frame, so only the copy plays; the original's Image
  // keeping alpha 1 shows that the copy's tracks reach its own nodes.
  node.SetActive(false);
  Node& copy = Cloner::Clone(node, nullptr);
  copy.SetActive(true);
  RunFor(0.05);
  // Wrapper has no Image, so its alpha goes to a CanvasGroup and fades all below it, while B's
  // goes into the Image's own colour.
  EXPECT_EQ(copy.Find<CanvasGroup>("Wrapper")->alpha, 0.5f);
  EXPECT_EQ(copy.Find<Image>("Wrapper/B")->color.a, 0.25f);
  EXPECT_EQ(copy.Find<Image>("Wrapper/B")->fillAmount, 0.75f);
  EXPECT_EQ(b.GetComponent<Image>()->color.a, 1);
}

// In "come", A starts to rise at 0.5 s and B at 1 s, each at half strength, which makes 2 s in
// all. "close" is another name for "out", which is "come" backwards at double speed.
TEST_F(AnimatorTest, ClipsAreBuiltFromIncludedOnes) {
  assets.files["stock"] = R"({"clips": {
      "rise": {"tracks": {"": {"y": [[0, -100], [1, 0, "Linear"]]}}, "events": [[1, "risen"]]}}})";
  Animator& animator = Make(R"({"include": "@stock", "clips": {
      "out": {"use": {"clip": "come", "reverse": true, "speed": 2}},
      "come": {"use": {"clip": "rise", "on": ["A", "B"], "at": 0.5, "stagger": 0.5, "strength": 0.5}},
      "close": "out"}})");
  EXPECT_EQ(animator.ClipLength("come"), 2);
  // The second argument is a share of the length: 0.375 of 2 s is 0.75 s. A is then 0.25 s into
  // its rise, at -75 times 0.5, and B still waits at its first key, -100 times 0.5.
  animator.Play("come", 0.375f);
  EXPECT_NEAR(a.LocalPosition().y, -37.5f, 1e-3);
  EXPECT_NEAR(b.LocalPosition().y, -50, 1e-3);
  RunFor(2);
  // A quarter of the 1 s clip stands for 1.5 s of "come", where A has arrived and B is halfway.
  animator.Play("close", 0.25f);
  EXPECT_NEAR(a.LocalPosition().y, 0, 1e-3);
  EXPECT_NEAR(b.LocalPosition().y, -25, 1e-3);
  RunFor(2);
  EXPECT_EQ(story, "risen risen ");
}

TEST_F(AnimatorTest, EventsComeOncePerPassAndStopWhenAListenerPlaysAnotherClip) {
  Animator& animator = Make(R"({"default": "tick", "clips": {
      "tick": {"length": 0.1, "loop": true, "events": [[0, "tick"], [0.05, "tock"]]},
      "come": {"events": [[0.01, "Enter"], [0.02, "never"]], "next": "tick"},
      "out": {"events": [[0.1, "Exit"]], "next": "rest"},
      "rest": {}}})");
  // One long frame covers two passes of 0.1 s and the start of a third, and must raise each event
  // at 0, 0.05, 0.1, 0.15 and 0.2 s.
  Scene::Step(0.22);
  EXPECT_EQ(std::exchange(story, ""), "tick tock tick tock tick ");
  animator.eventRaised.Connect(node, [&](const std::string& name, int) {
    if (name == "Enter") animator.Play("out");
  });
  // "Enter" and "never" fall within the same frame of 0.05 s, so the clip must be dropped between
  // the two events.
  animator.Play("come");
  RunFor(1);
  EXPECT_EQ(story, "Enter Exit ");
  EXPECT_EQ(animator.CurrentState().name, "rest");
}

// "idle" and "sway" are on different layers and start together. A Play on a switched-off node is
// kept and takes the place of the default on its own layer alone.
TEST_F(AnimatorTest, DefaultsLayersAndTransitions) {
  Animator& animator = Make(R"({"default": ["idle", "sway"], "clips": {
      "idle": {}, "shake": {"length": 0.2, "next": "idle"},
      "sway": {"layer": 1, "length": 1, "loop": true, "tracks": {"A": {"rotation": {"wave": 10}}}}},
      "transitions": [{"from": "idle", "to": "shake", "when": "poked"}]})");
  node.SetActive(false);
  animator.Play("shake");
  node.SetActive(true);
  RunFor(0.1);
  EXPECT_EQ(animator.CurrentState().name, "shake");
  RunFor(0.15);
  // A quarter into the 1 s wave is its peak, 10; the last check comes at 0.75 s, its lowest point,
  // so changes on the other layer never restarted it.
  EXPECT_NEAR(a.LocalRotation(), 10, 1e-3);
  animator.SetTrigger("poked");
  RunFor(0.1);
  EXPECT_EQ(animator.CurrentState().name, "shake");
  RunFor(0.4);
  EXPECT_EQ(animator.CurrentState().name, "idle");
  EXPECT_NEAR(a.LocalRotation(), -10, 1e-3);
}

TEST_F(AnimatorTest, SurvivesAndReportsWhatIsMissing) {
  Animator& animator = Make(R"({"clips": {"go": {"tracks": {"A, B, Maybe?": {"x": [[0, 0], [1, 8]]}}}}})");
  const Connection heard = MissingClipReported().Connect([this](const std::string&) { story += "missing"; });
  animator.Play("go");
  // An unknown clip is reported and leaves "go" running, so B still gets to 8.
  animator.Play("typo");
  // The reference a is dead after this line; the test goes on with b and, later, the replacement.
  a.DestroyImmediate();
  RunFor(1);
  EXPECT_EQ(b.LocalPosition().x, 8);
  EXPECT_EQ(story, "missing");
  animator.Play("go");
  EXPECT_TRUE(TakeLog("\"A\""));

  Node& replacement = node.CreateChild("A");
  // Play looks its targets up again, so a new node of the same name is animated.
  animator.Play("go", 1);
  EXPECT_EQ(replacement.LocalPosition().x, 8);
}

// The clip under test is called "c", which makes "use": "c" a circle. Each expected text is a part
// of the message that leads the writer to the mistake, such as the path of a key.
TEST_F(AnimatorTest, MistakesInAFileAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"tracks": {"A": {"scael": 1}}})", "c.tracks.A.scael"},
      {R"({"tracks": {"A": {"x": [[0, 1, "Outback"]]}}})", "\"Outback\" is no ease"},
      {R"({"tracks": {"A": {"x": [[1, 0], [0.5, 1]]}}})", "order of time"},
      {R"({"tracks": {"A": {"x": [[0, 1], []]}}})", "x[1]"},
      {R"({"tracks": {"A": {"x": {"wave": 1}}}})", "length"},
      {R"({"tracks": {"A": {"sprite": "@missing.png"}}})", "missing.png"},
      {R"({"use": "c"})", "uses itself"},
      {R"({"next": "d"})", "no clip \"d\""},
      {R"({"lenght": 1})", "lenght"}};
  for (const auto& [clip, expected] : cases) {
    const std::string refusal = assets.Refusal<ClipSet>(std::string(R"({"clips": {"c": )") + clip + "}}");
    EXPECT_NE(refusal.find(expected), std::string::npos) << clip << ": " << refusal;
  }
}

TEST_F(AnimatorTest, ATimelineDirectsSkeletonsAndParticles) {
  auto& gun = a.AddComponent<SkeletonRenderer>();
  gun.skeleton = assets.Make<SkeletonData>(R"({"bones": {"root": {}}, "clips": {"fire": {"length": 1}}})");
  auto& sparks = b.AddComponent<ParticleSystem>();
  sparks.particles = assets.Make<ParticleEffect>(R"({"sprite": "@spark.png", "burst": 3, "life": 5})");
  auto& player = node.AddComponent<TimelinePlayer>();
  player.timeline = assets.Make<Timeline>(
      R"({"length": 1, "tracks": {"A": {"play": [[0.5, "fire"]]}, "B": {"play": [[0.5, true]]}}})");
  player.finished.Connect(node, Note("finished"));
  player.Play();
  // Stops one frame short of the keys at 0.5 s, to show that nothing starts early.
  RunFor(0.45);
  EXPECT_FALSE(gun.CurrentEntry() || sparks.IsPlaying());
  RunFor(2);
  EXPECT_EQ(gun.CurrentEntry()->Name(), "fire");
  EXPECT_EQ(sparks.ParticleCount(), 3);
  EXPECT_EQ(story, "finished ");
}

}  // namespace
}  // namespace purlwick
