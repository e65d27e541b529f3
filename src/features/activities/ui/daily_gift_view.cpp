/*
 * Draws the event's visible steps as rows and turns a press into a claim and a flight of its
 * reward pieces. The collected count drives the whole view, as it is also the index of the current
 * row. A free step is claimed inside the click, an ad step in OnGetReward once the ad's message
 * arrives, and both end in PlayAni. Home's coins are held from just before the claim until the
 * popup closes, when a pending day reset is applied too.
 */
#include "features/activities/ui/daily_gift_view.h"

#include <stdexcept>

#include "base/debug_utility.h"
#include "base/names.h"
#include "base/scheduler.h"
#include "base/time.h"
#include "config/reward_text.h"
#include "config/tables.h"
#include "features/activities/model/activity_data.h"
#include "features/activities/model/activity_ids.h"
#include "features/activities/model/activity_manager.h"
#include "features/activities/model/daily_gift_event.h"
#include "features/activities/ui/activity_views.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/message_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "home/rewards/rewards_logic.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "player/messages.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "DailyGiftUIView";
constexpr char kCommonAtlas[] = "UITexture/Common/Sprites/atlas_Common_Sprites.spriteatlas";

using Dlg = analyze::DlgShow;
using Click = analyze::BtnClick;

// A step's pieces, in order; a malformed piece is skipped with a warning.
std::vector<cfg::AwardItem> Pieces(const cfg::Activity::DailyGift& step) {
  return cfg::ParseDailyGift(step.Gift, ConfigLoadManager::Instance().m_Tables().TbGameProp);
}

}  // namespace

// Looks up a part the popup cannot work without. A missing root, node or component throws
// std::logic_error with the path in its text, so a broken layout stops OnInit at once instead of
// failing at a later click.
template <class T>
Ref<T> DailyGiftUIView::Require(NodeArg root, std::string_view path) const {
  if (!root) throw std::logic_error(Format("[DailyGiftUIView] 缺少根节点：{0}", path));
  const Ref<Node> node = UGUIUtil::FindPathOrDeepChild(root, {path});
  if (!node) throw std::logic_error(Format("[DailyGiftUIView] 缺少节点：{0}", path));
  if constexpr (std::same_as<T, Node>) {
    return node;
  } else {
    if (const Ref<T> part = node->GetComponent<T>()) return part;
    throw std::logic_error(Format("[DailyGiftUIView] 节点缺少组件 {0}：{1}", TypeName<T>(), path));
  }
}

void DailyGiftUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  ActivityManager* activities = ActivityManager::InstanceOrNull();
  event_ = activities ? activities->GetGameEvent<DailyGiftEvent>(ActivityIds::DailyGift) : nullptr;

  Node& content = ContentRoot();
  close_btn_ = Require<Button>(content, "Root/Btn_Close");
  time_text_ = Require<Label>(content, "Root/TimeNode/TimeText");
  time_obj_ = Require<Node>(content, "Root/TimeNode");
  rewards_content_ = Require<Node>(content, "Root/RewardItemContent");
  UGUIUtil::BindButton(close_btn_, this, &DailyGiftUIView::OnCloseBtnClick);
  RefreshUI();

  if (event_) {
    // One node is needed per visible step: three steps call for DailyGiftRewardItem1 to
    // DailyGiftRewardItem3, and a missing one throws.
    const int steps = static_cast<int>(event_->GetVisibleRewardConfigs().size());
    for (int i = 1; i <= steps; ++i) {
      const Ref<Node> item = Require<Node>(rewards_content_, Format("DailyGiftRewardItem{0}", i));
      item->SetActive(true);
      items_.push_back(BindItem(*item));
    }
    // The first RefreshUI ran while items_ was empty, so the rows get their state here.
    RefreshUI();
    FillItems();
    for (int index = 0; index < std::ssize(items_); ++index) {
      // Both buttons share one handler, since the click itself asks the event whether the step is
      // free or paid by an ad.
      const auto press = [this, index] { OnClickRewradBtn(index); };
      UGUIUtil::BindButton(items_[index].ADBtn, this, press);
      UGUIUtil::BindButton(items_[index].NormalBtn, this, press);
    }
  }

  MessageManager& bus = MessageManager::Instance();
  bus.RegisterMessage(MessageIdConfig::CROSS_DAY, this, &DailyGiftUIView::OnCrossDay);
  bus.RegisterMessage(MessageIdConfig::ADS_REWARD1_REWAEDRESULT, this, &DailyGiftUIView::OnGetReward);
  if (const auto source = activity_views::DialogSource())
    AnalyticsManager::Instance().DlgShow(Dlg::DlgNameEnum::DlgNameDailyGiftDlg, *source);
}

