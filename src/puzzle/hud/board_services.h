// Gives the board view the parts that the HUD supplies: lock regions, praise and a stage for timelines.
#pragma once

namespace purlwick {

void ConnectHudToBoard();

}  // namespace purlwick
