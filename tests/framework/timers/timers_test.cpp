/*
 * Steps the scene in quarter seconds and checks when TimerModule and TimerGroup call back, in what
 * order, and that stopped timers stay silent. Callbacks add letters to one string, so both count
 * and order show in a single comparison.
 */
#include "framework/timers/timer_group.h"
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

class TimersTest : public test::FrameworkFixture {
 protected:
  ITimer::Callback Note(char letter) {
    return [=, this] { fired += letter; };
  }
  // Quarter seconds add up exactly.
  static void Quarters(int count) {
    for (int i = 0; i < count; ++i) Scene::Step(0.25);
  }

  TimerModule& timers = *ModuleManager::FindModule<TimerModule>();
  Lifetime owner;
  std::string fired;
};

TEST_F(TimersTest, DelaysFireOnceAFrameLateAndNewestFirst) {
  // A delay of zero runs inside the call, so there is no timer to return.
  EXPECT_EQ(timers.SetDelay(owner, 0, Note('0')), nullptr);
  timers.SetDelay(owner, 1, Note('a'));
  // The update set here starts a frame later: added in the fifth frame, it first runs in the
  // sixth.
  timers.SetDelay(owner, 1, [&] { timers.SetUpdate(owner, Note('u')); });
  timers.SetDelay(owner, 1, Note('b'));
  Quarters(4);
  EXPECT_EQ(fired, "0");
  Quarters(1);
  EXPECT_EQ(fired, "0ba");
  Quarters(2);
  owner.Reset();
  Quarters(2);
  EXPECT_EQ(fired, "0bauu");
}

TEST_F(TimersTest, ADelayThatFailsIsNotCalledAgain) {
  timers.SetDelay(owner, 0.25, Note('a'));
  timers.SetDelay(owner, 0.25, [] { throw std::runtime_error("bad delay"); });
  Quarters(6);
  EXPECT_EQ(fired, "a");
  EXPECT_EQ(Logged("bad delay"), 1);
}

TEST_F(TimersTest, StoppingOneTimerFromAnotherUpdatesNoneTwice) {
  const auto ticker = std::make_shared<SecondTimer>(owner, 0.5f, Note('t'), Note('s'));
  timers.StartTimer(ticker);
  Quarters(5);
  EXPECT_EQ(fired, "tt");

  timers.SetUpdate(owner, [&] {
    fired += 'u';
    timers.StopTimer(ticker);
  });
  // The newer update runs before the ticker and stops it, so the stop callback follows in the same
  // frame and no tick does.
  Quarters(1);
  EXPECT_EQ(fired, "ttus");
}

TEST_F(TimersTest, AGroupCancelsItsOwnDelays) {
  TimerGroup group;
  group.Remove(group.Delay(0.25, Note('x')));
  // A timer that the group did not make is left alone, so 'a' still fires.
  group.Remove(timers.SetDelay(owner, 0.25, Note('a')));
  group.Delay(0.25, Note('b'));
  group.Delay(5, Note('x'));
  // The temporary group dies at the end of the statement and takes its delay with it.
  TimerGroup().Delay(0.25, Note('x'));
  Quarters(2);
  EXPECT_EQ(fired, "ba");

  group.Destroy();
  // After Destroy a group takes no delays, not even one of zero, until Init.
  group.Delay(0, Note('x'));
  group.Init();
  group.Delay(0, Note('c'));
  // These 7.5 seconds outlast the 5 second delay, which Destroy must have cancelled.
  Quarters(30);
  EXPECT_EQ(fired, "bac");
}

}  // namespace
}  // namespace purlwick
