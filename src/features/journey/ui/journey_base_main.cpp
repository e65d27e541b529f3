/*
 * Feeds the shared map panel with the levels, stars and chest of a themed cycle. ReadArguments
 * settles first whether this is a preview; after that the level and star readers take their values
 * from the debug data or from the bound cycle manager. LoadMap fetches the theme's segment
 * template, TryCreateMapList turns it and the level count into a layout, and BindSegment fills
 * each segment on request.
 */
#include "features/journey/ui/journey_base_main.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "engine/scene/template.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "framework/assets/asset_manager.h"
#include "framework/assets/asset_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "JourneyMain";

// Looked up anew on each use and null while no manager is bound, so callers carry their own
// fallback, such as level 1, 0 stars or no entry.
JourneyNewDataManager* Cycles() { return JourneyNewDataManager::BoundOrNull(); }

}  // namespace

// ---- What the map shows

int JourneyBaseMain::MaxLevelId() const {
  // At least 1 in both modes, which keeps the range in CurrentLevelId valid.
  if (Preview()) return std::max(1, data_->DebugMaxLevelId);
  const JourneyNewDataManager* cycles = Cycles();
  return std::max(1, cycles ? cycles->MaxLevel() : 1);
}

int JourneyBaseMain::CurrentLevelId() const {
  const JourneyNewDataManager* cycles = Cycles();
  const int level = Preview() ? data_->DebugCurrentLevelId : cycles ? cycles->LevelId() : 1;
  // A level past the end is pulled back onto the map: 31 on a map of 30 levels shows as 30.
  return std::clamp(level, 1, MaxLevelId());
}

bool JourneyBaseMain::IsPeriodCompleted() const {
  if (Preview()) return data_->DebugPeriodCompleted;
  const JourneyNewDataManager* cycles = Cycles();
  return cycles && cycles->IsPeriodCompleted();
}

bool JourneyBaseMain::CanEnter(int level) const {
  if (Preview()) return true;
  const JourneyNewDataManager* cycles = Cycles();
  return cycles && cycles->CanEnterLevel(level);
}

int JourneyBaseMain::StarCount(int level) const {
  if (Preview()) {
    const int stars = data_->DebugGetStarCount ? data_->DebugGetStarCount(level) : 0;
    // The debug callback may return any number, so its result is limited to what a node can show.
    return std::clamp(stars, 0, 3);
  }
  const JourneyNewDataManager* cycles = Cycles();
  return cycles ? cycles->GetLevelStarNum(level) : 0;
}

JourneyChestProgress JourneyBaseMain::ChestProgress() const {
  const JourneyNewDataManager* cycles = Cycles();
  if (!cycles) return {};
  return {cycles->GetBoxDisplayProgress(), cycles->GetBoxDisplayTarget()};
}

std::vector<JourneyRewardItem> JourneyBaseMain::NextChestRewards() const {
  const JourneyNewDataManager* cycles = Cycles();
  return cycles ? cycles->GetNextRewardPreview() : std::vector<JourneyRewardItem>{};
}

float JourneyBaseMain::ChestTipWidth(std::size_t rewards) const {
  return rewards == 1 ? 214.7f : JourneyMapPanel::ChestTipWidth(rewards);
}

// ---- Opening

std::function<void()> JourneyBaseMain::ReadArguments(const UIDataPtr& data) {
  // Has to be set before Preview() is asked, since that reads data_. Arguments of another type
  // give null and count as no preview.
  data_ = std::dynamic_pointer_cast<JourneyBaseMainUIData>(data);
  if (!Preview()) {
    // A waiting cycle is started before the map reads its levels. A preview leaves the player's
    // cycle untouched.
    if (JourneyNewDataManager* cycles = Cycles()) cycles->StartPendingCycleIfNeeded();
  }
  return data_ ? data_->OnClosed : nullptr;
}

void JourneyBaseMain::OnPreviewLevelClick(int level) {
  // data_ is used unchecked, so this may run only while Preview() holds, which implies that data_
  // is set.
  if (data_->DebugOnLevelClick) data_->DebugOnLevelClick(level);
}

