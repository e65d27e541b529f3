#include "generator/curriculum.h"

#include "generator/dice.h"

namespace purlwick::generator {
namespace {

constexpr int kFirstGenerated = 22;
constexpr int kFullSizeLevel = 180;
constexpr int kPracticeLevels = 3;  // that use an element straight after its introduction

bool IsBreather(int level) { return GradeOf(level - 1) != Grade::Normal; }

// From `first` at the first generated level to `last` at kFullSizeLevel, and no further.
int Ramp(int level, int first, int last) {
  const int span = kFullSizeLevel - kFirstGenerated;
  return first + ((last - first) * std::clamp(level - kFirstGenerated, 0, span) + span / 2) / span;
}

int ElementCount(int level, Dice& dice) {
  if (level <= 40) return dice.Between(1, IsBreather(level) ? 1 : 2);
  if (level <= 100) return IsBreather(level) ? 1 : dice.Between(2, level > 70 ? 3 : 2);
  return IsBreather(level) ? 2 : dice.Between(GradeOf(level) == Grade::Normal ? 2 : 3, 4);
}

// Deals the elements that have waited longest, so that each keeps coming back, in changing company.
std::vector<Element> ElementsFor(int wanted_level) {
  std::array<int, kIntroductions.size()> last_used{};
  std::vector<Element> dealt;
  for (int level = kFirstGenerated; level <= wanted_level; ++level) {
    if (IsIntroduction(level)) continue;
    Dice dice(level);
    std::vector<std::pair<int, size_t>> queue;
    for (size_t i = 0; i < kIntroductions.size(); ++i) {
      const int age = level - kIntroductions[i].level;
      if (age > 0) queue.emplace_back(age <= kPracticeLevels ? -1 : last_used[i] + dice.Below(8), i);
    }
    std::ranges::sort(queue);
    queue.resize(ElementCount(level, dice));
    dealt.clear();
    for (const auto& [turn, i] : queue) {
      last_used[i] = level;
      dealt.push_back(kIntroductions[i].element);
    }
  }
  std::ranges::sort(dealt);
  return dealt;
}

}  // namespace

// Every fifth level is a peak. One that falls on an introduction comes a level early.
Grade GradeOf(int level) {
  if (level < 9 || IsIntroduction(level)) return Grade::Normal;
  const int beat = IsIntroduction(level + 1) && level % 5 == 4 ? level + 1 : level;
  if (beat % 5 != 0) return Grade::Normal;
  return beat % 10 == 0 && beat > 10 ? Grade::SuperHard : Grade::Hard;
}

Recipe RecipeFor(int level) {
  Dice dice(kLevelCount + level);
  Recipe recipe{.level = level, .grade = GradeOf(level), .elements = ElementsFor(level)};
  int size = level < 30 ? 1 : Ramp(level, 2, 5);
  switch (recipe.grade) {
    case Grade::Normal:
      size -= IsBreather(level) ? dice.Between(1, 2) : dice.Between(0, 1) - (level > 200 && level % 5 == 4);
      // The climb to the next peak: none or one after a peak, then more at each level.
      recipe.asides =
          IsBreather(level) ? dice.Below(level > 100 ? 2 : 1) : Ramp(level, 1, 2) + (level % 5 > 2);
      if (level % 5 == 4 && level > 200) ++recipe.asides;
      // A stone eats nothing, so moving one is an aside.
      if (recipe.Has(Element::Stone)) recipe.asides = std::max(recipe.asides, 1);
      recipe.longest_jam = level > 60 ? 3 : 2;
      recipe.patience = 300;
      recipe.most_nodes = IsBreather(level) ? 200 : Ramp(level, 600, 3000);
      break;
    case Grade::Hard:
      recipe.asides = Ramp(level, 4, 6) + (level > 240);
      recipe.longest_jam = 3;
      recipe.patience = 500;
      recipe.least_nodes = Ramp(level, 200, 800);
      break;
    case Grade::SuperHard:
      size += 1;
      recipe.asides = Ramp(level, 6, 9) + (level > 240);
      recipe.longest_jam = 4;
      recipe.patience = 800;
      recipe.least_nodes = Ramp(level, 600, 2000);
      break;
  }

  static constexpr Cell kSizes[][2] = {{{6, 7}, {5, 8}},  {{6, 8}, {7, 7}},  {{7, 8}, {6, 9}},
                                       {{7, 9}, {8, 8}},  {{7, 10}, {8, 9}}, {{8, 10}, {7, 11}},
                                       {{8, 11}, {8, 11}}};
  size = std::max(size, 0);
  const Cell board = dice.Pick(kSizes[size]);
  recipe.width = board.x;
  recipe.height = board.y;
  recipe.most_colors = std::min(5 + (3 * size + dice.Below(4)) / 5, kElementColorCount - 1);
  // Stones and stars take up room without bringing a colour.
  recipe.least_colors =
      recipe.most_colors - 1 - (recipe.Has(Element::Stone) || recipe.Has(Element::StarHole));
  if (size >= 5) recipe.least_colors = std::max(recipe.least_colors, 7);
  recipe.fill_percent = dice.Between(55, 63) + static_cast<int>(recipe.grade);
  recipe.largest_piece = size < 1 ? 4 : size < 3 ? 5 : 6;
  return recipe;
}

}  // namespace purlwick::generator
