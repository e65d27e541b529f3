// The one scene: it owns every node and makes the components' callbacks. The loop drives it.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace purlwick {

class Scene {
 public:
  // The nameless node whose children are the top-level ones.
  static Node& Root();
  // A path from the top, or else the first node of that name anywhere. Sees inactive nodes.
  static Node* Find(std::string_view pathOrName);
  static int NodeCount();
  // Changes whenever a node is added, removed or reordered, or a component starts or stops running.
  static uint64_t HierarchyVersion();

  static void Update();
  static void LateUpdate();
  // Carries out the frame's destructions.
  static void EndFrame();
  // A whole frame with the clock and the routines, for code that runs without the engine.
  static void Step(double elapsedSeconds = 1.0 / 60);

  static void SendFocus(bool focused);
  static void SendPause(bool paused);
  static void SendQuit();

  // Destroys every node now, the newest first.
  static void Clear();

 private:
  static void Send(auto call);
};

}  // namespace purlwick
