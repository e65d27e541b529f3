/*
 * Looks up nodes in a board template: a required lookup throws an error that carries the root's
 * path, while the cat lookup answers null.
 */
#include "puzzle/view/elements/template_parts.h"

#include "base/format.h"

namespace purlwick {

BoardTemplateError::BoardTemplateError(const Node& node, std::string_view missing)
    : std::logic_error(Format("The board template at {0} has no {1}.", node.Path(), missing)) {}

Node& RequireNode(const Node& root, std::string_view path) {
  Node* node = root.Find(path);
  if (!node) throw BoardTemplateError(root, Format("node \"{0}\"", path));
  return *node;
}

void Discard(Node* node) {
  if (!node) return;
  node->SetActive(false);
  node->Destroy();
}

Node* MvpCatTemplatePathUtility::FindChild(const Node& root, std::string_view name) {
  if (name.empty()) return nullptr;
  // A match straight under the root wins over one inside the group.
  if (Node* child = root.Find(name)) return child;
  const Node* group = root.Find(CatGroupName);
  return group ? group->Find(name) : nullptr;
}

}  // namespace purlwick
