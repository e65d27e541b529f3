/*
 * Plays a route on one player and prints a JSON object for each step, so a board shows the effect
 * of the steps before it too. A step that is not accepted prints "ok":false, and the rest are
 * still played.
 */
#include <iostream>

#include "commands.h"
#include "puzzle/rules/headless_player.h"
#include "puzzle/rules/snapshot_json.h"

namespace purlwick::levels_tool {

void Replay(const std::string& level_path, const std::string& route_path) {
  HeadlessPlayer player(ReadLevel(level_path));
  for (const RouteStep& step : ParseRoute(ReadInput(route_path))) {
    const bool accepted = player.Play(step);
    std::cout << std::boolalpha << R"({"ok":)" << accepted << R"(,"won":)" << player.Won() << R"(,"board":)"
              << WriteSnapshotJson(player.Runtime().BuildSnapshotConfig()) << "}\n";
  }
}

}  // namespace purlwick::levels_tool
