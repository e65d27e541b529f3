#include <malloc.h>

#include <cstdio>
#include <random>

#include "game/options.h"

// Each atlas is decoded into two passing buffers of up to 15 MB. Left to itself, the C library raises the
// size it maps from the system to the largest block freed, so from the second atlas on those buffers come
// from the heap, which keeps their pages once they are freed: 25 MB held for nothing on the first screen.
constexpr int kMappedBlockBytes = 1 << 20;

int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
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
