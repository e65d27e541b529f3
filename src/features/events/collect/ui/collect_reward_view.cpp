/*
 * Shows either the record's own rewards or, when that list is empty, the coin grand prize, and
 * carries them through claim, flight and close. OnInit settles which of the two it is, and
 * is_generic_ then steers the later steps. A claim raises is_claiming_, flies the icons and ends
 * in CloseStep, and the hide animation leads on to OnCloseFinish; doubling puts a rewarded ad in
 * front of that path. A second, smaller popup asks before a level is left and runs its quit
 * callback only after closing.
 */
#include "features/events/collect/ui/collect_reward_view.h"

#include <algorithm>

#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/scene/template.h"
#include "engine/text/localization.h"
#include "engine/ui/layout.h"
#include "features/events/collect/model/collect_data.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"
#include "home/rewards/rewards_logic.h"
#include "platform/ads/ad_manager.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "player/resource_ids.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kComeClip[] = "collecbigreward_come";
constexpr char kOutClip[] = "collecbigreward_out";

CollectDataManager* Collect() { return CollectDataManager::BoundOrNull(); }

bool Grantable(const CommonRewardPopupItem& item) { return item.RewardId > 0 && item.Count > 0; }

void AnnounceProp(int id) { MessageManager::Instance().SendMessage(MessageIdConfig::ON_PROP_CHANGE, id); }

}  // namespace

Animator* CollectRewardUIView::GetViewAnimator() { return GetComponent<Animator>(); }

void CollectRewardUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  record_ = std::dynamic_pointer_cast<CollectRewardUIData>(data);
  if (!record_) record_ = std::make_shared<CollectRewardUIData>();
  is_generic_ = !record_->Rewards.empty();
  if (!is_generic_) grand_prize_ = {{ResourceIdConfig::Coin, GrandPrizeCount()}};

  BindButton("RewardBtn", [this] { OnClickClaim(); });
  BindButton("BtnClick", [this] { OnClickClaim(); });
  double_ = BindButton("RewardDoubleBtn", [this] { OnClickDoubleReward(); });
  RefreshView();
  DailyFirstAdBonusManager::Instance().ExtraPresentationChanged.Connect(
      this, [this] { RefreshDailyFirstAdBonusExtra(); });

  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum(record_->DlgName),
                                       analyze::DlgShow::SourceEnum(record_->DlgSource));
  ShowAdShow(record_->DoubleRewardAdId);
}

int CollectRewardUIView::GrandPrizeCount() const {
  const CollectDataManager* collect = Collect();
  const CollectSettleData* settle = collect ? collect->LastSettleData() : nullptr;
  // The count of the last settlement wins when it is positive; with no collect data, no settlement
  // or a count of zero, the static count is used.
  return settle && settle->GrandPrizeCount > 0 ? settle->GrandPrizeCount
                                               : CollectDataManager::GrandPrizeCount();
}

const std::vector<CommonRewardPopupItem>& CollectRewardUIView::ShownRewards() const {
  return is_generic_ ? record_->Rewards : grand_prize_;
}

void CollectRewardUIView::RefreshView() {
  UGUIUtil::SetText(Find<Label>("TextTitle"), record_->TitleStr.empty()
                                                  ? Localization::Get("collect_grand_prize_title")
                                                  : record_->TitleStr);
  const Ref<Label> message = Find<Label>("TextMsg");
  if (!record_->MsgStr.empty()) {
    UGUIUtil::SetText(message, record_->MsgStr);
  } else {
    UGUIUtil::SetActive(message, !record_->HideMsg);
    if (!record_->HideMsg) UGUIUtil::SetText(message, Localization::Get("collect_grand_prize_desc"));
  }
  UGUIUtil::SetActive(double_, is_generic_ && record_->ShowDoubleReward);
  UGUIUtil::SetTerm(Find<Label>("TextCoinDouble"), "claim_double", RewardDoubleMultiplier);
  const Ref<Node> claim = Find("RewardBtn");
  UGUIUtil::SetActive(claim, true);
  UGUIUtil::SetActive(Find("BtnClick"), !claim);
  RefreshRewardItems(1);
  // Must follow the SetActive on double_ above, since the badge shows only while that button is
  // active in the hierarchy.
  RefreshDailyFirstAdBonusExtra();
}

// Offsets are half the spacing: 115 across and 105 up or down. Of four items the first stands at
// (-115, 105) and the last at (115, -105); two items stand at (-115, 0) and (115, 0). Index 4 maps
// to slot 2 and index 5 to slot 3, so a third row never appears.
Vec2 CollectRewardUIView::CellPosition(int index, int count) {
  const float half_column = RewardColumnSpacing / 2;
  const float half_row = RewardRowSpacing / 2;
  if (count <= 1) return {0, 0};
  if (count == 2) return {index == 0 ? -half_column : half_column, 0};
  // A fifth and later item lies on the cell two places before it.
  const int slot = index < 4 ? index : 2 + (index - 2) % 2;
  if (count == 3 && slot == 2) return {0, -half_row};
  return {slot % 2 == 0 ? -half_column : half_column, slot < 2 ? half_row : -half_row};
}

