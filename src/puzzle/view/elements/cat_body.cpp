/*
 * Draws a cat either by a skeleton or by sprites with markers. For the skeleton, Dress chooses a
 * kind and skin names, EnsureRoot makes the body if it is missing, and ApplySkin puts the skins
 * on. Visibility, facing, order and tint are kept in fields, and Refresh carries them over to
 * whichever body and side is current, so they may be set before a body exists. The sprite body
 * writes directly to the renderers that Attach found.
 */
#include "puzzle/view/elements/cat_body.h"

#include "base/debug_utility.h"
#include "puzzle/view/elements/cat_animation.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

using CatPath = MvpCatTemplatePathUtility;

// In the order of Kind, which indexes it.
constexpr const char* kBodyNames[] = {"SpinBall", "SpinStarMarkerBall", "FennowCupSpinBall"};
// In the order of CatSpinFacingDirection.
constexpr const char* kFacingNames[] = {"Top", "Down", "Left", "Right"};
constexpr const char* kColorSkins[kElementColorCount] = {"BS",  "HS", "Yellow", "ZS", "CS",
                                                         "QLS", "FS", "Green",  "LS", "SZS"};
// From CollectChipType::CAKE on.
constexpr const char* kChipSkins[] = {"Collect2", "Collect4", "Collect1", "Collect3"};
constexpr char kEmptyHandedSkin[] = "yaoshi_NO";

// Null for a value that is no colour.
const char* ColorSkin(ElementColor color) {
  // A negative value becomes a huge index, so the one comparison covers both ends.
  const auto index = static_cast<size_t>(color);
  return index < std::size(kColorSkins) ? kColorSkins[index] : nullptr;
}

std::string ItemSkin(const CatModel& cat) {
  const auto colored = [](std::string item, ElementColor color) {
    return ColorSkin(color) ? item + ColorSkin(color) : kEmptyHandedSkin;
  };
  if (cat.HasHand()) return "yaoshi_chuizi";
  if (cat.HasKey()) return colored("yaoshi_", cat.KeyColor());
  if (cat.HasScissors()) return colored("jiandao_", cat.ScissorsColor());
  // A type of 0 wraps round to a huge index and ends up empty-handed, while 1 gives Collect2 and 4
  // gives Collect3.
  const size_t chip = static_cast<size_t>(cat.CollectChipType()) - 1;
  return chip < std::size(kChipSkins) ? kChipSkins[chip] : kEmptyHandedSkin;
}

void SetShown(const Ref<SpriteRenderer>& marker, bool shown) {
  if (marker) marker->GetNode().SetActive(shown);
}

}  // namespace

bool HasToolPresentation(const CatModel& cat) {
  return cat.HasCollectChip() || cat.HasScissors() || cat.HasKey() || cat.HasHand();
}

// ---- Skeletons

void CatSkeletonBody::Attach(Node& cat, const Templates& templates) {
  cat_ = cat;
  templates_ = {templates.spinBall, templates.spinStarMarkerBall, templates.fennowCupSpinBall};
  for (int kind = 0; kind < kKinds; ++kind) holders_[kind] = CatPath::FindChild(cat, kBodyNames[kind]);
}

void CatSkeletonBody::Dress(const CatModel& cat) {
  const bool cup = cat.FennowCupType() != FennowCupType::None && !cat.HasStar() && !HasToolPresentation(cat);
  // A star or an item rules the cup out, and without a cup body the cat is plain.
  kind_ = cup && CanMake(kCup) ? kCup : cat.HasStar() ? kStar : kPlain;
  if (kind_ == kCup) {
    skin_ = EnumName(cat.FennowCupType());
  } else {
    skin_ = ColorSkin(cat.Color()) ? ColorSkin(cat.Color()) : kColorSkins[0];
  }
  item_skin_ = ItemSkin(cat);
  Refresh();
}

Node* CatSkeletonBody::EnsureRoot() {
  // Null when there is neither a body nor a template for the kind.
  if (Root() || !CanMake(kind_)) return Root();
  Ref<Node>& holder = holders_[kind_];
  if (!holder) {
    Node* group = cat_->Find(CatPath::CatGroupName);
    holder = Instantiate(*templates_[kind_], group ? group : cat_.Get());
    holder->SetName(kBodyNames[kind_]);
  }
  // skin_ holds the cup's name here; without a child of that name the holder itself is the root.
  Node* cup = kind_ == kCup ? holder->Find(skin_) : nullptr;
  roots_[kind_] = cup ? cup : holder.Get();
  // The Refresh in Dress had no root to look into, so the skeleton is found only now.
  Refresh();
  return Root();
}

