/*
 * Runs the popup as a small state machine over the items in data_. OnInit binds the first item,
 * and the end of the opening animation marks it as shown. Continue then clones the current medal
 * off screen, waits for the clone's picture, slides both across and makes the clone the current
 * item, which is marked in turn; after the last item it closes instead. The flags opening_,
 * closing_ and completed_, with next_item_ and switch_sequence_, keep a click from starting a
 * second step. OnCompleted runs once, from the end of the close or from deletion, whichever comes
 * first.
 */
#include "features/missions/ui/achievement_view.h"

#include <algorithm>
#include <limits>

#include "base/debug_utility.h"
#include "base/format.h"
#include "engine/animation/animator.h"
#include "engine/scene/template.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "features/missions/model/achievement_data_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

void Sound(int id) {
  if (AudioManager::HasInstance()) AudioManager::Instance().PlaySound(id);
}

// An empty key gives the fallback, or "" without one. A key with no term or an empty text gives
// the fallback, or the key itself, so a missing translation stays visible.
std::string Translate(const std::string& key, const std::string* fallback) {
  if (key.empty()) return fallback ? *fallback : "";
  std::string text = Localization::HasTerm(key) ? Localization::Get(key) : "";
  if (text.empty()) return fallback ? *fallback : key;
  return text;
}

// A translator's slip in the pattern leaves the text as it stands.
std::string FormatTranslation(const std::string& key, const std::string& fallback, const std::string& value) {
  // The fallback comes in already filled, such as "UNLOCKED 2/3". Having no "{0}", it passes
  // through unchanged, and `value` goes only into a text that has the placeholder.
  std::string text = Translate(key, &fallback);
  if (text.find("{0}") == std::string::npos) return text;
  return Format(text, value);
}

}  // namespace

// Type 3 gives "Achievement_Img_3". Outside 0 to 5 the name is empty, which BindAchievementItem
// treats as a failed image. A new type needs this range widened.
std::string AchievementUIView::ResolveAchievementImageName(AchievementType type) {
  const int value = static_cast<int>(type);
  return value >= 0 && value <= 5 ? Format("Achievement_Img_{0}", value) : "";
}

void AchievementUIView::GetComponent() {
  content_ = Find("Content");
  reward_content_ = UGUIUtil::FindDeepChild(content_, "RewardContent");
  current_item_ = UGUIUtil::FindDeepChild(reward_content_, "AchievementItem");
  continue_button_ = UGUIUtil::FindChildButton(content_, "BtnContinue");
  title_ = UGUIUtil::FindChildText(content_, "TextTitle");
  unlock_ = UGUIUtil::FindChildText(content_, "TextUnlock");
  milestone_ = UGUIUtil::FindChildText(content_, "TextLevelMilestone");
  complete_ = UGUIUtil::FindChildText(content_, "TextLevelComplete");
  // May stay null; opening and closing then go straight to their finish steps without animation.
  animator_ = content_ ? content_->GetComponent<Animator>() : nullptr;
}

void AchievementUIView::RegisterUIEvent() {
  UGUIUtil::BindButton(continue_button_, this, [this] { OnClickContinue(); });
}

void AchievementUIView::UnRegisterUIEvent() { UGUIUtil::UnbindButton(continue_button_, this); }

const AchievementPresentationData* AchievementUIView::ItemAt(int index) const {
  if (!data_ || index < 0 || index >= static_cast<int>(data_->Items.size())) return nullptr;
  return &data_->Items[index];
}

void AchievementUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  data_ = std::dynamic_pointer_cast<AchievementUIData>(data);
  current_index_ = 0;
  completed_ = current_marked_ = false;
  if (data_ && !data_->Items.empty() && current_item_) {
    // The resting place has to be read before any slide moves the node: later medals land here and
    // old ones leave from here.
    item_center_ = current_item_->AnchoredPosition();
    BindCurrentItem();
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameAchievement, data_->Source);
    return;
  }
  DebugUtility::LogWarning(
      LogTag,
      Format("[OnInit] 无法展示，直接关闭 uiDataNull={0}, itemsNull={1}, ", !data_, !data_) +
          Format("itemCount={0}, currentItemNull={1}", data_ ? data_->Items.size() : 0, !current_item_));
  // With nothing to show the popup still closes by the usual route, so that the waiting task gets
  // its completion.
  CompleteAndClose();
}

void AchievementUIView::BindCurrentItem() {
  BindCurrentText();
  const AchievementPresentationData* item = ItemAt(current_index_);
  if (!item) {
    DebugUtility::LogWarning(
        LogTag, Format("[BindCurrentItem] 绑定失败 currentIndex={0}, itemValid={1}", current_index_, false));
    return;
  }
  // No callback here: the medal is already in place, so nothing waits for its picture.
  BindAchievementItem(current_item_, item, nullptr);
}

