// The uninstall-retention gift's row on home, which boot's table of home names.
#pragma once

namespace purlwick {
class GameRegistry;
struct HomeFacts;
}  // namespace purlwick

namespace purlwick::features::uninstall_retention {

// The platform's two shortcuts. Its save file and logic are rows of boot's tables of managers and logics.
void Register(GameRegistry& game);

// Queues the greeting, as each home panel opens.
void QueueGreeting(const HomeFacts& home);

}  // namespace purlwick::features::uninstall_retention
