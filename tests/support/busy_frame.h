// Frames far busier than any level's, for the engine's benchmark and its zero-allocation test: 2,000 nodes
// with 150 animated skeletons and 500 live tweens, with or without a hidden page as big again, and some
// 1,000 UI nodes, moving or still. Each builder fills the scene of a headless engine from `assets`.
#pragma once

#include <string>
#include <vector>

#include "base/files.h"
#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "support/memory_assets.h"
#include "support/paths.h"

namespace purlwick::test {

inline constexpr int kNodes = 2000;
inline constexpr int kColumns = 10;
inline constexpr int kSkeletons = 150;
inline constexpr int kTweens = 500;
inline constexpr int kWarmUpFrames = 300;

inline constexpr const char* kSkeleton = R"({
  "bones": {
    "root": {},
    "tail": {"parent": "body", "position": [35, -10], "sprite": "@part"},
    "body": {"parent": "root", "sprite": "@body"},
    "head": {"parent": "body", "position": [0, 15], "sprite": "@body", "scale": 0.8},
    "earL": {"parent": "head", "position": [-25, 35], "sprite": "@part"},
    "earR": {"parent": "head", "position": [25, 35], "sprite": "@part"},
    "eyes": {"parent": "head", "sprite": "@part"},
    "pawL": {"parent": "body", "position": [-20, -35], "sprite": "@part"},
    "pawR": {"parent": "body", "position": [20, -35], "sprite": "@part"}
  },
  "animation": "idle",
  "clips": {"idle": {"length": 2, "loop": true, "tracks": {
    "body": {"scale": {"wave": [0.02, -0.03]}}, "head": {"rotation": {"wave": 3}},
    "tail": {"rotation": {"wave": 8, "phase": 0.2}}, "earL": {"rotation": {"wave": 5}}}}}
})";

inline std::string AtlasPage() {
  const TempFolder folder;
  Bitmap{1024, 1024, std::vector<Rgba8>(1024 * 1024, {200, 120, 60, 230})}.SavePng(folder.Path() /
                                                                                   "page.png");
  return *ReadFile(folder.Path() / "page.png");
}

inline void BuildScene(MemoryAssets& assets) {
  assets.files = {{"board", AtlasPage()},
                  {"cats", AtlasPage()},
                  {"backdrop", R"({"page": "board", "rect": [0, 0, 540, 960], "ppu": 50})"},
                  {"tile", R"({"page": "board", "rect": [600, 0, 100, 100]})"},
                  {"body", R"({"page": "cats", "rect": [0, 0, 90, 90]})"},
                  {"part", R"({"page": "cats", "rect": [100, 0, 30, 30]})"},
                  {"cat", kSkeleton}};
  Node::Create("Camera").AddComponent<Camera>().orthographicSize = 9.6f;
  Node::Create("Backdrop").AddComponent<SpriteRenderer>().sprite = assets.Load<Sprite>("backdrop");
  const auto cell =
      assets.Make<Template>(R"({"SpriteRenderer": {"sprite": "@tile", "sortingOrder": 1}, "children": [
      {"name": "Cat", "SkeletonRenderer": {"skeleton": "@cat", "sortingOrder": 2}},
      {"name": "Count", "WorldText": {"text": "12", "sortingOrder": 3, "style": {"fontSize": 0.3, "outlineWidth": 0.085}}}]})");

  std::vector<Node*> cells;
  for (int i = 0; i < kSkeletons; ++i) {
    cells.push_back(&Instantiate(*cell));
    cells.back()->SetPosition(ToVec2({i % kColumns, i / kColumns}) - Vec2{4.5f, 7});
  }
  // The rest are sparks on the move, and nodes that only hold others.
  for (int i = 0; Scene::NodeCount() < kNodes; ++i) {
    Node& node = cells[i % kSkeletons]->CreateChild("Extra");
    if (i >= kTweens) continue;
    auto& spark = node.AddComponent<SpriteRenderer>();
    spark.sprite = assets.Load<Sprite>("part");
    spark.sortingOrder = 4;
    Tween::MoveLocal(node, {0.4f, 0.4f}, 0.5f + 0.001f * static_cast<float>(i))
        .SetLoops(Tween::kForever, LoopType::Yoyo);
  }
}

// Some 1,000 UI nodes: a scrolling column of laid-out rows, sliding to and fro behind a mask.
inline void BuildUi(MemoryAssets& assets, bool moving) {
  assets.files = {{"page", AtlasPage()},
                  {"plate", R"({"page": "page", "rect": [0, 0, 90, 90], "border": [30, 30, 30, 30]})"}};
  Node& canvas = Instantiate(*assets.Make<Template>(R"({"Canvas": {}, "CanvasScaler": {}, "children": [
      {"name": "View", "anchor": "stretch", "ScrollView": {}, "RectMask": {}, "children": [
        {"name": "Content", "VerticalLayoutGroup": {}, "ContentSizeFitter": {"vertical": "Preferred"}}]}]})"));
  const auto row = assets.Make<Template>(R"({"size": [900, 60], "HorizontalLayoutGroup": {}, "children": [
      {"size": 50, "Image": {"sprite": "@plate"}},
      {"size": [500, 50], "Label": {"text": "A row's title", "outlineWidth": 0.085}},
      {"size": [200, 50], "Image": {"sprite": "@plate"}, "Button": {}, "children": [{"Label": {"text": "250"}}]}]})");
  Node& content = canvas.Require("View/Content");
  for (int i = 0; i < 200; ++i) Instantiate(*row, &content);
  if (moving) Tween::MoveAnchoredY(content, 600, 1).SetLoops(Tween::kForever, LoopType::Yoyo);
}

inline void BuildMovingUi(MemoryAssets& assets) { BuildUi(assets, true); }
// The same rows standing still: once laid out, a frame should cost next to nothing.
inline void BuildStillUi(MemoryAssets& assets) { BuildUi(assets, false); }

// The busy frame, plus a closed page as big again beneath an inactive root: it should add nothing. (A tween
// runs on whether its node is active or not, so the page has none.)
inline void BuildSceneAndHiddenPage(MemoryAssets& assets) {
  BuildScene(assets);
  Node& hidden = Node::Create("Hidden");
  const auto cell = assets.Make<Template>(R"({"SpriteRenderer": {"sprite": "@tile"}, "children": [
      {"SkeletonRenderer": {"skeleton": "@cat"}}, {"SpriteRenderer": {"sprite": "@part"}}]})");
  for (int i = 0; i < kNodes / 3; ++i) Instantiate(*cell, &hidden);
  hidden.SetActive(false);
}

}  // namespace purlwick::test
