// The daily missions and achievements joined to the game: progress reports from every layer, their rows in
// the win's result steps, and the services they ask of the screens.
#pragma once

namespace purlwick {

void ConnectMissions();
void DisconnectMissions();

}  // namespace purlwick
