/*
 * Drives the daily points bar with its chests, and the bubble that previews a chest's rewards. A
 * refresh stores the maximum, sets the slider and then places and dresses the chests, since their
 * places are shares of that maximum. An animated change moves the slider first and updates the
 * chests when it arrives. Taps go out through a callback with the chest's index and node; the
 * bubble opens at a given chest, measures itself at full size and then pops up from nothing.
 */
#include "features/missions/ui/mission_chest_bar.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/components.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/slider.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ui_panel_base.h"
#include "framework/utility/button_handler.h"
#include "framework/utility/ugui_util.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kCommonAtlas[] = "UITexture/Common/Sprites/atlas_Common_Sprites.spriteatlas";

// Silent when there is no audio manager.
void Sound(int id) {
  if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(id);
}

}  // namespace

DailyMissionChestBar::DailyMissionChestBar(Node& root, ChestClicked on_chest_clicked)
    : on_chest_clicked_(std::move(on_chest_clicked)) {
  slider_ = UGUIUtil::FindChildComponent<Slider>(root, "BoxSlider");
  if (slider_) {
    track_ = UGUIUtil::FindDeepChild(slider_, "Background");
    // Without a background node the slider's own node serves as the track the chests are placed
    // along.
    if (!track_) track_ = &slider_->GetNode();
    fill_effect_ = UGUIUtil::FindDeepChild(slider_, "lizi");
  }
  coin_ = UGUIUtil::FindDeepChild(root, "Coin");
  if (coin_) coin_effect_ = UGUIUtil::FindDeepChild(coin_, "open");

  for (int index = 0; index < ChestCount; ++index) {
    const Ref<Node> node = UGUIUtil::FindDeepChild(root, Format("Chest{0}", index + 1));
    // A chest missing from the page leaves its entry empty, and RefreshChests skips entries
    // without a root.
    if (!node) continue;
    ChestNode& chest = chests_[index];
    chest.Root = node;
    chest.ChestCloseObject = UGUIUtil::FindDeepChild(node, "ChestClose");
    chest.ChestOpenObject = UGUIUtil::FindDeepChild(node, "ChestOpen");
    if (chest.ChestCloseObject) {
      chest.ChestCloseAnimator = chest.ChestCloseObject->GetComponent<Animator>();
      chest.ChestCloseImage = chest.ChestCloseObject->GetComponent<Image>();
    }
    // The name with a trailing space is tried first, then the plain one; both are deliberate
    // spellings of a node name, so the space must stay.
    chest.PriceText = UGUIUtil::FindChildText(node, "Text ");
    if (!chest.PriceText) chest.PriceText = UGUIUtil::FindChildText(node, "Text");
    chest.Button = &node->GetOrAddComponent<Button>();
    // Press supplies the feedback by scaling, so the button's own transition is turned off.
    chest.Button->transition = Transition::None;
    // Taken before any press, as the size that each release returns to.
    chest.DefaultScale = node->LocalScale();
    // The index is captured and the chest looked up on the tap; the array has a fixed size, so the
    // index stays valid.
    UGUIUtil::BindButton(chest.Button, this, [this, index] {
      if (on_chest_clicked_) on_chest_clicked_(index, chests_[index].Root);
    });
    ButtonHandler& handler = node->GetOrAddComponent<ButtonHandler>();
    UGUIUtil::BindButtonHandle(
        &handler, this, [this, index] { Press(chests_[index], true); },
        [this, index] { Press(chests_[index], false); }, nullptr);
  }
}

// The cast comes before the division, or 45 of 60 would give 0 and not 0.75. A maximum below 1
// gives 0, and progress outside the range is clamped to the ends.
float DailyMissionChestBar::Share(int progress, int max_progress) {
  return max_progress >= 1 ? std::clamp(static_cast<float>(progress) / max_progress, 0.f, 1.f) : 0;
}

