// The debug tools' registration.
#pragma once

namespace purlwick {
class GameRegistry;
}  // namespace purlwick

namespace purlwick::features::debug {

// Its panels, the read-out over every screen, and in a debug build the panel opened at start-up. Its logic is
// the first row of boot's table of logics.
void Register(GameRegistry& game);

}  // namespace purlwick::features::debug
