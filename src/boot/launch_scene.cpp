/*
 * Builds the node tree that start-up runs on, and reads the picture that covers it. The picture is
 * read apart from the tree and handed back in as a texture, so a caller can have it decoded before
 * the tree exists. The splash stays up until the signal passed in fires, which destroys its node.
 */
#include "boot/launch_scene.h"

#include "app/loading/builtin_ui_component.h"
#include "app/loading/loading_canvas_logic.h"
#include "app/widgets/background_cover_fitter.h"
#include "base/files.h"
#include "boot/main_game.h"
#include "engine/render/sprite.h"
#include "engine/scene/camera.h"
#include "engine/storage/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/ui/screen_fitting.h"

namespace purlwick {
namespace {

constexpr Color kNightSky = Color::FromBytes(42, 27, 98);
constexpr int kTouchMaskOrder = 7998;
constexpr int kSplashOrder = 20000;

Node& AddLayer(Node& parent, std::string name) {
  Node& layer = parent.CreateChild(std::move(name));
  layer.Stretch();
  return layer;
}

// A sheet over the whole screen, with its own place in the sorting space.
Node& AddSheet(Node& parent, std::string name, Color color, int order) {
  Node& sheet = AddLayer(parent, std::move(name));
  sheet.AddComponent<Canvas>().SortAt(order);
  sheet.AddComponent<GraphicRaycaster>();
  sheet.AddComponent<Image>().color = color;
  return sheet;
}

void AddSplash(Node& canvas, Signal<>& removed, std::shared_ptr<Texture> texture) {
  Node& splash = AddSheet(canvas, "Splash", kNightSky, kSplashOrder);
  removed.Connect(splash, [splash = Ref(splash)] { splash->Destroy(); });
  // Without a picture the sheet stays plain kNightSky, the camera's background colour too, and
  // still goes when the signal fires.
  if (!texture) return;
  Node& picture = splash.CreateChild("Picture");
  picture.AddComponent<Image>().sprite = Sprite::FromTexture(std::move(texture));
  picture.AddComponent<BackgroundCoverFitter>();
}

}  // namespace

std::shared_ptr<Texture> ReadSplash() {
  std::optional<std::string> png = ReadFile(Application::StreamingAssetsPath() / "splash.png");
  return png ? Texture::FromPng(std::move(*png)) : nullptr;
}

void BuildLaunchScene(Signal<>& splash_removed, std::shared_ptr<Texture> splash) {
  Node& root = Node::Create("MainGame");
  // Inactive until the tree is whole, so that no component wakes while the nodes it may look for
  // are still missing.
  root.SetActive(false);
  root.CreateChild("Main Camera").AddComponent<Camera>().backgroundColor = kNightSky;
  root.CreateChild("PlayRoot");

  // MainGame::ProcedurePreload finds this node by name, and its BACKGROUND child as well, to hang
  // the loaded mask and loading canvas on them; a rename here must be matched there.
  Node& canvas = root.CreateChild("Canvas");
  canvas.AddComponent<CanvasScaler>();
  canvas.AddComponent<CanvasScalerSetting>();
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<GraphicRaycaster>();
  for (const char* layer : {"BACKGROUND", "DEFAULT", "FEATURE", "TAB", "NOTICE", "EFFECT", "TRANSITION"}) {
    AddLayer(canvas, layer);
  }
  AddSheet(canvas, "TOUCHMASK", Color::Clear(), kTouchMaskOrder).SetActive(false);
  AddSplash(canvas, splash_removed, std::move(splash));

  Node& builtin = root.CreateChild("BuiltinUI");
  builtin.AddComponent<BuiltinUIComponentBase>();
  builtin.AddComponent<LoadingCanvasLogic>();

  root.AddComponent<MainGame>();
  root.SetActive(true);
}

}  // namespace purlwick
