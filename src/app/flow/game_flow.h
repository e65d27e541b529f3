// The vocabulary of a screen change.
#pragma once

namespace purlwick {

// The main states that a screen change may ask for: home and a level.
enum class MainScreen { MainBuildingState, MainLevelState };

// Where the change comes from. LEVEL_GAME_FAIL is leaving a level for home, BUILD_GAME is home and
// LEVEL_RESULT the win screen.
enum class EStartFrom { START_GAME, LEVEL_GAME, LEVEL_GAME_FAIL, BUILD_GAME, LEVEL_RESULT, LEVEL_EDITOR };

enum class GamePlayType { MainLine, Journey };

}  // namespace purlwick
