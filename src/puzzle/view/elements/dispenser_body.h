// The card box or tower itself, with its count plate. The dispenser view owns it.
#pragma once

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/world_text.h"
#include "puzzle/rules/occupants.h"
#include "puzzle/view/elements/color_palette.h"

namespace purlwick {

class DispenserBody {
 public:
  // A card box shows the body of its facing, which is then named "OuterContainerSprite".
  // Throws BoardTemplateError.
  void Bind(Node& view, const DispenserModel& model);
  // `plate` may be null, to keep the one it has.
  void Show(int count, std::shared_ptr<Sprite> plate, bool claw_highlight);
  // Plays the emptying clip, once for each time that cats were seen.
  void NoteCats() { had_cats_ = true; }
  void PlayEmptiedIfDue();

  // Where the top cat and the second one stand. A tower has no second.
  Node* Anchor(int queue_index) const { return anchors_[queue_index].Get(); }
  SpriteRenderer* BodyRenderer() const { return sprite_.Get(); }

 private:
  Node& TurnCardBox(Node& view, DispenserDirection facing);

  bool card_box_ = false;
  bool had_cats_ = false;
  std::string_view emptied_clip_;
  Ref<Node> facing_body_;
  std::string facing_body_name_;
  Ref<Node> anchors_[2];
  Ref<Node> mask_;
  Ref<SpriteRenderer> sprite_, plate_;
  Ref<WorldText> count_;
  Ref<Animator> animator_;
  // Everything that is drawn with the body, and its resting order.
  std::vector<std::pair<Ref<Renderer>, int>> layers_;
};

}  // namespace purlwick
