/*
 * Ties one property of a clip track to the node or component that holds it, and converts between
 * the clip's numbers and the stored ones. The constructor finds the holder and records the resting
 * value; Get, Set and Rest then count offsets from that rest, scale and alpha as multiples of it,
 * and other numbers as they are. Raw pointers lead into the holder, so Alive has to be true before
 * they are followed. Placement is compared with the last written value on each Get and Set, to
 * notice when something else has moved the node.
 */
#include "engine/animation/node_channel.h"

#include "engine/animation/components.h"
#include "engine/render/outline_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/world_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace purlwick {
namespace {

// The component that draws a node, and what of it a clip can reach.
struct Look {
  // The pointers below lead into this component and live no longer than it does. Null marks
  // something this kind of component does not offer.
  Component* holder = nullptr;
  Color* color = nullptr;
  ShaderValues* values = nullptr;
  const Material* material = nullptr;
  std::shared_ptr<Sprite>* sprite = nullptr;
  float* fill = nullptr;
};

template <class... Types>
Color* ColorIn(Renderer* renderer) {
  // The fold tries each type in turn and keeps the earlier result when a cast fails, so a renderer
  // of none of these types gives null.
  Color* color = nullptr;
  ((color = dynamic_cast<Types*>(renderer) ? &static_cast<Types*>(renderer)->color : color), ...);
  return color;
}

Look LookOf(Node& node) {
  // A Graphic is looked for first, so it wins over a Renderer on the same node.
  if (auto* graphic = node.GetComponent<Graphic>()) {
    auto* image = dynamic_cast<Image*>(graphic);
    return {graphic,
            &graphic->color,
            &graphic->values,
            graphic->material.get(),
            image ? &image->sprite : nullptr,
            image ? &image->fillAmount : nullptr};
  }
  auto* renderer = node.GetComponent<Renderer>();
  if (!renderer) return {};
  Look look{renderer, ColorIn<SpriteRenderer, SkeletonRenderer, ParticleSystem, OutlineRenderer>(renderer),
            &renderer->values, renderer->material.get()};
  if (auto* text = dynamic_cast<WorldText*>(renderer)) look.color = &text->style.color;
  if (auto* picture = dynamic_cast<SpriteRenderer*>(renderer)) look.sprite = &picture->sprite;
  return look;
}

// A UI node fades with all below it, which takes a group unless it is a lone graphic.
CanvasGroup* FadingGroup(Node& node, const Look& look) {
  // May change the node: in the UI, a node with children or without a colour of its own gets a new
  // group. A null result sends Alpha to the component's own colour.
  if (auto* group = node.GetComponent<CanvasGroup>()) return group;
  const bool inWorld = look.color && !node.GetComponent<Graphic>();
  if (inWorld || (look.color && node.ChildCount() == 0)) return nullptr;
  const bool inUi = node.GetComponentInParent<Canvas>() || node.GetComponentInChildren<Graphic>();
  return inUi ? &node.AddComponent<CanvasGroup>() : nullptr;
}

// Relies on the order of Property: whatever stands up to Rotation counts as an offset.
bool IsOffset(Property property) {
  return property <= Property::Rotation || property == Property::Width || property == Property::Height;
}

bool IsFactor(Property property) {
  return property == Property::ScaleX || property == Property::ScaleY || property == Property::Alpha;
}

Vec2 WithAxis(Vec2 vector, bool second, float value) {
  vector[second] = value;
  return vector;
}

}  // namespace

// The order matters: FindHolder uses uniform_ to load the material's value into rest_, and Read
// then passes that rest_ on as the fallback for the node's own values.
NodeChannel::NodeChannel(Node& node, const ClipTrack& track) : node_(node), property_(track.property) {
  if (property_ == Property::Material) uniform_ = ShaderProperty(std::string_view(track.uniform));
  FindHolder(node);
  if (Alive()) rest_ = written_ = Read();
  // Code fades groups too, so where one happens to stand says nothing about how it should look.
  if (property_ == Property::Alpha && node.GetComponent<CanvasGroup>() && rest_ > 0) rest_ = 1;
}

