// The scrolling of both journey maps: a vertical stack of segments (the bottom one holds the first levels)
// in a window of at most 16 that moves by up to 4 when the view nears one of its ends, moved by the map's
// own drag, fling, rubber band at both ends, spring back and wheel, and opened with the current level in the
// middle of the view. Index 0 is at the top. The map panel owns it and binds the segments it makes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace purlwick {

class Node;
class Template;

struct JourneyMapLayout {
  int normal_levels = 6;  // N
  int bottom_levels = 5;  // B
  int64_t current_level = 1;
  int64_t max_visible_level = 20;
  int preview_segments = 0;  // P, kept above the window
  float normal_height = 466;
  float bottom_height = 344;
  float top_padding = 100;
  float bottom_padding = 100;
  // The position at which the view rests at the top of the map; the classic map fixes it at 2 h.
  std::function<float(const class JourneyMapScroll&)> top_rest;
  // The focus on the current level is held at or below the top rest position (themed) or at 0 (classic).
  bool focus_below_top_rest = true;
};

// What a map panel asks of the view of one of its segments, whichever map draws it.
class JourneyMapSegment : public Tracked {
 public:
  virtual ~JourneyMapSegment() = default;
  // The block of that level, when it is shown.
  virtual Node* GetLevelBlock(int level) const = 0;
  // Lets go of the segment's buttons for good; the list keeps its nodes.
  virtual void Dispose() = 0;
};

class JourneyMapScroll : public Tracked {
 public:
  static constexpr int WindowItemCount = 16;
  static constexpr int WindowShiftItemCount = 4;
  static constexpr int EdgeThresholdItemCount = 2;
  static constexpr float InertiaDecelerationRate = 0.135f;
  static constexpr float MinInertiaVelocity = 10;
  static constexpr float MinDragDeltaTime = 0.001f;
  static constexpr float DragVelocityStationaryTimeout = 0.1f;
  static constexpr float ScrollWheelDistance = 100;
  static constexpr float BoundaryEpsilon = 0.01f;
  static constexpr float MaxVisualOverscroll = 120;
  static constexpr float SpringSmoothTime = 0.18f;
  static constexpr float SpringPositionTolerance = 0.5f;
  static constexpr float SpringVelocityTolerance = 5;

  // The segment object at a list index, made from the right template; `segment` is its segment id.
  using Bind = std::function<void(int64_t segment, Node& item)>;
  using Recycle = std::function<void(Node& item)>;
  // The node of the current level in a bound item, to centre it.
  using FindLevel = std::function<Node*(Node& item)>;

  // Segments and levels.
  int64_t SegmentOfLevel(int64_t level) const;
  int64_t FirstLevelOf(int64_t segment) const;
  int64_t MaxSegment() const { return max_segment_; }
  int64_t WindowMin() const { return window_min_; }
  int64_t WindowMax() const { return window_max_; }
  // Levels in the top segment.
  int64_t TopSegmentLevels() const;
  int64_t SegmentAtIndex(int index) const { return window_max_ + layout_.preview_segments - index; }
  int ItemCount() const { return window_count_ + layout_.preview_segments; }
  const JourneyMapLayout& Layout() const { return layout_; }

  // Builds the list under `viewport` (which clips it) and opens on the current level.
  void Build(Node& viewport, std::shared_ptr<Template> normal, std::shared_ptr<Template> bottom,
             JourneyMapLayout layout, Bind bind, Recycle recycle, FindLevel find_current);
  bool IsBuilt() const { return built_; }
  // Every frame, on unscaled time.
  void Tick(float dt);
  // Lets every segment go, recycling each.
  void TearDown();

  // The pointer, in the viewport's local space.
  void BeginDrag(Vec2 local, double now);
  void Drag(Vec2 local, double now);
  void EndDrag(double now);
  void Wheel(float notches);

  // Positions along the list: 0 has the content's top at the viewport's top; larger is further down.
  float ShownPosition() const { return shown_; }
  float MaxPosition() const;
  float TopRest() const;
  float LogicalPosition() const;
  float DampedPosition(float logical) const;
  static float DampedOverscroll(float distance);
  static float UndampedOverscroll(float distance);
  bool IsSpringing() const { return springing_; }
  float Velocity() const { return velocity_; }
  // Moves the view to a logical position; answers whether the window shifted.
  bool SetLogicalPosition(float logical);
  Node* ItemAt(int index) const;

 private:
  float ContentLength() const;
  float ItemHeight(int index) const;
  float ItemTop(int index) const;
  void Show(float position);
  bool TryShiftWindow();
  void ShiftWindow(int64_t delta);
  void Relayout();
  void FocusCurrentLevel();
  bool TryStartSpring();
  void StepSpring(float dt);

  JourneyMapLayout layout_;
  Ref<Node> viewport_;
  Ref<Node> content_;
  std::shared_ptr<Template> normal_;
  std::shared_ptr<Template> bottom_;
  Bind bind_;
  Recycle recycle_;
  FindLevel find_current_;
  struct Item {
    Ref<Node> node;
    bool bottom = false;
  };
  std::vector<Item> items_;
  std::vector<Ref<Node>> pool_;

  int64_t max_segment_ = 0;
  int64_t current_segment_ = 0;
  int64_t window_min_ = 0;
  int64_t window_max_ = 0;
  int window_count_ = 0;
  bool built_ = false;
  bool shifting_ = false;
  float shown_ = 0;

  bool dragging_ = false;
  bool springing_ = false;
  float drag_start_y_ = 0;
  float drag_start_position_ = 0;
  float last_drag_y_ = 0;
  double last_drag_time_ = 0;
  float velocity_ = 0;
  float spring_target_ = 0;
};

// Hears the pointer on the map's scroll rectangle and hands it to the map.
class JourneyMapPointer : public Component, public DragHandler, public WheelHandler {
 public:
  void Init(Ref<JourneyMapScroll> scroll, std::function<bool()> live) {
    scroll_ = scroll;
    live_ = std::move(live);
  }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

 private:
  bool Live() const { return scroll_ && (!live_ || live_()); }
  std::optional<Vec2> Local(const PointerEvent& event) const;

  Ref<JourneyMapScroll> scroll_;
  std::function<bool()> live_;
};

}  // namespace purlwick
