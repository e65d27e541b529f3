// The achievement popup, panel "Achievement": the pending level-ups one at a time, a medal with its number,
// its title and message, and "UNLOCKED 2/3". Continue slides the next one in from the right; the last closes
// the popup. Each item is reported, and leaves the saved queue, at the moment it is on screen.
#pragma once

#include <functional>
#include <vector>

#include "engine/animation/tween.h"
#include "features/missions/model/achievement_data.h"
#include "framework/ui/popup_base.h"
#include "platform/analytics/interface_events.h"

namespace purlwick {

class Animator;
class Button;
class Label;

// One popup page, filled by AchievementUILogic. It holds its own copy of the level-up, so the
// saved queue may shrink while the popup is open.
struct AchievementPresentationData {
  AchievementLevelUpData LevelUp;
  AchievementDisplayKeys DisplayKeys;
  int DisplaySequence = 0;
  // Position in the pending queue before sorting; it decides between items with equal
  // DisplaySequence.
  int OriginalIndex = 0;
};

// What the popup is opened with. Items are expected in display order, as the view walks them by
// index and does not sort.
class AchievementUIData : public UIDataBase {
 public:
  std::vector<AchievementPresentationData> Items;
  analyze::DlgShow::SourceEnum Source = analyze::DlgShow::SourceEnum::SourceHomepageScr;
  // Called once for each item when it is in place; may be empty.
  std::function<void(const AchievementLevelUpData&)> OnShown;
  // Called once when the popup is done, then emptied by the view.
  std::function<void()> OnCompleted;
};

class AchievementUIView : public PopupBase {
 public:
  static constexpr char LogTag[] = "AchievementUI";
  static constexpr float SwitchDuration = 0.5f;
  // Seconds until the opening counts as finished; Continue is ignored until then.
  static constexpr float ComeDuration = 0.7f;
  static constexpr float OutDuration = 0.27f;
  static constexpr char AchievementUnlockedKey[] = "achievement_unlocked";
  static constexpr char AchievementBigSpritePath[] = "UITexture/Achievement/BigSprites/";
  static constexpr char AchievementNumberAtlasPath[] =
      "UITexture/Achievement/Sprites/atlas_Achievement_Sprites.spriteatlas";
  static constexpr char AchievementNumberSpritePrefix[] = "Achievement_number_";
  static constexpr char AchievementGlowName[] = "Effect_fennowcup_glow02";
  static constexpr float SingleOneNumberContentPositionX = -9;

  static std::string ResolveAchievementImageName(AchievementType type);

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& open_ani) override;
  void OnOpenFinish() override;
  void DoHideAnimation(const std::string& close_ani) override;
  void OnCloseFinish() override;
  void OnDelete() override;

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  // Fully transparent, so the mask adds no dimming of its own.
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }

 private:
  // Null outside the list or without data; OnClickContinue uses that to tell whether another item
  // follows.
  const AchievementPresentationData* ItemAt(int index) const;
  void BindCurrentItem();
  void BindCurrentText();
  void BindAchievementItem(Ref<Node> item, const AchievementPresentationData* data,
                           std::function<void()> on_image_ready);
  void BindAchievementNumber(Node& item, int64_t target);
  void UpdateAchievementNumberLayout(Node& content, const std::string& text);
  void MarkCurrentAsShown();
  void OnClickContinue();
  void PlayNextItemAnimation();
  void BeginSwitchAnimation(Ref<Node> prepared);
  float ResolveOffscreenDistance() const;
  void CompleteAndClose();
  void CompleteTask();

  std::shared_ptr<AchievementUIData> data_;
  // next_item_ is set only from the cloning of the next medal until its slide ends, when it
  // becomes current_item_.
  Ref<Node> content_, reward_content_, current_item_, next_item_;
  Ref<Button> continue_button_;
  Ref<Label> title_, unlock_, milestone_, complete_;
  Ref<Animator> animator_;
  int current_index_ = 0;
  // Anchored position of the medal at rest, read once in OnInit.
  Vec2 item_center_;
  Tween switch_sequence_;
  // Set when closing is requested, and keeps a prepared medal from starting its slide afterwards.
  bool completed_ = false;
  // Belongs to the item at current_index_ and is reset together with each index change.
  bool current_marked_ = false;
  bool opening_ = false;
  bool closing_ = false;
};

}  // namespace purlwick