void CollectRewardUIView::RefreshRewardItems(int multiplier) {
  // The old cells go first, so that the later call with the doubled multiplier replaces them
  // instead of laying new clones on top.
  for (const Ref<Node>& cell : cells_)
    if (cell) cell->Destroy();
  cells_.clear();
  const Ref<Node> source = Find("RewardItem");
  const Ref<Node> parent = Find("RewardsPanel");
  const std::vector<CommonRewardPopupItem>& items = ShownRewards();
  if (!source || !parent || items.empty()) return;
  source->SetActive(false);
  const int count = static_cast<int>(items.size());
  Vec2 size = source->Size();
  if (size.x <= 0 || size.y <= 0) size = {DefaultGridCellSize, DefaultGridCellSize};
  // Three or more items need a second row: with cells 300 high the panel is 300 for one or two
  // items and 510 for more.
  parent->SetSizeDelta({parent->SizeDelta().x, count < 3 ? size.y : size.y + RewardRowSpacing});
  parent->SetAnchoredPosition({parent->AnchoredPosition().x, count < 3 ? 176.5f : 230.f});
  for (int i = 0; i < count; ++i) {
    const CommonRewardPopupItem& item = items[static_cast<size_t>(i)];
    Node& cell = Instantiate(*source, parent.Get());
    cell.SetName(Format("RewardItemClone ({0})", i));
    cell.SetActive(true);
    // Takes the clone out of any layout group on the panel, which would otherwise overwrite the
    // position from CellPosition.
    cell.GetOrAddComponent<LayoutElement>().ignoreLayout = true;
    cell.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cell.SetPivot({0.5f, 0.5f});
    cell.SetLocalScale(1);
    cell.SetSizeDelta(size);
    cell.SetAnchoredPosition(CellPosition(i, count));
    const std::string icon = UserPropDataManager::GetPropPicname(item.RewardId);
    if (!icon.empty()) SetScopedSprite(TextureManager::CommonSpritePath, icon, cell.GetComponent<Image>());
    const Ref<Label> text = UGUIUtil::FindChildText(&cell, "Text");
    // Only the label is multiplied, the item keeps its count: 5 reads x10 after doubling.
    UGUIUtil::SetText(text, Format("x{0}", item.Count * multiplier));
    if (multiplier > 1 && text) {
      const Ref<Node> pop = &text->GetNode();
      Tween::KillAll(pop);
      pop->SetLocalScale(1);
      Tween::Sequence(pop)
          .Append(Tween::Scale(pop, 1.3f, 0.3f).SetEase(Ease::OutBack))
          .Append(Tween::Scale(pop, 1.f, 0.3f).SetEase(Ease::InBack));
    }
    // Pushed in item order, even for items that cannot be granted, so cells_[i] belongs to
    // Rewards[i]. PlayGenericClaimAndClose finds its start points by that index.
    cells_.push_back(&cell);
  }
}

void CollectRewardUIView::RefreshDailyFirstAdBonusExtra() {
  const Ref<Node> badge = double_ ? UGUIUtil::FindChildTransform(double_, "Extra") : nullptr;
  if (!badge) return;
  UGUIUtil::SetActive(badge, double_->GetNode().ActiveInHierarchy() &&
                                 DailyFirstAdBonusManager::Instance().CanGrantBonusNow());
}

std::optional<Vec2> CollectRewardUIView::ResolveDailyFirstAdBonusFlyStartPos() const {
  if (!DailyFirstAdBonusManager::Instance().CanGrantBonusNow()) return std::nullopt;
  if (const Ref<Node> badge = double_ ? UGUIUtil::FindChildTransform(double_, "Extra") : nullptr)
    return badge->WorldRect().Center();
  if (double_) return double_->GetNode().Position();
  return std::nullopt;
}

// ---- Claiming

void CollectRewardUIView::GrantRewards(const std::string& source, bool is_double) {
  if (!record_) return;
  // The plain count is added even when is_double is set, because doubling is a second grant under
  // another source. A count of 5 is paid as 5 and 5, which matches the 10 shown on the cell and in
  // the flight.
  for (const CommonRewardPopupItem& item : record_->Rewards) {
    if (!Grantable(item)) continue;
    UserPropDataManager::Instance().AddProp(item.RewardId, item.Count, source, true, false);
    if (record_->OnRewardGranted) record_->OnRewardGranted(item, is_double);
    AnnounceProp(item.RewardId);
  }
}

