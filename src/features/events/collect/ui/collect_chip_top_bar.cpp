/*
 * Plays one settlement of collected chips as a single routine: RestartPlay starts
 * PlayCollectProgress, which copies the settlement, prepares the bar while it is still
 * transparent, waits briefly for the first icon and then alternates progress fills with reward
 * claims. Init has to run first, because it finds the nodes that the later steps draw on; a part
 * that is not found is skipped. Icon loads report back through callbacks, and reward_load_serial_
 * tells the current load from outdated ones. The routine ends in close_self_, also when there is
 * nothing to play.
 */
#include "features/events/collect/ui/collect_chip_top_bar.h"

#include <algorithm>

#include "base/format.h"
#include "base/math.h"
#include "base/scheduler.h"
#include "base/time.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_player.h"
#include "engine/animation/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "features/events/collect/model/collect_data.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"
#include "home/rewards/rewards_logic.h"
#include "platform/analytics/analytics_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

// Null when there is no manager, when it is not bound or when it holds no settlement. CanPlay
// accepts null, so the caller needs no check of its own.
const CollectSettleData* LastSettle() {
  const CollectDataManager* collect = CollectDataManager::InstanceOrNull();
  return collect && collect->IsBound() ? collect->LastSettleData() : nullptr;
}

// The floor of 1 lets the need serve as a divisor and as the upper bound of a clamp, even for a
// missing reward or a need of 0.
int NeedOf(const CollectRewardData* reward) { return reward ? std::max(1, reward->NeedChip) : 1; }

}  // namespace

CollectChipTopBar::CollectChipTopBar(CollectChipTopBarRunner* runner, Ref<Node> root,
                                     std::shared_ptr<AssetScope> scope, std::function<void()> close_self)
    : runner_(runner), root_(root), scope_(std::move(scope)), close_self_(std::move(close_self)) {}

CollectChipTopBar::~CollectChipTopBar() { Dispose(); }

void CollectChipTopBar::Init() {
  if (!root_) return;
  Node* root = root_.Get();
  const Ref<Node> bar = UGUIUtil::FindChildTransform(root, "CollectBar");
  animator_ = bar ? bar->GetComponent<Animator>() : nullptr;
  if (!animator_) animator_ = root->GetComponentInChildren<Animator>(true);
  fade_ = UGUIUtil::FindChildComponent<CanvasGroup>(root, "Bar");
  slider_ = UGUIUtil::FindChildComponent<Slider>(root, "Slider");
  progress_text_ = UGUIUtil::FindChildText(root, "TextProgress");
  // The count label goes by different names in different layouts, so the names are tried in turn
  // and the first one found is kept.
  if (!progress_text_) progress_text_ = UGUIUtil::FindChildText(root, "Text_Time2");
  if (!progress_text_) progress_text_ = UGUIUtil::FindChildText(root, "Num");
  time_node_ = UGUIUtil::FindChildTransform(root, "ImageTime");
  if (!time_node_) time_node_ = UGUIUtil::FindChildTransform(root, "Img_Time");
  gift_ = UGUIUtil::FindChildTransform(root, "Gift");
  if (gift_) {
    // The group lets SetGiftVisible and the claim step hide the gift by its alpha while its node
    // stays active.
    CanvasGroup& group = gift_->GetOrAddComponent<CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;
  }
  finish_ = UGUIUtil::FindChildTransform(gift_ ? gift_.Get() : root, "Finish");
  // "Num" is searched under Finish first, because the same name elsewhere under the root may be
  // the progress label taken above.
  reward_count_text_ = UGUIUtil::FindChildText(finish_ ? finish_.Get() : root, "Num");
  reward_text_ = UGUIUtil::FindChildText(root, "TextReward");
  lock_ = UGUIUtil::FindChildTransform(root, "ImageLock");
  unlock_text_ = UGUIUtil::FindChildTransform(root, "TextUnlock");
  next_challenge_text_ = UGUIUtil::FindChildTransform(root, "TextNextChallenge");
  chip_icon_ = UGUIUtil::FindChildImage(root, "CollectTarget");
  reward_icon_ = UGUIUtil::FindChildImage(root, "ImageReward");
  effect_ = UGUIUtil::FindChildTransform(root, "Effect");
  // It only shows: nothing under it takes a touch.
  root->Visit([](Node& node) {
    if (Button* button = node.GetComponent<Button>()) button->interactable = false;
    if (Graphic* graphic = node.GetComponent<Graphic>()) graphic->raycastTarget = false;
  });
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameCollectReward,
                                       analyze::DlgShow::SourceEnum::SourceGameEndScr);
}

