/*
 * Finds the graphics under a screen point, topmost first. RaycastAll fits the canvases, walks the
 * scene parents first, sorts the hits by sorting order, canvas and walk order, and returns them
 * reversed. The walk hands its Reach down by value, so what a node changes there holds for its
 * descendants and not for its siblings.
 */
#include <algorithm>
#include <tuple>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace purlwick {
namespace {

template <class T>
T* EnabledOn(const Node& node) {
  T* component = node.GetComponent<T>();
  return component && component->Enabled() ? component : nullptr;
}

// Walks the scene in drawing order, carrying down what the ancestors allow.
class Raycaster {
 public:
  struct Found {
    RaycastHit hit;
    int canvas;  // its place among the canvases, which breaks ties as drawing does
    size_t index;
  };
  struct Reach {
    int canvas = -1;
    int order = 0;
    bool listening = false;
    bool groupsBlock = true;
    bool unmasked = true;
  };

  explicit Raycaster(Vec2 screen) : screen_(screen) {}

  void Walk(Node& node, Reach reach) {
    if (const Canvas* canvas = node.GetComponent<Canvas>()) {
      if (!canvas->Enabled()) return;
      const GraphicRaycaster* raycaster = node.GetComponent<GraphicRaycaster>();
      if (reach.canvas < 0 || canvas->OverrideSorting()) {
        // A fresh Reach also drops the masks and groups from above, and listening with them, so
        // this canvas needs a GraphicRaycaster of its own to be hit.
        reach = {.canvas = canvases_++, .order = canvas->sortingOrder};
      }
      if (raycaster) reach.listening = raycaster->Enabled();
    }
    if (reach.listening) Test(node, reach);
    for (Node& child : node.Children()) {
      if (child.ActiveSelf()) Walk(child, reach);
    }
  }

  std::vector<Found> found;

 private:
  void Test(Node& node, Reach& reach) {
    if (const CanvasGroup* group = EnabledOn<CanvasGroup>(node)) {
      // A group that does not block wins over its parents; ignoreParentGroups only lets a blocking
      // one undo a parent that does not.
      reach.groupsBlock = group->blocksRaycasts && (reach.groupsBlock || group->ignoreParentGroups);
    }
    const Mask* mask = EnabledOn<Mask>(node);
    if (reach.unmasked && ((mask && !mask->inverted) || EnabledOn<RectMask>(node))) {
      // Settled before the node's own graphic is tested, so a mask limits that one too.
      reach.unmasked = ContainsScreenPoint(node, screen_);
    }
    Graphic* graphic = reach.groupsBlock && reach.unmasked ? EnabledOn<Graphic>(node) : nullptr;
    if (graphic && graphic->raycastTarget && ContainsScreenPoint(node, screen_) && !node.IsDoomed()) {
      // Children get higher indices than their parent, so once reversed a child comes before the
      // graphic it is drawn over.
      found.push_back({{node, graphic, reach.order}, reach.canvas, found.size()});
    }
  }

  Vec2 screen_;
  int canvases_ = 0;
};

}  // namespace

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastHit>& hits) {
  Canvas::FitAll();
  Raycaster raycaster(screen);
  raycaster.Walk(Scene::Root(), {});
  std::ranges::sort(raycaster.found, {}, [](const Raycaster::Found& found) {
    return std::tuple(found.hit.sortingOrder, found.canvas, found.index);
  });
  hits.clear();
  for (auto at = raycaster.found.rbegin(); at != raycaster.found.rend(); ++at) hits.push_back(at->hit);
}

std::optional<RaycastHit> EventSystem::Raycast(Vec2 screen) {
  std::vector<RaycastHit> hits;
  RaycastAll(screen, hits);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

}  // namespace purlwick
