/*
 * Holds the one signal for the whole program, made when first asked for.
 */
#include "engine/scene/asset_faults.h"

namespace purlwick {

Signal<const std::string&, const std::string&>& AssetFaults() {
  static Signal<const std::string&, const std::string&> signal;
  return signal;
}

}  // namespace purlwick
