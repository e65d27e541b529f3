/*
 * Runs the request as a coroutine that checks it once a frame, so the game loop goes on while it
 * waits; success and failure part only after it is done.
 */
#include "framework/utility/ip_address_utility.h"

#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "engine/net/http_request.h"

namespace purlwick {

Task<> IPAddressUtility::GetExternalIPAddress(std::function<void(const std::string&)> callback) {
  HttpRequest request(Endpoint);
  while (!request.IsDone()) co_await NextFrame();
  if (!request.Succeeded()) {
    DebugUtility::LogError("IPAddressUtility", request.Error());
  } else if (callback) {
    callback(request.Text());
  }
}

}  // namespace purlwick