void CatSkeletonBody::Refresh() {
  for (int kind = 0; kind < kKinds; ++kind) {
    if (holders_[kind]) holders_[kind]->SetActive(visible_ && kind == kind_);
  }
  skeleton_ = nullptr;
  if (!Root()) return;
  if (Root() != holders_[kind_].Get()) {
    for (Node& cup : holders_[kind_]->Children()) cup.SetActive(&cup == Root());
  }
  for (int facing = 0; facing < std::ssize(kFacingNames); ++facing) {
    Node* side = Root()->Find(kFacingNames[facing]);
    if (!side) continue;
    side->SetActive(facing == static_cast<int>(facing_));
    // ActiveSelf ignores hidden parents, so a hidden cat still has its skeleton.
    if (side->ActiveSelf()) skeleton_ = side->GetComponent<SkeletonRenderer>();
  }
  // The skeleton may have changed and has not yet been given these.
  SetSortingOrder(order_);
  SetTint(tint_);
}

void CatSkeletonBody::ApplySkin() {
  // A cup's body has the one look.
  if (!skeleton_ || kind_ == kCup || skin_.empty() || skeleton_->SetSkin(skin_, item_skin_)) return;
  // Reached only when the two skins could not be combined; the cat then wears the base skin
  // without its item.
  DebugUtility::LogWarning(Format("[MvpCatViewBase] 组合 Spin Skin 失败：base={0}, extra={1}, error={2}",
                                  skin_, item_skin_, "the skeleton lacks one of them"));
  skeleton_->SetSkin(skin_);
}

void CatSkeletonBody::SetVisible(bool visible) {
  visible_ = visible;
  Refresh();
}

void CatSkeletonBody::SetFacing(CatSpinFacingDirection facing) {
  facing_ = facing;
  Refresh();
}

void CatSkeletonBody::SetSortingOrder(int order) {
  order_ = order;
  if (skeleton_) skeleton_->sortingOrder = order;
}

void CatSkeletonBody::SetTint(Color tint) {
  tint_ = tint;
  if (skeleton_) skeleton_->color = tint;
}

void CatSkeletonBody::ResetScales() {
  // All the bodies, since one that is no longer chosen may have been left small.
  for (const Ref<Node>& root : roots_) {
    if (root) MvpCatAnimation::ResetSpinRootScale(*root);
  }
}

// ---- Sprites

void CatSpriteBody::Attach(Node& cat) {
  const auto find = [&](std::string_view name) {
    const Node* node = CatPath::FindChild(cat, name);
    return node ? node->GetComponent<SpriteRenderer>() : nullptr;
  };
  body = find("Ball") ? find("Ball") : cat.GetComponent<SpriteRenderer>();
  star = find("StarMarker");
  key = find("KeyMarker");
  hand = find("HandMarker");
  // Kept before Dress replaces them, as they stand in for colours that have no sprite.
  if (body) plain_body_ = body->sprite;
  if (star) plain_star_ = star->sprite;
  if (key) plain_key_ = key->sprite;
}

void CatSpriteBody::RequireMarkers(const Node& cat) const {
  if (!star || !star->sprite) throw BoardTemplateError(cat, "StarMarker with a star sprite");
  if (!key || !key->sprite) throw BoardTemplateError(cat, "KeyMarker with a key sprite");
  if (!hand || !hand->sprite) throw BoardTemplateError(cat, "HandMarker with a hammer sprite");
}

void CatSpriteBody::Dress(const CatModel& cat, const Sprites& sprites) {
  if (body) body->sprite = DisplaySprite(sprites, cat.Color());
  if (star) star->sprite = StarSprite(sprites, cat.Color());
  if (key) key->sprite = KeySprite(sprites, cat.KeyColor());
  SetShown(star, cat.HasStar());
  SetShown(key, cat.HasKey());
  SetShown(hand, cat.HasHand());
}

void CatSpriteBody::ShowKeyAlone(ElementColor color, const Sprites& sprites, int order) {
  // Hides every marker, the key too, so it has to come before the key is shown.
  SetVisible(false);
  if (!key) return;
  SetShown(key, true);
  key->sprite = KeySprite(sprites, color);
  key->color = MvpViewColorPalette::GetKeyMarkerColor(color, false);
  key->sortingOrder = order;
}

void CatSpriteBody::SetVisible(bool visible) {
  // Showing enables the body alone; which markers belong to it is for Dress to say from the model.
  if (body) body->SetEnabled(visible);
  if (!visible) HideMarkers();
}

void CatSpriteBody::HideMarkers() {
  for (const auto& marker : {star, key, hand}) SetShown(marker, false);
}

void CatSpriteBody::SetMarkerSortingOrder(int order) {
  for (const auto& marker : {star, key, hand}) {
    if (marker) marker->sortingOrder = order;
  }
}

}  // namespace purlwick
