// The timed activities by id. The id alone decides an activity's kind.
#pragma once

namespace purlwick {

struct ActivityIds {
  static constexpr int ColorCollected = 100003;
  static constexpr int LuckySpin = 100007;
  static constexpr int DailyGift = 100008;
};

}  // namespace purlwick
