#include <cstdio>
#include <random>

#include "engine/loop/window.h"
#include "engine/storage/application.h"
#include "game/options.h"
#include "host/data_folder_lock.h"
#include "host/in_use_message.h"

int main(int argc, char** argv) {
  purlwick::MapLargeBlocks();
  purlwick::GameOptions options = purlwick::ParseGameOptions(argc, argv);
  options.host.use_desktop = true;
  options.seed = std::random_device()();
  try {
    // Held across the starts, so that no other copy comes in between.
    const purlwick::DataFolderLock folder(options.host.data_folder.empty()
                                              ? purlwick::Application::PersistentDataPath()
                                              : options.host.data_folder);
    // A start that cannot load asks to be made again.
    for (bool again = true; again;) {
      purlwick::Game game(options);
      game.GetEngine().Run();
      again = purlwick::Application::IsRelaunchRequested();
    }
  } catch (const purlwick::DataFolderInUse& error) {
    // A copy started from a launcher has nobody reading standard error. The box's words are looked for only
    // where it shows, and quietly: this line is all that the copy prints.
    std::fprintf(stderr, "purlwick: %s\n", error.what());
    if (purlwick::WindowsCanShow()) purlwick::ShowInUseBox(options.host, error);
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "purlwick: %s\n", error.what());
    return 1;
  }
}
