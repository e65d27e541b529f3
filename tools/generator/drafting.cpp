/*
 * Makes a first draft by chance from a recipe, and makes small changes to a draft that exists.
 * Drafting goes through scenery, families, colours and hindrances, and gives up as soon as one of
 * these steps fails. Families and hindrances refer to parts by index, so a part that finds no room
 * is taken off the end of the list, where no other index shifts. A change works on its own copy
 * and may leave it half altered on failure, in which case Varied returns nothing.
 */
#include "generator/drafting.h"

#include "generator/placement.h"

namespace purlwick::generator {
namespace {

using Kind = Hindrance::Kind;

// An area's chance is its share of the entries: 3 and 4 have five each of the seventeen, 1 and 6
// have one each.
constexpr int kAreas[] = {1, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 6};
// One bit for each side, with one to three of them set. All four together, 15, is not on offer.
constexpr int kGateSides[] = {1, 2, 4, 8, 1 | 4, 2 | 8, 1 | 2, 2 | 4, 4 | 8, 8 | 1, 14, 13, 11, 7};
constexpr int kPlaceTries = 6;
constexpr int kFamilyTries = 40;

bool IsOnPart(Kind kind) { return kind == Kind::Rope || kind == Kind::Crate; }

// Chooses a hindrance's family, strength and carrier. A family has one at most, so that pieces stay legible.
bool Roll(Hindrance& hindrance, const Draft& draft, Dice& dice) {
  const int families = static_cast<int>(draft.families.size());
  hindrance.carrier = dice.Below(families);
  switch (hindrance.kind) {
    case Kind::Arrow: hindrance.amount = dice.Between(1, 2); break;
    case Kind::Gate: hindrance.amount = dice.Pick(kGateSides); break;
    case Kind::Ice:
    case Kind::Secret: hindrance.amount = dice.Between(2, std::max(2, families)); break;
    default: hindrance.amount = dice.Between(1, 3); break;
  }
  if (IsOnPart(hindrance.kind)) return true;

  hindrance.target = dice.Below(families);
  const Family& family = draft.families[hindrance.target];
  // The hindrance must be an element of draft.hindrances, for it is told from the others by its
  // address. Those not yet rolled have target -1 and match nothing.
  const auto shares_target = [&](const Hindrance& other) {
    return &other != &hindrance && !IsOnPart(other.kind) && other.target == hindrance.target;
  };
  // A star or a layer that is hidden is not seen to matter.
  if (hindrance.kind == Kind::Secret && (family.star || family.layered)) return false;
  return std::ranges::none_of(draft.hindrances, shares_target);
}

class Drafter {
 public:
  Drafter(const Recipe& recipe, const Outline& outline, Dice& dice)
      : recipe_(recipe), dice_(dice), draft_{outline} {}

  // Dispensers must exist before the families that stock them, and colours and hindrances need the
  // full list of families.
  std::optional<Draft> Make() {
    if (!AddScenery() || !AddFamilies() || !AddColors() || !AddHindrances()) return {};
    return std::move(draft_);
  }

 private:
  int LastPart() const { return static_cast<int>(draft_.parts.size()) - 1; }

  // Place works on a part inside the draft, so the part is appended first and removed if no try
  // succeeds. LastPart is the new part only after a success. Whatever the caller put in `crossed`
  // is overwritten.
  bool Add(Part part) {
    part.crossed = dice_.Percent(65);
    draft_.parts.push_back(std::move(part));
    for (int attempt = 0; attempt < kPlaceTries; ++attempt) {
      if (Place(draft_, LastPart(), dice_)) return true;
    }
    draft_.parts.pop_back();
    return false;
  }

  bool AddScenery() {
    for (const auto& [element, role] :
         {std::pair(Element::CardBox, Role::CardBox), {Element::Tower, Role::Tower}}) {
      if (!recipe_.Has(element)) continue;
      if (!Add({role, 1, dice_.Percent(60)})) return false;
      // Two families for each dispenser, since a queue whose ends share a colour is refused when
      // the level is built. With both kinds the list reads box, box, tower, tower.
      dispensers_.insert(dispensers_.end(), 2, LastPart());
    }
    if (recipe_.Has(Element::Ropes)) {
      const bool twinned = dice_.Percent(50);
      if (!Add({Role::Rope, dice_.Between(2, twinned ? 3 : 6), twinned})) return false;
      draft_.hindrances.push_back({Kind::Rope, LastPart()});
    }
    // There are no families yet, so the 0 is provisional and AddHindrances draws the real one.
    if (recipe_.Has(Element::ColorFloor) && !Add({Role::Floor, dice_.Between(2, 4), dice_.Percent(60), 0}))
      return false;
    return !recipe_.Has(Element::Stone) || Add({Role::Stone, dice_.Between(2, 4), dice_.Percent(60)});
  }