void DailyMissionChestBar::Refresh(int reward_progress, int max_progress,
                                   const std::vector<DailyMissionChestViewModel>& chests) {
  // Set before RefreshChests, because Place divides by it; at least 1 avoids a division by zero.
  max_progress_ = std::max(1, max_progress);
  SetProgressImmediate(reward_progress, max_progress);
  RefreshChests(chests, false);
}

void DailyMissionChestBar::SetProgressImmediate(int reward_progress, int max_progress) {
  // An animation still running would overwrite the value set here on its next step.
  progress_tween_.Kill();
  // Set without notifying, so listeners to the slider do not take this for a change by the player.
  if (slider_) slider_->SetValueWithoutNotify(Share(reward_progress, max_progress));
}

// The chests passed in describe the state after the change. They are held until the slider arrives
// 0.45 s later, so a chest lights up when the bar reaches its end value and not before. Without a
// slider both the update and the callback happen at once.
void DailyMissionChestBar::AnimateProgress(int from, int to, int max_progress,
                                           std::vector<DailyMissionChestViewModel> chests,
                                           std::function<void()> on_complete) {
  max_progress_ = std::max(1, max_progress);
  if (!slider_) {
    RefreshChests(chests, true);
    if (on_complete) on_complete();
    return;
  }
  progress_tween_.Kill();
  slider_->SetValueWithoutNotify(Share(from, max_progress));
  progress_tween_ =
      Tween::Value(this, Share(from, max_progress), Share(to, max_progress), ProgressAnimationDuration,
                   [slider = slider_](float value) {
                     if (slider) slider->SetValueWithoutNotify(value);
                   })
          .SetEase(Ease::OutCubic)
          .OnComplete([this, chests = std::move(chests), done = std::move(on_complete)] {
            RefreshChests(chests, true);
            if (done) done();
          });
}

void DailyMissionChestBar::PlayClaimArrivalEffects() {
  for (const Ref<Node>& effect : {coin_effect_, fill_effect_}) {
    if (!effect) continue;
    effect->SetActive(true);
    for (ParticlePlayer* player : ParticlePlayer::Under(*effect)) {
      // Stopped and cleared first, so a claim landing while the last burst still plays starts a
      // fresh one.
      player->Stop();
      player->Clear();
      player->Play();
    }
  }
}

// Chests are matched to models by index, and those beyond the end of the list are hidden. `sound`
// lets an animated change be heard while a plain refresh stays silent.
void DailyMissionChestBar::RefreshChests(const std::vector<DailyMissionChestViewModel>& chests, bool sound) {
  for (int index = 0; index < ChestCount; ++index) {
    ChestNode& chest = chests_[index];
    if (!chest.Root) continue;
    const DailyMissionChestViewModel* model =
        index < static_cast<int>(chests.size()) ? &chests[index] : nullptr;
    chest.Root->SetActive(model != nullptr);
    if (!model) continue;
    UGUIUtil::SetText(chest.PriceText, Format("{0}", model->Price));
    Place(chest, model->Price);
    UGUIUtil::SetActive(chest.ChestCloseObject, !model->IsClaimed);
    UGUIUtil::SetActive(chest.ChestOpenObject, model->IsClaimed);
    // Claimed and unreached chests stay tappable too; the callback decides what a tap means.
    UGUIUtil::SetInteractable(chest.Button, true);

    const bool claimable = !model->IsClaimed && model->CanClaim;
    Animator* animator = chest.ChestCloseAnimator.Get();
    // An animator that is not active cannot hold the claimable state, so the flag is cleared and
    // the animation starts anew on a later refresh that finds it active.
    if (!animator || !animator->IsActiveAndEnabled()) {
      chest.IsPlayingClaimableOpenAnim = false;
      continue;
    }
    // The flag limits the animation and sound to the moment of change; otherwise each refresh
    // would restart them. A chest already lit by a silent refresh therefore makes no sound in a
    // later animated one.
    if (claimable && !chest.IsPlayingClaimableOpenAnim) {
      chest.IsPlayingClaimableOpenAnim = true;
      animator->Play(ChestCloseClaimableState, 0);
      if (sound) Sound(AudioConst::DAILY_MISSION_LIGHT_REWARD);
    } else if (!claimable && chest.IsPlayingClaimableOpenAnim) {
      chest.IsPlayingClaimableOpenAnim = false;
      animator->Play(ChestCloseIdleState, 0);
    }
  }
}

