// The classic journey map, "JourneyMain": the current level and the hundred after it on a map that scrolls
// like a real one, with two more segments above the window for the pull past the top; the chest bar with
// its reward tip, the Go button and the close button. Each segment is a JourneyItem on a pooled list
// (journey_map_scroll.h). JourneyUILogic opens it.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/animation/tween.h"
#include "features/journey/ui/journey_item.h"
#include "features/journey/ui/journey_map_scroll.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Label;
class Slider;
class Template;

class JourneyMain : public PopupBase {
 public:
  static constexpr int PreviewItemCount = 2;
  static constexpr int FutureLevelCount = 100;
  static constexpr char JourneyTemplatePath[] = "UITemplate/Journey";
  static constexpr char NormalItemTemplateName[] = "JourneyItem";
  static constexpr char BottomItemTemplateName[] = "JourneyItemBottom";
  static constexpr float BoxTipDuration = 2.0f;
  static constexpr float BoxTipTweenDuration = 0.2f;
  static constexpr char PaperRewardIconName[] = "Common_LetterChip_Token";
  static constexpr float EnterJourneyGameAfterOutroSeconds = 0.3f;
  static constexpr float ShowSeconds = 1.33f;
  static constexpr float HideSeconds = 0.5f;

  void OnInit(UIDataPtr data) override;
  void OnUpdate() override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnCloseFinish() override;

  // Starts a level from the map; the Go button enters the current one.
  void EnterJourneyLevel(int level);
  JourneyMapScroll& Scroll() { return scroll_; }

 protected:
  bool UsePopupTween() const override { return false; }
  Color PopupMaskColor() const override { return {0, 0, 0, 0.6f}; }

 private:
  int CurrentLevel() const;
  void RefreshGoButton();
  void RefreshBoxProgress();
  void RefreshRewardPreview();
  void OnClickBoxButton();
  void ShowBoxTip();
  void HideBoxTip(bool at_once);
  void LoadTemplates();
  void TryCreateMapList();
  void OnBindMapItem(int64_t segment, Node& item);
  void OnRecycleMapItem(Node& item);
  void OnClickClose();
  void OnShown();
  bool ShouldShowButtonGoGuide() const;
  void TryShowButtonGoGuide();
  void SetInput(bool on);
  void NotifyClosed();
  bool Gone() const { return IsDelete() || IsClosing(); }

  std::function<void()> on_closed_;
  bool notified_closed_ = false;
  bool entering_ = false;
  bool box_tip_showing_ = false;
  TimerPtr box_tip_timer_;
  Tween box_tip_tween_;
  TimerPtr enter_timer_;
  TimerPtr finish_timer_;
  TimerPtr guide_retry_;
  int pending_level_ = 0;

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
  std::shared_ptr<Template> normal_;
  std::shared_ptr<Template> bottom_;
  JourneyMapScroll scroll_;
  std::map<int, std::unique_ptr<JourneyItem>> items_;  // By node id.
};

}  // namespace purlwick