// Parts read with Require must exist. Claim, Extra and Image (2) are looked up with
// FindChildTransform and may be absent, which is why Claim and ADBtnExtra are tested before they
// are used directly.
DailyGiftUIView::ItemStruct DailyGiftUIView::BindItem(Node& root) const {
  ItemStruct item;
  item.Root = root;
  item.Select = Require<Node>(root, "Bg/Select");
  item.Claim = UGUIUtil::FindChildTransform(root, "Claim");
  item.Item1 = Require<Node>(root, "Bg/ItemNode/Item1");
  item.Item1Num = Require<Label>(root, "Bg/ItemNode/Item1/Num");
  item.Item1Icon = Require<Image>(root, "Bg/ItemNode/Item1/Icon");
  item.Item1Effect = Require<Node>(root, "Bg/ItemNode/Item1/Effect");
  item.Item2 = Require<Node>(root, "Bg/ItemNode/Item2");
  item.Item2Num = Require<Label>(root, "Bg/ItemNode/Item2/Num");
  item.Item2Icon = Require<Image>(root, "Bg/ItemNode/Item2/Icon");
  item.Item2Effect = Require<Node>(root, "Bg/ItemNode/Item2/Effect");
  item.ItemGift = Require<Node>(root, "Bg/ItemNode/ItemGift");
  item.ItemGiftIcon = Require<Image>(root, "Bg/ItemNode/ItemGift/Icon");
  item.ItemGiftEffect = Require<Node>(root, "Bg/ItemNode/ItemGift/Effect");
  item.ItemGiftTime = Require<Label>(root, "Bg/ItemNode/ItemGift/Time");
  item.FinishObj = Require<Node>(root, "Bg/button/Finish");
  item.ADBtn = Require<Button>(root, "Bg/button/ADBtn");
  item.ADBtnExtra = UGUIUtil::FindChildTransform(item.ADBtn, "Extra");
  item.ADBtnBadge = UGUIUtil::FindChildTransform(item.ADBtn, "Image (2)");
  item.GrayBtn = Require<Button>(root, "Bg/button/GrayBtn");
  item.NormalBtn = Require<Button>(root, "Bg/button/NormalBtn");
  return item;
}

// Runs once from OnInit, with event_ already checked. It sets counts and icons, while the claimed,
// current and locked state is left to RefreshUI.
void DailyGiftUIView::FillItems() {
  const std::vector<cfg::Activity::DailyGift> steps = event_->GetVisibleRewardConfigs();
  for (int i = 0; i < std::ssize(items_) && i < std::ssize(steps); ++i) {
    const ItemStruct& item = items_[i];
    UGUIUtil::SetActive(item.Item1, false);
    UGUIUtil::SetActive(item.Item2, false);
    UGUIUtil::SetActive(item.ItemGift, false);
    const std::vector<cfg::AwardItem> pieces = Pieces(steps[i]);
    for (int k = 0; k < std::ssize(pieces) && k < 3; ++k) {
      const cfg::AwardItem& piece = pieces[k];
      const std::string count = Format("x{0}", piece.ItemCnt);
      Ref<Image> icon;
      if (k == 0) {
        UGUIUtil::SetActive(item.Item1, true);
        UGUIUtil::SetText(item.Item1Num, count);
        icon = item.Item1Icon;
      } else if (k == 1) {
        UGUIUtil::SetActive(item.Item2, true);
        UGUIUtil::SetText(item.Item2Num, count);
        icon = item.Item2Icon;
      } else {
        // The third piece rides on the hidden gift node: granted and flown, not shown.
        UGUIUtil::SetActive(item.ItemGift, false);
        UGUIUtil::SetText(item.ItemGiftTime, count);
        icon = item.ItemGiftIcon;
      }
      const std::string sprite = UserPropDataManager::GetPropPicname(piece.ItemID);
      // Coins keep the picture already on the icon, as does a piece without a sprite name.
      if (!sprite.empty() && piece.ItemID != ResourceIdConfig::Coin)
        SetScopedSprite(kCommonAtlas, sprite, icon);
    }
  }
}

