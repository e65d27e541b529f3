// The map of a themed journey cycle: its levels on segments of six that scroll like a real map, the chest
// bar with its reward tip, Go (which starts the current level) and close; the first time, a hand on Go.
// Each theme is a subclass that names its panel, segment template, node sprites and clips
// (journey_themes.h). JourneyUILogic opens the theme of the running cycle; the debug panel opens the same
// panels as previews with progress of its own.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/animation/tween.h"
#include "features/journey/ui/journey_map_scroll.h"
#include "features/journey/ui/journey_preset_item.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Label;
class Slider;
class Template;

struct JourneyTheme {
  const char* main_ui_name;
  const char* item_template_path;
  const char* item_template_name;
  const char* show_animation;
  const char* hide_animation;
  JourneyThemeSprites sprites;
  bool marks_road_ends = false;
  int levels_per_item = 6;
  int bottom_levels_per_item = 5;
  float top_level_viewport_padding = 400;
};

class JourneyBaseMain : public PopupBase {
 public:
  static constexpr float BoxTipDuration = 2.0f;
  static constexpr float BoxTipTweenDuration = 0.2f;
  static constexpr char PaperRewardIconName[] = "Common_LetterChip_Token";
  static constexpr float EnterJourneyGameAfterOutroSeconds = 0.3f;
  static constexpr float ShowSeconds = 1.33f;
  static constexpr float HideSeconds = 0.5f;

  virtual const JourneyTheme& Theme() const = 0;

  void OnInit(UIDataPtr data) override;
  void OnUpdate() override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;

  void EnterJourneyLevel(int level);
  JourneyMapScroll& Scroll() { return scroll_; }
  int CurrentLevelId() const;
  int MaxLevelId() const;
  bool IsPeriodCompleted() const;

 protected:
  bool UsePopupTween() const override { return false; }
  Color PopupMaskColor() const override { return {0, 0, 0, 0.6f}; }

 private:
  bool Preview() const { return data_ && data_->IsDebugPreview; }
  bool Gone() const { return IsDelete() || IsClosing(); }
  bool CanEnter(int level) const;
  void RefreshGoButton();
  void RefreshBoxProgress();
  void RefreshRewardPreview();
  void OnClickBoxButton();
  void ShowBoxTip();
  void HideBoxTip(bool at_once);
  void LoadTemplate();
  void TryCreateMapList();
  void OnBindMapItem(int64_t segment, Node& item);
  void OnRecycleMapItem(Node& item);
  int StarCount(int level) const;
  void OnClickClose();
  void OnShown();
  bool ShouldShowButtonGoGuide() const;
  void TryShowButtonGoGuide();
  void SetInput(bool on);
  void NotifyClosed();

  std::shared_ptr<JourneyBaseMainUIData> data_;
  std::function<void()> on_closed_;
  bool notified_closed_ = false;
  bool entering_ = false;
  bool box_tip_showing_ = false;
  int pending_level_ = 0;
  TimerPtr box_tip_timer_;
  TimerPtr enter_timer_;
  TimerPtr finish_timer_;
  TimerPtr guide_retry_;
  Tween box_tip_tween_;

  Ref<Node> scroll_rect_;
  Ref<Button> go_;
  // Takes Go's place when the current level holds the pinata.
  Ref<Button> pinata_go_;
  Ref<Label> go_text_;
  // The Go button on show: the pinata's or the normal one.
  Ref<Button> CurrentGo() const;
  Ref<Slider> box_slider_;
  Ref<Label> box_text_;
  Ref<Button> box_button_;
  Ref<Node> box_tip_;
  Ref<Node> bg2_;
  std::shared_ptr<Template> template_;
  JourneyMapScroll scroll_;
  std::map<int, std::unique_ptr<JourneyPresetItem>> items_;
};

}  // namespace purlwick