// Tweens and reward floats are both registered with this object as their key, so one call for each
// clears whatever the bar has started.
void CollectChipTopBar::KillTweens() {
  Tween::KillAll(this);
  RewardFloats::KillRewardFloat(this);
}

// The old routine is stopped before its tweens are killed, so it cannot start new ones in between.
// Calling this during a run begins the presentation again from the settlement's starting chips.
void CollectChipTopBar::RestartPlay() {
  if (!runner_) return;
  sequence_.Stop();
  KillTweens();
  sequence_ = StartRoutine(runner_, PlayCollectProgress());
}

void CollectChipTopBar::Dispose() {
  sequence_.Stop();
  KillTweens();
  // Raising the serial makes a load that is still under way outdated, so its completion no longer
  // reports to a waiting step.
  ++reward_load_serial_;
}

// A settlement that added no chips is not worth a presentation, even if it has a chip type;
// PlayCollectProgress then closes at once.
bool CollectChipTopBar::CanPlay(const CollectSettleData* settle) {
  return settle && settle->ChipType != CollectChipType::NONE && settle->AddChip > 0;
}

const CollectRewardData* CollectChipTopBar::GetRewardByIndex(const CollectSettleData& settle, int index) {
  if (index < 0) return nullptr;
  // Matches the Index field and not the position in the list, so the snapshot may start at any
  // step or have gaps. The result points into the settlement and lives only as long as it does.
  const auto found = std::ranges::find(settle.RewardSnapshot, index, &CollectRewardData::Index);
  return found == settle.RewardSnapshot.end() ? nullptr : &*found;
}

const CollectRewardData* CollectChipTopBar::GetInitialReward(const CollectSettleData& settle) {
  // With rewards reached, the bar opens on the first of them; otherwise it opens on the step the
  // player was already working toward.
  if (!settle.Rewards.empty()) return &settle.Rewards.front();
  return GetRewardByIndex(settle, settle.BeforeRewardIndex);
}

int CollectChipTopBar::GetCurrentNeedChip(const CollectSettleData& settle) {
  if (const CollectRewardData* after = GetRewardByIndex(settle, settle.AfterRewardIndex))
    return std::max(1, after->NeedChip);
  // Without a following step there is no need to read, so the largest known chip total stands in.
  // With 8 chips before, 5 added and 13 after, the need is 13 and the bar can show 13/13.
  return std::max({1, settle.AfterChip, settle.BeforeChip + settle.AddChip});
}

// ---- The sequence

Task<> CollectChipTopBar::PlayCollectProgress() {
  const CollectSettleData* current = LastSettle();
  if (!CanPlay(current)) {
    if (close_self_) close_self_();
    co_return;
  }
  // A copy: the settlement may be cleared while the bar plays.
  const CollectSettleData settle = *current;
  PrepareView(settle);

  if (const CollectRewardData* initial = GetInitialReward(settle)) {
    // The flag is shared with the callback, so a load that finishes after the wait has given up
    // still writes to live memory.
    auto ready = std::make_shared<bool>(false);
    RefreshReward(initial, true, [ready] { *ready = true; });
    co_await WaitIconReady(ready, IconWaitLimit);
  }
  co_await PlayBarAnimation(BarComeAnimation, BarComeDuration);

  // No reward was reached, so one fill tells it all: 3 chips before, 7 after and a need of 10 runs
  // from 3/10 to 7/10.
  if (settle.Rewards.empty()) {
    co_await AnimateProgress(settle.BeforeChip, settle.AfterChip, GetCurrentNeedChip(settle));
  } else {
    // Each reached reward is filled to its need and claimed, and the remainder follows after the
    // loop. With 3 chips before, 4 added, a first need of 5 and a next need of 10, the bar runs
    // 3/5 to 5/5, claims, resets to 0/10 and ends at 2/10.
    for (size_t i = 0; i < settle.Rewards.size(); ++i) {
      const CollectRewardData& reward = settle.Rewards[i];
      const int need = NeedOf(&reward);
      if (i > 0) RefreshReward(&reward);
      // Only the first reward starts from chips held earlier; later ones start empty. The minimum
      // covers a stored count above the need, which leaves nothing to animate.
      const int start = i == 0 && settle.BeforeChip >= 0 ? std::min(need, settle.BeforeChip) : 0;
      co_await AnimateProgress(start, need, need);
      // The next step is looked up in the snapshot and not in Rewards, so the step after the last
      // reached reward, itself not reached yet, can also slide in.
      const CollectRewardData* next = GetRewardByIndex(settle, reward.Index + 1);
      co_await PlayRewardClaim(&reward, next);
      if (next) RefreshProgress(0, NeedOf(next));
    }
    const CollectRewardData* after = GetRewardByIndex(settle, settle.AfterRewardIndex);
    // When a grand prize is due, the remainder is filled only if the following step is an endless
    // one; otherwise the bar stays as the last claim left it.
    if (!settle.NeedGrandPrize || (after && after->IsEndless)) {
      RefreshReward(after);
      co_await AnimateProgress(0, settle.AfterChip, GetCurrentNeedChip(settle));
    }
  }
  co_await DelayRealtime(FinishDelay);
  co_await PlayBarAnimation(BarOutAnimation, BarOutDuration);
  if (close_self_) close_self_();
}

