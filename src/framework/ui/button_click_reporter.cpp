/*
 * Sends a bus message with the button and its node when the pointer goes down on an interactable
 * button, without waiting for the click to complete.
 */
#include "framework/ui/button_click_reporter.h"

#include "base/debug_utility.h"
#include "engine/ui/button.h"
#include "framework/core/message_manager.h"
#include "framework/ui/ui_messages.h"

namespace purlwick {

void UGUIButtonClickReporter::OnPointerDown(const PointerEvent&) {
  const Ref<Button> button = GetComponent<Button>();
  if (!button || !button->IsInteractable()) return;
  try {
    MessageManager::Instance().SendMessage(kAnyButtonPressedMessage, Args{button, Ref<Node>(GetNode())});
  } catch (const std::exception& error) {
    // A listener's exception ends here as a warning.
    DebugUtility::LogWarning("UGUIButtonClickReporter", error.what());
  }
}

}  // namespace purlwick