void AchievementUIView::BindCurrentText() {
  const AchievementPresentationData* item = ItemAt(current_index_);
  if (!item) {
    DebugUtility::LogWarning(
        LogTag, Format("[BindCurrentText] 绑定失败 currentIndex={0}, itemValid={1}", current_index_, false));
    return;
  }
  const int count = static_cast<int>(data_->Items.size());
  // The index counts from 0, so index 1 of 3 items reads "2/3".
  const std::string share = Format("{0}/{1}", current_index_ + 1, count);
  UGUIUtil::SetText(unlock_, FormatTranslation(AchievementUnlockedKey, "UNLOCKED " + share, share));
  const AchievementLevelUpData& level_up = item->LevelUp;
  // Without a translated title the achievement's id is shown.
  UGUIUtil::SetText(milestone_, Translate(item->DisplayKeys.TitleKey, &level_up.AchievementId));
  // Untranslated, a target below 1 reads as nothing; a translated pattern always gets the number.
  const std::string target = Format("{0}", level_up.Target);
  UGUIUtil::SetText(
      complete_, FormatTranslation(item->DisplayKeys.MessageKey, level_up.Target >= 1 ? target : "", target));
}

// `on_image_ready` is called on the failure paths too. The slide to the next item starts from it,
// and if it were dropped, next_item_ would stay set and Continue would ignore clicks from then on.
void AchievementUIView::BindAchievementItem(Ref<Node> node, const AchievementPresentationData* data,
                                            std::function<void()> on_image_ready) {
  if (!node || !data) {
    DebugUtility::LogWarning(
        LogTag, Format("[BindAchievementItem] 绑定失败 itemNull={0}, dataValid={1}", !node, data != nullptr));
    if (on_image_ready) on_image_ready();
    return;
  }
  if (Node* glow = node->Find(AchievementGlowName)) glow->SetActive(true);
  BindAchievementNumber(*node, data->LevelUp.Target);
  const Ref<Image> image = UGUIUtil::FindChild<Image>(node, "Image");
  const std::string name = ResolveAchievementImageName(data->LevelUp.Type);
  if (!image || name.empty()) {
    DebugUtility::LogWarning(LogTag, Format("[BindAchievementItem] 图片绑定失败 type={0}, ",
                                            static_cast<int>(data->LevelUp.Type)) +
                                         Format("imageComponentNull={0}, imageName={1}", !image, name));
    if (on_image_ready) on_image_ready();
    return;
  }
  SetScopedTargetSprite(AchievementBigSpritePath + name, image, true, std::move(on_image_ready));
}

// Shows the target as one image per digit, reusing the images under the container. A target of 120
// uses three; a negative one is shown as "0".
void AchievementUIView::BindAchievementNumber(Node& item, int64_t target) {
  const Ref<Node> content = item.Find("ImageNumContent");
  if (!content) {
    DebugUtility::LogWarning(LogTag, Format("[BindAchievementNumber] 数字容器缺失 target={0}", target));
    return;
  }
  const std::string text = Format("{0}", std::max<int64_t>(0, target));
  std::vector<Ref<Image>> images;
  for (Node& child : content->Children()) {
    if (auto* image = child.GetComponent<Image>()) images.emplace_back(image);
  }
  if (images.empty()) {
    DebugUtility::LogWarning(LogTag,
                             Format("[BindAchievementNumber] 没有可用的数字 Image target={0}", target));
    return;
  }
  // Adds slots by copying the first image. Starting from one slot, "120" adds "Image1" and
  // "Image2". Surplus slots are switched off below rather than destroyed, so a shorter number can
  // follow a longer one.
  while (images.size() < text.size()) {
    Node& copy = Instantiate(images.front()->GetNode(), content.Get());
    copy.SetName(Format("Image{0}", images.size()));
    images.emplace_back(copy.GetComponent<Image>());
  }
  for (size_t index = 0; index < images.size(); ++index) {
    const Ref<Image>& image = images[index];
    const bool used = index < text.size();
    image->GetNode().SetActive(used);
    if (!used) continue;
    // Clears the old picture first, so that a reused or copied slot does not show its former digit
    // until the new sprite arrives.
    image->SetSprite(nullptr);
    SetScopedSprite(AchievementNumberAtlasPath, AchievementNumberSpritePrefix + std::string(1, text[index]),
                    image, false, [this, image, content, text] {
                      // Either node may be gone, or the sprite missing, by the time this runs.
                      // Native size changes the digit's width, so the row is measured again after
                      // each sprite.
                      if (!image || !content || !image->sprite) return;
                      image->SetNativeSize();
                      UpdateAchievementNumberLayout(*content, text);
                    });
  }
  UpdateAchievementNumberLayout(*content, text);
}

