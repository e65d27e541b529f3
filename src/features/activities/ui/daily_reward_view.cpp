/*
 * Shows a round of login rewards as day cards and claims the pending one, plain or doubled by a
 * rewarded ad. DailyRewardDataManager supplies the state and DailyRewardUILogic makes the claim;
 * the popup draws, asks and animates. Both claim buttons lead to ClaimReward, which notes the
 * card's images and texts, claims, redraws through FullRefresh and then plays effects and flights.
 * While an ad is awaited, waiting_ad_ blocks further claims from the buttons until a callback or
 * the timeout clears it.
 */
#include "features/activities/ui/daily_reward_view.h"

#include "base/time.h"
#include "engine/animation/particle_player.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/activities/ui/activity_views.h"
#include "framework/core/logic_manager.h"
#include "framework/core/message_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "home/rewards/rewards_logic.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kCommonAtlas[] = "UITexture/Common/Sprites/atlas_Common_Sprites.spriteatlas";
// Fixed waits before opening and closing are reported as finished. They are not read from the
// animator, so a clip of another length needs them changed too.
constexpr float kShowSeconds = 0.833f;
constexpr float kHideSeconds = 0.333f;

DailyRewardDataManager* LoginRecord() { return DailyRewardDataManager::InstanceOrNull(); }
DailyRewardUILogic* Logic() { return LogicManager::Find<DailyRewardUILogic>(); }

bool IsRewardParent(const Node& node) {
  const std::string_view name = node.Name();
  return name.starts_with("Reward") || name.starts_with("reward") || name.starts_with("daoju");
}

// Visits all descendants, parent before child and in child order, but not the starting node.
// Callers rely on that order: the nth image or text found is matched with the nth reward item.
void Collect(Node& node, auto&& visit) {
  for (Node& child : node.Children()) {
    visit(child);
    Collect(child, visit);
  }
}

}  // namespace

// ---- A day card

DailyRewardItemWidget::DailyRewardItemWidget(Node& card, DailyRewardItemUIData data, UIPanelBase& panel)
    : card_(card), data_(std::move(data)), panel_(panel) {
  Draw();
}

void DailyRewardItemWidget::Refresh(DailyRewardItemUIData data) {
  data_ = std::move(data);
  Draw();
}

// An image counts when its node is named Image and the direct parent passes IsRewardParent.
// ClaimReward later uses the list as starting points for effects and flights.
std::vector<Ref<Image>> DailyRewardItemWidget::GetRewardImages() const {
  std::vector<Ref<Image>> images;
  const Ref<Node> reward = UGUIUtil::FindChildTransform(card_, "Reward");
  if (!reward) return images;
  Collect(*reward, [&](Node& node) {
    if (node.Name() == "Image" && node.Parent() && IsRewardParent(*node.Parent()))
      if (auto* image = node.GetComponent<Image>()) images.emplace_back(image);
  });
  return images;
}

std::vector<Ref<Label>> DailyRewardItemWidget::GetRewardTexts() const {
  std::vector<Ref<Label>> texts;
  const Ref<Node> reward = UGUIUtil::FindChildTransform(card_, "Reward");
  if (!reward) return texts;
  Collect(*reward, [&](Node& node) {
    if (node.Name() == "TextReward" || node.Name() == "Text (Label)")
      if (auto* label = node.GetComponent<Label>()) texts.emplace_back(label);
  });
  return texts;
}

