// The hooks through which the general debug page shows or hides a remote inspector. No inspector ships
// with this build, so it reports itself hidden and ignores requests.
#pragma once

#include "engine/scene/component.h"

namespace purlwick {

class RemoteInspectorLoaderBase : public Component {
 public:
  // The label of the general page's switch.
  static constexpr char InspectorName[] = "远程调试检查器";

  static bool GetIsInspectorVisible() { return false; }
  static void SetInspectorVisible(bool) {}
};

class RemoteInspectorLoader : public RemoteInspectorLoaderBase {};

}  // namespace purlwick
