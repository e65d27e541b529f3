// The native side's messages on their way to the game. They wait for a frame's start, because the game stores
// an ad's callbacks only after its show request has returned.
#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "platform/sdk/native_names.h"

namespace purlwick {

class MessageQueue {
 public:
  void Post(ZuSdkConst name, Json params = Json::Object());
  // Whatever is posted during a delivery waits for the next.
  void Deliver();

 private:
  std::vector<std::string> waiting_;
};

}  // namespace purlwick
