// The journey level's countdown in the HUD: the time left, a bar of the share left, three stars, a cheering
// mascot and the settings button that stands in for the main-line one. It counts time itself and never ends
// the level: at zero it stops with no star left and play goes on. The HUD panel owns it (event_widgets.h);
// the journey plugs it in.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "base/signal.h"
#include "engine/animation/tween.h"
#include "framework/tasks/task_item.h"
#include "puzzle/hud/event_widgets.h"

namespace purlwick {

class Button;
class Canvas;
class Label;
class SkeletonGraphic;
class Slider;

class JourneyTimeItem : public HudJourneyTimer, public Tracked {
 public:
  static constexpr char Idle1Animation[] = "idle1";
  static constexpr char Idle2Animation[] = "idle2";
  static constexpr float StarSliderUpdateThreshold = 0.005f;
  static constexpr int TimeCanvasOrder = 3003;
  static constexpr int TimeCanvasRaisedOrder = 5201;
  static constexpr int RootCanvasOrder = 3002;
  static constexpr int RootCanvasRaisedOrder = 5200;

  explicit JourneyTimeItem(Node& root);
  ~JourneyTimeItem() override;

  // Stars for a share r of the time left: 0 at none, 1 up to a quarter, 2 up to a half, 3 above.
  static int StarsForShare(float share);

  void StartTimer() override;
  void ResumeTimer() override;
  void ResetTimer() override;
  void StopTimer();
  void Complete() override;
  void Update() override;
  void ShowOpenAni(Vec2 screen_position, TaskItemPtr task, Callback on_complete) override;
  void RunAfterOpenAnimation(Callback callback) override;
  void OnDelete() override;

 private:
  void InitTime();
  void RefreshStarSlider();
  void UpdateTimerOneSeconds();
  void ShowTimeText();
  void OnOpenSequenceEnd();
  void EndOpenAnimation();
  void CompleteOpenAnimationTask(const TaskItemPtr& task);
  void OnOpenSequenceKilled();
  void OnHudSettingsClicked();
  void OnMotivateFeedback();
  void SetCanvasOrder(Ref<Canvas> canvas, int order);

  Ref<Node> root_;
  Ref<Canvas> root_canvas_;
  Ref<Node> time_node_;
  Ref<Canvas> time_canvas_;
  Ref<Label> time_text_;
  Ref<Slider> slider_;
  Ref<Node> stars_[3];
  Ref<Button> settings_;
  Ref<Node> effect_;
  Ref<SkeletonGraphic> mascot_;

  int total_time_ = 0;
  int countdown_seconds_ = 0;
  float timer_elapsed_seconds_ = 0;
  bool timer_started_ = false;
  bool stop_timer_ = true;
  int star_num_ = -1;
  float last_star_slider_value_ = std::numeric_limits<float>::quiet_NaN();
  bool is_show_open_ani_ = true;
  bool cheering_ = false;

  Tween tween_;
  Tween cheer_end_;
  bool sequence_completed_ = false;
  Ref<Node> time_fly_node_;
  Callback open_animation_completed_;
  bool open_animation_running_ = false;
  TaskItemPtr open_animation_task_;
};

}  // namespace purlwick
