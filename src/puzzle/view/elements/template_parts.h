// Finding the parts of a board template, loudly where the view cannot do without them.
#pragma once

#include <stdexcept>
#include <string_view>

#include "base/names.h"
#include "engine/scene/node.h"

namespace purlwick {

class BoardTemplateError : public std::logic_error {
 public:
  // `missing` is what `node` lacks.
  BoardTemplateError(const Node& node, std::string_view missing);
};

// "." is the node itself.
Node& RequireNode(const Node& root, std::string_view path);

template <class T>
T& RequirePart(const Node& root, std::string_view path = ".") {
  const Node& node = RequireNode(root, path);
  T* part = node.GetComponent<T>();
  if (!part) throw BoardTemplateError(node, TypeName<T>());
  return *part;
}

// Hides it now, as destruction waits for the end of the frame. Null is fine.
void Discard(Node* node);

struct MvpCatTemplatePathUtility {
  static constexpr char CatGroupName[] = "CatGroup";

  // A child of the cat's root or of its group; null when there is none.
  static Node* FindChild(const Node& root, std::string_view name);
};

}  // namespace purlwick
