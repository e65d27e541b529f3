#include <cstdio>
#include <random>

#include "engine/loop/window.h"
#include "engine/storage/application.h"
#include "game/options.h"

int main(int argc, char** argv) {
  purlwick::MapLargeBlocks();
  purlwick::GameOptions options = purlwick::ParseGameOptions(argc, argv);
  options.host.use_desktop = true;
  options.seed = std::random_device()();
  try {
    // A start that cannot load asks to be made again.
    for (bool again = true; again;) {
      purlwick::Game game(options);
      game.GetEngine().Run();
      again = purlwick::Application::IsRelaunchRequested();
    }
  } catch (const purlwick::DataFolderInUse& error) {
    // Started again from a launcher, where nobody reads standard error.
    std::fprintf(stderr, "purlwick: %s\n", error.what());
    purlwick::ShowDesktopMessage("Purlwick", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "purlwick: %s\n", error.what());
    return 1;
  }
}