// Fits the container to its active digits: two padding entries, the widths, and spacing between
// neighbours. With paddings of 10, three digits 40 wide and spacing 5, that is 20 + 120 + 10 =
// 150. Inactive slots add neither width nor spacing.
void AchievementUIView::UpdateAchievementNumberLayout(Node& content, const std::string& text) {
  const auto* layout = content.GetComponent<HorizontalLayoutGroup>();
  float width = layout ? layout->padding[0] + layout->padding[2] : 0;
  int active = 0;
  for (Node& child : content.Children()) {
    if (!child.ActiveSelf() || !child.GetComponent<Image>()) continue;
    width += child.Size().x;
    ++active;
  }
  if (layout) width += layout->spacing * std::max(0, active - 1);
  content.SetSizeDelta({width, content.SizeDelta().y});
  // A lone "1" is moved to x = -9; other numbers sit at 0. The height and y are kept.
  content.SetAnchoredPosition(
      {active == 1 && text == "1" ? SingleOneNumberContentPositionX : 0, content.AnchoredPosition().y});
  UiLayout::Rebuild(content);
}

void AchievementUIView::DoShowAnimation(const std::string&) {
  ResetRuntimeLayout();
  opening_ = true;
  Sound(AudioConst::ACHI_SHOW);
  if (!animator_) {
    OnOpenFinish();
    return;
  }
  ShowTouchMask();
  animator_->Play("Animations_come");
  // The end of the opening is timed by ComeDuration, not reported by the animator, so the constant
  // has to be kept in step with the clip.
  timers.Delay(ComeDuration, [this] {
    HideTouchMask();
    OnOpenFinish();
  });
}

// Marking waits until here, so a popup removed before it has finished opening leaves its first
// level-up unmarked and still pending.
void AchievementUIView::OnOpenFinish() {
  PopupBase::OnOpenFinish();
  opening_ = false;
  MarkCurrentAsShown();
}

// Reports the current item and passes it to OnShown, once per item; current_marked_ has to be
// cleared whenever the index moves on.
void AchievementUIView::MarkCurrentAsShown() {
  if (current_marked_) return;
  const AchievementPresentationData* item = ItemAt(current_index_);
  if (!item) {
    DebugUtility::LogWarning(LogTag, Format("[MarkCurrentAsShown] 标记失败 currentIndex={0}, itemValid={1}",
                                            current_index_, false));
    return;
  }
  current_marked_ = true;
  const AchievementLevelUpData& level_up = item->LevelUp;
  // The target is 64 bits wide and the event takes an int: 3000000000 is reported as 2147483647, a
  // negative value as 0.
  int target = static_cast<int>(std::clamp<int64_t>(level_up.Target, 0, std::numeric_limits<int>::max()));
  // For this type the event carries the manager's seconds instead of the level-up's own target, or
  // 0 without a manager.
  if (level_up.Type == AchievementType::SpeedMaster) {
    const AchievementDataManager* manager = AchievementDataManager::InstanceOrNull();
    target = std::max(0, manager ? manager->GetSpeedMasterTargetSeconds() : 0);
  }
  const UserLevelDataModelManager* levels = UserLevelDataModelManager::InstanceOrNull();
  AnalyticsManager::Track512Commit(analyze::AchievementShow{
      .Id = level_up.AchievementId, .Level = levels ? levels->GetLevelId() : 0, .Target = target});
  if (data_ && data_->OnShown) data_->OnShown(level_up);
}

void AchievementUIView::OnClickContinue() {
  // next_item_ covers the wait for the next picture, when no sequence exists yet; switch_sequence_
  // covers the slide itself.
  if (completed_ || switch_sequence_ || next_item_ || opening_ || closing_ || IsPopupAnimating()) {
    DebugUtility::Log(LogTag, "[OnClickContinue] 忽略点击");
    return;
  }
  if (ItemAt(current_index_ + 1)) {
    PlayNextItemAnimation();
  } else {
    CompleteAndClose();
  }
}

// Panel width plus half the medal, at least 1200. A panel of 1080 and a medal of 400 give 1280; a
// panel of 900 gives 1100, raised to 1200.
float AchievementUIView::ResolveOffscreenDistance() const {
  const float panel = GetNode().Size().x;
  const float item = current_item_ ? current_item_->Size().x : 0;
  return std::max(1200.f, panel + item / 2);
}

