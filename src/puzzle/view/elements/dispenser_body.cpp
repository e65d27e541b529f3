/*
 * Finds the drawn parts of a dispenser in its node tree and keeps them in step with the number of
 * cats left. Bind must come first, since it fills in the plate, count and anchors that the other
 * calls use. Show can then be repeated for each change, and the emptying clip is armed by seeing
 * cats and played once when they are gone.
 */
#include "puzzle/view/elements/dispenser_body.h"

#include "puzzle/view/elements/template_parts.h"
#include "puzzle/view/sorting_order.h"

namespace purlwick {
namespace {

constexpr char kFacingBodyName[] = "OuterContainerSprite";

struct Facing {
  const char* body;
  const char* emptied_clip;
};
// In the order of DispenserDirection.
constexpr Facing kFacings[] = {{"OuterContainerSpriteTop", "top_ani"},
                               {"OuterContainerSpriteRight", "right_ani"},
                               {"OuterContainerSpriteDown", "down_ani"},
                               {"OuterContainerSpriteLeft", "left_ani"}};

constexpr Color kBaseColor{0.35f, 0.35f, 0.4f};
constexpr Color kClawTint = Color::FromBytes(255, 210, 120);
constexpr float kFullQueue = 5;

// Under the claw, what lies below the cats rises with the body and the rest with them.
int Raised(int order) {
  if (order <= MvpSortingOrder::Obstacle) return order;  // its share of the board's frame
  // Both shifts are constants, so layers on the same side of Cat keep their distances from one
  // another while raised.
  return order + (order < MvpSortingOrder::Cat
                      ? MvpSortingOrder::ToolOverlayPiece - MvpSortingOrder::Dispenser
                      : MvpSortingOrder::ToolOverlayCat - MvpSortingOrder::DispenserTopCatPreview);
}

}  // namespace

Node& DispenserBody::TurnCardBox(Node& view, DispenserDirection direction) {
  // The last body gets its own name back first, because a second Bind looks up all four by their
  // template names.
  if (facing_body_) facing_body_->SetName(facing_body_name_);
  const auto index = static_cast<size_t>(direction);
  // A direction outside the table falls back to the first facing, the top.
  const Facing& facing = kFacings[index < std::size(kFacings) ? index : 0];
  for (const Facing& each : kFacings) RequireNode(view, each.body).SetActive(&each == &facing);

  facing_body_ = view.Find(facing.body);
  facing_body_name_ = facing.body;
  facing_body_->SetName(kFacingBodyName);
  emptied_clip_ = facing.emptied_clip;
  return *facing_body_;
}

void DispenserBody::Bind(Node& view, const DispenserModel& model) {
  // Taken once, while there are no cats among them.
  if (layers_.empty()) {
    // The resting orders must be read before Show raises any of them. Show works from these stored
    // values, so repeated highlights don't add up.
    for (Renderer* renderer : view.GetComponentsInChildren<Renderer>()) {
      layers_.emplace_back(renderer, renderer->sortingOrder);
    }
  }
  card_box_ = model.Type() == DispenserType::CardBox;
  had_cats_ = model.QueueCount() > 0;

  Node& body = card_box_ ? TurnCardBox(view, model.Facing()) : view;
  const std::string plate = card_box_ ? "BgGroup/TitleBg" : "TitleBg";
  plate_ = RequirePart<SpriteRenderer>(body, plate);
  count_ = RequirePart<WorldText>(body, plate + "/TextRemaining");
  sprite_ = body.GetComponent<SpriteRenderer>();
  if (card_box_) {
    anchors_[0] = RequireNode(body, "CatPos/First");
    anchors_[1] = RequireNode(body, "CatPos/Second");
    mask_ = body.Find("BgGroup/mask");
  } else {
    Node* cushion = view.Find("bg");
    // A tower without a sprite of its own uses its cushion's. The cushion is also where its cat
    // stands, or the view's node if there is none.
    if (!sprite_ && cushion) sprite_ = cushion->GetComponent<SpriteRenderer>();
    anchors_[0] = cushion ? cushion : &view;
    mask_ = view.Find("Mask");
    emptied_clip_ = "tower_ani";
  }

  animator_ = body.GetComponent<Animator>();
  if (animator_) animator_->Rebind();
}

void DispenserBody::Show(int count, std::shared_ptr<Sprite> plate, bool claw_highlight) {
  if (plate) plate_->sprite = std::move(plate);
  // A card box's last cat speaks for itself.
  plate_->GetNode().SetActive(count > (card_box_ ? 1 : 0));
  count_->SetText(std::to_string(count));
  if (mask_) mask_->SetActive(count < 1);

  for (const auto& [renderer, order] : layers_)
    renderer->sortingOrder = claw_highlight ? Raised(order) : order;
  if (card_box_ && sprite_) {
    // The box darkens as it empties: 5 cats give the full base colour, 2 give 0.82 of it and 0
    // give 0.7.
    const Color color = Lerp(kBaseColor * 0.7f, kBaseColor, static_cast<float>(count) / kFullQueue);
    sprite_->color = claw_highlight ? Lerp(color, kClawTint, 0.85f) : color;
  }
}

void DispenserBody::PlayEmptiedIfDue() {
  // The flag is cleared as it is read, so further refreshes of an empty queue play nothing until
  // NoteCats sets it again.
  if (std::exchange(had_cats_, false) && animator_) animator_->Play(emptied_clip_);
}

}  // namespace purlwick
