// What each of the 300 levels is meant to be: its grade, size, elements and how much thought it should take.
#pragma once

#include <vector>

#include "generator/elements.h"

namespace purlwick::generator {

inline constexpr int kLevelCount = 300;

// The numbers are the difficulty table's.
enum class Grade { Normal, Hard, SuperHard };

struct Recipe {
  int level = 0;
  Grade grade = Grade::Normal;
  int width = 0;
  int height = 0;
  int least_colors = 0;
  int most_colors = 0;
  int fill_percent = 0;  // of the floor, covered at the start
  int largest_piece = 0;
  std::vector<Element> elements;

  int asides = 0;       // drags that eat nothing, in the easiest route found
  int longest_jam = 0;  // at most this many of them in a row
  int patience = 0;     // boards that the planner may look at to find a way out of a jam

  // What the solver's complete-route search may expand: a second opinion on the difficulty.
  int least_nodes = 0;
  int most_nodes = 80'000;

  bool Has(Element element) const { return std::ranges::count(elements, element) > 0; }
};

Grade GradeOf(int level);
Recipe RecipeFor(int level);

}  // namespace purlwick::generator
