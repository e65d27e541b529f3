/*
 * Feeds the shared map panel with the classic journey's progress and builds its map from two
 * templates. LoadMap requests both, and whichever arrives last lets TryCreateMapList measure them
 * and call BuildMap. From then on the panel calls BindSegment for each segment that comes into
 * use, and a JourneyItem draws it from the data manager's current figures. When no data manager is
 * bound, the map falls back to level 1 with no stars and no rewards.
 */
#include "features/journey/ui/journey_main.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "engine/scene/template.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/ui/journey_item.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "framework/assets/asset_manager.h"
#include "framework/assets/asset_utility.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "JourneyMain";

JourneyDataManager* Classic() { return JourneyDataManager::BoundOrNull(); }

// Counts by name alone, while JourneyItem also wants a state holder in each block. A template must
// give every LevelBlock one, or the layout's level count and the segment's differ.
int CountLevelBlocks(const Template& source) {
  int count = 0;
  const_cast<Node&>(source.Root()).Visit([&count](Node& node) {
    if (node.Name().starts_with("LevelBlock")) ++count;
  });
  return count;
}

}  // namespace

const JourneyMapNames& JourneyMain::Names() const {
  static constexpr JourneyMapNames names{UIStringConfig::JOURNEY_MAIN, "JourneyMain_come", "JourneyMain_out"};
  return names;
}

int JourneyMain::CurrentLevelId() const {
  const JourneyDataManager* journey = Classic();
  return std::max(1, journey ? journey->LevelId() : 1);
}

std::function<void()> JourneyMain::ReadArguments(const UIDataPtr& data) {
  // Null data or data of another type gives a null cast, and the panel then has nothing to call on
  // closing.
  const auto* args = dynamic_cast<JourneyMainUIData*>(data.get());
  return args ? args->OnClosed : nullptr;
}

JourneyChestProgress JourneyMain::ChestProgress() const {
  const JourneyDataManager* journey = Classic();
  if (!journey) return {};
  return {journey->GetStartNumThisRound(), journey->GetRoundStarTarget()};
}

std::vector<JourneyRewardItem> JourneyMain::NextChestRewards() const {
  const JourneyDataManager* journey = Classic();
  return journey ? journey->GetNextRewardPreview() : std::vector<JourneyRewardItem>{};
}

// ---- The map

void JourneyMain::LoadMap() {
  // The two loads may finish in either order. The callback can keep `name` as a bare pointer
  // because both names are static constants.
  for (const char* name : {NormalItemTemplateName, BottomItemTemplateName}) {
    const std::string path = AssetUtility::GetUITemplateAsset(JourneyTemplatePath, name);
    AssetManager::Instance().LoadAsset<Template>(this, path, [this, name](std::shared_ptr<Template> source) {
      // The panel may have closed while the load was under way.
      if (Gone()) return;
      if (!source) return DebugUtility::LogError(kTag, Format("Failed to load {0}.", name));
      (std::string_view(name) == NormalItemTemplateName ? normal_ : bottom_) = std::move(source);
      TryCreateMapList();
    });
  }
}

void JourneyMain::TryCreateMapList() {
  // The first template to arrive stops here, as the other is still null; the second passes.
  // CanBuildMap also refuses a second build.
  if (!CanBuildMap() || !normal_ || !bottom_) return;
  JourneyMapLayout layout;
  layout.normal_levels = CountLevelBlocks(*normal_);
  layout.bottom_levels = CountLevelBlocks(*bottom_);
  if (layout.normal_levels < 1 || layout.bottom_levels < 1) {
    DebugUtility::LogError(kTag, Format("Invalid LevelBlock count. normal:{0}, bottom:{1}",
                                        layout.normal_levels, layout.bottom_levels));
    return;
  }
  const Vec2 normal_size = normal_->Root().Size();
  const Vec2 bottom_size = bottom_->Root().Size();
  // The template's height counts only if its width is positive too: a size of 0 by 500 falls back
  // to 466.
  layout.normal_height = normal_size.x > 0 && normal_size.y > 0 ? normal_size.y : 466;
  layout.bottom_height = bottom_size.x > 0 && bottom_size.y > 0 ? bottom_size.y : 344;
  layout.current_level = CurrentLevelId();
  // At level 12 the map shows levels up to 112.
  layout.max_visible_level = layout.current_level + FutureLevelCount;
  layout.preview_segments = PreviewItemCount;
  // The bottom segment's own art holds the room below level 1 for its stars above the bottom frame.
  layout.top_padding = 0;
  layout.bottom_padding = 0;
  // Two normal segments high, 932 at the fallback height. It reads the scroll's own layout when
  // called, so it needs no capture of the local one.
  layout.top_rest = [](const JourneyMapScroll& scroll) { return 2 * scroll.Layout().normal_height; };
  layout.focus_below_top_rest = false;
  BuildMap(normal_, bottom_, layout);
}

void JourneyMain::BindSegment(int64_t segment, bool preview, Node& item,
                              std::unique_ptr<JourneyMapSegment>& view) {
  // Made once per item node and bound again on later calls. The cast below holds because this
  // class puts nothing but a JourneyItem in `view`.
  if (!view) view = std::make_unique<JourneyItem>(item);
  const JourneyDataManager* journey = Classic();
  static_cast<JourneyItem&>(*view).Bind(
      Scroll().FirstLevelOf(segment), CurrentLevelId(), Scroll().Layout().max_visible_level, preview,
      [journey](int level) { return journey ? journey->GetLevelStarNum(level) : 0; },
      [this](int level) { OnClickMapLevel(level); });
}

}  // namespace purlwick