// ---- The map

void JourneyBaseMain::LoadMap() {
  const JourneyTheme& theme = Theme();
  const std::string name = theme.item_template_name;
  AssetManager::Instance().LoadAsset<Template>(
      this, AssetUtility::GetUITemplateAsset(theme.item_template_path, name),
      [this, name](std::shared_ptr<Template> source) {
        // The load can end after the panel has gone.
        if (Gone()) return;
        if (!source) return DebugUtility::LogError(kTag, Format("Failed to load {0}.", name));
        template_ = std::move(source);
        TryCreateMapList();
      });
}

void JourneyBaseMain::TryCreateMapList() {
  // The map needs both the template and a panel ready to build; until then the call does nothing
  // and may be repeated.
  if (!CanBuildMap() || !template_) return;
  const JourneyTheme& theme = Theme();
  JourneyMapLayout layout;
  layout.normal_levels = theme.levels_per_item;
  layout.bottom_levels = theme.bottom_levels_per_item;
  const Vec2 size = template_->Root().Size();
  // One template height serves normal and bottom segments alike; 466 stands in when the template
  // reports no size.
  layout.normal_height = layout.bottom_height = size.x > 0 && size.y > 0 ? size.y : 466;
  layout.current_level = CurrentLevelId();
  layout.max_visible_level = MaxLevelId();
  layout.preview_segments = 0;
  // A full top segment, or a map of the first segment alone, keeps room above its last level.
  const int64_t n = layout.normal_levels;
  const int64_t b = layout.bottom_levels;
  // Segment 0 is the bottom one. With 5 bottom levels and 6 per segment, 30 levels give
  // max_segment (30 - 5 - 1) / 6 + 1 = 5 and 1 level in the top segment, so the padding stays 100.
  // With 35 levels the top segment holds 6, is full, and gets the theme's extra room.
  const int64_t max_segment = layout.max_visible_level <= b ? 0 : (layout.max_visible_level - b - 1) / n + 1;
  const int64_t top_levels = layout.max_visible_level - b - n * (max_segment - 1);
  const bool top_padding = max_segment < 1 || top_levels >= n;
  layout.top_padding = 100 + (top_padding ? theme.top_level_viewport_padding : 0);
  layout.bottom_padding = 100;
  // Runs later, when the local layout is gone, so it reads the scroll's copy and captures the
  // padding by value. With 1 of 6 levels in a top segment 466 high, about 388 is empty; a padding
  // of 400 covers that and the rest offset is 0.
  layout.top_rest = [padding = theme.top_level_viewport_padding](const JourneyMapScroll& scroll) {
    const JourneyMapLayout& l = scroll.Layout();
    const float p = static_cast<float>(l.preview_segments) * l.normal_height;
    if (l.normal_levels <= 0 || scroll.MaxSegment() <= 0) return p;
    const auto t = static_cast<float>(std::clamp<int64_t>(scroll.TopSegmentLevels(), 1, l.normal_levels));
    const float empty = (l.normal_height / static_cast<float>(l.normal_levels)) * (l.normal_levels - t);
    return p + std::max(0.f, empty - padding);
  };
  layout.focus_below_top_rest = true;
  BuildMap(template_, template_, layout);
}

void JourneyBaseMain::BindSegment(int64_t segment, bool preview, Node& item,
                                  std::unique_ptr<JourneyMapSegment>& view) {
  const JourneyTheme& theme = Theme();
  // A view is created on the first bind and reused afterwards. The cast below relies on views
  // being made nowhere but here, as JourneyPresetItem.
  if (!view) view = std::make_unique<JourneyPresetItem>(item, theme.sprites, *this);
  const JourneyNewDataManager* cycles = Cycles();
  static_cast<JourneyPresetItem&>(*view).Bind(
      Scroll().FirstLevelOf(segment), CurrentLevelId(), Scroll().Layout().max_visible_level,
      cycles ? cycles->PeriodId() : 0, preview, IsPeriodCompleted(),
      [this](int level) { return StarCount(level); }, [this](int level) { OnClickMapLevel(level); });
}

}  // namespace purlwick