void CollectChipTopBar::PrepareView(const CollectSettleData& settle) {
  RefreshCollectTargetIcon(settle);
  const CollectRewardData* initial = GetInitialReward(settle);
  const int need = initial ? NeedOf(initial) : GetCurrentNeedChip(settle);
  RefreshProgress(std::clamp(settle.BeforeChip, 0, need), need);
  // These parts belong to the locked, timed and finished looks of a collect bar, which this
  // presentation does not use.
  for (const Ref<Node>& hidden : {lock_, finish_, time_node_, unlock_text_, next_challenge_text_})
    UGUIUtil::SetActive(hidden, false);
  UGUIUtil::SetActive(progress_text_, true);
  SetGiftVisible(true);
  // Keeps the bar unseen during the icon wait, which comes before the entry animation.
  if (fade_) fade_->alpha = 0;
}

Task<> CollectChipTopBar::WaitIconReady(std::shared_ptr<bool> ready, float limit) {
  float waited = 0;
  // Gives up at the limit, so an icon that fails or is slow delays the sequence but cannot hold it
  // forever.
  while (!*ready && waited < limit) {
    co_await NextFrame();
    waited += Time::UnscaledDeltaTime();
  }
}

Task<> CollectChipTopBar::AnimateProgress(int start_chip, int end_chip, int need_chip) {
  const int need = std::max(1, need_chip);
  const int start = std::clamp(start_chip, 0, need);
  const int end = std::clamp(end_chip, 0, need);
  // Without a slider or a change to show, the final value is set at once and the step takes no
  // time.
  if (!slider_ || start == end) {
    RefreshProgress(end, need);
    co_return;
  }
  float elapsed = 0;
  while (elapsed < ProgressDuration) {
    elapsed += Time::UnscaledDeltaTime();
    // The share is capped at 1, so a long frame cannot overshoot. Going from 3 to 5 of 5, the
    // halfway point gives 4: the slider stands at 0.8 and the text reads 4/5. The slider takes the
    // fraction, while the text takes the rounded count.
    const float value = start + (end - start) * std::clamp(elapsed / ProgressDuration, 0.f, 1.f);
    ShowProgress(value, RoundToInt(value), need);
    co_await NextFrame();
  }
  RefreshProgress(end, need);
}

void CollectChipTopBar::RefreshProgress(int chip, int need_chip) {
  ShowProgress(static_cast<float>(chip), chip, need_chip);
}

void CollectChipTopBar::ShowProgress(float slider_chip, int text_chip, int need_chip) {
  const int need = std::max(1, need_chip);
  if (slider_)
    slider_->SetValueWithoutNotify(
        std::clamp(std::clamp(slider_chip, 0.f, static_cast<float>(need)) / need, 0.f, 1.f));
  UGUIUtil::SetText(progress_text_, Format("{0}/{1}", std::clamp(text_chip, 0, need), need));
}

Task<> CollectChipTopBar::PlayRewardClaim(const CollectRewardData* reward, const CollectRewardData* next) {
  if (!reward) co_return;
  // The gift is hidden before its content changes, so the swap from the claimed reward to the next
  // one is not seen.
  SetGiftVisible(false);
  auto ready = std::make_shared<bool>(false);
  if (next) {
    RefreshReward(next, false, [ready] { *ready = true; });
  } else {
    ClearReward();
    *ready = true;
  }
  if (gift_ && effect_) {
    // Switching the node off and on restarts the effect for each claim, even if the previous one
    // left it active.
    effect_->SetActive(false);
    effect_->SetActive(true);
    if (Node* glow = effect_->Find("Particle_glow09")) {
      if (auto* particles = glow->GetComponent<ParticlePlayer>()) {
        particles->Clear();
        particles->Play();
      }
    }
  }
  co_await DelayRealtime(RewardClaimFeedbackDuration);
  // The load has been running during the feedback delay, so an icon that is ready by then adds no
  // wait. A slow one adds up to IconWaitLimit.
  co_await WaitIconReady(ready, IconWaitLimit);
  if (!next) co_return;
  if (gift_) {
    // The gift is active but transparent when its entry animation starts, so it does not flash at
    // full strength first.
    gift_->SetActive(true);
    if (auto* group = gift_->GetComponent<CanvasGroup>()) {
      group->alpha = 0;
      group->interactable = false;
      group->blocksRaycasts = false;
    }
  }
  co_await PlayBarAnimation(BarComeGiftAnimation, BarComeGiftDuration);
}