// Switches each state node on or off explicitly, so a card can go from UnLock to Collected without
// leftovers from the earlier draw.
void DailyRewardItemWidget::Draw() {
  if (!card_) return;
  using enum DailyRewardClaimSate;
  const auto child = [this](std::string_view name) {
    for (Node& node : card_->Children())
      if (node.Name() == name) return Ref<Node>(node);
    return Ref<Node>();
  };
  UGUIUtil::SetActive(child("Now"), data_.ClaimState == UnLock);
  UGUIUtil::SetActive(child("Finsh"), data_.ClaimState == Collected);
  UGUIUtil::SetActive(child("Lock"), data_.ClaimState == Lock);
  const Ref<Node> reward = child("Reward");
  UGUIUtil::SetActive(reward, true);
  UGUIUtil::SetActive(UGUIUtil::FindChildTransform(reward, "ImageDuiGou"), data_.ClaimState == Collected);

  // A Day below 1 is replaced from the zero-based Index, so Index 2 is shown as day 3.
  const int day = data_.Day < 1 ? data_.Index + 1 : data_.Day;
  const std::string* term = Localization::Find("login_7_day");
  const std::string day_text =
      term && !term->empty() ? Localization::Get("login_7_day", day) : Format("Day {0}", day);
  Collect(*card_, [&](Node& node) {
    if (node.Name() == "TextDay") UGUIUtil::SetText(node.GetComponent<Label>(), day_text);
  });

  const std::vector<DailyRewardSmallData>& items = data_.ItemDatas;
  // Also keeps the modulo below from dividing by zero.
  if (items.empty()) return;
  const std::vector<Ref<Label>> texts = GetRewardTexts();
  // Items repeat when the card has more slots than rewards: two items over four texts are used in
  // the order 0, 1, 0, 1.
  for (size_t n = 0; n < texts.size(); ++n)
    UGUIUtil::SetText(texts[n], Format("x {0}", items[n % items.size()].RewardNum));
  const std::vector<Ref<Image>> images = GetRewardImages();
  for (size_t n = 0; n < images.size(); ++n) {
    const std::string sprite = UserPropDataManager::GetPropPicname(items[n % items.size()].RewardId);
    if (!sprite.empty()) panel_.SetScopedSprite(kCommonAtlas, sprite, images[n], true);
  }
}

// ---- The popup

void DailyRewardPopUI::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  for (int i = 1; i <= 3; ++i) claim_effects_.push_back(Find(Format("ClaimEffect{0}", i)));
  for (int i = 1; i <= DailyRewardDataManager::REWARDS_PER_ROUND; ++i)
    static_effects_.push_back(Find(Format("StaticEffect{0}", i)));
  for (const Ref<Node>& effect : claim_effects_) UGUIUtil::SetActive(effect, false);

  close_btn_ = Find<Button>("BtnClose");
  ok_btn_ = Find<Button>("BtnOk");
  double_btn_ = Find<Button>("BtnDouble");
  double_extra_ = UGUIUtil::FindChildTransform(double_btn_, "Extra");
  double_ad_icon_ = UGUIUtil::FindChildTransform(double_btn_, "imgAD");
  time_text_ = Find<Label>("TextTime");
  time_node_ = Find("TimeNode");
  tomorrow_ = Find("TextTommorow");

  if (DailyRewardDataManager* data_manager = LoginRecord()) {
    const std::vector<DailyRewardItemUIData> days = data_manager->GetRewardDatasUI();
    for (int i = 0; i < DailyRewardDataManager::REWARDS_PER_ROUND; ++i) {
      const Ref<Node> card = Find(Format("Day{0}", i + 1));
      if (card && i < std::ssize(days)) cards_.emplace_back(*card, days[i], *this);
    }
  }
  FullRefresh();
  ShowAdShow(AdPlacement);
  // Paired with OnCloseView in OnDelete.
  if (DailyRewardUILogic* logic = Logic()) logic->OnShowView();

  UGUIUtil::BindButton(close_btn_, this, &DailyRewardPopUI::ClickCloseBtn);
  UGUIUtil::BindButton(ok_btn_, this, &DailyRewardPopUI::ClickClaimBtn);
  UGUIUtil::BindButton(double_btn_, this, &DailyRewardPopUI::ClickDoubleClaimBtn);
  MessageManager::Instance().RegisterMessage(MessageIdConfig::OnClaimDailyReward, this,
                                             &DailyRewardPopUI::FullRefresh);
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameLogin,
                                       analyze::DlgShow::SourceEnum::SourceHomepageScr);
  if (ok_btn_) UGUIUtil::SetTerm(UGUIUtil::FindChildText(ok_btn_, "Text"), "common_claim");
  if (double_btn_) UGUIUtil::SetTerm(UGUIUtil::FindChildText(double_btn_, "Text"), "claim_double", 2);
}

