/*
 * Turns each posted request into JSON text at once and hands the texts over in posting order.
 */
#include "host/message_queue.h"

#include <utility>

#include "platform/sdk/zu_base.h"

namespace purlwick {

void MessageQueue::Post(ZuSdkConst name, Json params) {
  waiting_.push_back(ToJson(NativeRequest{NativeNames::Of(name), std::move(params)}).Dump());
}

void MessageQueue::Deliver() {
  // The queue is emptied before the first message goes out, so a handler that posts cannot disturb
  // the vector being walked.
  for (const std::string& message : std::exchange(waiting_, {}))
    NativeCallbackHandler::OnSendMessage(message);
}

}  // namespace purlwick
