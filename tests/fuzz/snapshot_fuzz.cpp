// Any bytes must give a board or a LevelFormatError.
#include "exercise.h"
#include "puzzle/rules/snapshot_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  purlwick::MvpLevelConfig config;
  try {
    config = purlwick::ReadSnapshotJson({reinterpret_cast<const char*>(data), size});
  } catch (const purlwick::LevelFormatError&) {
    return 0;
  }
  purlwick::test::Exercise(config);
  return 0;
}
