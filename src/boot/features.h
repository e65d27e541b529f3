// Calls every feature's registration, `features::<name>::Register` in `boot/features/<name>.cpp`: its save
// files, panels and what it plugs into the layers below. Its rows in the flows are named in boot's tables
// (`boot/flows.cpp`), its logics in boot's table of logics (`boot/registrations.cpp`), and its data managers
// carry ranks, so no order falls to this list.
#pragma once

namespace purlwick {

class GameRegistry;

void RegisterFeatures(GameRegistry& game);

}  // namespace purlwick
