// One segment of the classic journey map. It learns its shape from the template: the level blocks
// ("LevelBlock…"), their buttons ("LevelBtn") and the path pieces between them, each a holder of the three
// variants "Cai" (passed), "Light" (current) and "Gray" (ahead). Binding sets every block's state, number,
// stars and button and colours each path piece by the level it leads up to. The map's list owns the nodes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "features/journey/ui/journey_map_scroll.h"

namespace purlwick {

class Button;
class Label;
class Node;

class JourneyItem : public JourneyMapSegment {
 public:
  enum class MapState { Cai = 0, Light = 1, Gray = 2 };
  // The local height of a level's star holder: on the current level's node, and on every other.
  static constexpr float CurrentStarHolderY = -3;
  static constexpr float OtherStarHolderY = -40;

  explicit JourneyItem(Node& root);

  void Bind(int64_t first_level, int current_level, int64_t max_visible_level, bool is_preview,
            std::function<int(int)> get_star_count, std::function<void(int)> on_enter_level);
  Node* GetLevelBlock(int level) const override;
  void Dispose() override { ClearButtonListeners(); }
  void ClearButtonListeners();
  int LevelCount() const { return static_cast<int>(levels_.size()); }
  static MapState GetState(int64_t level, int current_level);

 private:
  struct StateNodes {
    Ref<Node> root, cai, light, gray;
    void Show(MapState state) const;
  };
  struct LevelNodes {
    Ref<Node> root;
    StateNodes state;
    Ref<Node> start;
    std::vector<Ref<Label>> texts;
    Ref<Button> button;
    int level = 0;
  };

  static bool IsStateHolder(Node& node, StateNodes* out);
  void CacheNodes();
  float HeightOf(const Node& node) const;
  void SetStars(const LevelNodes& level, int stars, bool unlocked) const;

  Ref<Node> root_;
  std::vector<LevelNodes> levels_;
  std::vector<StateNodes> paths_;
};

}  // namespace purlwick