// Redraws the rows from the collected count. With claimed = 2, rows 0 and 1 are done, row 2 is
// current and gets Select and the effects, and rows from 3 on are later. When the count reaches
// the number of rows, none is current.
void DailyGiftUIView::RefreshUI() {
  if (!event_ || !event_->IsRunning()) return;
  UpdateTimeText();
  if (event_->HasReward() && event_->IsAdReward()) ShowAdShow(DailyGiftEvent::AdPlacement);
  const std::vector<cfg::Activity::DailyGift> steps = event_->GetVisibleRewardConfigs();
  const int claimed = ActivityDataManager::Instance().DailyGiftCollectedNum();
  for (int i = 0; i < std::ssize(items_); ++i) {
    const ItemStruct& item = items_[i];
    const bool video = i < std::ssize(steps) && steps[i].VideoNeed == 1;
    const bool done = i < claimed, current = i == claimed, later = i > claimed;
    UGUIUtil::SetActive(item.Select, current);
    UGUIUtil::SetActive(item.FinishObj, done);
    // A later row has ADBtn or NormalBtn on together with GrayBtn; OnClickRewradBtn turns a press
    // down there, because its index differs from the collected count.
    UGUIUtil::SetActive(item.ADBtn, !done && video);
    UGUIUtil::SetActive(item.GrayBtn, later);
    UGUIUtil::SetActive(item.NormalBtn, !done && !video);
    for (const Ref<Node>& effect : {item.Item1Effect, item.Item2Effect, item.ItemGiftEffect})
      UGUIUtil::SetActive(effect, current);
  }
  RefreshDailyFirstAdBonusExtra();
}

// Needs event_ to be set and running, which both callers check first.
void DailyGiftUIView::UpdateTimeText() {
  const auto hide = [this] {
    UGUIUtil::SetText(time_text_, "");
    UGUIUtil::SetActive(time_obj_, false);
  };
  if (event_->HasPendingCrossDayReset()) return hide();
  if (event_->HasReward()) {
    // A claimable step clears the countdown's memory, so the next count starts fresh and an
    // earlier hide ends.
    last_countdown_ = -1;
    hide_countdown_ = false;
    return hide();
  }
  const int seconds = event_->GetCountdownUntilNextDailyReset();
  // The cast turns -1, no reading yet, into 4294967295, which is above 5, so the first reading
  // passes. Later a reading counts as wrapped when the last one was 0 to 5 and the new one is
  // higher: 4 then 3 is shown, 1 then 86399 is hidden.
  if (static_cast<unsigned>(last_countdown_) >
          static_cast<unsigned>(CrossDayCountdownFlashThresholdSeconds) ||
      last_countdown_ >= seconds) {
    last_countdown_ = seconds;
    // The reading after a wrap passes the test above again, as 86399 is over the threshold, so
    // this flag is what keeps the text hidden.
    if (hide_countdown_) return hide();
    UGUIUtil::SetActive(time_obj_, true);
    UGUIUtil::SetText(time_text_, TimerUtil::FormatActivityTime(seconds));
    return;
  }
  // The countdown wrapped past midnight: hidden until the day reset is applied.
  hide_countdown_ = true;
  last_countdown_ = seconds;
  hide();
}

