/*
 * Binds one row of widgets to a mission record and turns taps on it into claim or go callbacks.
 * Refresh copies the record into view_model_, and the Apply steps draw from that copy. The
 * entrance, the glide after a re-sort and the claim-out all move or show the same content node.
 * While playing_claim_out_ is set, the confirmed look stays in place, until EndClaimOutAnimation
 * or a Refresh with another mission (or none) clears the flag. PlayClaimOutAnimation starts no
 * timer of its own, so its caller has to end it.
 */
#include "features/missions/ui/mission_list_item.h"

#include <cmath>

#include "base/format.h"
#include "base/time.h"
#include "engine/animation/animator.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "framework/ui/ui_panel_base.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"

namespace purlwick {
namespace {

// A target below 1 never counts as complete: 5 of 5 is complete, 0 of 0 is not.
bool IsComplete(const DailyMissionItemViewModel& row) {
  return row.TargetProgress >= 1 && row.CurrentProgress >= row.TargetProgress;
}

// The first label under `root` that carries no name of its own.
Ref<Label> FirstPlainLabel(Node* root) {
  if (!root) return nullptr;
  Label* found = nullptr;
  root->Visit([&](Node& node) {
    // Returning here leaves only the current node, not the walk, so this test keeps a later match
    // from replacing the first.
    if (found) return;
    if (auto* label = node.GetComponent<Label>(); label && node.Name() == "Text (Label)") found = label;
  });
  return found;
}

// Undoes a scale or fade left on a node, and lets its group take taps again. It does not touch
// whether the node is active, so what is shown stays the choice of ApplyState.
void Opaque(Node* node) {
  if (!node) return;
  node->SetLocalScale(1);
  if (auto* group = node->GetComponent<CanvasGroup>()) {
    group->alpha = 1;
    group->blocksRaycasts = group->interactable = true;
  }
  if (auto* graphic = node->GetComponent<Image>()) graphic->color.a = 1;
}

}  // namespace

DailyMissionListItem::DailyMissionListItem(Node& root, ClaimAction on_claim, GoAction on_go,
                                           UIPanelBase& page)
    : root_(root), page_(&page), on_claim_(std::move(on_claim)), on_go_(std::move(on_go)) {
  content_ = UGUIUtil::FindDeepChild(root, "Missions");
  // With no inner node the root doubles as content; ArriveAfterResort and RestingLook test for
  // that case, because moving the content would then move the row itself.
  if (!content_) content_ = root;
  animator_ = content_->GetComponent<Animator>();
  item_button_ = &root.GetOrAddComponent<Button>();
  item_button_->transition = Transition::None;
  claim_button_ = UGUIUtil::FindChildButton(content_, "ButtonGreen");
  go_button_ = UGUIUtil::FindChildButton(content_, "ButtonBlue");
  go_extra_ = go_button_ ? UGUIUtil::FindDeepChild(go_button_, "Extra") : nullptr;
  finished_ = UGUIUtil::FindDeepChild(content_, "Finesh");
  mask_ = UGUIUtil::FindChildImage(content_, "Mask");
  name_text_ = UGUIUtil::FindChildText(content_, "NameTxt");
  points_text_ = UGUIUtil::FindChildText(content_, "ValueTxt");
  progress_slider_ = UGUIUtil::FindChildComponent<Slider>(content_, "BoxSlider");
  progress_fill_ = UGUIUtil::FindChildImage(content_, "Progress");
  // The progress label is looked for near the slider, then beside the fill image, then anywhere in
  // the content. The last search is the loosest, as it takes the first plain label of the whole
  // row.
  progress_text_ = FirstPlainLabel(progress_slider_ ? &progress_slider_->GetNode() : nullptr);
  if (!progress_text_ && progress_fill_ && progress_fill_->GetNode().Parent())
    progress_text_ = FirstPlainLabel(progress_fill_->GetNode().Parent());
  if (!progress_text_) progress_text_ = FirstPlainLabel(content_.Get());
  coin_ = UGUIUtil::FindDeepChild(content_, "Coin");
  icon_ = UGUIUtil::FindChildImage(content_, "icon");
  mark_plate_ = UGUIUtil::FindDeepChild(content_, "IconPlate");

  if (claim_button_) UGUIUtil::SetTerm(UGUIUtil::FindChildText(claim_button_, "txt_Claim"), "common_claim");
  if (go_button_) UGUIUtil::SetTerm(UGUIUtil::FindChildText(go_button_, "txt_Goto"), "common_btn_go");
  UGUIUtil::BindButton(item_button_, this, [this] { OnItemClicked(); });
  // The whole row and the claim button share one handler, so a tap that reaches both is cut down
  // to one claim by TakeClick.
  UGUIUtil::BindButton(claim_button_, this, [this] { OnItemClicked(); });
  UGUIUtil::BindButton(go_button_, this, [this] { OnGoClicked(); });
  // The animator is enabled only while a clip plays; the rest of the time the code below sets the
  // look.
  SetAnimatorOn(false);
}

Ref<Node> DailyMissionListItem::IconRectTransform() const {
  return icon_ ? Ref<Node>(&icon_->GetNode()) : nullptr;
}

// Stops the tweens, whose callbacks and targets belong to this row, and takes its handlers off the
// buttons. The destructor runs it too.
void DailyMissionListItem::Dispose() {
  settle_.Kill();
  glide_.Kill();
  UGUIUtil::UnbindButton(item_button_, this);
  UGUIUtil::UnbindButton(claim_button_, this);
  UGUIUtil::UnbindButton(go_button_, this);
}

void DailyMissionListItem::Refresh(const DailyMissionItemViewModel* view_model, bool hide_incomplete) {
  // No record on either side counts as a change, so a row that was empty or becomes empty also has
  // its ends reset.
  const bool changed = !view_model || !view_model_ || view_model->MissionId != view_model_->MissionId;
  // A claim-out belongs to the mission it started on. If mission 7 is playing out and the row gets
  // 9, the clip is cut and the look reset; if it gets 7 again, the clip goes on.
  if (changed && playing_claim_out_) {
    playing_claim_out_ = false;
    settle_.Kill();
    SetAnimatorOn(false);
    RestingLook();
  } else if (changed) {
    ResetEnds();
  }
  hide_incomplete_ = hide_incomplete;
  if (!view_model) {
    view_model_.reset();
    return;
  }
  view_model_ = *view_model;
  // The record just copied may not be confirmed yet, so the confirmed look is put back over it
  // before the progress is drawn.
  if (playing_claim_out_) TakeConfirmedLook();
  ApplyTexts();
  ApplyProgress();
  ApplyIcon();
  // ApplyState would hide the claim button and make the row tappable again in the middle of the
  // clip.
  if (playing_claim_out_) return;
  ApplyState();
}

// Needs view_model_ to be set, as do ApplyProgress, ApplyIcon and ApplyState; Refresh returns
// before them when there is no record.
void DailyMissionListItem::ApplyTexts() {
  const DailyMissionItemViewModel& row = *view_model_;
  if (name_text_) {
    // A mission without a language key shows its id as its name. Otherwise the target goes in as
    // the argument of the localized text.
    name_text_->SetText(row.LanguageKey.empty() ? Format("{0}", row.MissionId)
                                                : Localization::Get(row.LanguageKey, row.TargetProgress));
  }
  UGUIUtil::SetText(points_text_, Format("{0}", row.RewardPoints));
}

void DailyMissionListItem::ApplyProgress() {
  const DailyMissionItemViewModel& row = *view_model_;
  const int shown = row.ShownProgress();
  // The cast keeps the division from being whole-numbered: 3 of 4 gives 0.75, not 0. A target
  // below 1 gives 0 instead of dividing by it.
  const float ratio = row.TargetProgress >= 1 ? static_cast<float>(shown) / row.TargetProgress : 0;
  // The slider is used only when it has a fill to move; otherwise a fill image of the Filled type
  // takes the ratio directly, held to 0..1.
  if (progress_slider_ && progress_slider_->fill) {
    progress_slider_->SetValueWithoutNotify(ratio);
  } else if (progress_fill_ && progress_fill_->type == ImageType::Filled) {
    progress_fill_->fillAmount = std::clamp(ratio, 0.f, 1.f);
  }
  UGUIUtil::SetText(progress_text_, row.ProgressText());
}

void DailyMissionListItem::ApplyIcon() {
  if (!icon_) return;
  const DailyMissionItemViewModel& row = *view_model_;
  const std::string name = DailyMissionItemViewModel::GetIconSpriteName(row.OrderGroup, row.OrderItem);
  // A mission of the day's character shows its order's picture; any other the mark of what it asks.
  ShowMark(
      name.empty() ? DailyMissionUILogic::GetMissionMarkNames(row.MissionId) : std::vector<std::string>{},
      !name.empty());
  if (name.empty()) {
    icon_->GetNode().SetActive(false);
    // Forgetting the name makes the next mission with a picture pass the check below and load it.
    applied_icon_.clear();
    return;
  }
  if (name == applied_icon_ && icon_->sprite) return;
  applied_icon_ = name;
  icon_->GetNode().SetActive(true);
  if (!page_) return;
  // The row may show another mission by the time the sprite comes; then it is not this row's any more.
  const auto keep = icon_->sprite;
  // The mission id and its order pair are copied into the callback, because view_model_ may have
  // been overwritten or reset by the time it runs.
  page_->SetScopedSprite(IconAtlas, name, icon_, false,
                         [this, keep, id = row.MissionId, group = row.OrderGroup, item = row.OrderItem] {
                           const bool same = view_model_ && view_model_->MissionId == id &&
                                             view_model_->OrderGroup == group &&
                                             view_model_->OrderItem == item;
                           if (!same && icon_) icon_->SetSprite(keep);
                         });
}

void DailyMissionListItem::ShowMark(const std::vector<std::string>& names, bool none) {
  if (!mark_plate_) return;
  std::string_view shown = none ? std::string_view{} : "Badge";
  for (const std::string& name : names) {
    if (mark_plate_->Find(name)) {
      // This view points into the caller's list, which outlives the loop below.
      shown = name;
      break;
    }
  }
  // Each child is switched one way or the other, so the mark of the previous mission goes off in
  // the same pass.
  for (Node& mark : mark_plate_->Children()) mark.SetActive(mark.Name() == shown);
}

// Picks at most one end for the row. Confirmed shows the tick under a 0.5 mask, Locked shows the
// mask with no end at all, and an unfinished mission shows Go unless the page asked to hide it.
void DailyMissionListItem::ApplyState() {
  const DailyMissionItemViewModel& row = *view_model_;
  bool claim = false, go = false, finished = false;
  float mask = 0;
  switch (row.State()) {
    case DailyMissionItemState::Confirmed:
      finished = true;
      mask = ClaimedMaskAlpha;
      break;
    case DailyMissionItemState::Claimable: claim = true; break;
    case DailyMissionItemState::InProgress: go = !hide_incomplete_; break;
    case DailyMissionItemState::Locked: mask = ClaimedMaskAlpha; break;
  }
  UGUIUtil::SetActive(claim_button_, claim);
  UGUIUtil::SetInteractable(claim_button_, claim);
  UGUIUtil::SetActive(go_button_, go);
  UGUIUtil::SetInteractable(go_button_, go && on_go_);
  UGUIUtil::SetActive(finished_, finished);
  // Has to follow the go button's SetActive above, since it reads whether that button is active.
  RefreshDailyFirstAdBonusExtra();
  if (mask_) {
    // The mask node stays active even when nothing is dimmed; its alpha alone, 0 or 0.5, carries
    // the state.
    mask_->GetNode().SetActive(true);
    if (std::abs(mask_->color.a - mask) > 1e-6f) mask_->color.a = mask;
  }
  // Turns the row back on after a claim-out. It stays tappable in every state because
  // OnItemClicked does its own filtering.
  UGUIUtil::SetInteractable(item_button_, true);
}

// Sets the same dimming as ApplyState but leaves the buttons alone, for use once an animation has
// ended.
void DailyMissionListItem::ApplyMask() {
  if (!mask_ || !view_model_ || playing_claim_out_) return;
  const DailyMissionItemState state = view_model_->State();
  const float mask = state == DailyMissionItemState::Confirmed || state == DailyMissionItemState::Locked
                         ? ClaimedMaskAlpha
                         : 0;
  mask_->GetNode().SetActive(true);
  if (std::abs(mask_->color.a - mask) > 1e-6f) mask_->color.a = mask;
}

void DailyMissionListItem::RefreshDailyFirstAdBonusExtra() {
  if (!go_extra_) return;
  const DailyFirstAdBonusManager* bonus = DailyFirstAdBonusManager::InstanceOrNull();
  // The extra shows only on a visible Go that leads to the ad coin reward, while the bonus can be
  // granted now. The null test on the manager must stay ahead of the calls on it.
  const bool show = view_model_ && go_button_ && go_button_->GetNode().ActiveInHierarchy() &&
                    view_model_->JumpFunction == static_cast<int>(DailyMissionJumpFunction::RewardAdCoin) &&
                    bonus && bonus->IsBound() && bonus->CanGrantBonusNow();
  go_extra_->SetActive(show);
}

// Taps

bool DailyMissionListItem::TakeClick() {
  // Lets one tap through per frame for the whole row: if two buttons report in frame 120, the
  // second gets false. Callers ask last, so a tap they refuse does not use up the frame.
  const int frame = static_cast<int>(Time::FrameCount());
  if (frame == last_click_frame_) return false;
  last_click_frame_ = frame;
  return true;
}

// Changes nothing in the row itself; the new state comes back through Refresh or
// PlayClaimOutAnimation.
void DailyMissionListItem::OnItemClicked() {
  if (!view_model_ || view_model_->IsConfirmed || !view_model_->IsUnlocked || !IsComplete(*view_model_))
    return;
  if (!on_claim_ || !TakeClick()) return;
  on_claim_(view_model_->MissionId, coin_);
}

// The completeness test is the reverse of the one in OnItemClicked, so a record at 3 of 5 can only
// go and one at 5 of 5 can only claim.
void DailyMissionListItem::OnGoClicked() {
  if (!view_model_ || view_model_->IsConfirmed || !view_model_->IsUnlocked || IsComplete(*view_model_))
    return;
  if (Time::UnscaledNow() < go_held_until_) return;
  if (!on_go_ || !TakeClick()) return;
  on_go_(view_model_->MissionId);
}

void DailyMissionListItem::ArriveAfterResort(std::optional<Vec2> from) {
  // The hold on Go starts even when there is no old position to glide from.
  go_held_until_ = Time::UnscaledNow() + GoHoldSeconds;
  if (!from || !content_ || content_ == root_) return;
  // Both points are taken into the root's own space, so the difference fits an anchored offset. If
  // the old place was 240 units above, the content starts at 240 and eases down to 0.
  const float rise =
      root_->InverseTransformPoint(*from).y - root_->InverseTransformPoint(root_->Position()).y;
  glide_.Kill();
  content_->SetAnchoredPosition({0, rise});
  glide_ = Tween::MoveAnchoredY(content_, 0, GlideSeconds).SetEase(Ease::OutCubic).SetUnscaled();
}

// Entrance

void DailyMissionListItem::PrepareShowAnimation() {
  // Hides the content until PlayShowAnimation or ShowImmediate, and drops an older timer that
  // would settle the row too early.
  settle_.Kill();
  SetAnimatorOn(false);
  if (content_) content_->SetActive(false);
}

void DailyMissionListItem::PlayShowAnimation() {
  if (content_) content_->SetActive(true);
  // Without the clip the content appears at once, and Settle still runs after the default 0.5
  // seconds.
  const float length = animator_ && animator_->HasState(ShowAnimationState)
                           ? std::max(animator_->ClipLength(ShowAnimationState), 0.01f)
                           : DefaultShowAnimationDuration;
  if (animator_ && animator_->HasState(ShowAnimationState)) {
    SetAnimatorOn(true);
    animator_->speed = 1;
    animator_->Play(ShowAnimationState, 0);
    animator_->Advance(0);
  }
  settle_.Kill();
  if (length <= 0) {
    Settle();
    return;
  }
  settle_ = Tween::DelayedCall(this, length, [this] { Settle(); }).SetUnscaled();
}

// Cuts a running entrance short. With the animator off only the mask is refreshed, so a glide in
// progress is not stopped.
void DailyMissionListItem::ShowImmediate() {
  if (playing_claim_out_) return;
  if (content_) content_->SetActive(true);
  if (animator_ && animator_->Enabled()) {
    Settle();
  } else {
    ApplyMask();
  }
}

void DailyMissionListItem::Settle() {
  settle_.Kill();
  if (playing_claim_out_) return;
  // The animator goes off before the resting look is written, so that the clip cannot write over
  // it.
  SetAnimatorOn(false);
  RestingLook();
  ApplyMask();
}

void DailyMissionListItem::RestingLook() {
  // A glide left running would move the content away again after the reset below.
  glide_.Kill();
  if (content_) {
    Opaque(content_.Get());
    // The clips slide the content sideways as well as up, so it goes back to its place on both axes.
    if (content_ != root_) content_->SetAnchoredPosition({0, 0});
  }
  ResetEnds();
}

void DailyMissionListItem::ResetEnds() {
  for (Node* node : {claim_button_ ? &claim_button_->GetNode() : nullptr,
                     go_button_ ? &go_button_->GetNode() : nullptr, finished_.Get()})
    Opaque(node);
}

void DailyMissionListItem::SetAnimatorOn(bool on) {
  if (animator_) animator_->SetEnabled(on);
}

// Claim-out

void DailyMissionListItem::TakeConfirmedLook() {
  if (!view_model_) return;
  DailyMissionItemViewModel& row = *view_model_;
  if (!row.IsConfirmed) {
    // Rebuilds the record as confirmed, with progress raised to at least the target: 3 of 5
    // becomes 5 of 5, while 7 of 5 stays 7.
    row = DailyMissionItemViewModel(
        row.MissionId, row.LanguageKey, std::max(row.CurrentProgress, row.TargetProgress), row.TargetProgress,
        row.RewardPoints, row.Role, row.JumpFunction, row.OrderItem, row.OrderGroup, true, row.IsUnlocked);
  }
  UGUIUtil::SetActive(finished_, true);
  // Unlike the Confirmed case of ApplyState, the claim button stays visible beside the tick while
  // the claim-out runs, though it takes no taps.
  UGUIUtil::SetActive(claim_button_, true);
  UGUIUtil::SetActive(go_button_, false);
  if (mask_) {
    mask_->GetNode().SetActive(true);
    mask_->color.a = ClaimedMaskAlpha;
  }
  UGUIUtil::SetInteractable(item_button_, false);
  UGUIUtil::SetInteractable(claim_button_, false);
  UGUIUtil::SetInteractable(go_button_, false);
}

float DailyMissionListItem::PlayClaimOutAnimation() {
  if (content_) content_->SetActive(true);
  TakeConfirmedLook();
  // Redraws the bar, since the step above may have raised the progress.
  if (view_model_) ApplyProgress();
  playing_claim_out_ = true;
  settle_.Kill();
  const bool has_clip = animator_ && animator_->HasState(ClaimOutAnimationState);
  const float length = has_clip ? std::max(animator_->ClipLength(ClaimOutAnimationState), 0.01f)
                                : DefaultClaimOutAnimationDuration;
  if (has_clip) {
    SetAnimatorOn(true);
    animator_->speed = 1;
    animator_->Play(ClaimOutAnimationState, 0);
  }
  return length;
}

void DailyMissionListItem::EndClaimOutAnimation() {
  // Must be cleared first, because ApplyMask returns early while it is set.
  playing_claim_out_ = false;
  settle_.Kill();
  SetAnimatorOn(false);
  RestingLook();
  ApplyMask();
  if (view_model_) ApplyState();
}

}  // namespace purlwick
