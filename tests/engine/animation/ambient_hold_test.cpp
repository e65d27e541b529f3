/*
 * Checks which animation players stand still beneath a cover and which go on. The fixture sets the
 * cover at order 100, and its helpers build a clip, skeleton or particle player on a node drawn at
 * a chosen order. The one test walks a table of such players, reads a progress number from each
 * before and after a second of frames, and expects it unchanged just where the row says the player
 * is held.
 */
#include "engine/animation/ambient_hold.h"

#include "animation_fixture.h"
#include "engine/animation/animator.h"
#include "engine/animation/components.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace purlwick {
namespace {

// The clip "come" lasts 3 s, longer than the 1.1 s that a row runs, so it is still moving at both
// readings.
constexpr char kClips[] = R"({"clips": {
    "sway": {"length": 1, "loop": true, "tracks": {"": {"x": {"wave": 5}}}},
    "ticking": {"length": 1, "loop": true, "events": [[0.5, "tick"]]},
    "come": {"length": 3, "tracks": {"": {"y": [[0, 0], [3, 9]]}}}}})";
// Neither clip loops by itself here; Cat asks for the loop when it starts "idle".
constexpr char kCat[] = R"({"bones": {"body": {}}, "clips": {
    "idle": {"length": 1, "tracks": {"body": {"x": {"wave": 5}}}},
    "jump": {"length": 1, "tracks": {"body": {"y": [[0, 0], [1, 9]]}}}}})";

class AmbientHoldTest : public test::AnimationTest {
 protected:
  // The cover is static state that outlives a test, so the destructor has to lift it or it would
  // hold players in later tests.
  AmbientHoldTest() { AmbientHold::Cover(100); }
  ~AmbientHoldTest() override { AmbientHold::Cover(std::nullopt); }

  // Where it is drawn: a world renderer at that order, or a canvas sorted there.
  Node& Place(int order, bool inCanvas = false) {
    Node& place = node.CreateChild("Place");
    if (inCanvas) {
      // The canvas carries the order and the player goes on a child, so its order has to be found
      // through the parent.
      place.AddComponent<Canvas>().SortAt(order);
      return place.CreateChild("Inside");
    }
    place.AddComponent<SpriteRenderer>().sortingOrder = order;
    return place;
  }
  Animator& Clips(Node& at, std::string_view clip) {
    auto& animator = at.AddComponent<Animator>();
    animator.clips = assets.Make<ClipSet>(kClips);
    animator.Play(clip);
    return animator;
  }
  // T is SkeletonRenderer in the world and SkeletonGraphic in a canvas.
  template <class T = SkeletonRenderer>
  T& Cat(Node& at) {
    auto& cat = at.AddComponent<T>();
    cat.skeleton = assets.Make<SkeletonData>(kCat);
    cat.SetAnimation("idle", true);
    return cat;
  }
  // The members are the inside of a JSON object, without braces, since the sprite is put before
  // them.
  ParticleSystem& Particles(Node& at, const std::string& members) {
    auto& particles = at.AddComponent<ParticleSystem>();
    particles.particles = assets.Make<ParticleEffect>(R"({"sprite": "@spark.png", )" + members + "}");
    particles.Restart();
    return particles;
  }
};

// Each row makes a player beneath the cover (drawn below 100) or above it, and says what shows its progress.
TEST_F(AmbientHoldTest, OnlyWhatLoopsForEverAndNothingWaitsOnHoldsStillBeneath) {
  using Progress = std::function<double()>;
  // Calling make builds the player and returns a function that reads its progress; held says
  // whether that number must stay the same.
  struct Row {
    const char* what;
    std::function<Progress()> make;
    bool held;
  };
  // The clips last 1 s and so does the measured stretch, so a number that wrapped at each pass
  // would come back to about where it began.
  const auto played = [](Animator& animator) {
    return [&animator] { return animator.CurrentState().normalizedTime; };
  };
  const auto posed = [](SkeletonPlayer& cat) { return [&cat] { return cat.CurrentEntry()->TimePlayed(); }; };
  // The count tells motion from rest in both particle rows: at rate 10 and life 9 it would grow by
  // about ten, and the burst of 3 with life 0.5 falls to 0.
  const auto count = [](ParticleSystem& particles) {
    return [&particles] { return particles.ParticleCount(); };
  };
  // Order 100 equals the cover's and counts as above it, so that row is not held.
  const Row rows[] = {
      {"a looping clip", [&] { return played(Clips(Place(50), "sway")); }, true},
      {"a looping clip drawn above", [&] { return played(Clips(Place(100), "sway")); }, false},
      {"a looping clip under a child drawn above",
       [&] {
         Node& place = Place(50);
         place.CreateChild("Top").AddComponent<SpriteRenderer>().sortingOrder = 200;
         return played(Clips(place, "sway"));
       },
       false},
      {"a looping clip whose events are heard",
       [&] {
         Animator& animator = Clips(Place(50), "ticking");
         animator.eventRaised.Connect(node, [](const std::string&, int) {});
         return played(animator);
       },
       false},
      {"a clip that ends", [&] { return played(Clips(Place(50), "come")); }, false},
      {"a looping skeleton clip", [&] { return posed(Cat(Place(50))); }, true},
      {"a looping skeleton clip in a canvas beneath",
       [&] { return posed(Cat<SkeletonGraphic>(Place(50, true))); }, true},
      {"a looping skeleton clip in a canvas above",
       [&] { return posed(Cat<SkeletonGraphic>(Place(150, true))); }, false},
      {"a looping skeleton clip whose passes are counted",
       [&] {
         SkeletonRenderer& cat = Cat(Place(50));
         cat.CurrentEntry()->completed.Connect(node, [] {});
         return posed(cat);
       },
       false},
      {"a looping skeleton clip with another queued",
       [&] {
         SkeletonRenderer& cat = Cat(Place(50));
         cat.AddAnimation("jump", false, 0.5f);
         return posed(cat);
       },
       false},
      {"looping particles",
       [&] { return count(Particles(Place(50), R"("life": 9, "rate": 10, "loop": true)")); }, true},
      {"a burst", [&] { return count(Particles(Place(50), R"("burst": 3, "life": 0.5)")); }, false},
  };
  for (const Row& row : rows) {
    const Progress progress = row.make();
    RunFor(0.1);
    const double before = progress();
    RunFor(1);
    EXPECT_EQ(progress() == before, row.held) << row.what;
    // The rows share one root, so each player goes before the next is built. The progress function
    // refers to the destroyed player from here on and must not be called again.
    node.DestroyChildren();
    Scene::Step(0.05);
  }
}

}  // namespace
}  // namespace purlwick