void DailyGiftUIView::OnUpdate() {
  PopupBase::OnUpdate();
  refresh_timer_ += Time::DeltaTime();
  if (refresh_timer_ < RefreshInterval) return;
  refresh_timer_ = 0;
  if (event_ && event_->IsRunning()) UpdateTimeText();
}

void DailyGiftUIView::RefreshDailyFirstAdBonusExtra() {
  const bool bonus = activity_views::CanGrantDailyFirstAdBonus();
  for (const ItemStruct& item : items_) {
    UGUIUtil::SetActive(item.ADBtnExtra, bonus);
    UGUIUtil::SetActive(item.ADBtnBadge, !bonus);
  }
}

// ---- Claiming

void DailyGiftUIView::OnClickRewradBtn(int index) {
  // A press counts on the current row alone, and with a reward ready. A second press on a row just
  // claimed fails here once the collected count has moved on.
  if (!event_ || index != ActivityDataManager::Instance().DailyGiftCollectedNum() || !event_->HasReward())
    return;
  const bool ad = event_->IsAdReward();
  if (ad) {
    std::optional<Vec2> fly_start;
    if (activity_views::CanGrantDailyFirstAdBonus() && index < std::ssize(items_)) {
      const ItemStruct& item = items_[index];
      if (item.ADBtnExtra) {
        fly_start = UGUIUtil::GetTransformPosition(item.ADBtnExtra);
      } else if (item.ADBtn) {
        fly_start = item.ADBtn->GetNode().Position();
      }
    }
    // The grant waits for the ad's result message.
    ADManager::Instance().ShowRewardAd(DailyGiftEvent::AdPlacement, nullptr, {}, {}, fly_start);
  } else {
    // The hold comes before the claim, because the claim itself may set home's coin animation
    // going.
    HoldHomeCoins();
    event_->OnFreeClick();
    PlayAni(index);
  }
  if (const auto source = activity_views::ClickSource()) {
    AnalyticsManager::Instance().BtnClick(
        ad ? Click::BtnNameEnum::BtnNameDailyGiftOpenAd : Click::BtnNameEnum::BtnNameDailyGiftOpen, *source);
  }
}

// Completes an ad claim. Results of other placements arrive through the same message, so the ad
// unit is compared, and a foreign or unsuccessful one is logged and dropped.
void DailyGiftUIView::OnGetReward(const Message& message) {
  const auto* result = dynamic_cast<const RewardResultMsg*>(&message);
  if (!result) return DebugUtility::LogWarning(kTag, "[DailyGiftUIView] RewardResultMsg <UNK>");
  if (!result->m_ShowResult || result->m_AdUnit != DailyGiftEvent::AdPlacement) {
    return DebugUtility::LogWarning(
        kTag, Format("[DailyGiftUIView] RewardResultMsg {0} {1}", result->m_AdUnit, result->m_ShowResult));
  }
  // Time has passed since the click, so the reward is checked again before it is claimed.
  if (!event_ || !event_->HasReward()) return;
  DebugUtility::Log(kTag, "GetReward2");
  HoldHomeCoins();
  // Read before OnAdClick, because the claim can move the collected count on and PlayAni needs the
  // row that was just paid.
  const int index = ActivityDataManager::Instance().DailyGiftCollectedNum();
  event_->OnAdClick();
  PlayAni(index);
  RefreshDailyFirstAdBonusExtra();
}