void CollectRewardUIView::OnClickClaim() {
  // Stops a second tap while a claim or an ad is under way. This path does not lower the flag
  // again, since it ends in closing.
  if (is_claiming_) return;
  is_claiming_ = true;
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum(record_->ClaimBtnName),
                                        analyze::BtnClick::SourceEnum(record_->ClaimBtnSource));
  ShowTouchMask();
  if (is_generic_) {
    // In any other grant mode nothing is added here and the claim goes straight on to the flight.
    // granted_ keeps the plain reward from being paid twice.
    if (record_->GrantMode == CommonRewardPopupGrantMode::GrantOnClaim && !granted_) {
      GrantRewards(record_->ClaimRewardSource, false);
      granted_ = true;
    }
    has_claimed_ = true;
    return PlayGenericClaimAndClose();
  }
  CollectDataManager* collect = Collect();
  // A false result leaves has_claimed_ down, and OnCloseFinish then asks for the prize once more.
  has_claimed_ = collect && collect->OnUIClaimBigReward();
  const int count = GrandPrizeCount();
  // With nothing to fly, no landing would call CloseStep, so it is called directly.
  if (count <= 0) return CloseStep(true);
  RewardFloatAnimationConfig config;
  const Ref<Node> cell = cells_.empty() ? Find("RewardItem") : cells_.front();
  config.SourceRectTransform = cell;
  config.StartPos = cell ? cell->WorldRect().Center() : PopupContentRoot()->Position();
  config.SourceImage = cell ? cell->GetComponent<Image>() : nullptr;
  config.CountTextStyleSource = UGUIUtil::FindChildText(cell, "Text");
  config.KillTarget = this;
  config.AssetScope = GetAssetScope();
  config.Duration = RewardFloatDuration;
  config.StartScale = config.EndScale = 1;
  RewardFloats::FlyReward(ResourceIdConfig::Coin, count, config, Bound(this, [this] { CloseStep(true); }));
}

void CollectRewardUIView::OnClickDoubleReward() {
  if (!is_generic_ || is_claiming_ || has_double_claimed_) return;
  is_claiming_ = true;
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum(record_->DoubleBtnName),
                                        analyze::BtnClick::SourceEnum(record_->DoubleBtnSource));
  // What an ad pays is owed whether or not the popup is still there.
  auto record = record_;
  const Ref<CollectRewardUIView> popup = this;
  const auto success = [popup] {
    if (popup) popup->OnVideoSuccess();
  };
  const auto fail = [popup] {
    if (popup) popup->is_claiming_ = false;
  };
  // An ad closed before it paid leaves the popup as it was, so that it can be claimed or tried again.
  const auto closed = [popup] {
    if (popup) popup->OnVideoClosed();
  };
  if (ADManager::Instance().ShowRewardAd(record_->DoubleRewardAdId, success, fail, closed,
                                         ResolveDailyFirstAdBonusFlyStartPos()))
    ShowTouchMask(2);
}

void CollectRewardUIView::OnVideoClosed() {
  // Once the ad has paid, the lock must hold: the flight and the closing are running, and a tap
  // would start another claim.
  if (!has_double_claimed_) is_claiming_ = false;
}

void CollectRewardUIView::OnVideoSuccess() {
  if (has_double_claimed_) return;
  ShowTouchMask();
  // The ad pays on top of the plain reward, so in this mode the plain one is granted first if it
  // is still owed. In other modes only the ad's share is added here.
  if (record_->GrantMode == CommonRewardPopupGrantMode::GrantOnClaim && !granted_) {
    GrantRewards(record_->ClaimRewardSource, false);
    granted_ = true;
    has_claimed_ = true;
  }
  GrantRewards(record_->DoubleRewardSource, true);
  // Must be set before the calls below: PlayGenericClaimAndClose reads it for its multiplier, and
  // OnVideoClosed reads it to keep the lock.
  has_double_claimed_ = true;
  RefreshRewardItems(RewardDoubleMultiplier);
  RefreshDailyFirstAdBonusExtra();
  PlayGenericClaimAndClose();
}

void CollectRewardUIView::PlayGenericClaimAndClose() {
  const int multiplier = has_double_claimed_ ? RewardDoubleMultiplier : 1;
  if (!record_->IsFlyReward || record_->Rewards.empty()) return CloseStep(false);
  // Counts the flights still in the air and is shared by their callbacks, so that the last landing
  // closes the popup. Three grantable items bring it to 3, and the third landing brings it back to
  // 0.
  auto remaining = std::make_shared<int>(0);
  for (size_t i = 0; i < record_->Rewards.size(); ++i) {
    const CommonRewardPopupItem& item = record_->Rewards[i];
    if (!Grantable(item)) continue;
    const Ref<Node> cell = i < cells_.size() ? cells_[i] : (cells_.empty() ? nullptr : cells_.front());
    RewardFloatAnimationConfig config;
    config.SourceRectTransform = cell;
    config.StartPos = cell ? cell->WorldRect().Center() : PopupContentRoot()->Position();
    config.KillTarget = this;
    config.AssetScope = GetAssetScope();
    config.Duration = RewardFloatDuration;
    config.StartScale = config.EndScale = 1;
    ++*remaining;
    RewardFloats::FlyReward(item.RewardId, item.Count * multiplier, config, Bound(this, [this, remaining] {
                              if (--*remaining == 0) CloseStep(false);
                            }));
  }
  // When no item was grantable, no flight will report back, so the popup has to be closed here.
  if (*remaining == 0) CloseStep(false);
}

