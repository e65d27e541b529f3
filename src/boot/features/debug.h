// The debug tools' registration.
#pragma once

namespace purlwick {
class GameRegistry;
}  // namespace purlwick

namespace purlwick::features::debug {

// Its logic, ahead of every other, its panels, and the read-out over every screen.
void Register(GameRegistry& game);

}  // namespace purlwick::features::debug
