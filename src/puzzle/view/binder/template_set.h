// The templates that every board is built from. PurlwickRequiredAssetLoader fills one set for the run.
#pragma once

#include <memory>

namespace purlwick {

class Template;

struct BoardTemplateSet {
  std::shared_ptr<Template> CellTemplate;
  std::shared_ptr<Template> ObstacleTemplate;
  std::shared_ptr<Template> PieceTemplate;
  std::shared_ptr<Template> PieceCombineTemplate;
  std::shared_ptr<Template> CatTemplate;
  std::shared_ptr<Template> PinataTemplate;
  std::shared_ptr<Template> CardBoxTemplate;
  std::shared_ptr<Template> TowerTemplate;
  std::shared_ptr<Template> SegmentViewTemplate;
  std::shared_ptr<Template> RopeVisualTemplate;
  std::shared_ptr<Template> FirstLevelGuideTemplate;  // For the level page; the board does not use it.
};

}  // namespace purlwick