// Along the track, at the chest's share of the day's points.
void DailyMissionChestBar::Place(ChestNode& chest, int price) const {
  Node* parent = chest.Root->Parent();
  if (!track_ || !parent) return;
  const float share = std::clamp(static_cast<float>(price) / max_progress_, 0.f, 1.f);
  const Rect rect = track_->LocalRect();
  // Track and chest can have different parents and scales, so both ends of the track are converted
  // into the space of the chest's parent. With ends at -300 and 300, a price of 30 out of 60 gives
  // share 0.5 and x 0. The chest keeps its own height.
  const Vec2 left = parent->InverseTransformPoint(track_->TransformPoint({rect.x, rect.y + rect.height / 2}));
  const Vec2 right =
      parent->InverseTransformPoint(track_->TransformPoint({rect.x + rect.width, rect.y + rect.height / 2}));
  const float x = left.x + share * (right.x - left.x);
  const Vec2 local = chest.Root->LocalPosition();
  chest.Root->SetLocalPosition({x, local.y});
}

void DailyMissionChestBar::Press(ChestNode& chest, bool down) {
  if (!chest.Root || !chest.Button || !chest.Button->IsInteractable()) return;
  // The new tween takes over from the present scale, but its goal comes from DefaultScale, so
  // quick taps do not shrink the chest further and further.
  chest.ScaleTween.Kill();
  chest.ScaleTween = down ? Tween::Scale(chest.Root, chest.DefaultScale * 0.92f, 0.08f).SetEase(Ease::OutQuad)
                          : Tween::Scale(chest.Root, chest.DefaultScale, 0.12f).SetEase(Ease::OutBack);
}

void DailyMissionChestBar::Dispose() {
  // The tweens and button bindings refer to this object, so they are ended before it goes.
  progress_tween_.Kill();
  for (ChestNode& chest : chests_) {
    UGUIUtil::UnbindButton(chest.Button, this);
    if (chest.Root) UGUIUtil::UnbindButtonHandle(chest.Root->GetComponent<ButtonHandler>(), this);
    chest.ScaleTween.Kill();
  }
}

// The bubble

DailyMissionChestBubble::DailyMissionChestBubble(Node& root, UIPanelBase& page) : root_(root), page_(&page) {
  close_button_ = UGUIUtil::FindChildButton(root, "ChestBubbleBtn");
  bubble_node_ = UGUIUtil::FindDeepChild(root, "BubbleNode");
  background_ = UGUIUtil::FindDeepChild(bubble_node_, "BubbleBg");
  arrow_ = UGUIUtil::FindDeepChild(background_, "BubbleBgArrow");
  award_template_ = UGUIUtil::FindDeepChild(background_, "BubbleAward");
  // The template doubles as the first award, so copies are made only from the second reward on.
  if (award_template_) awards_.push_back(award_template_);
  UGUIUtil::BindButton(close_button_, this, [this] { Close(); });
  root.SetActive(false);
}

