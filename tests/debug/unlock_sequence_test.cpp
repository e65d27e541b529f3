// The hidden tap code of a release build: zones, order, pauses and the date's step.
#include <gtest/gtest.h>

#include "debug/unlock/release_debug_unlock_sequence.h"

namespace purlwick {
namespace {

using Zone = ReleaseDebugUnlockZone;

// A code of the tests' own: two right-top taps, the date's count of left-top taps, one right-middle tap.
ReleaseDebugUnlockSettings Code() {
  ReleaseDebugUnlockSettings code;
  code.steps = {{2, 2}, {1, 9}, {4, 1}};
  code.dateStep = 1;
  code.dateModulo = 3;
  code.dateOffset = 1;
  code.timeoutSeconds = 1;
  code.leftEdgeMax = 0.25f;
  code.rightEdgeMin = 0.75f;
  code.topZoneMinY = 0.8f;
  code.middleZoneMinY = 0.4f;
  code.middleZoneMaxY = 0.6f;
  return code;
}

bool Tap(ReleaseDebugUnlockSequence& sequence, std::initializer_list<Zone> zones, double& now,
         double gap = 0.3) {
  bool done = false;
  for (const Zone zone : zones) done = sequence.TryRecordClick(zone, now += gap);
  return done;
}

TEST(UnlockSequenceTest, TheDateSetsOneStepsCount) {
  double now = 0;
  // Day 4: 4 mod 3 + 1 = 2 left-top taps.
  ReleaseDebugUnlockSequence sequence(Code(), 4);
  EXPECT_EQ(sequence.RequiredClickCount(), 5);
  EXPECT_FALSE(Tap(sequence, {Zone::RightTop, Zone::RightTop, Zone::LeftTop}, now));
  EXPECT_TRUE(Tap(sequence, {Zone::LeftTop, Zone::RightMiddle}, now));
  // Done, it starts over.
  EXPECT_FALSE(Tap(sequence, {Zone::RightMiddle}, now));
}

TEST(UnlockSequenceTest, AWrongTapResetsButOneInTheFirstZoneStartsOver) {
  double now = 0;
  ReleaseDebugUnlockSequence sequence(Code(), 3);  // one left-top tap
  EXPECT_FALSE(Tap(sequence, {Zone::RightTop, Zone::RightTop, Zone::RightTop}, now));
  // The third right-top tap began the code again, so one more finishes the step.
  EXPECT_TRUE(Tap(sequence, {Zone::RightTop, Zone::LeftTop, Zone::RightMiddle}, now));
  EXPECT_FALSE(
      Tap(sequence, {Zone::RightTop, Zone::None, Zone::RightTop, Zone::LeftTop, Zone::RightMiddle}, now));
}

TEST(UnlockSequenceTest, APauseLongerThanTheTimeOutStartsAgain) {
  double now = 0;
  ReleaseDebugUnlockSequence sequence(Code(), 3);
  EXPECT_FALSE(Tap(sequence, {Zone::RightTop, Zone::RightTop}, now));
  EXPECT_FALSE(Tap(sequence, {Zone::LeftTop, Zone::RightMiddle}, now, 1.5));
  EXPECT_FALSE(sequence.TryRecordClick(Zone::RightMiddle, now += 0.3));
}

TEST(UnlockSequenceTest, NoStepsOrAStepWithoutAZoneMeansNoCode) {
  EXPECT_FALSE(ReleaseDebugUnlockSequence({}, 1).IsValid());
  ReleaseDebugUnlockSettings code = Code();
  code.steps[2].zone = 0;
  EXPECT_FALSE(ReleaseDebugUnlockSequence(code, 1).IsValid());
}

TEST(UnlockSequenceTest, ZonesAreFractionsOfTheSafeArea) {
  const ReleaseDebugUnlockSettings code = Code();
  const Vec2 screen{1000, 2000};
  const Rect safe{0, 100, 1000, 1800};
  struct Case {
    Vec2 position;
    Zone zone;
  } cases[] = {
      {{100, 1850}, Zone::LeftTop},     {{900, 1850}, Zone::RightTop},   {{100, 1000}, Zone::LeftMiddle},
      {{900, 1000}, Zone::RightMiddle}, {{500, 1850}, Zone::None},       {{100, 1950}, Zone::LeftTop},
      {{100, 50}, Zone::None},          {{-50, 1000}, Zone::LeftMiddle}, {{100, 500}, Zone::None}};
  for (const Case& c : cases) {
    EXPECT_EQ(ReleaseDebugUnlockSequence::ResolveZone(c.position, screen, safe, code), c.zone)
        << c.position.x << "," << c.position.y;
  }
  // A safe area of no size is the whole screen.
  EXPECT_EQ(ReleaseDebugUnlockSequence::ResolveZone({100, 50}, screen, {}, code), Zone::None);
  EXPECT_EQ(ReleaseDebugUnlockSequence::ResolveZone({100, 1990}, screen, {}, code), Zone::LeftTop);
}

}  // namespace
}  // namespace purlwick