void AchievementUIView::PlayNextItemAnimation() {
  const AchievementPresentationData* next = ItemAt(current_index_ + 1);
  if (!current_item_ || !reward_content_ || !next) {
    DebugUtility::LogWarning(
        LogTag,
        Format("[PlayNextItemAnimation] 动画条件不足，直接切换 currentItemNull={0}, ", !current_item_) +
            Format("rewardContentNull={0}, nextDataValid={1}", !reward_content_, next != nullptr));
    // Without the nodes for a slide, the next item replaces the current one in place. The mark is
    // cleared before the index moves, or MarkCurrentAsShown would return early and the item would
    // stay pending.
    current_marked_ = false;
    ++current_index_;
    BindCurrentItem();
    MarkCurrentAsShown();
    return;
  }
  UGUIUtil::SetInteractable(continue_button_, false);
  Node& clone = Instantiate(*current_item_, reward_content_.Get());
  clone.SetName("AchievementItemNext");
  // Must be set before BindAchievementItem: its callback can run at once, and BeginSwitchAnimation
  // accepts only the node held in next_item_.
  next_item_ = clone;
  clone.SetAnchoredPosition(item_center_ + Vec2{ResolveOffscreenDistance(), 0});
  clone.SetActive(true);
  BindAchievementItem(next_item_, next, [this, prepared = next_item_] { BeginSwitchAnimation(prepared); });
  Sound(AudioConst::ACHI_MOVE);
}

// Starts the slide once the clone's picture is settled. A callback that comes late, after
// completion or for a node that is no longer next_item_, is dropped.
void AchievementUIView::BeginSwitchAnimation(Ref<Node> prepared) {
  if (completed_ || !prepared || prepared != next_item_ || !current_item_) {
    DebugUtility::LogWarning(
        LogTag,
        Format("[BeginSwitchAnimation] 跳过 completed={0}, preparedItemNull={1}, ", completed_, !prepared) +
            Format("preparedItemMatched={0}, currentItemNull={1}", prepared && prepared == next_item_,
                   !current_item_));
    return;
  }
  const float distance = ResolveOffscreenDistance();
  // Append and Join run the two moves side by side over the same distance, so the old medal leaves
  // to the left as the new one arrives from the right.
  switch_sequence_ =
      Tween::Sequence(this)
          .Append(Tween::MoveAnchored(current_item_, item_center_ - Vec2{distance, 0}, SwitchDuration)
                      .SetEase(Ease::InOutCubic))
          .Join(Tween::MoveAnchored(prepared, item_center_, SwitchDuration).SetEase(Ease::InOutCubic))
          .SetUnscaled()
          .OnComplete([this, prepared] {
            // Emptied here because OnClickContinue reads a held sequence as a slide still running.
            switch_sequence_ = {};
            const Ref<Node> old = current_item_;
            current_item_ = prepared;
            next_item_ = nullptr;
            if (old) old->Destroy();
            current_marked_ = false;
            ++current_index_;
            // Only the texts are bound: the clone got its picture and number before the slide.
            BindCurrentText();
            MarkCurrentAsShown();
            UGUIUtil::SetInteractable(continue_button_, true);
          });
}

// Closes at most once and does not call OnCompleted itself; that is left to OnCloseFinish or
// OnDelete.
void AchievementUIView::CompleteAndClose() {
  if (completed_) return;
  completed_ = true;
  CloseSelf();
}

void AchievementUIView::DoHideAnimation(const std::string&) {
  closing_ = true;
  if (reward_content_) {
    // Goes over the children rather than current_item_ alone, so a clone still waiting or sliding
    // loses its glow as well.
    for (Node& child : reward_content_->Children()) {
      if (Node* glow = child.Find(AchievementGlowName)) glow->SetActive(false);
    }
  }
  if (!animator_) {
    OnCloseFinish();
    return;
  }
  ShowTouchMask();
  animator_->Play("Animations_out");
  timers.Delay(OutDuration, [this] {
    OnCloseFinish();
    HideTouchMask();
  });
}

// The callback is taken out of data_ before it runs, so a second call, even one made from inside
// it, finds nothing to do.
void AchievementUIView::CompleteTask() {
  if (!data_) return;
  if (std::function<void()> done = std::exchange(data_->OnCompleted, nullptr)) done();
}

void AchievementUIView::OnCloseFinish() {
  CompleteTask();
  PopupBase::OnCloseFinish();
}

void AchievementUIView::OnDelete() {
  // Covers a popup deleted without a finished close; otherwise the task would stay open. It has to
  // come before data_ is cleared, as the callback lives there.
  CompleteTask();
  // Stops a slide in progress, whose completion step would otherwise work on the references
  // cleared below.
  switch_sequence_.Kill();
  data_ = nullptr;
  content_ = reward_content_ = current_item_ = next_item_ = nullptr;
  PopupBase::OnDelete();
}

}  // namespace purlwick
