#include "drive/screen_query.h"

#include <tuple>

#include "base/format.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "framework/ui/ugui_manager.h"

namespace purlwick {
namespace {

bool ShowsItself(const Node& node) {
  const auto* group = node.GetComponent<CanvasGroup>();
  return node.ActiveSelf() && node.LocalScale().x != 0 && node.LocalScale().y != 0 &&
         (!group || group->alpha > 0.01f);
}

Node* FindBelow(const Node& parent, std::string_view name) {
  const size_t slash = name.find('/');
  for (Node& child : parent.Children()) {
    if (!ShowsItself(child) || child.IsDoomed()) continue;
    Node* found = nullptr;
    if (child.Name() == name.substr(0, slash))
      found = slash == name.npos ? &child : FindBelow(child, name.substr(slash + 1));
    if (!found) found = FindBelow(child, name);
    if (found) return found;
  }
  return nullptr;
}

// Every match, in the order of the walk, which is the order of drawing within a canvas.
void FindAllBelow(const Node& parent, std::string_view name, std::vector<Node*>& found) {
  const size_t slash = name.find('/');
  for (Node& child : parent.Children()) {
    if (!ShowsItself(child) || child.IsDoomed()) continue;
    if (child.Name() == name.substr(0, slash)) {
      if (slash == name.npos) {
        found.push_back(&child);
      } else {
        FindAllBelow(child, name.substr(slash + 1), found);
      }
    }
    FindAllBelow(child, name, found);
  }
}

// The sorting order that the node is drawn and hit at: that of the nearest canvas that sorts itself, or of
// the outermost.
int SortingOrderOf(const Node& node) {
  int order = 0;
  for (const Node* at = &node; at; at = at->Parent()) {
    const Canvas* canvas = at->GetComponent<Canvas>();
    if (!canvas) continue;
    order = canvas->sortingOrder;
    if (canvas->OverrideSorting()) break;
  }
  return order;
}

bool Reaches(const Node& node, Vec2 point) {
  const std::optional<RaycastHit> hit = EventSystem::Raycast(point);
  if (!hit) return false;
  const auto* control = hit->node->GetComponentInParent<Selectable>();
  if (control && !control->IsInteractable()) return false;
  return hit->node->IsChildOf(node) || (control && node.IsChildOf(control->GetNode()));
}

void Describe(const Node& node, int depth, std::string& text) {
  if (!ShowsItself(node)) return;
  const Rect rect = ScreenRect(node);
  text += Format("{0}{1}  {2:0},{3:0}", std::string(2 * depth, ' '), node.Name(), rect.x,
                 Screen::Size().y - rect.Max().y);
  if (!rect.Empty()) text += Format(" {0:0}x{1:0}", rect.width, rect.height);
  if (auto* label = const_cast<Node&>(node).GetComponent<Label>()) {
    text += "  \"" + label->Text() + '"';
    // The em as drawn, in screen pixels: what a reader sees of the text's size.
    if (!label->Text().empty() && rect.height > 0 && node.Size().y > 0) {
      const float pixels_per_unit = rect.height / node.Size().y;
      text += Format(" {0:0.#}px", label->Layout().FontSize() * pixels_per_unit);
    }
  }
  text += '\n';
  for (const Node& child : node.Children()) Describe(child, depth + 1, text);
}

}  // namespace

bool IsVisible(const Node& node) {
  return ShowsItself(node) && (!node.Parent() || IsVisible(*node.Parent()));
}

bool IsTouchMask(const Node& node) {
  const UGUIManager* ui = UGUIManager::InstanceOrNull();
  return node.Name() == "ViewTouchMask" || (ui && ui->GetTouchMask() == &node);
}

Node* FindVisible(std::string_view name) { return FindBelow(Scene::Root(), name); }

std::vector<Node*> FindAllVisible(std::string_view name) {
  std::vector<Node*> found;
  FindAllBelow(Scene::Root(), name, found);
  // By sorting order, the highest first, which puts the upper of two popups first. Within one order the
  // walk's order stays, so that of a list's rows the top one comes first. A node named at two depths of the
  // path is found twice.
  std::vector<std::tuple<int, size_t, Node*>> drawn;
  for (size_t walked = 0; walked < found.size(); ++walked) {
    if (std::ranges::find(found.begin(), found.begin() + walked, found[walked]) == found.begin() + walked)
      drawn.emplace_back(-SortingOrderOf(*found[walked]), walked, found[walked]);
  }
  std::ranges::sort(drawn);
  std::vector<Node*> foremost_first;
  for (const auto& entry : drawn) foremost_first.push_back(std::get<Node*>(entry));
  return foremost_first;
}

std::optional<Vec2> ReachablePoint(std::string_view name) {
  for (const Node* node : FindAllVisible(name)) {
    if (const std::optional<Vec2> point = ReachablePoint(*node)) return point;
  }
  return std::nullopt;
}

std::optional<Vec2> ReachablePoint(const Node& node) {
  const Rect rect = ScreenRect(node);
  // The centre first; the others find a mask's free edge, or a button half under something else.
  for (const Vec2 share : {Vec2{0.5f, 0.5f}, {0.5f, 0.05f}, {0.5f, 0.95f}, {0.05f, 0.5f}, {0.95f, 0.5f}}) {
    const Vec2 point = rect.Min() + rect.Size() * share;
    if (Rect::FromMinMax({}, Screen::Size()).Contains(point) && Reaches(node, point)) return point;
  }
  return std::nullopt;
}

std::string DescribeWhatIsOver(const Node& node) {
  const std::optional<RaycastHit> hit = EventSystem::Raycast(ScreenRect(node).Center());
  return hit ? hit->node->Path() : "nothing, but takes no touches";
}

std::optional<std::string> TextOf(Node& node) {
  for (const Label* label : node.GetComponentsInChildren<Label>()) {
    if (IsVisible(label->GetNode())) return label->Text();
  }
  return std::nullopt;
}

std::string DescribeTree(const Node& top) {
  std::string text;
  Describe(top, 0, text);
  return text;
}

}  // namespace purlwick
