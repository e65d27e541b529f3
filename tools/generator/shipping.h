// What a finished board needs before it ships: its route, its clocks and its row of the difficulty table.
#pragma once

#include <string>

#include "generator/curriculum.h"
#include "puzzle/rules/route.h"

namespace purlwick::generator {

struct ShippedLevel {
  MvpLevelConfig config;
  Route route;
};

// How long the route takes someone who knows it.
double RouteSeconds(const Route& route);

// Finds the route, lays a bomb if one is wanted, and sets the grade, the target time and all countdowns.
// Throws std::runtime_error unless the level, as its file will read, is won on the rules engine.
ShippedLevel Finish(int level, MvpLevelConfig config, bool wants_bomb);

// Each form in which a struggling player may be given the level, with a piece taken out.
std::vector<MvpLevelConfig> EasedForms(const MvpLevelConfig& config);

std::string DifficultyRow(int level, const MvpLevelConfig& config);

}  // namespace purlwick::generator
