/*
 * Checks how many particles an effect has, where they are, and how it stops and starts. Play puts
 * a new effect into the fixture's one system and restarts it, so a test can go through several
 * effects. Centres finds the positions from the drawn vertices.
 */
#include "animation_fixture.h"
#include "engine/animation/components.h"
#include "engine/render/draw_list.h"

namespace purlwick {
namespace {

class ParticlesTest : public test::AnimationTest {
 protected:
  void Play(const std::string& members) {
    system.particles = assets.Make<ParticleEffect>(R"({"sprite": "@spark.png", )" + members + "}");
    system.Restart();
  }
  // Of each particle, in the world.
  std::vector<Vec2> Centres() {
    // Puts the world's origin in the middle of the screen at 10 pixels a unit; the inverse later
    // takes the vertices back to the world.
    const Affine toScreen = Affine::Trs({500, 500}, 0, {10, 10});
    DrawList list;
    list.Begin({1000, 1000}, toScreen);
    system.Emit(list);
    list.End();
    std::vector<Vec2> centres;
    const auto vertices = list.Vertices();
    // Four vertices make one particle, and the first and third are opposite corners, so their mean
    // is the centre.
    for (size_t i = 0; i < vertices.size(); i += 4) {
      centres.push_back(toScreen.Inverse().Apply((vertices[i].position + vertices[i + 2].position) / 2));
    }
    return centres;
  }

  ParticleSystem& system = node.AddComponent<ParticleSystem>();
};

TEST_F(ParticlesTest, CountsDoNotDependOnTheFrameRate) {
  const std::pair<const char*, int> cases[] = {
      {R"("life": 9, "rate": 20, "delay": 0.3)", 20},
      {R"("life": 9, "burst": [[0, 2], [0.5, 3]], "duration": 0.1)", 5},
      {R"("life": 9, "burst": 2, "duration": 0.3, "loop": true)", 14},
      {R"("life": 0.5, "burst": 4, "emitters": [{}, {"life": 9}])", 4}};
  for (const auto& [members, expected] : cases) {
    for (const int frames : {8, 120}) {
      Play(members);
      for (int i = 0; i < frames; ++i) Scene::Step(2.0 / frames);
      EXPECT_EQ(system.ParticleCount(), expected) << members << " in " << frames;
    }
  }
}

TEST_F(ParticlesTest, FliesInWorldUnitsAndMayStayBehind) {
  Play(
      R"("burst": 1, "life": 2, "angle": 0, "speed": 300, "gravity": 200, "emitters": [{}, {"world": true}])");
  RunFor(1);
  // In 1 s the speed takes a particle 3 units aside and gravity 1 down. The move by 10 carries the
  // first emitter's particle to 9 and leaves the "world" one at -1.
  node.SetPosition({0, 10});
  const std::vector<Vec2> centres = Centres();
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_LT(Distance(centres[0], {3, 9}), 1e-3);
  EXPECT_LT(Distance(centres[1], {3, -1}), 1e-3);
}

// Prewarming gives about ten particles at once; half a second after the stop, half of them have
// lived out their time.
TEST_F(ParticlesTest, StoppingDrainsAndSwitchingOnRestarts) {
  Play(R"("rate": 10, "loop": true, "prewarm": true)");
  RunFor(0.05);
  EXPECT_NEAR(system.ParticleCount(), 10, 1);
  ParticlePlayer::StopAll(node);
  RunFor(0.5);
  EXPECT_NEAR(system.ParticleCount(), 5, 1);
  node.SetActive(false);
  EXPECT_FALSE(system.IsPlaying());
  node.SetActive(true);
  EXPECT_TRUE(system.IsEmitting());
}

}  // namespace
}  // namespace purlwick
