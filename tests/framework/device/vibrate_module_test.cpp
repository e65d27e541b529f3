/*
 * Counts the pulses that reach the vibration hook while game time is stopped or running.
 */
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

class VibrateModuleTest : public test::FrameworkFixture {
 protected:
  VibrateModuleTest() {
    FrameworkHooks::Current().vibration.is_enabled = [this] { return enabled; };
    FrameworkHooks::Current().vibration.vibrate = [this](int64_t, int) { ++pulses; };
  }

  VibrateModule& vibration = *ModuleManager::FindModule<VibrateModule>();
  bool enabled = true;
  int pulses = 0;
};

TEST_F(VibrateModuleTest, TheCooldownRunsInRealTimeEvenWhileNothingIsFelt) {
  Time::SetTimeScale(0);
  enabled = false;
  // A call that passes starts the cooldown even when vibration is off. Both levels share it:
  // LEVEL1 is refused after 0.3 s, and LEVEL2 passes after 0.55 s.
  EXPECT_TRUE(vibration.TryPlayVibrateWithCooldown(EVibrationType::LEVEL2, 0.5f));
  enabled = true;
  StepSeconds(0.3);
  EXPECT_FALSE(vibration.TryPlayVibrateWithCooldown(EVibrationType::LEVEL1, 0.5f));
  StepSeconds(0.25);
  EXPECT_TRUE(vibration.TryPlayVibrateWithCooldown(EVibrationType::LEVEL2, 0.5f));
  EXPECT_EQ(pulses, 1);
}

TEST_F(VibrateModuleTest, ATrainFollowsGameTimeAndEnds) {
  vibration.PlayContinuousVibrate(4, 0.1f);
  Time::SetTimeScale(0);
  StepSeconds(5);
  EXPECT_EQ(pulses, 1);
  Time::SetTimeScale(1);
  StepSeconds(10);
  // Four seconds at 0.1 s give about 40 pulses; a train without an end would give about 100 in
  // these ten seconds.
  EXPECT_NEAR(pulses, 38, 3);
}

}  // namespace
}  // namespace purlwick
