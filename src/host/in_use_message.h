// What a second copy of the game tells the player before it leaves, another copy holding the data folder:
// that the game is already running, and where its data are, in the player's language. The language is this
// copy's own choice, made from the same host settings and desktop locale as any start makes it, so it is the
// first copy's unless those changed after that copy started. The words come from the term tables that ship
// with the game, and the pictures of the box that shows them from the same built-in content, so that the
// refusal stays quick and touches nothing of the data folder. A host file or content that does not read is
// passed over in silence, the refusal's one line being all that the copy prints.
#pragma once

#include <memory>
#include <string>

#include "host/data_folder_lock.h"
#include "host/desktop_host.h"

namespace purlwick {

class MessageBox;

struct InUseWords {
  std::string language;
  std::string text;
  std::string ok;
};

// The refusal's English where its terms cannot be read.
InUseWords InUseMessage(const HostOptions& options, const DataFolderInUse& refusal);

// The box that says it, in the game's own window and type (engine/loop/message_box.h), set as the player's
// language is written; the current language becomes that one. Throws std::runtime_error where no window can
// be opened. Offscreen, for tests, it opens where nothing shows it.
std::unique_ptr<MessageBox> MakeInUseBox(const HostOptions& options, const DataFolderInUse& refusal,
                                         bool offscreen = false);

// Shows that box and returns once the player has closed it. Shows nothing where no window can be opened.
void ShowInUseBox(const HostOptions& options, const DataFolderInUse& refusal);

}  // namespace purlwick
