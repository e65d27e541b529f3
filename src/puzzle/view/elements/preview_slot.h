// One waiting cat of a dispenser: a copy of the cat template, which is a cat view or just sprites.
#pragma once

#include "puzzle/view/elements/cat_view.h"

namespace purlwick {

class PreviewSlot {
 public:
  struct Style {
    CatSpinFacingDirection facing = CatSpinFacingDirection::Top;
    float scale = 1;
  };

  // A slot without a node, on which every operation does nothing.
  PreviewSlot() = default;
  // A hidden slot on the child of that name, made if need be. Other cats under `parent` are destroyed.
  // Throws BoardTemplateError.
  PreviewSlot(Node& parent, std::string_view name, const Template& cat_template, Style style);

  Node* Root() const { return root_.Get(); }
  MvpCatView* View() const { return view_.Get(); }
  bool IsVisible() const { return visible_ && root_ && root_->ActiveSelf(); }
  bool Shows(int cat_id) const { return root_ && cat_id_ == cat_id; }

  // A null cat hides it. Answers whether it popped in, which only a cat that was not there does.
  bool Show(CatModel* cat, bool highlight, bool pop_in);
  // Dresses it without showing it.
  void Prepare(CatModel* cat);
  void Hide();
  // Readies it to fly, and lets go of its node.
  void Release();

  void SetSortingOrder(int order);
  void SetSelected(bool selected, Color outline = {});
  // Goes to its resting scale, or a little over it while pressed.
  void ApplyScale(bool highlight, bool pressed);
  void Pulse(bool highlight);
  void KillTweens() const;

 private:
  Renderer* Body() const;
  float RestingScale(bool highlight) const;
  void ShowSprites(const CatModel& cat, bool highlight);

  Ref<Node> root_;
  Ref<MvpCatView> view_;
  CatSpriteBody sprites_;  // without a view
  Style style_;
  std::optional<int> cat_id_;
  bool visible_ = false;
  bool selected_ = false;
};

}  // namespace purlwick
