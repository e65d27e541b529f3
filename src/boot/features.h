// Calls every feature's registration, `features::<name>::Register` in `boot/features/<name>.cpp`: its panels
// and what it plugs into the layers below. Its rows in the flows are named in boot's tables
// (`boot/flows.cpp`), its logics in boot's table of logics (`boot/registrations.cpp`) and its data managers
// in the table of saved-data managers (`boot/data_models.cpp`), so no order falls to this list.
#pragma once

namespace purlwick {

class GameRegistry;

void RegisterFeatures(GameRegistry& game);

}  // namespace purlwick
