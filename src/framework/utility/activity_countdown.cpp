/*
 * Asks for the end time afresh at each refresh, and compares the seconds left with those last
 * written to decide whether the text needs writing; Bind supplies the text and the end time for
 * both Restart and Tick.
 */
#include "framework/utility/activity_countdown.h"

#include <algorithm>

#include "base/time.h"
#include "engine/ui/label.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"

namespace purlwick {

void ActivityCountdown::Bind(Ref<Label> text, EndTime end_time) {
  text_ = text;
  end_time_ = std::move(end_time);
}

void ActivityCountdown::Restart() {
  // The remainder is clamped to 0 or more and so never equals -1, which makes the next refresh
  // with an end time write.
  last_remain_seconds_ = -1;
  elapsed_ = 0;
  Refresh();
}

void ActivityCountdown::Tick() {
  elapsed_ += Time::UnscaledDeltaTime();
  if (elapsed_ < RefreshInterval) return;
  elapsed_ = 0;
  Refresh();
}

void ActivityCountdown::Refresh() {
  const std::optional<int64_t> end = end_time_ ? end_time_() : std::nullopt;
  if (!end) return;
  const int64_t remain = std::max<int64_t>(0, *end - TimeUtility::LocalTimeStamp());
  if (remain == last_remain_seconds_) return;
  last_remain_seconds_ = remain;
  UGUIUtil::SetText(text_, TimerUtil::FormatActivityTime(remain));
}

}  // namespace purlwick
