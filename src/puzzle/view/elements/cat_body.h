// The two ways to draw a cat. The cat view owns one of each and uses the skeleton when it has one.
#pragma once

#include <array>
#include <string>

#include "engine/animation/components.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template.h"
#include "puzzle/rules/occupants.h"
#include "puzzle/view/elements/cat_clips.h"
#include "puzzle/view/elements/color_palette.h"

namespace purlwick {

// Whether the cat holds something, and so needs the clips that show it.
bool HasToolPresentation(const CatModel& cat);

// Three bodies (plain, star and cup event), each made when first needed and each with a skeleton per facing.
class CatSkeletonBody {
 public:
  struct Templates {
    std::shared_ptr<Template> spinBall, spinStarMarkerBall, fennowCupSpinBall;
    PURLWICK_FIELDS(Templates, spinBall, spinStarMarkerBall, fennowCupSpinBall)
  };

  // Takes the bodies that the cat's node already has.
  void Attach(Node& cat, const Templates& templates);
  bool Exists() const { return CanMake(kPlain) && CanMake(kStar); }

  // Chooses the body and the skins.
  void Dress(const CatModel& cat);
  void ApplySkin();
  void SetVisible(bool visible);
  void SetFacing(CatSpinFacingDirection facing);
  void SetSortingOrder(int order);
  void SetTint(Color tint);
  void ResetScales();

  // The chosen body, which is made if need be.
  Node* EnsureRoot();
  // These are null until it has been.
  Node* Root() const { return roots_[kind_].Get(); }
  SkeletonRenderer* Skeleton() const { return skeleton_.Get(); }
  Node* PlainRoot() const { return roots_[kPlain].Get(); }

 private:
  enum Kind { kPlain, kStar, kCup, kKinds };

  bool CanMake(Kind kind) const { return holders_[kind] || templates_[kind]; }
  void Refresh();

  Ref<Node> cat_;
  std::array<std::shared_ptr<Template>, kKinds> templates_;
  // A body's root is its holder, except that the cup's holder may have a child for each cup.
  std::array<Ref<Node>, kKinds> holders_, roots_;
  Ref<SkeletonRenderer> skeleton_;
  Kind kind_ = kPlain;
  std::string skin_, item_skin_;
  CatSpinFacingDirection facing_ = CatSpinFacingDirection::Top;
  bool visible_ = false;
  int order_ = 0;
  Color tint_;
};

// A still picture with markers for a star, a key and a hammer. Skeleton cats have the markers too: the key
// flies to its lock alone.
class CatSpriteBody {
 public:
  struct Sprites {
    std::vector<CatDisplaySpriteEntry> display, star, key;
    PURLWICK_FIELDS(Sprites, display, star, key)
  };

  void Attach(Node& cat);
  // Throws BoardTemplateError unless all three markers are there, with their sprites.
  void RequireMarkers(const Node& cat) const;

  void Dress(const CatModel& cat, const Sprites& sprites);
  // Shows the key and nothing else.
  void ShowKeyAlone(ElementColor color, const Sprites& sprites, int order);
  void SetVisible(bool visible);
  void HideMarkers();
  void SetMarkerSortingOrder(int order);

  // The sprite of that colour, else what the template showed.
  std::shared_ptr<Sprite> DisplaySprite(const Sprites& sprites, ElementColor color) const {
    return SpriteFor(sprites.display, color, plain_body_);
  }
  std::shared_ptr<Sprite> StarSprite(const Sprites& sprites, ElementColor color) const {
    return SpriteFor(sprites.star, color, plain_star_);
  }
  std::shared_ptr<Sprite> KeySprite(const Sprites& sprites, ElementColor color) const {
    return SpriteFor(sprites.key, color, plain_key_);
  }

  // Any of them may be missing.
  Ref<SpriteRenderer> body, star, key, hand;

 private:
  // What each showed in the template, for colours without a sprite of their own.
  std::shared_ptr<Sprite> plain_body_, plain_star_, plain_key_;
};

}  // namespace purlwick
