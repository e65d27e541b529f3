// A headless engine with a finger. Screen and camera differ from the reference on purpose, so that a
// mix-up of pixels, UI units and world units shows.
#pragma once

#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "support/memory_assets.h"

namespace purlwick::test {

class UiStage {
 public:
  UiStage() {
    Screen::SetInsets({});
    camera->AddComponent<Camera>();
    camera->SetPosition({3, -2});
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<GraphicRaycaster>();
  }
  ~UiStage() { Screen::SetInsets({}); }

  // Puts a template on the canvas and lays it out.
  Node& Build(std::string json) {
    Node& node = Instantiate(*sources.Make<Template>(std::move(json)), canvas.Get());
    Frames(1);
    return node;
  }
  Node& At(std::string_view name) const { return *Ref<Node>(Scene::Find(name)); }
  template <class T>
  T& At(std::string_view name) const {
    return *Ref<T>(At(name).GetComponent<T>());
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step();
  }
  void Seconds(double seconds) { Frames(CeilToInt(seconds * 60)); }

  // Points are UI units from the middle of the screen.
  Vec2 ToScreen(Vec2 point) const { return WorldToScreenPoint(canvas->TransformPoint(point)); }
  void Press(Vec2 point) {
    Input::PostTouchDown(ToScreen(point));
    Frames(1);
  }
  void MoveTo(Vec2 point) {
    Input::PostTouchMove(ToScreen(point));
    Frames(1);
  }
  void Release(Vec2 point) {
    Input::PostTouchUp(ToScreen(point));
    Frames(1);
  }
  void Tap(Vec2 point = {}) {
    Press(point);
    Release(point);
  }
  void Tap(const Node& node) { Tap(canvas->InverseTransformPoint(node.WorldRect().Center())); }
  // Leaves the finger down.
  void Drag(Vec2 from, Vec2 to, int frames = 5) {
    Press(from);
    for (int i = 1; i <= frames; ++i) MoveTo(Lerp(from, to, static_cast<float>(i) / frames));
  }
  void Hit(Key key) {
    Input::PostKey(key);
    Frames(1);
  }

  MemoryAssets sources;
  Engine engine{{.headless = true}};
  Ref<Node> camera = Node::Create("Camera");
  Ref<Node> canvas = Node::Create("Canvas");
};

}  // namespace purlwick::test