  int FillPercent() const {
    int filled = 0;
    for (const Part& part : draft_.parts) {
      const bool fills = part.role == Role::Piece || part.role == Role::GluedPair ||
                         part.role == Role::Stone || part.role == Role::Cats;
      // Twins count twice. On a floor of 40, twin pieces of 3 cells with 3 cats each make 12, or
      // 30 percent.
      if (fills) filled += part.size * (1 + part.twinned);
    }
    return 100 * filled / draft_.outline.FloorCount();
  }

  // Small pieces fit anywhere, so left to chance they would take over.
  bool MayHaveArea(int area) const {
    const auto small =
        std::ranges::count_if(draft_.families, [](const Family& family) { return family.area <= 2; });
    return area <= recipe_.largest_piece && (area > 2 || small < 2);
  }

  bool AddFamilies() {
    if (recipe_.Has(Element::CombinedHoles) && !AddGluedPair()) return false;
    bool wants_layer = recipe_.Has(Element::Layer);
    // With a fill_percent of 60, adding stops once 58 is reached, and a family that takes it past
    // 64 is undone. Tries that only draw an unsuitable area count towards the forty as well.
    for (int attempt = 0; attempt < kFamilyTries && FillPercent() < recipe_.fill_percent - 2; ++attempt) {
      const Draft before = draft_;
      const int area = dice_.Pick(kAreas);
      const bool twinned = dice_.Percent(70);
      if (!MayHaveArea(area) || (wants_layer && area == 1)) continue;
      draft_.families.push_back({.area = area, .twinned = twinned, .layered = wants_layer});
      const int family = static_cast<int>(draft_.families.size()) - 1;
      if (Add({Role::Piece, area, twinned, family}) && AddMeals(family) &&
          FillPercent() <= recipe_.fill_percent + 4) {
        wants_layer = false;
      } else {
        // The family may have left a piece and some cats behind, so the whole draft goes back. Its
        // share of a dispenser comes free too, as AddMeals counts those from the families.
        draft_ = before;
      }
    }
    return !wants_layer && FillPercent() >= recipe_.fill_percent - 2 && draft_.families.size() >= 3;
  }

  bool AddGluedPair() {
    const Family half{.area = dice_.Between(2, 3), .twinned = dice_.Percent(50)};
    // The halves must be neighbours in the list, because the part names only the first and the
    // builder takes the next for the second.
    draft_.families = {half, half};
    return Add({Role::GluedPair, 2 * half.area, half.twinned, 0}) && AddMeals(0) && AddMeals(1);
  }

  // A piece holds a cat for each of its cells, except that the smallest may hold more.
  bool AddMeals(int index) {
    Family& family = draft_.families[index];
    int cats = family.area == 1                        ? dice_.Between(2, 3)
               : family.area == 2 && dice_.Percent(25) ? 4
                                                       : family.area;
    if (family.layered && !AddCats(index, family.area, true)) return false;

    // With four entries the families take 0, 3, 1 and 2, which is box and tower by turns.
    const auto served = std::ranges::count_if(draft_.families, &Family::queued);
    if (served < std::ssize(dispensers_)) {
      // In turn from the two ends, so that both kinds of dispenser are stocked.
      family.dispenser = dispensers_[served % 2 == 0 ? served / 2 : dispensers_.size() - 1 - served / 2];
      // At least two are queued, so the family counts as served from now on. Of 4 cats, either all
      // queue or 2 stay for the board.
      family.queued = cats < 4 || dice_.Percent(50) ? cats : cats - 2;
      cats -= family.queued;
    }
    return cats == 0 || AddCats(index, cats, false);
  }

  // The count is for each twin: 5 may become twinned clusters of 2 and 3, ten cats in all. A lone
  // family's 4 may become one twinned cluster of 2.
  bool AddCats(int family, int count, bool inner) {
    const auto add = [&](int size, bool twinned) { return Add({Role::Cats, size, twinned, family, inner}); };
    if (!draft_.families[family].twinned)
      return count % 2 == 0 && dice_.Percent(50) ? add(count / 2, true) : add(count, false);
    if (count >= 4 && dice_.Percent(30)) return add(count / 2, true) && add(count - count / 2, true);
    return add(count, true);
  }

  // Twins differ in colour for as long as the colours last. Stars go to a family that copies another's.
  bool AddColors() {
    std::vector<Family>& families = draft_.families;
    Family* starred = recipe_.Has(Element::StarHole) ? &families.back() : nullptr;
    // These point into families, which must not grow while they are in use.
    std::vector<std::pair<std::array<ElementColor, 2>*, bool>> layers;
    for (Family& family : families) {
      if (&family != starred) layers.emplace_back(&family.colors, family.twinned);
      if (family.layered) layers.emplace_back(&family.inner_colors, family.twinned);
    }
    // One colour is set aside for each layer and the rest go to second twins: with most_colors 7
    // and four layers, up to three twins get a colour of their own. The palette holds nine, so
    // most_colors must not exceed that.
    int spare = recipe_.most_colors - static_cast<int>(layers.size());
    if (spare < 0 || (starred && starred->layered)) return false;

    std::vector<ElementColor> palette = Palette();
    dice_.Shuffle(layers);
    for (const auto& [colors, twinned] : layers) {
      colors->fill(palette.back());
      palette.pop_back();
      if (!twinned || spare == 0) continue;
      --spare;
      (*colors)[1] = palette.back();
      palette.pop_back();
    }
    if (starred) {
      // Leaves out the last family, which is the starred one, so that it cannot copy itself. The
      // model's colours are then swapped, so the first starred twin wears the colour of the
      // model's second.
      const Family& model = families[dice_.Below(families.size() - 1)];
      starred->star = true;
      starred->colors = {model.colors[1], model.colors[0]};
    }
    return recipe_.most_colors - spare >= recipe_.least_colors;
  }

