// The two ordered lists of a win, which a feature joins by adding a row in win_steps.cpp: who is told of the
// result, and what is shown between the board and the win screen.
#pragma once

#include <memory>
#include <span>

#include "base/task.h"

namespace purlwick {

struct CurrentLevelData;
struct LevelPage;

// Runs every step of the first list; one that throws is logged and does not cost the player the others.
// Answers the record for the win screen, which only a main-line level has.
std::shared_ptr<CurrentLevelData> SaveWonLevel(LevelPage& page);

// Each is awaited to its end, and ends at once when it has nothing to show. It reads the page when it is
// called and answers a task that holds no reference to the page (a routine takes its parameters by value).
using Settlement = Task<> (*)(LevelPage& page);
std::span<const Settlement> Settlements();

}  // namespace purlwick
