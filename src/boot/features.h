// Calls every feature's registration, `features::<name>::Register` in `boot/features/<name>.cpp`, in the
// order of their names. Where order matters among features, their rows are placed by name and their logics
// and data managers carry ranks, so that it never falls to that order of names.
#pragma once

namespace purlwick {

class GameRegistry;

void RegisterFeatures(GameRegistry& game);

}  // namespace purlwick
