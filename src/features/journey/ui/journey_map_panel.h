// What the classic map and the themed maps share: the chest bar with its reward tip, Go (which starts the
// current level; the pinata's Go takes its place on a pinata level), close, the hand on Go the first time,
// the come and out clips, and leaving for a level. The map itself (its templates, layout and segment views)
// is each subclass's, built through BuildMap; the scrolling is JourneyMapScroll's.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "features/journey/model/journey_records.h"
#include "features/journey/ui/journey_map_scroll.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class Button;
class Label;
class Slider;
class Template;

// The names a map panel goes by.
struct JourneyMapNames {
  const char* panel;
  const char* show_animation;
  const char* hide_animation;
  // How its log lines name the journey it maps.
  const char* journey = "Journey";
};

// The chest bar's figures: stars toward the next chest, and the stars it needs.
struct JourneyChestProgress {
  int stars = 0;
  int target = 1;
};

class JourneyMapPanel : public PopupBase {
 public:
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
  virtual int CurrentLevelId() const = 0;
  virtual bool IsPeriodCompleted() const { return false; }

 protected:
  bool UsePopupTween() const override { return false; }
  Color PopupMaskColor() const override { return {0, 0, 0, 0.6f}; }

  virtual const JourneyMapNames& Names() const = 0;
  // Reads the panel's argument before the base opens, and answers what to call once the map has closed.
  virtual std::function<void()> ReadArguments(const UIDataPtr& data) = 0;
  virtual bool CanEnter(int level) const = 0;
  // A debug preview shows made-up progress: no pinata, no guide, and a level tap is the preview's.
  virtual bool Preview() const { return false; }
  virtual void OnPreviewLevelClick(int /*level*/) {}
  virtual JourneyChestProgress ChestProgress() const = 0;
  virtual std::vector<JourneyRewardItem> NextChestRewards() const = 0;
  // The chest tip's backdrop is as wide as the rewards it shows.
  virtual float ChestTipWidth(std::size_t rewards) const { return rewards >= 3 ? 359.6f : 282.3f; }
  // Loads the segment templates and builds the map once they are in; Scroll View is there.
  virtual void LoadMap() = 0;
  // Binds a segment's view, making it the first time `view` is empty.
  virtual void BindSegment(int64_t segment, bool preview, Node& item,
                           std::unique_ptr<JourneyMapSegment>& view) = 0;

  bool Gone() const { return IsDelete() || IsClosing(); }
  // Whether the map can still be built: open, not built yet, and with a place for it.
  bool CanBuildMap() const;
  void BuildMap(std::shared_ptr<Template> normal, std::shared_ptr<Template> bottom,
                const JourneyMapLayout& layout);
  // A level button of the map, tapped.
  void OnClickMapLevel(int level);

 private:
  void RefreshGoButton();
  void RefreshBoxProgress();
  void RefreshRewardPreview();
  void OnClickBoxButton();
  void ShowBoxTip();
  void HideBoxTip(bool at_once);
  void OnBindMapItem(int64_t segment, Node& item);
  void OnRecycleMapItem(Node& item);
  void OnClickClose();
  void OnShown();
  bool ShouldShowButtonGoGuide() const;
  void TryShowButtonGoGuide();
  void SetInput(bool on);
  void NotifyClosed();
  // The Go button on show: the pinata's or the normal one.
  Ref<Button> CurrentGo() const;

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
  Ref<Slider> box_slider_;
  Ref<Label> box_text_;
  Ref<Button> box_button_;
  Ref<Node> box_tip_;
  Ref<Node> bg2_;
  JourneyMapScroll scroll_;
  std::map<int, std::unique_ptr<JourneyMapSegment>> segments_;  // By node id.
};

}  // namespace purlwick
