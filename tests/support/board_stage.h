// A board view on its own: the real engine and the packed content, without the level page or the HUD.
//
//   stage.Bind(level);
//   stage.Move(1, kRight);
//   const double seconds = stage.SecondsUntil([&] { return !stage.Find("Piece_1"); });
#pragma once

#include "boot/wiring.h"
#include "engine/loop/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/screen.h"
#include "engine/scene/template.h"
#include "framework/assets/asset_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/singleton_manager.h"
#include "framework/device/vibrate_module.h"
#include "framework/ui/ugui_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "puzzle/rules/coord_converter.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/view/binder/board_hooks.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/required_asset_loader.h"
#include "support/built_content.h"

namespace purlwick::test {

// Sets up the managers, a camera, a board binder and a canvas, then lets a test bind a level and
// act on it while frames are stepped by hand. Moves and magnets go to the runtime, whose rules
// decide them, and the binder brings the views into line. Time passes only in Wait, SecondsUntil
// and SecondsUntilQuiet, at a fixed frame length, so durations are counted in frames and not by
// the clock. Bind must come before Move or UseMagnet, since both use the runtime it creates.
class BoardStage {
 public:
  static constexpr double kFrame = 1.0 / 60;

  BoardStage() {
    RegisterGameComponents();
    SingletonManager::CreateSingleton<AssetManager>();
    SingletonManager::CreateSingleton<AudioManager>();
    SingletonManager::CreateSingleton<ModuleManager>();
    SingletonManager::CreateSingleton<AbTestManager>();
    SingletonManager::CreateSingleton<UGUIManager>();
    ModuleManager::Instance().AddModule<VibrateModule>();
    Node::Create("Camera").AddComponent<Camera>().backgroundColor = Color::FromBytes(58, 46, 110);
    binder = Node::Create("Board").AddComponent<MvpLevelViewBinder>();

    canvas = Instantiate(static_cast<Template&>(*MakeCanvasAsset()));
    UGUIManager::Instance().BindRoot(canvas.Get());
    BoardHooks::Current().timeline_parent = [this] { return canvas->Find("DEFAULT"); };
    PurlwickRequiredAssetLoader::LoadPurlwickRequiredTemplateSet(binder,
                                                                 [this](auto set) { templates = set; });
    // The templates arrive through a callback, so frames run until they are here; Bind
    // dereferences them without a check.
    SecondsUntil([this] { return templates != nullptr; });
  }
  // The body runs while the engine and content members still exist, so the views go first. The
  // hooks are reset because one of them captures this stage.
  ~BoardStage() {
    if (binder) binder->GetNode().DestroyImmediate();
    Scene::Clear();
    BoardHooks::Current() = {};
    PurlwickRequiredAssetLoader::Reset();
  }

  void Bind(MvpLevelConfig level, bool reuse = false) {
    runtime = std::make_shared<MvpLevelRuntime>(std::move(level));
    const Vec2 origin = MvpCoordConverter::CalcOrigin(runtime->Width(), runtime->Height(), 1);
    binder->Bind(runtime, 1, origin, *templates, reuse, 0, false);
    // Each Bind makes a new runtime, so the connection is made anew. Without it a legal move would
    // change the runtime but not place the view here.
    runtime->PieceMoved.Connect(
        binder, [this](PieceModel& piece, Cell, Cell) { binder->SyncPieceViewToRuntimePosition(piece); });
    // Half the height that fits the whole board, plus a margin of 1.2. A board 6 wide and 8 high
    // at an aspect of 0.5 needs max(8, 12) / 2 + 1.2 = 7.2.
    Camera::Main()->orthographicSize =
        std::max<float>(runtime->Height(), runtime->Width() / Screen::Aspect()) / 2 + 1.2f;
  }

  // One cell, with the views following at once as they would a finger.
  bool Move(int piece_id, Cell direction) {
    PieceModel* piece = runtime->FindPiece(piece_id);
    return piece && runtime->TryMovePieceOneStep(*piece, direction);
  }

  // The views are prepared before the rules are asked, and each successful preparation ends in
  // exactly one commit or cancel. False means an unknown piece, a refused preparation or a refused
  // magnet.
  bool UseMagnet(int piece_id) {
    PieceModel* piece = runtime->FindPiece(piece_id);
    const Vec2 button{0, -Camera::Main()->orthographicSize};
    if (!piece || !binder->PrepareMagnetPieceConsumeBatch(*piece, button)) return false;
    const bool applied = runtime->TryApplyMagnetToPiece(*piece);
    applied ? binder->CommitMagnetPieceConsumeBatch(piece_id)
            : binder->CancelMagnetPieceConsumeBatch(piece_id);
    return applied;
  }

  void Wait(double seconds) {
    // Starting half a frame in rounds to the nearest whole frame: Wait(0.1) steps 6 times, and
    // Wait(0) not at all.
    for (double passed = kFrame / 2; passed < seconds; passed += kFrame) engine.Step(kFrame);
  }
  // In game time. Throws when it has not happened after a minute.
  double SecondsUntil(const std::function<bool()>& happened) {
    // The condition is tested before each step, so something already true gives 0 and steps
    // nothing.
    int frames = 0;
    for (; !happened(); ++frames) {
      if (frames * kFrame > 60)
        throw std::runtime_error("gave up: " + binder->GetPendingVisualDebugSummary());
      engine.Step(kFrame);
    }
    return frames * kFrame;
  }
  double SecondsUntilQuiet() {
    return SecondsUntil([this] { return !binder->HasPendingVisuals(); });
  }

  // The shown nodes of the board whose names begin so.
  std::vector<Node*> All(std::string_view prefix) const {
    std::vector<Node*> found;
    binder->GetNode().Visit(
        [&](Node& node) {
          if (node.Name().starts_with(prefix)) found.push_back(&node);
        },
        false);
    return found;
  }
  // By its whole name.
  Node* Find(std::string_view name) const {
    // The prefix search for "Piece_1" also finds "Piece_12", hence the second, exact comparison.
    // Of several nodes with the same name the first visited wins.
    const std::vector<Node*> found = All(name);
    const auto match = std::ranges::find(found, name, &Node::Name);
    return match == found.end() ? nullptr : *match;
  }

  // Members are built in this order and destroyed in reverse, so the engine is there before the
  // content loads and outlives it.
  Engine engine{{.headless = true}};
  BuiltContent content;
  std::shared_ptr<const BoardTemplateSet> templates;
  std::shared_ptr<MvpLevelRuntime> runtime;
  Ref<MvpLevelViewBinder> binder;
  Ref<Node> canvas;

 private:
  std::shared_ptr<Asset> MakeCanvasAsset() {
    return AssetType::Of<Template>().Decode("Canvas.template",
                                            R"({"Canvas": {}, "CanvasScaler": {}, "children": [
        {"name": "BACKGROUND"}, {"name": "DEFAULT", "anchor": "stretch", "size": 0}, {"name": "FEATURE"},
        {"name": "TAB"}, {"name": "NOTICE"}, {"name": "EFFECT"}, {"name": "TRANSITION"},
        {"name": "TOUCHMASK", "active": false}]})",
                                            content.Assets());
  }
};

}  // namespace purlwick::test
