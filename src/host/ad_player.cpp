#include "host/ad_player.h"

#include "platform/sdk/wire.h"

namespace purlwick {

AdOutcome AdPlayer::OutcomeOf(MessageAdType type) const {
  return type == MessageAdType::rewarded ? settings_.rewarded : settings_.interstitial;
}

void AdPlayer::SetBannerVisible(bool visible) {
  banner_visible_ = visible && settings_.banner;
  // Its close is never announced: the game would stop listening to a banner that it still thinks is up.
  if (banner_visible_) Post(ZuSdkConst::AdDisplayed, MessageAdType::banner);
}

void AdPlayer::CloseEarly() {
  if (current_) Finish(false);
}

void AdPlayer::Update(double seconds) {
  if (current_) {
    current_->elapsed += seconds;
    const bool watched = current_->outcome == AdOutcome::completed;
    if (current_->elapsed >= (watched ? current_->seconds : current_->seconds / 2)) Finish(watched);
  } else if (!waiting_.empty()) {
    Start(waiting_.front());
    waiting_.pop_front();
  }
}

void AdPlayer::Start(MessageAdType type) {
  const AdOutcome outcome = OutcomeOf(type);
  if (outcome == AdOutcome::display_failure || outcome == AdOutcome::no_fill)
    return Post(ZuSdkConst::AdDisplayFailed, type);
  Post(ZuSdkConst::AdDisplayed, type);
  current_ = Playing{type, outcome, settings_.seconds};
  if (settings_.seconds <= 0) Finish(outcome == AdOutcome::completed);
}

void AdPlayer::Finish(bool watched) {
  const MessageAdType type = current_->type;
  current_.reset();
  if (watched && type == MessageAdType::rewarded) Post(ZuSdkConst::AdReceivedReward, type);
  // This ad's amount alone, whatever the member is called: the game adds up the reports.
  Post(ZuSdkConst::AdCalculateAdPrice, type, settings_.revenueUsd);
  Post(ZuSdkConst::ADClosed, type);
}

void AdPlayer::Post(ZuSdkConst message, MessageAdType type, double revenue) {
  messages_.Post(message, ToJson(AdMessageParam{EnumName(type), revenue}));
}

}  // namespace purlwick
