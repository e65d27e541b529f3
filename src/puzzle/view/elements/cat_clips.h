// The clips of a cat's skeleton. Those ending in Ys are for a cat that holds an item.
#pragma once

#include <string_view>

namespace purlwick {

// clang-format off
enum class CatSpinAnimationState {
  Idle01, Idle02, Idle03, Idle04, Idle05, Idle06, Idle07, Idle08,
  Idle09, Idle10, Idle11, Idle12,  // a bomb: ignition, idle, warning, warning idle
  Idle01Ys, Idle03Ys, Idle04Ys, Idle05Ys, Idle06Ys, Idle08Ys,
  Walk01, Walk01Ys,
  Jump01, Jump01Ys, Jump02, Jump03, Jump04, Jump05, Jump06, Jump02Ys,
  Gun01, Gun02, Gun01Ys, Gun02Ys,  // drops of one cell, and of more
  DestoryYs1, DestoryYs2,
};
// clang-format on

struct CatSpinAnimationDefinition {
  std::string_view name;
  bool loop = false;
};

CatSpinAnimationDefinition DefinitionOf(CatSpinAnimationState state);

constexpr bool IsConsumeAnimationState(CatSpinAnimationState state) {
  return state >= CatSpinAnimationState::Jump01 && state <= CatSpinAnimationState::Jump02Ys;
}

// Walks, jumps and drops are too quick to be stepped at a third of the frame rate.
constexpr bool RequiresFullRateSkeletonMesh(CatSpinAnimationState state) {
  return state >= CatSpinAnimationState::Walk01 && state <= CatSpinAnimationState::Gun02Ys;
}

// Named for where the cat came from: Top looks at the player.
enum class CatSpinFacingDirection { Top, Down, Left, Right };

}  // namespace purlwick