  // Taken from the back. White and brown are the drabbest, so they come last.
  std::vector<ElementColor> Palette() {
    using enum ElementColor;
    std::vector palette{Red_01,       Yellow_02, Purple_03,    Orange_04,
                        LightBlue_05, Pink_06,   DarkGreen_07, Blue_08};
    dice_.Shuffle(palette);
    palette.insert(palette.begin(), dice_.Percent(50) ? White_01 : Brown_09);
    return palette;
  }

  bool AddHindrances() {
    for (const auto& [element, kind] : {std::pair(Element::ArrowHole, Kind::Arrow),
                                        {Element::CatGates, Kind::Gate},
                                        {Element::FrozenHole, Kind::Ice},
                                        {Element::MysteryBlock, Kind::Secret},
                                        {Element::LockedHoleAndKeys, Kind::Lock}}) {
      if (recipe_.Has(element)) draft_.hindrances.push_back({kind, -1});
    }
    if (recipe_.Has(Element::Crates)) {
      constexpr int kSizes[] = {3, 4, 4, 6};
      if (!Add({Role::Crate, dice_.Pick(kSizes), dice_.Percent(60)})) return false;
      // Last in the list, because the builder refuses to cover a locked, frozen or secret piece
      // and can tell only once those hindrances are applied.
      draft_.hindrances.push_back({Kind::Crate, LastPart()});
    }
    for (Part& part : draft_.parts) {
      if (part.role == Role::Floor) part.family = dice_.Below(draft_.families.size());
    }
    return std::ranges::all_of(draft_.hindrances,
                               [&](Hindrance& hindrance) { return Roll(hindrance, draft_, dice_); });
  }

  const Recipe& recipe_;
  Dice& dice_;
  Draft draft_;
  std::vector<int> dispensers_;  // a part, once for each family that it is to feed
};

// Lifts up to two parts and puts them down again, so that they may also trade places.
bool Rearrange(Draft& draft, Dice& dice) {
  const int first = dice.Below(draft.parts.size());
  const int second = dice.Percent(40) ? dice.Below(draft.parts.size()) : first;
  // Emptied before the first is placed, so that the first may land on these cells.
  draft.parts[second].cells.clear();
  return Place(draft, first, dice) && (second == first || Place(draft, second, dice));
}

bool SwapCats(Draft& draft, Dice& dice) {
  Part& first = dice.Pick(draft.parts);
  Part& second = dice.Pick(draft.parts);
  if (&first == &second || first.role != Role::Cats || second.role != Role::Cats) return false;
  // Only the cells change hands. Family and layer stay with the part, so the two places get each
  // other's cats. Size and twinning describe the cells, so they must agree.
  std::swap(first.cells, second.cells);
  return first.size == second.size && first.twinned == second.twinned;
}

bool Cross(Draft& draft, Dice& dice) {
  Part& part = dice.Pick(draft.parts);
  part.crossed = !part.crossed;
  if (part.role == Role::Floor) part.family = dice.Below(draft.families.size());
  // Crossing hands each copy's cats or queue to the other twin. For goal pieces the builder does
  // not read it, so they do not count as changed. A floor does even when alone, as it has drawn a
  // family anew.
  return part.role == Role::Floor || (part.twinned && (part.role == Role::Cats || part.family < 0));
}

}  // namespace

std::optional<Draft> FirstDraft(const Recipe& recipe, const Outline& outline, Dice& dice) {
  return Drafter(recipe, outline, dice).Make();
}

std::optional<Draft> Varied(Draft draft, Dice& dice) {
  const int roll = dice.Below(100);
  bool changed = false;
  if (roll < 55) {
    changed = Rearrange(draft, dice);
  } else if (roll < 75) {
    changed = SwapCats(draft, dice);
  } else if (roll < 87) {
    changed = Cross(draft, dice);
  } else {
    // The kind stays, and so does the part of a rope or crate. Amount, carrier and a target family
    // are drawn again.
    changed = !draft.hindrances.empty() && Roll(dice.Pick(draft.hindrances), draft, dice);
  }
  if (!changed) return {};
  return draft;
}

}  // namespace purlwick::generator
