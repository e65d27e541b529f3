// A node tree authored as JSON (docs/engine/scene.md), and the two ways to make copies of a tree.
#pragma once

#include <memory>

#include "engine/scene/asset.h"
#include "engine/scene/component.h"

namespace purlwick {

class Template : public Asset {
 public:
  // Throws on an unknown member, component, asset or link. The root is named after the file by default.
  static std::shared_ptr<Template> Decode(const AssetData& data);

  // The tree that instances copy. It lies outside the scene and never wakes.
  const Node& Root() const { return *root_; }

 private:
  friend class TemplateReader;

  // With its includes worked in.
  Json source_;
  std::unique_ptr<Node> root_;
};

// The copy keeps the name and the local placement, becomes the parent's last child, and wakes when whole.
Node& Instantiate(const Node& original, Node* parent = nullptr);
inline Node& Instantiate(const Template& source, Node* parent = nullptr) {
  return Instantiate(source.Root(), parent);
}

}  // namespace purlwick
