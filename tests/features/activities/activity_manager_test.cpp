#include "activities_fixture.h"
#include "features/activities/model/daily_gift_event.h"
#include "features/activities/model/lucky_spin_event.h"
#include "player/message_ids.h"

namespace purlwick {
namespace {

class ActivityManagerTest : public test::ActivitiesFixture {};

TEST_F(ActivityManagerTest, TheShippedTableBuildsTheGiftAndTheSpin) {
  Start(1);
  EXPECT_NE(Activities().GetGameEvent<DailyGiftEvent>(100008), nullptr);
  EXPECT_NE(Activities().GetGameEvent<LuckySpinEvent>(100007), nullptr);
}

}  // namespace
}  // namespace purlwick
