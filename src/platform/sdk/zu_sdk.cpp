/*
 * Answers questions about the device and the install, asking the native SDK through ZuBase where
 * the install came from.
 */
#include "platform/sdk/zu_sdk.h"

#include "base/debug_utility.h"
#include "engine/storage/device.h"
#include "platform/sdk/zu_base.h"

namespace purlwick {

bool ZuSDK::IsNetworkOk() { return Device::IsNetworkReachable(); }

std::string ZuSDK::GetAppName() { return "Purlwick"; }

bool ZuSDK::IsBuyUser() {
  const std::optional<std::string> source = ZuBase::GetMediaSource();
  DebugUtility::Log("MediaSource", source.value_or(""));
  if (!source) {
    DebugUtility::LogError("MediaSource", "The native SDK gave no media source.");
    return false;
  }
  // An empty source counts as unpaid, like the exact lower-case text "organic"; any other text
  // counts as paid.
  return !source->empty() && *source != "organic";
}

}  // namespace purlwick
