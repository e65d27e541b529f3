// Finds the graphics under a point and turns touches into presses, clicks and drags. It follows one
// finger at a time, so two buttons are never pressed at once.
#pragma once

#include <optional>
#include <vector>

#include "base/math.h"
#include "base/ref.h"

namespace purlwick {

class Graphic;
class Node;

struct RaycastHit {
  Ref<Node> node;
  Ref<Graphic> graphic;
  int sortingOrder = 0;
};

class EventSystem {
 public:
  // Replaces `hits` with every raycast target under the point, front to back.
  static void RaycastAll(Vec2 screen, std::vector<RaycastHit>& hits);
  static std::optional<RaycastHit> Raycast(Vec2 screen);

  // For the frame loop, after the frame's input has been read.
  static void Update();
  static void Reset();
};

}  // namespace purlwick
