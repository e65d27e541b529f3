/*
 * Puts marks on pieces, cats and dispensers, and remembers which ones it marked so that it can
 * take the same marks off again. Tool targets and chip cats are held as refs, because a view may
 * die while marked, and each is tested before use. The selection is kept by cat id instead, since
 * a cat may be shown by its own view or inside a dispenser. Tool targets are rebuilt from nothing
 * on each change of tool.
 */
#include "puzzle/view/binder/highlights.h"

#include "engine/scene/camera.h"
#include "puzzle/view/binder/board_hooks.h"
#include "puzzle/view/binder/board_session.h"

namespace purlwick {

void Highlights::SetTool(PurlwickToolKind tool) {
  tool_ = tool;
  // The old marks go first, as the loops below only append. For a tool that suits no piece, such
  // as None, this clearing is all that happens.
  ClearToolTargets();
  if (tool == PurlwickToolKind::Claw) return MarkClawTargets();
  for (MvpPieceView* piece : uses_.views.pieces.All()) {
    if (!Suits(*piece->Model())) continue;
    piece->SetHighlight(true, true);
    target_pieces_.push_back(piece);
  }
}

bool Highlights::Suits(const PieceModel& piece) const {
  if (tool_ == PurlwickToolKind::Magnet) return board_.runtime->CanApplyMagnetToPiece(piece);
  if (tool_ != PurlwickToolKind::Shrinker) return false;
  const auto& level = BoardHooks::Current().tool_level;
  // Without a hook for the level, the largest int is passed in its place.
  return board_.runtime->CanApplyShrinkerToPiece(piece, level ? level() : std::numeric_limits<int>::max());
}

void Highlights::MarkClawTargets() {
  for (MvpCatView* cat : uses_.views.cats.All()) {
    if (!board_.runtime->CanApplyClawToCat(*cat->Model())) continue;
    cat->SetToolHighlight(true);
    target_cats_.push_back(cat);
  }
  for (MvpDispenserView* box : uses_.views.dispensers.All()) {
    if (!board_.runtime->CanApplyClawToCardBox(*box->Model()) || !box->HasClawInteractablePreview()) continue;
    box->SetClawHighlight(true);
    target_boxes_.push_back(box);
  }
}

void Highlights::ClearToolTargets() {
  // The list is emptied as it is taken, so it is ready for new targets once the marks are off.
  for (const auto& piece : std::exchange(target_pieces_, {})) {
    if (!piece) continue;
    piece->SetHighlight(false, true);
    uses_.views.RefreshGroupConnectors(*piece->Model(), std::nullopt);
  }
  for (const auto& cat : std::exchange(target_cats_, {})) {
    if (cat) cat->SetToolHighlight(false);
  }
  for (const auto& box : std::exchange(target_boxes_, {})) {
    if (box) box->SetClawHighlight(false);
  }
}

bool Highlights::IsToolTarget(MvpPieceView& piece) const {
  return std::ranges::count(target_pieces_, Ref(piece)) > 0;
}

// Once out of both lists, the cat is passed over by later clearing.
void Highlights::Forget(MvpCatView& cat) {
  cat.SetSelectionHighlight(false, Color::White(), 1, true);
  std::erase(target_cats_, Ref(cat));
  std::erase(chip_cats_, Ref(cat));
}

bool Highlights::SetSelection(int cat_id, bool active, Color outline, float scale) {
  // Ids below 1 stand for no cat.
  if (cat_id < 1) return false;
  MvpCatView* cat = uses_.views.cats.Find(cat_id);
  if (cat) cat->SetSelectionHighlight(active, outline, scale, true);
  bool taken = cat != nullptr;
  for (MvpDispenserView* dispenser : uses_.views.dispensers.All()) {
    // Uses |= and not ||, so that every dispenser hears of the change even after one has taken it.
    taken |= dispenser->TrySetSelectionHighlight(cat_id, active, outline);
  }
  if (!active) {
    // Forgotten even if no view answered, while an id is added only when something really shows
    // the mark.
    selected_cats_.erase(cat_id);
  } else if (taken) {
    selected_cats_.insert(cat_id);
  }
  return taken;
}

void Highlights::ClearSelection() {
  // SetSelection erases from selected_cats_, so the loop walks a set that has been moved out of
  // it.
  for (int id : std::exchange(selected_cats_, {})) SetSelection(id, false, Color::White(), 1);
  // Also reaches dispenser marks whose cat ids are not in the set.
  for (MvpDispenserView* dispenser : uses_.views.dispensers.All()) dispenser->ClearSelectionHighlights();
}

void Highlights::ClearBoard() {
  ClearSelection();
  for (MvpPieceView* piece : uses_.views.pieces.All()) piece->SetHighlight(false, true);
}

void Highlights::SetPressed(const PieceModel& piece, bool pressed) const {
  MvpPieceView* view = uses_.views.pieces.Find(piece.Id());
  if (!view) return;
  const bool target = IsToolTarget(*view);
  // A target stays highlighted while pressed and only the second flag drops; any other piece gets
  // false for both.
  view->SetHighlight(target, target && !pressed);
  view->SetPressedScale(pressed && !piece.IsCratePiece());
}

void Highlights::SetChipGuide(bool active) {
  for (const auto& cat : std::exchange(chip_cats_, {})) {
    if (cat) cat->SetToolHighlight(false);
  }
  // Must be set before the loop, because RefreshChipGuide returns at once while the guide is off.
  // Switching off therefore ends with the clearing above.
  chip_guide_ = active;
  for (MvpCatView* cat : uses_.views.cats.All()) {
    if (cat->Model()->HasCollectChip()) RefreshChipGuide(*cat);
  }
}

void Highlights::RefreshChipGuide(MvpCatView& cat) {
  if (!chip_guide_) return;
  const bool has_chip = cat.Model()->HasCollectChip();
  cat.SetToolHighlight(has_chip);
  // Erasing before adding keeps a cat in the list once, however often it is refreshed.
  std::erase(chip_cats_, Ref(cat));
  if (has_chip) chip_cats_.push_back(cat);
}

std::optional<float> Highlights::HighestChipScreenY() const {
  std::optional<float> highest;
  const Camera* camera = Camera::Main();
  for (const auto& cat : chip_cats_) {
    if (!camera || !cat || !cat->Model()->HasCollectChip()) continue;
    const Renderer* body = cat->GetBodySortingRenderer();
    const Vec2 top = body ? body->Bounds().Max() : cat->GetNode().Position();
    // An empty optional compares below any value, so the first cat sets the height: 310 and then
    // 290 leaves 310.
    highest = std::max(highest, std::optional(camera->WorldToScreenPoint(top).y));
  }
  return highest;
}

void Highlights::SetPinataGuide(bool active) {
  pinata_guide_ = active;
  for (MvpPinataView* pinata : uses_.views.pinatas.All()) pinata->SetGuideHighlight(active);
}

std::optional<float> Highlights::HighestPinataScreenY() const {
  std::optional<float> highest;
  // A pinata that yields no height cannot displace one that does, and with none at all the result
  // stays empty.
  for (const MvpPinataView* pinata : uses_.views.pinatas.All())
    highest = std::max(highest, pinata->TryGetTopScreenY());
  return highest;
}

}  // namespace purlwick
