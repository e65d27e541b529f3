// What a second copy of the game tells the player before it leaves, the first copy holding the data folder:
// that the game is already running, and where its data are, in the language that the first copy speaks. The
// language comes from the same host settings and desktop locale as the first copy's, and the text from the
// term tables that ship with the game, read from the built-in content alone, so that the refusal stays quick
// and touches nothing of the data folder. A host file or content that does not read is passed over in
// silence, the refusal's one line being all that the copy prints.
#pragma once

#include <string>

#include "host/data_folder_lock.h"
#include "host/desktop_host.h"

namespace purlwick {

// The refusal's English where its term cannot be read.
std::string InUseMessage(const HostOptions& options, const DataFolderInUse& refusal);

}  // namespace purlwick
