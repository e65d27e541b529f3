// The packer checks the addresses in animation files; this checks everything else in them.
#include <filesystem>

#include "animation_fixture.h"
#include "base/files.h"
#include "engine/animation/clip_set.h"
#include "engine/animation/particle_effect.h"
#include "engine/animation/skeleton_data.h"
#include "support/paths.h"

namespace purlwick {
namespace {

// Loads each file as the type that its name ends with; files with other endings are read but not
// loaded.
TEST(ShippedAnimationsTest, EveryFileLoads) {
  const std::filesystem::path root = test::SourceRoot() / "content/animations";
  if (!std::filesystem::exists(root)) GTEST_SKIP() << "there are no animation files";
  test::AnimationAssets assets;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    // The last extension goes, so "cat.clips.json" is found as "cat.clips". All files are read
    // before the first is loaded, because one may include another.
    assets.files[entry.path().lexically_relative(root).replace_extension()] = *ReadFile(entry.path());
  }
  for (const auto& [address, text] : assets.files) {
    try {
      if (address.ends_with(".clips")) assets.Load<ClipSet>(address);
      if (address.ends_with(".skeleton")) assets.Load<SkeletonData>(address);
      if (address.ends_with(".particles")) assets.Load<ParticleEffect>(address);
      if (address.ends_with(".timeline")) assets.Load<Timeline>(address);
    } catch (const std::exception& error) {
      // Records the failure and goes on, so one run names every file that does not load.
      ADD_FAILURE() << error.what();
    }
  }
}

}  // namespace
}  // namespace purlwick