void DailyRewardPopUI::DoShowAnimation(const std::string&) {
  AnimationUtil::PlayAnimator(GetComponent<Animator>(), "come", 0);
  timers.Delay(kShowSeconds, [this] { OnOpenFinish(); });
}

void DailyRewardPopUI::DoHideAnimation(const std::string&) {
  ShowTouchMask();
  AnimationUtil::PlayAnimator(GetComponent<Animator>(), "out", 0);
  timers.Delay(kHideSeconds, [this] { OnCloseFinish(); });
}

// Brings cards, static effects, buttons and countdown in line with the login record. A static
// effect is lit for the current day, and only while its reward is pending. RefreshClaimButtons has
// to run before RefreshTimeText: it clears the countdown's memory, and in the other order it would
// wipe the reading just stored.
void DailyRewardPopUI::FullRefresh() {
  DailyRewardDataManager* data = LoginRecord();
  if (!data) return;
  const std::vector<DailyRewardItemUIData> days = data->GetRewardDatasUI();
  for (size_t i = 0; i < cards_.size() && i < days.size(); ++i) cards_[i].Refresh(days[i]);
  const bool pending = data->HasPendingReward();
  const int today = data->CurrentRewardIndex();
  for (int i = 0; i < std::ssize(static_effects_); ++i)
    UGUIUtil::SetActive(static_effects_[i], pending && i == today);
  RefreshClaimButtons();
  RefreshTimeText();
}

void DailyRewardPopUI::RefreshClaimButtons() {
  has_pending_reward_ = LoginRecord() && LoginRecord()->HasPendingReward();
  UGUIUtil::SetActive(ok_btn_, has_pending_reward_);
  UGUIUtil::SetActive(double_btn_, has_pending_reward_);
  UGUIUtil::SetActive(tomorrow_, !has_pending_reward_);
  // Comes after the SetActive calls, because it asks whether double_btn_ is active.
  RefreshDailyFirstAdBonusExtra();
  // With -1 as the last reading, the next RefreshTimeText cannot take a fresh count for a wrap,
  // and a countdown hidden at the daily reset may show again.
  last_countdown_ = -1;
  hide_countdown_ = false;
}

void DailyRewardPopUI::RefreshTimeText() {
  DailyRewardDataManager* data = LoginRecord();
  if (!data) return;
  const auto hide_text = [this] {
    UGUIUtil::SetText(time_text_, "");
    if (time_text_) time_text_->GetNode().SetActive(false);
  };
  if (data->HasPendingReward()) {
    hide_text();
    UGUIUtil::SetActive(time_node_, false);
    return;
  }
  const int seconds = data->GetCountdownUntilNextDailyReset();
  // A last reading between 0 and the threshold, followed by a higher one, counts as passing the
  // daily reset, as with 0 then 86399. The flag then keeps the text hidden on later ticks, until
  // RefreshClaimButtons clears it.
  if (last_countdown_ >= 0 && last_countdown_ <= CrossDayCountdownFlashThresholdSeconds &&
      last_countdown_ < seconds)
    hide_countdown_ = true;
  last_countdown_ = seconds;
  if (hide_countdown_) {
    hide_text();
    UGUIUtil::SetActive(tomorrow_, false);
    UGUIUtil::SetActive(time_node_, false);
    return;
  }
  const std::string text = TimerUtil::FormatActivityTime(seconds);
  UGUIUtil::SetText(time_text_, text);
  if (time_text_) time_text_->GetNode().SetActive(!text.empty());
  UGUIUtil::SetActive(time_node_, !text.empty());
  UGUIUtil::SetActive(tomorrow_, true);
}

void DailyRewardPopUI::OnUpdate() {
  PopupBase::OnUpdate();
  refresh_timer_ += Time::DeltaTime();
  if (refresh_timer_ < RefreshInterval) return;
  refresh_timer_ = 0;
  RefreshTimeText();
}

void DailyRewardPopUI::RefreshDailyFirstAdBonusExtra() {
  const bool due = double_btn_ && double_btn_->GetNode().ActiveInHierarchy() &&
                   activity_views::CanGrantDailyFirstAdBonus();
  UGUIUtil::SetActive(double_extra_, due);
  UGUIUtil::SetActive(double_ad_icon_, !due);
}

