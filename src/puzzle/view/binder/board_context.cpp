/*
 * Holds the engine, measures and templates that the board view shares, and refuses to be built
 * with an incomplete set. The constructor checks the templates and takes the hammer picture from
 * the cat's; after that, the methods convert between cells and world points, load assets and spawn
 * copies under the board's node. StopEverything ends the routines and deferred calls that run in
 * its name.
 */
#include "puzzle/view/binder/board_context.h"

#include "base/format.h"
#include "engine/render/sprite_renderer.h"
#include "framework/assets/asset_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/rules/coord_converter.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

// The player is waiting for these, so they go ahead of background loads.
constexpr int kLoadPriority = 10;

// Throws at the first template that is absent, naming the field and the asset, so code that uses
// the set later can dereference these without a test.
BoardTemplateSet Checked(BoardTemplateSet set) {
  const auto require = [](const auto& source, std::string_view field, std::string_view name) {
    if (source) return;
    throw std::logic_error(Format("Purlwick 缺少预制体：{0}（{1}）", field,
                                  PurlwickAssetUtility::GetPurlwickTemplateAsset(name)));
  };
  require(set.CellTemplate, "CellTemplate", "CellTemplate");
  require(set.ObstacleTemplate, "ObstacleTemplate", "ObstacleTemplate");
  require(set.PieceTemplate, "PieceTemplate", "PieceTemplate");
  require(set.PieceCombineTemplate, "PieceCombineTemplate", "PieceCombineTemplate");
  require(set.CatTemplate, "CatTemplate", "CatTemplate");
  require(set.PinataTemplate, "PinataTemplate", "PinataTemplate");
  require(set.CardBoxTemplate, "CardBoxTemplate", "CardBoxTemplate");
  require(set.TowerTemplate, "TowerTemplate", "TowerTemplate");
  // The one entry whose asset name differs from its field.
  require(set.SegmentViewTemplate, "SegmentViewTemplate", "SegmentView");
  require(set.RopeVisualTemplate, "RopeVisualTemplate", "RopeVisualTemplate");
  return set;
}

// Throws whether the marker, its renderer or its picture is absent, so the result is never null.
std::shared_ptr<Sprite> HammerOf(const Template& cat) {
  const Node* marker = MvpCatTemplatePathUtility::FindChild(cat.Root(), "HandMarker");
  const auto* renderer = marker ? marker->GetComponent<SpriteRenderer>() : nullptr;
  if (!renderer || !renderer->sprite) {
    throw std::logic_error("[MvpLevelViewBinder] CatTemplate 的 HandMarker 缺少图片，无法绑定木箱锤子图片。");
  }
  return renderer->sprite;
}

}  // namespace

// Members are initialised in the order the header declares them, so templates must stay ahead of
// hammer_sprite, which dereferences the checked cat template.
BoardContext::BoardContext(std::shared_ptr<MvpLevelRuntime> engine, Node& root, float cell_size, Vec2 origin,
                           BoardTemplateSet templates)
    : runtime(std::move(engine)),
      root(root),
      cell_size(cell_size),
      origin(origin),
      templates(Checked(std::move(templates))),
      hammer_sprite(HammerOf(*this->templates.CatTemplate)) {}

Vec2 BoardContext::WorldOf(Cell cell) const {
  return MvpCoordConverter::GridToWorld(cell, cell_size, origin);
}

Cell BoardContext::NearestCell(Vec2 world) const {
  // Rows grow downwards while world y grows upwards, hence the swapped subtraction. With origin
  // (0, 0) and cells of size 2, the point (3.8, -2.2) gives 1.9 and 1.1, which is cell (2, 1).
  return {RoundToInt((world.x - origin.x) / cell_size), RoundToInt((origin.y - world.y) / cell_size)};
}

// The name is taken by value because a coroutine can outlast the caller's string.
Task<std::shared_ptr<Template>> BoardContext::Load(std::string name) {
  AssetManager* assets = AssetManager::InstanceOrNull();
  if (!assets) co_return nullptr;
  const CompletionSource<std::shared_ptr<Template>> loaded;
  assets->LoadAsset<Template>(
      this, PurlwickAssetUtility::GetLoadFolder(name), name + ".template", kLoadPriority,
      [loaded](std::shared_ptr<Template> asset) { loaded.SetResult(std::move(asset)); });
  co_return co_await loaded;
}

Node& BoardContext::Spawn(const Template& source, std::string name) const {
  Node& node = Instantiate(source, root.Get());
  node.SetName(std::move(name));
  // The copy is shown whatever active state the template was saved with.
  node.SetActive(true);
  return node;
}

void BoardContext::StopEverything() {
  // Taken before Expire, because StopRoutines needs the owner afterwards.
  const Owner self(this);
  Expire();
  StopRoutines(self);
}

}  // namespace purlwick
