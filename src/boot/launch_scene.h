// The scene that the game begins with. It is built in code, since no template can load before the content
// packages are up, and the splash must show even when they never are.
#pragma once

#include <memory>

#include "base/signal.h"

namespace purlwick {

class Texture;

// The splash picture, or null when there is none.
std::shared_ptr<Texture> ReadSplash();

// The app root with its camera, canvas and splash. Waking the root begins the start-up.
void BuildLaunchScene(Signal<>& splash_removed, std::shared_ptr<Texture> splash);

}  // namespace purlwick