// Reached when the flights have landed or there were none. The grand prize is coins alone, so that
// path sends no booster messages.
void CollectRewardUIView::CloseStep(bool coins_only) {
  AnnounceProp(ResourceIdConfig::Coin);
  if (!coins_only)
    for (const int booster : {ResourceIdConfig::PurlwickMagnet, ResourceIdConfig::PurlwickClaw,
                              ResourceIdConfig::PurlwickShrinker})
      AnnounceProp(booster);
  if (!has_invoked_claimed_) {
    has_invoked_claimed_ = true;
    if (record_->OnClaimed) record_->OnClaimed();
  }
  CloseSelf();
}

// ---- Showing and closing

void CollectRewardUIView::DoShowAnimation(const std::string& open_ani) {
  if (!m_Animator) return PopupBase::DoShowAnimation(open_ani);
  ResetRuntimeLayout();
  AnimationUtil::PlayAnimator(m_Animator, kComeClip, 0);
  AudioManager::Instance().PlaySound(AudioConst::COLLECT_REWARD);
  // Input stays masked while the clip plays. The timer, not the animator, ends the opening, so a
  // longer clip needs a larger ShowTouchMaskSeconds.
  ShowTouchMask();
  timers.Delay(ShowTouchMaskSeconds, [this] {
    HideTouchMask();
    OnOpenFinish();
  });
}

void CollectRewardUIView::DoHideAnimation(const std::string& close_ani) {
  if (!m_Animator) return PopupBase::DoHideAnimation(close_ani);
  AnimationUtil::PlayAnimator(m_Animator, kOutClip, 0);
  timers.Delay(HideFinishSeconds, [this] {
    OnCloseFinish();
    HideTouchMask();
  });
}

void CollectRewardUIView::OnCloseFinish() {
  // A grand prize popup that closes without a successful claim still asks for the prize here, so
  // leaving it does not forfeit the coins.
  if (!is_generic_ && !has_claimed_) {
    if (CollectDataManager* collect = Collect()) collect->OnUIClaimBigReward();
    AnnounceProp(ResourceIdConfig::Coin);
  }
  const std::function<void()> callback = record_ ? record_->Callback : nullptr;
  // The task is finished here only when the record brings no callback of its own.
  if (callback) {
    callback();
  } else {
    TaskSetAsFinish();
  }
  PopupBase::OnCloseFinish();
}

// ---- The quit warning

void CollectQuitLevelUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  const auto* record = Data<CollectQuitLevelUIData>();
  const CollectQuitLevelUIData empty;
  const CollectQuitLevelUIData& shown = record ? *record : empty;
  quit_ = shown.Callback;
  const bool chips = shown.CollectNum >= 1;
  UGUIUtil::SetActive(Find("CollectBanner1"), !chips);
  UGUIUtil::SetActive(Find("CollectBanner"), chips);
  if (chips) {
    const std::string icon = CollectDataManager::GetCollectChipName(shown.ChipType);
    const Ref<Image> image = Find<Image>("ImageChip");
    UGUIUtil::SetActive(image, !icon.empty());
    if (!icon.empty()) SetScopedSprite(TextureManager::CommonChipsSpriteAtlasPath, icon, image, true);
    UGUIUtil::SetText(Find<Label>("TextCollectNum"), Format("x{0}", shown.CollectNum));
  }
  // Both buttons leave is_go_to_home_ false, so OnCloseFinish drops the quit callback and the
  // player stays in the level.
  for (const char* stay : {"BtnClose", "BtnStay"}) {
    BindButton(stay, [this] {
      ShowTouchMask();
      CloseSelf();
    });
  }
  BindButton("BtnOk", [this] {
    ShowTouchMask();
    is_go_to_home_ = true;
    CloseSelf();
  });
}

void CollectQuitLevelUIView::OnCloseFinish() {
  // Copied out before the base call, so that no member is read once the base has closed the popup.
  // The quit runs last, after that closing.
  const std::function<void()> quit = is_go_to_home_ ? quit_ : nullptr;
  PopupBase::OnCloseFinish();
  if (quit) quit();
}

}  // namespace purlwick
