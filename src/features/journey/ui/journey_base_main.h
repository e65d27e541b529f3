// The map of a themed journey cycle: its levels on segments of six that scroll like a real map, with the
// chest bar, Go and close of every map (journey_map_panel.h). Each theme is a subclass that names its panel,
// segment template, node sprites and clips (journey_themes.h). JourneyUILogic opens the theme of the running
// cycle; the debug panel opens the same panels as previews with progress of its own.
#pragma once

#include <memory>

#include "features/journey/ui/journey_map_panel.h"
#include "features/journey/ui/journey_preset_item.h"
#include "features/journey/ui/journey_ui_logic.h"

namespace purlwick {

class Template;

struct JourneyTheme {
  JourneyMapNames names;
  const char* item_template_path;
  const char* item_template_name;
  JourneyThemeSprites sprites;
  int levels_per_item = 6;
  int bottom_levels_per_item = 5;
  // Extra room above the last level: over a full top segment (or a map of the bottom segment alone) it is
  // added to the list's top padding of 100; in a partly filled top segment it is how much of the empty part
  // stays in view. A segment of six levels is 466 high, so the empty part never scrolls out: the segment
  // draws no road past the last level, only its scenery.
  float top_level_viewport_padding = 400;
};

class JourneyBaseMain : public JourneyMapPanel {
 public:
  virtual const JourneyTheme& Theme() const = 0;

  int CurrentLevelId() const override;
  int MaxLevelId() const;
  bool IsPeriodCompleted() const override;

 protected:
  const JourneyMapNames& Names() const override { return Theme().names; }
  std::function<void()> ReadArguments(const UIDataPtr& data) override;
  bool CanEnter(int level) const override;
  bool Preview() const override { return data_ && data_->IsDebugPreview; }
  void OnPreviewLevelClick(int level) override;
  JourneyChestProgress ChestProgress() const override;
  std::vector<JourneyRewardItem> NextChestRewards() const override;
  float ChestTipWidth(std::size_t rewards) const override;
  void LoadMap() override;
  void BindSegment(int64_t segment, bool preview, Node& item,
                   std::unique_ptr<JourneyMapSegment>& view) override;

 private:
  void TryCreateMapList();
  int StarCount(int level) const;

  std::shared_ptr<JourneyBaseMainUIData> data_;
  std::shared_ptr<Template> template_;
};

}  // namespace purlwick
