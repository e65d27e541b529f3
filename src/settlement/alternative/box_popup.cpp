/*
 * Shows the chest's one or two rewards and lets the player claim them or watch an ad for the same
 * contents again. OnInit settles the contents once; the rows, the offer, the opening clip and the
 * ad's grant all read that one copy. After the ad, ShowDoubled raises the counts and leaves only
 * the close button. OnClose hands control back to the opener through the data's action.
 */
#include "settlement/alternative/box_popup.h"

#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/ad_unit_ids.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

using ButtonName = analyze::BtnClick::BtnNameEnum;

// The button's label and the doubled counts use this, but the ad's callback grants the contents
// just once more, so another factor would need a grant to match.
constexpr int kAdFactor = 2;
// Into the place of the button that is not offered.
constexpr float kLoneClaimLift = 250;
constexpr float kFallbackOpenSeconds = 2;
constexpr float kPopScale = 1.3f;
constexpr float kPopSeconds = 0.3f;

void ReportClick(ButtonName button) {
  AnalyticsManager::Instance().BtnClick(button, analyze::BtnClick::SourceEnum::SourceWinChest);
}

}  // namespace

void LevelCompleteBoxPop::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  // The level id already stands at the next level: with an id of 21, the chest is the one for
  // level 20.
  const int won_level = UserLevelDataModelManager::Instance().GetLevelId() - 1;
  contents_ = ResolveBoxProgress(won_level).Contents();
  for (const auto& [row, reward] : {std::pair{Row(1), contents_.coins}, std::pair{Row(2), contents_.item}}) {
    if (reward) {
      row.Show(*this, reward->ItemID, reward->ItemCnt);
    } else {
      row.Hide();
    }
  }

  BindButtons();
  if (contents_.All().empty()) {
    ShowCloseOnly();
  } else {
    ShowOffer(won_level);
  }
  DailyFirstAdBonusManager::Instance().ExtraPresentationChanged.Connect(
      this, [this] { RefreshDailyFirstAdBonusExtra(); });
}

RewardRow LevelCompleteBoxPop::Row(int number) const {
  return {Find(Format("Reward0{0}", number)), Find<Image>(Format("Reward{0}Icon", number)),
          Find<Label>(Format("Reward{0}Text", number))};
}

void LevelCompleteBoxPop::BindButtons() {
  claim_ = BindButton("RewardBtn", [this] {
    ReportClick(ButtonName::BtnNameClaim);
    CloseSelf();
  });
  double_ = BindButton("RewardDoubleBtn", [this] { WatchAdToDouble(); });
  close_ = BindButton("CloseBtn", [this] { CloseSelf(); });
}

void LevelCompleteBoxPop::ShowOffer(int won_level) {
  const bool can_double = won_level >= ConfigHelper::GetConstTabValueByKey("chest_video_start");
  UGUIUtil::SetTerm(UGUIUtil::FindChildText(double_, "Text"), "claim_double", kAdFactor);
  UGUIUtil::SetActive(double_, can_double);
  UGUIUtil::SetActive(close_, false);
  // The lift is relative to the present position, so a second call would raise the button again;
  // OnInit calls this once.
  if (!can_double && claim_)
    claim_->GetNode().SetLocalPosition(claim_->GetNode().LocalPosition() + Vec2{0, kLoneClaimLift});
  RefreshDailyFirstAdBonusExtra();
}

void LevelCompleteBoxPop::ShowCloseOnly() {
  UGUIUtil::SetActive(claim_, false);
  UGUIUtil::SetActive(double_, false);
  UGUIUtil::SetActive(close_, true);
}

void LevelCompleteBoxPop::RefreshDailyFirstAdBonusExtra() {
  // Reads the double button's own state, so ShowOffer has to set that first. Once the button is
  // hidden, a later bonus signal cannot bring the badge up.
  UGUIUtil::SetActive(Find("Extra"), double_ && double_->GetNode().ActiveSelf() &&
                                         DailyFirstAdBonusManager::Instance().CanGrantBonusNow());
}

void LevelCompleteBoxPop::DoShowAnimation(const std::string&) {
  ResetRuntimeLayout();
  // Without an animator there is no clip to wait for, so opening finishes at once and the touch
  // mask is not raised.
  if (!m_Animator) return OnOpenFinish();
  const char* clip = contents_.coins && contents_.item ? "come_open" : "come_open02";
  ShowTouchMask();
  m_Animator->Play(clip);
  timers.Delay(m_Animator->ClipLength(clip, kFallbackOpenSeconds), [this] {
    OnOpenFinish();
    HideTouchMask();
  });
}

void LevelCompleteBoxPop::WatchAdToDouble() {
  ReportClick(ButtonName::BtnNameClaimDouble);
  std::optional<Vec2> bonus_start;
  // The bonus's starting point is measured before the ad is shown: the badge's centre, or the
  // button's if there is no badge. It stays empty when no bonus can be granted.
  if (DailyFirstAdBonusManager::Instance().CanGrantBonusNow()) {
    const Ref<Node> badge = Find("Extra");
    bonus_start = (badge ? *badge : double_->GetNode()).WorldRect().Center();
  }
  // The reward is owed even if the popup has gone by then.
  const auto reward = [rewards = contents_.Amounts(), popup = Ref(this)] {
    // For a chest of 50 coins the inventory has had 50 already; this adds another 50, and the row
    // then reads 100. The amounts are the callback's own copy, so they do not depend on the popup.
    for (const auto [item, count] : rewards)
      UserPropDataManager::Instance().AddProp(item, count,
                                              analyze::PropertyChange::SourceEnum::SourceLevelChestVideo);
    if (popup) popup->ShowDoubled();
  };
  ADManager::Instance().ShowRewardAd(AdUnitIdConst::LEVELCOMPLETE_CHEST_DOUBLE, reward, {}, {}, bonus_start);
}

void LevelCompleteBoxPop::ShowDoubled() {
  for (const auto& [row, reward] : {std::pair{Row(1), contents_.coins}, std::pair{Row(2), contents_.item}}) {
    if (!reward || !row.count_text) continue;
    row.SetCount(contents_.AmountOf(reward->ItemID) * kAdFactor);
    Node& text = row.count_text->GetNode();
    Tween::Sequence(this)
        .Append(Tween::Scale(text, kPopScale, kPopSeconds).SetEase(Ease::OutBack))
        .Append(Tween::Scale(text, 1, kPopSeconds).SetEase(Ease::InBack));
  }
  ShowCloseOnly();
}

void LevelCompleteBoxPop::OnClose(const std::string& close_ani) {
  if (IsClosing() || !m_DataBase) return;
  // Taken out of the data before the base close, so that it can run only once. For the win page it
  // is what ends the wait in OpenBox.
  const std::function<void()> action = std::exchange(m_DataBase->m_Action, nullptr);
  PopupBase::OnClose(close_ani);
  if (action) action();
}

}  // namespace purlwick
