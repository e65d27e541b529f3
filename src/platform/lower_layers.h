// The resource layer, the framework and the player's records call up into this layer through their hooks.
#pragma once

namespace purlwick {

// Answers those hooks that are about A/B values, downloads, analytics, ads and the vibrator. Boot calls it
// once, before start-up; each answer copes with its manager not existing yet.
void ConnectPlatformToLowerLayers();

}  // namespace purlwick