// Placement, scale and Active belong to the node itself; the rest need a component. When nothing
// suitable is found holder_ stays unset, and the channel is not alive.
void NodeChannel::FindHolder(Node& node) {
  if (property_ <= Property::ScaleY || IsOffset(property_) || property_ == Property::Active) {
    holder_ = node;
    return;
  }
  const Look look = LookOf(node);
  // FadingGroup is called for Alpha alone, because it can add a component.
  if (CanvasGroup* group = property_ == Property::Alpha ? FadingGroup(node, look) : nullptr) {
    holder_ = group;
    number_ = &group->alpha;
    return;
  }
  switch (property_) {
    case Property::Red: number_ = look.color ? &look.color->r : nullptr; break;
    case Property::Green: number_ = look.color ? &look.color->g : nullptr; break;
    case Property::Blue: number_ = look.color ? &look.color->b : nullptr; break;
    case Property::Alpha: number_ = look.color ? &look.color->a : nullptr; break;
    case Property::Fill: number_ = look.fill; break;
    case Property::Sprite: sprite_ = look.sprite; break;
    case Property::Material: values_ = look.values; break;
    default: break;
  }
  if (number_ || sprite_ || values_) holder_ = look.holder;
  if (sprite_) rest_sprite_ = *sprite_;
  if (values_ && look.material) rest_ = look.material->values.GetFloat(*uniform_);
}

bool NodeChannel::Is(const Node& node, const ClipTrack& track) const {
  return Alive() && node_.Get() == &node && property_ == track.property &&
         (!uniform_ || uniform_->Name() == track.uniform);
}

// A Sprite channel has no number to read and gives 0.
float NodeChannel::Read() const {
  if (number_) return *number_;
  if (values_) return values_->GetFloat(*uniform_, rest_);
  switch (property_) {
    case Property::X: return node_->AnchoredPosition().x;
    case Property::Y: return node_->AnchoredPosition().y;
    case Property::Rotation: return node_->LocalRotation();
    case Property::ScaleX: return node_->LocalScale().x;
    case Property::ScaleY: return node_->LocalScale().y;
    case Property::Width: return node_->SizeDelta().x;
    case Property::Height: return node_->SizeDelta().y;
    case Property::Active: return node_->ActiveSelf();
    default: return 0;
  }
}

void NodeChannel::Write(float value) {
  using enum Property;
  written_ = value;
  Node& node = *node_;
  switch (property_) {
    case X:
    // The other axis is read afresh, so the X and Y channels of one node do not undo each other.
    case Y: return node.SetAnchoredPosition(WithAxis(node.AnchoredPosition(), property_ == Y, value));
    case ScaleX:
    case ScaleY: return node.SetLocalScale(WithAxis(node.LocalScale(), property_ == ScaleY, value));
    case Width:
    case Height: return node.SetSizeDelta(WithAxis(node.SizeDelta(), property_ == Height, value));
    case Rotation: return node.SetLocalRotation(value);
    case Active: return node.SetActive(value != 0);
    case Sprite: return SetSprite(rest_sprite_);
    case Material: return values_->Set(*uniform_, value);
    default: *number_ = property_ == Alpha ? Clamp01(value) : value;
  }
}

// Layouts and code place nodes too. Where they put one is its new rest, and the clip plays about that.
void NodeChannel::FollowOutsideMoves() {
  // With rest 100 and offset 20 the clip wrote 120. If a layout then puts the node at 150, rest
  // becomes 150 and the next Set(20) writes 170.
  if (const float now = Read(); now != written_) rest_ = written_ = now;
}

// A node that rests invisible is waiting for a clip to show it, so its factors count from 1.
float NodeChannel::Unit() const { return IsFactor(property_) && rest_ != 0 ? rest_ : 1; }

float NodeChannel::Get() {
  // An alpha that rests at 0.5 and now stands at 0.25 reads as 0.5.
  if (!IsOffset(property_)) return Read() / Unit();
  FollowOutsideMoves();
  return Read() - rest_;
}

// A factor rests at 1, or at 0 if its stored value was 0.
float NodeChannel::Rest() const { return IsOffset(property_) ? 0 : rest_ / Unit(); }

void NodeChannel::Set(float value) {
  if (!Alive()) return;
  if (!IsOffset(property_)) return Write(value * Unit());
  FollowOutsideMoves();
  Write(rest_ + value);
}

void NodeChannel::SetSprite(const std::shared_ptr<Sprite>& sprite) {
  // Only for a Sprite channel: Alive vouches for the holder, while sprite_ is null for other
  // properties.
  if (Alive()) *sprite_ = sprite;
}

}  // namespace purlwick
