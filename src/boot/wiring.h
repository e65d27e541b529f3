// What only boot can do, since only boot knows every layer.
#pragma once

namespace purlwick {

// Makes every component known to templates.
void RegisterGameComponents();

// Plugs the higher layers into the hooks through which the lower ones call upward, and unplugs them.
void ConnectLayers();
void DisconnectLayers();

// Forgets whatever the screens keep for the whole run.
void ResetScreens();

}  // namespace purlwick
