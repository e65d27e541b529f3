// Calls every feature's registration, `features::<name>::Register` in `boot/features/<name>.cpp`, in the
// order of their names. Where order matters among features, their rows carry ranks.
#pragma once

namespace purlwick {

class GameRegistry;

void RegisterFeatures(GameRegistry& game);

}  // namespace purlwick
