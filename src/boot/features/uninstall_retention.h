// The uninstall-retention gift's row on home, which boot's table of home names.
#pragma once

namespace purlwick {
class GameRegistry;
struct HomeFacts;
}  // namespace purlwick

namespace purlwick::features::uninstall_retention {

// Its save file, its logic and the platform's two shortcuts.
void Register(GameRegistry& game);

// Queues the greeting, as each home panel opens.
void QueueGreeting(const HomeFacts& home);

}  // namespace purlwick::features::uninstall_retention
