#include <cstdio>
#include <random>

#include "game/options.h"

int main(int argc, char** argv) {
  purlwick::MapLargeBlocks();
  purlwick::GameOptions options = purlwick::ParseGameOptions(argc, argv);
  options.host.use_desktop = true;
  options.seed = std::random_device()();
  try {
    purlwick::Game game(options);
    game.GetEngine().Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "purlwick: %s\n", error.what());
    return 1;
  }
}
