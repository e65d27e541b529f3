// One property of one node, read and written in a clip's terms: placement counts from rest, and the look
// belongs to whichever component draws the node.
#pragma once

#include <optional>

#include "base/ref.h"
#include "engine/animation/clip.h"
#include "engine/render/material.h"

namespace purlwick {

class Component;
class Node;

class NodeChannel {
 public:
  // Takes the node as it is now for rest.
  NodeChannel(Node& node, const ClipTrack& track);

  // False when the node has no such property, or has gone.
  bool Alive() const { return holder_.Alive(); }
  bool Is(const Node& node, const ClipTrack& track) const;
  Property GetProperty() const { return property_; }

  // Only while it is alive.
  float Get();
  float Rest() const;
  // For a sprite, any number restores the one it rests with.
  void Set(float value);
  void SetSprite(const std::shared_ptr<Sprite>& sprite);

 private:
  void FindHolder(Node& node);
  float Unit() const;
  float Read() const;
  void Write(float value);
  void FollowOutsideMoves();

  Ref<Node> node_;
  Property property_;
  std::optional<ShaderProperty> uniform_;
  // The node, or the component that the pointers below lead into.
  Owner holder_;
  float* number_ = nullptr;
  std::shared_ptr<Sprite>* sprite_ = nullptr;
  ShaderValues* values_ = nullptr;
  float rest_ = 0;
  float written_ = 0;
  std::shared_ptr<Sprite> rest_sprite_;
};

}  // namespace purlwick