// Shows a claim that has already been made, with index naming the claimed row and not the new
// current one. An early return therefore costs the animation and not the reward.
void DailyGiftUIView::PlayAni(int index) {
  RefreshUI();
  if (!event_) return;
  const std::vector<cfg::Activity::DailyGift> steps = event_->GetVisibleRewardConfigs();
  if (index < 0 || index >= std::ssize(steps) || index >= std::ssize(items_) || steps[index].Gift.empty())
    return;
  const ItemStruct& item = items_[index];
  if (item.Claim) {
    // Off and on again, so a Claim node that is still active starts over.
    item.Claim->SetActive(false);
    item.Claim->SetActive(true);
  }
  auto* rewards = LogicManager::Find<RewardsUILogic>();
  const std::vector<cfg::AwardItem> pieces = Pieces(steps[index]);
  if (pieces.empty() || !rewards) return;
  const Ref<Image> icons[] = {item.Item1Icon, item.Item2Icon, item.ItemGiftIcon};
  int flights = 0;
  for (int k = 0; k < std::ssize(pieces); ++k) {
    const cfg::AwardItem& piece = pieces[k];
    if (piece.ItemID <= 0 || piece.ItemCnt <= 0) continue;
    // Pieces past the third have no icon and start from the row's root.
    const Ref<Image> icon = k < 3 ? icons[k] : nullptr;
    RewardFloatAnimationConfig config;
    config.SourceRectTransform = icon ? Ref<Node>(icon->GetNode()) : item.Root;
    config.StartPos = config.SourceRectTransform ? UGUIUtil::GetTransformPosition(config.SourceRectTransform)
                                                 : rewards_content_->Position();
    config.SourceImage = icon;
    config.KillTarget = this;
    config.AssetScope = GetAssetScope();
    config.UseFade = true;
    config.Duration = RewardFloatDuration;
    // Delays follow the piece's place in the list: 0, 0.18 and 0.36 seconds for the first three.
    config.Delay = static_cast<float>(k) * RewardFloatStepDelay;
    config.StartScale = config.EndScale = 1.0f;
    RewardsUILogic::FlyReward(piece.ItemID, piece.ItemCnt, config);
    ++flights;
  }
  if (flights == 0) return;
  flight_.Stop();
  // Three flights give a wait of 2 * 0.18 + 1.0 = 1.36 seconds.
  flight_ = StartRoutine(
      this, FlightWait(static_cast<float>(flights - 1) * RewardFloatStepDelay + RewardFloatDuration));
}

Task<> DailyGiftUIView::FlightWait(float seconds) { co_await Delay(seconds); }

// The flights run in RewardsUILogic and not in flight_, so they need a kill of their own, matched
// by the KillTarget set in PlayAni.
void DailyGiftUIView::StopFlight() {
  flight_.Stop();
  RewardsUILogic::KillRewardFloat(this);
}

// Takes the hold once, however many steps are claimed. If home is not open, coins_held_ stays
// false, so the next claim tries again and closing resumes nothing.
void DailyGiftUIView::HoldHomeCoins() {
  if (!coins_held_) coins_held_ = activity_views::SuspendHomeCoins();
}

void DailyGiftUIView::ReleaseHomeCoins() {
  // The flag is cleared as it is read, so OnClose followed by OnDelete resumes home once.
  if (std::exchange(coins_held_, false)) activity_views::ResumeHomeCoins(ResumeCoinFlyDelayAfterClose);
}

// ---- Day change and closing

void DailyGiftUIView::OnCrossDay() { RefreshUI(); }

void DailyGiftUIView::OnCloseBtnClick() {
  UGUIManager::Instance().CloseUI(UIStringConfig::DAILY_GIFT_UI, "out");
}

// The day reset comes last, after the flights have stopped and home's coins have been released.
void DailyGiftUIView::OnClose(const std::string& closeAni) {
  StopFlight();
  PopupBase::OnClose(closeAni);
  ReleaseHomeCoins();
  if (event_) event_->ApplyPendingCrossDayReset();
}

// Repeats the cleanup of OnClose for a popup deleted without it, and drops the message and button
// handlers that point at this object. A second call returns at once.
void DailyGiftUIView::OnDelete() {
  if (IsDelete()) return;
  StopFlight();
  if (MessageManager* bus = MessageManager::InstanceOrNull()) bus->UnregisterMessages(this);
  if (event_) event_->ApplyPendingCrossDayReset();
  UGUIUtil::UnbindButton(close_btn_, this);
  for (const ItemStruct& item : items_) {
    UGUIUtil::UnbindButton(item.ADBtn, this);
    UGUIUtil::UnbindButton(item.NormalBtn, this);
  }
  ReleaseHomeCoins();
  PopupBase::OnDelete();
}

}  // namespace purlwick