// ---- Claims

void DailyRewardPopUI::ClickClaimBtn() {
  // The plain claim is refused while an ad is awaited, so the reward is not taken singly before
  // the ad can pay it doubled.
  if (waiting_ad_ || !LoginRecord() || !LoginRecord()->HasPendingReward()) return;
  ClaimReward(false);
}

void DailyRewardPopUI::ClickDoubleClaimBtn() {
  if (waiting_ad_ || !LoginRecord() || !LoginRecord()->HasPendingReward()) return;
  ShowTouchMask();
  // Set before ShowRewardAd, since a callback may run inside that call; the test after it then
  // sees that the wait is over and starts no timer.
  waiting_ad_ = true;
  RefreshClaimButtons();
  std::optional<Vec2> fly_start;
  if (activity_views::CanGrantDailyFirstAdBonus()) {
    fly_start = double_extra_ ? UGUIUtil::GetTransformPosition(double_extra_)
                              : UGUIUtil::GetTransformPosition(&double_btn_->GetNode());
  }
  // The callbacks can run after the popup has gone. self then tests false, and they leave the
  // popup's members alone.
  const Ref<DailyRewardPopUI> self(this);
  ADManager::Instance().ShowRewardAd(
      AdPlacement,
      [self] {
        // A watched ad is paid even when the popup has gone meanwhile.
        if (!self) {
          if (DailyRewardUILogic* logic = Logic()) logic->ClaimReward(true);
          return;
        }
        self->EndAdWait();
        self->ClaimReward(true);
        // ClaimReward returns without redrawing when the claim is refused, so the refresh is made
        // here as well.
        self->FullRefresh();
      },
      [self] {
        if (!self) return;
        self->EndAdWait();
        self->FullRefresh();
      },
      {}, fly_start);
  if (waiting_ad_) {
    // Gives the input back when no callback has come within AdWaitSeconds. It does not cancel the
    // ad, so the reward callback can still arrive and claim afterwards.
    ad_timer_ = timers.Delay(AdWaitSeconds, [this] {
      ad_timer_ = nullptr;
      HideTouchMask();
      waiting_ad_ = false;
    });
  }
}

// Shared by both ad callbacks. The timer has to go as well, or it could fire during a later wait
// and lift that one's mask and flag.
void DailyRewardPopUI::EndAdWait() {
  HideTouchMask();
  timers.Remove(ad_timer_);
  ad_timer_ = nullptr;
  waiting_ad_ = false;
}

// Claims the current reward and shows it. Index, items, images and texts are collected first,
// because the claim can move CurrentRewardIndex on, while the flights must leave from the card
// that was paid. If the logic refuses the claim, nothing is played or flown.
void DailyRewardPopUI::ClaimReward(bool is_double) {
  DailyRewardDataManager* data = LoginRecord();
  DailyRewardUILogic* logic = Logic();
  if (!data || !logic) return;
  const int index = data->CurrentRewardIndex();
  const std::vector<DailyRewardSmallData> items = data->GetRewardItemDatas(index);
  const DailyRewardItemWidget* card = nullptr;
  for (const DailyRewardItemWidget& widget : cards_)
    if (widget.Data().Index == index) card = &widget;
  const std::vector<Ref<Image>> images = card ? card->GetRewardImages() : std::vector<Ref<Image>>{};
  const std::vector<Ref<Label>> texts = card ? card->GetRewardTexts() : std::vector<Ref<Label>>{};
  Node* card_node = card ? card->UINode() : nullptr;
  if (!logic->ClaimReward(is_double)) return;
  FullRefresh();
  PlayClaimEffects(index, images, card_node);
  FlyRewards(items, is_double, images, texts, card_node);
}

