#pragma once

namespace purlwick {

// The components that the board's templates name.
void RegisterBoardElementComponents();

}  // namespace purlwick