// Fills and measures the bubble first and animates it last. An empty reward list or a missing
// chest leaves it as it was.
void DailyMissionChestBubble::Open(const std::vector<DailyMissionRewardItem>& rewards, Ref<Node> chest) {
  if (rewards.empty() || !chest || !root_) return;
  // Shown at full scale for the measuring below: at scale 0, where the last closing left it, its
  // world width would be 0 and no overflow would be found.
  root_->SetActive(true);
  root_->SetLocalScale(1);
  if (award_template_ && background_) {
    // Awards are kept between openings. After five rewards, a chest with three reuses the first
    // three and hides the other two.
    while (awards_.size() < rewards.size())
      awards_.push_back(&Instantiate(*award_template_, background_.Get()));
    for (size_t index = 0; index < awards_.size(); ++index) {
      const Ref<Node>& award = awards_[index];
      if (!award) continue;
      award->SetActive(index < rewards.size());
      if (index >= rewards.size()) continue;
      const std::string picture = UserPropDataManager::GetPropPicname(rewards[index].PropId);
      if (page_ && !picture.empty())
        page_->SetScopedSprite(kCommonAtlas, picture, award->GetComponent<Image>());
      UGUIUtil::SetText(UGUIUtil::FindChildText(award, "BubbleAwardTmp"),
                        Format("x{0}", rewards[index].Count));
    }
    // The width depends on how many awards are showing, so the layout is brought up to date before
    // the right edge is measured.
    UiLayout::Rebuild(*background_);
  }

  // Over the chest, and kept inside the screen on the right with the arrow still over the chest.
  root_->SetPosition(chest->Position());
  if (bubble_node_) {
    // Undoes the shift of an earlier opening, which would otherwise falsify the measurement.
    bubble_node_->SetAnchoredPosition({0, bubble_node_->AnchoredPosition().y});
    if (background_) {
      UiLayout::Rebuild(*bubble_node_);
      Canvas* canvas = bubble_node_->GetComponentInParent<Canvas>();
      const float right = background_->WorldRect().Max().x;
      // Without a canvas the edge equals the bubble's own, so the overflow is 0 and nothing
      // shifts.
      const float edge = canvas ? canvas->Root().GetNode().WorldRect().Max().x : right;
      const float overflow = right - edge;
      if (overflow > 0) {
        // The overflow is in world units and the anchored position in local ones. With the right
        // side at 2000, the edge at 1920 and a parent scale of 0.5, the overflow of 80 becomes a
        // shift of 160 to the left. The lower bound prevents a division by zero.
        const float scale =
            std::max(bubble_node_->Parent() ? bubble_node_->Parent()->LossyScale().x : 1, 0.0001f);
        bubble_node_->SetAnchoredPosition(bubble_node_->AnchoredPosition() - Vec2{overflow / scale, 0});
        if (arrow_) {
          const float arrow_scale = std::max(arrow_->LossyScale().x, 0.0001f);
          // The arrow goes right by the overflow to make up for the bubble's move left. The value
          // is set, not added, so it does not build up over openings.
          arrow_->SetAnchoredPosition({overflow / arrow_scale, arrow_->AnchoredPosition().y});
        }
      } else if (arrow_) {
        arrow_->SetAnchoredPosition({0, arrow_->AnchoredPosition().y});
      }
    }
  }
  // A closing still under way would keep shrinking the bubble and then hide it after it has been
  // opened again.
  Tween::KillAll(root_);
  root_->SetLocalScale(0);
  Tween::Scale(root_, 1, 0.2f).SetEase(Ease::OutBack);
}

// A close once begun runs to its end: begun again from where it stands, the curve's first swell would grow
// the bubble with every tap and never let it shrink.
void DailyMissionChestBubble::Close() {
  if (!root_ || !root_->ActiveSelf() || closing_) return;
  Tween::KillAll(root_);
  // The completion holds the root and not this object, so it does not depend on the bubble object
  // still being there. The node is switched off only once it has shrunk.
  closing_ = Tween::Scale(root_, 0, 0.2f).SetEase(Ease::InBack).OnComplete([root = root_] {
    if (root) root->SetActive(false);
  });
}

void DailyMissionChestBubble::Dispose() {
  UGUIUtil::UnbindButton(close_button_, this);
  if (root_) Tween::KillAll(root_);
}

}  // namespace purlwick
