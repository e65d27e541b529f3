// The classic journey map, "JourneyMain": the current level and the hundred after it on a map that scrolls
// like a real one, with two more segments above the window for the pull past the top, and the chest bar, Go
// and close of every map (journey_map_panel.h). Each segment is a JourneyItem on a pooled list
// (journey_map_scroll.h). JourneyUILogic opens it.
#pragma once

#include <memory>

#include "features/journey/ui/journey_map_panel.h"

namespace purlwick {

class Template;

class JourneyMain : public JourneyMapPanel {
 public:
  static constexpr int PreviewItemCount = 2;
  static constexpr int FutureLevelCount = 100;
  static constexpr char JourneyTemplatePath[] = "UITemplate/Journey";
  static constexpr char NormalItemTemplateName[] = "JourneyItem";
  static constexpr char BottomItemTemplateName[] = "JourneyItemBottom";

  int CurrentLevelId() const override;

 protected:
  const JourneyMapNames& Names() const override;
  std::function<void()> ReadArguments(const UIDataPtr& data) override;
  bool CanEnter(int level) const override { return level >= 1 && level <= CurrentLevelId(); }
  JourneyChestProgress ChestProgress() const override;
  std::vector<JourneyRewardItem> NextChestRewards() const override;
  void LoadMap() override;
  void BindSegment(int64_t segment, bool preview, Node& item,
                   std::unique_ptr<JourneyMapSegment>& view) override;

 private:
  void TryCreateMapList();

  std::shared_ptr<Template> normal_;
  std::shared_ptr<Template> bottom_;
};

}  // namespace purlwick
