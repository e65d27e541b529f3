#include "boot/features.h"

// <purlwick_feature_list.h> is written by the build from the files in `boot/features/`, one
// PURLWICK_FEATURE(name) line each.
namespace purlwick::features {
#define PURLWICK_FEATURE(name)       \
  namespace name {                   \
  void Register(GameRegistry& game); \
  }
#include <purlwick_feature_list.h>
#undef PURLWICK_FEATURE
}  // namespace purlwick::features

namespace purlwick {

void RegisterFeatures([[maybe_unused]] GameRegistry& game) {
#define PURLWICK_FEATURE(name) features::name::Register(game);
#include <purlwick_feature_list.h>
#undef PURLWICK_FEATURE
}

}  // namespace purlwick
