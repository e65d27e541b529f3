// One segment of a themed journey map: six level nodes ("Item1"…), each with its button, its three number
// texts by state and its stars, and four layout presets that switch the segment's art so that neighbours
// differ ("BottomPreset" for the first). Each theme names the node sprites of its atlas. The segment that
// holds the last level shows the road's end ("Image1"), moved to the last level's node: it covers the road
// past that node and fills the room above the map with the theme's scenery. The first segment may mark the
// road's start ("Image2"). The map's list owns the nodes; a sprite that arrives after the segment was
// rebound is dropped.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/journey/ui/journey_map_scroll.h"

namespace purlwick {

class Button;
class Image;
class Label;
class Node;
class Sprite;
class UIPanelBase;

enum class JourneyLevelState { Completed = 0, Current = 1, Locked = 2 };

struct JourneyThemeSprites {
  std::string atlas;
  std::string completed;
  std::string current;
  std::string locked;
};

class JourneyPresetItem : public JourneyMapSegment {
 public:
  static constexpr int LayoutPresetCount = 4;
  static constexpr int MaxLevelSlotCount = 32;
  static constexpr int BottomLevelCount = 5;

  // `panel` loads the node sprites under its scope.
  JourneyPresetItem(Node& root, JourneyThemeSprites sprites, UIPanelBase& panel);

  static JourneyLevelState ResolveState(int64_t level, int current, int64_t max_level, bool period_completed);
  // 1 when the segment starts at level 1: the first segment shows levels 1 to 5 on nodes 2 to 6.
  static int LeadingHiddenSlots(int64_t first_level) { return first_level == 1 ? 1 : 0; }
  static int PositiveModulo(int64_t value, int modulo);

  void Bind(int64_t first_level, int current, int64_t max_level, int period_id, bool is_preview,
            bool period_completed, std::function<int(int)> get_star_count,
            std::function<void(int)> on_enter_level);
  Node* GetLevelBlock(int level) const override;
  void ClearButtonListeners();
  // Also drops the node sprites still loading.
  void Dispose() override;
  int LevelCount() const { return static_cast<int>(slots_.size()); }

 private:
  struct Slot {
    Ref<Node> root;
    Ref<Button> button;
    int level = 0;
    Ref<Image> background;
    std::shared_ptr<Sprite> default_sprite;
    bool visible = false;
    int revision = 0;
    Ref<Label> completed_text, current_text, gray_text;
    Ref<Node> stars;
  };

  void ApplyLevelVisual(Slot& slot, int level, JourneyLevelState state, int stars);
  void HideSlot(Slot& slot);
  void RefreshBackground(Slot& slot, JourneyLevelState state);
  void RefreshSegmentVisual(int64_t first_level, int64_t max_level, bool is_preview);
  // `rim` is the road end's lower edge, in the segment's space.
  void HoldScenery(Node* scenery, float rim);
  void PutSceneryBack();

  Ref<Node> root_;
  JourneyThemeSprites sprites_;
  Ref<UIPanelBase> panel_;
  std::vector<Slot> slots_;
  std::array<Ref<Node>, LayoutPresetCount> presets_;
  Ref<Node> bottom_preset_;
  Ref<Node> top_edge_;
  // How far the road's end sits above the top node in the template.
  float top_edge_rise_ = 0;
  Ref<Node> bottom_edge_;
  // The active layout's scenery, while the road's end lies in this segment: drawn over the end when the end's
  // rim runs through the segment's upper half, hidden when it runs through the lower, so that the rim cuts
  // no piece of it in two. Put back in its layout on the next binding.
  struct HeldScenery {
    Ref<Node> node;
    Ref<Node> parent;
    int index = 0;
  };
  HeldScenery held_scenery_;
  bool disposed_ = false;
};

}  // namespace purlwick