// The wait is the given duration, not the clip's measured length, and it also runs without an
// animator. A changed clip therefore needs its constant changed too.
Task<> CollectChipTopBar::PlayBarAnimation(const char* state, float fallback_duration) {
  if (animator_) {
    AnimationUtil::PlayAnimator(animator_, state, 0);
    AnimationUtil::UpdateAnimator(animator_, 0);
  }
  co_await DelayRealtime(fallback_duration);
  if (animator_ && std::string_view(state) == BarComeGiftAnimation) {
    // Holds the bar where "come" leaves it.
    AnimationUtil::PlayAnimator(animator_, BarComeAnimation, 1);
    AnimationUtil::UpdateAnimator(animator_, 0);
  }
}

// ---- What it shows

void CollectChipTopBar::ClearReward() {
  UGUIUtil::SetActive(reward_icon_, false);
  UGUIUtil::SetText(reward_count_text_, "");
  UGUIUtil::SetText(reward_text_, "");
}

// Each path either calls on_icon_ready at once, when there is nothing to load, or hands it to the
// sprite load. A load overtaken by a newer one does not report, which is why callers wait with a
// limit.
void CollectChipTopBar::RefreshReward(const CollectRewardData* reward, bool show_gift,
                                      std::function<void()> on_icon_ready) {
  const auto ready = [&] {
    if (on_icon_ready) on_icon_ready();
  };
  if (!reward) {
    ClearReward();
    return ready();
  }
  if (reward->IsEndless) {
    UGUIUtil::SetText(reward_count_text_, "x1");
    UGUIUtil::SetText(reward_text_, "x1");
    UGUIUtil::SetActive(reward_icon_, true);
    SetGiftVisible(show_gift);
    if (!reward_icon_) return ready();
    // Only the newest request may report. If load 4 finishes after load 5 has started, the serials
    // differ and its callback is dropped.
    const int serial = ++reward_load_serial_;
    TextureManager::Instance().SetScopedSprite(
        TextureManager::CollectHatSpriteAtlasPath,
        Format("{0}{1}", CollectConst::EndlessChestSpritePrefix, reward->EndlessChestId), reward_icon_,
        scope_, false, {.owner = this, .done = [this, serial, on_icon_ready] {
                          if (serial == reward_load_serial_ && on_icon_ready) on_icon_ready();
                        }});
    return;
  }
  // The gift has room for one item, so only the first is shown, whatever else the reward holds.
  const CollectRewardItemData* item = reward->Items.empty() ? nullptr : &reward->Items.front();
  const std::string count = item ? Format("x{0}", item->Count) : "";
  UGUIUtil::SetText(reward_count_text_, count);
  UGUIUtil::SetText(reward_text_, count);
  UGUIUtil::SetActive(reward_icon_, item != nullptr);
  SetGiftVisible(show_gift && item);
  const std::string icon = item ? UserPropDataManager::GetPropPicname(item->ItemId) : "";
  if (!reward_icon_ || icon.empty()) return ready();
  const int serial = ++reward_load_serial_;
  TextureManager::Instance().SetScopedSprite(TextureManager::CommonSpritePath, icon, reward_icon_, scope_,
                                             false, {.owner = this, .done = [this, serial, on_icon_ready] {
                                                       if (serial == reward_load_serial_ && on_icon_ready)
                                                         on_icon_ready();
                                                     }});
}

void CollectChipTopBar::RefreshCollectTargetIcon(const CollectSettleData& settle) {
  const std::string name = CollectDataManager::GetCollectChipName(settle.ChipType);
  UGUIUtil::SetActive(chip_icon_, !name.empty());
  if (!name.empty() && chip_icon_)
    TextureManager::Instance().SetScopedSprite(TextureManager::CommonChipsSpriteAtlasPath, name, chip_icon_,
                                               scope_);
}

void CollectChipTopBar::SetGiftVisible(bool visible) {
  if (!gift_) return;
  gift_->SetActive(visible);
  if (auto* group = gift_->GetComponent<CanvasGroup>()) {
    group->alpha = visible ? 1 : 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

}  // namespace purlwick