// The last day of the round plays all claim effects, the other days one. Effect n sits over image
// n, or over the whole card when there is no such image: with two images, a third effect lands on
// the card.
void DailyRewardPopUI::PlayClaimEffects(int index, const std::vector<Ref<Image>>& images, Node* card) {
  for (const Ref<Node>& effect : claim_effects_) UGUIUtil::SetActive(effect, false);
  const int count = index == DailyRewardDataManager::REWARDS_PER_ROUND - 1 ? std::ssize(claim_effects_) : 1;
  for (int n = 0; n < count && n < std::ssize(claim_effects_); ++n) {
    const Ref<Node> effect = claim_effects_[n];
    if (!effect || !effect->Parent()) continue;
    Ref<Node> over = n < std::ssize(images) && images[n] ? Ref<Node>(images[n]->GetNode()) : Ref<Node>(card);
    if (!over) continue;
    // The target is converted into the space of the effect's parent, which is why an effect
    // without a parent is passed over.
    const std::optional<Vec2> at = UGUIUtil::RectCenterToAnchoredPosition(over, effect->Parent());
    if (!at) continue;
    effect->SetAnchoredPosition(*at);
    // Over the flying rewards, which start above the popup.
    Canvas& canvas = effect->GetOrAddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.sortingOrder = ClaimEffectSortingOrder;
    effect->SetAsLastSibling();
    effect->SetActive(true);
    ParticlePlayer::RestartAll(*effect);
  }
}

// Shows a claim the logic has already accepted, so an item skipped here is not flown but its claim
// stands. A double claim flies twice the number, 50 becoming 100, to match the is_double given to
// the logic.
void DailyRewardPopUI::FlyRewards(const std::vector<DailyRewardSmallData>& items, bool is_double,
                                  const std::vector<Ref<Image>>& images, const std::vector<Ref<Label>>& texts,
                                  Node* card) {
  for (int n = 0; n < std::ssize(items); ++n) {
    const int count = items[n].RewardNum * (is_double ? 2 : 1);
    if (items[n].RewardId <= 0 || count <= 0) continue;
    const Ref<Image> image = n < std::ssize(images) ? images[n] : nullptr;
    RewardFloatAnimationConfig config;
    config.SourceRectTransform = image ? Ref<Node>(image->GetNode()) : Ref<Node>(card);
    config.SourceImage = image;
    config.StartPos = config.SourceRectTransform ? UGUIUtil::GetTransformPosition(config.SourceRectTransform)
                                                 : ContentRoot().Position();
    config.CountTextStyleSource = n < std::ssize(texts) ? texts[n] : nullptr;
    config.KillTarget = this;
    config.UseFade = true;
    config.AssetScope = GetAssetScope();
    config.Duration = RewardFloatDuration;
    // n counts skipped items too, so the starts keep their places: item 2 leaves two steps after
    // item 0.
    config.Delay = RewardFloatStartDelay + static_cast<float>(n) * RewardFloatStepDelay;
    config.StartScale = config.EndScale = 1.0f;
    config.CountTextPrefix = "x ";
    RewardsUILogic::FlyReward(items[n].RewardId, count, config);
  }
}

void DailyRewardPopUI::ClickCloseBtn() {
  // Closing goes through the logic when there is one, and CloseSelf covers the case without it.
  if (DailyRewardUILogic* logic = Logic()) {
    logic->CloseUI();
  } else {
    CloseSelf();
  }
}

// Takes down what could still reach this object: flights, matched by their KillTarget, message and
// button handlers, and the cards that draw through this panel. A second call returns at once, so
// OnCloseView is not sent twice. The base class goes last, after the popup's own parts are
// released.
void DailyRewardPopUI::OnDelete() {
  if (IsDelete()) return;
  RewardsUILogic::KillRewardFloat(this);
  for (const Ref<Node>& effect : claim_effects_) UGUIUtil::SetActive(effect, false);
  for (const Ref<Node>& effect : static_effects_) UGUIUtil::SetActive(effect, false);
  if (MessageManager* bus = MessageManager::InstanceOrNull()) bus->UnregisterMessages(this);
  cards_.clear();
  UGUIUtil::UnbindButton(close_btn_, this);
  UGUIUtil::UnbindButton(ok_btn_, this);
  UGUIUtil::UnbindButton(double_btn_, this);
  if (DailyRewardUILogic* logic = Logic()) logic->OnCloseView();
  PopupBase::OnDelete();
}

}  // namespace purlwick
