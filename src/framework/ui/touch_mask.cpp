/*
 * Keeps the counts behind the touch masks and switches each mask's node on while its count is
 * above zero. The global mask looks its node up on first use, while a view's mask is given one
 * through Init.
 */
#include "framework/ui/touch_mask.h"

#include "base/debug_utility.h"
#include "framework/timers/timer_module.h"
#include "framework/ui/ugui_manager.h"

namespace purlwick {
namespace {

// The count belongs to the node: a new scene starts unmasked.
Ref<Node> global_node;
int global_count = 0;

void ChangeGlobalCount(int by) {
  if (!global_node) {
    global_node = UGUIManager::HasInstance() ? UGUIManager::Instance().GetTouchMask() : nullptr;
    global_count = 0;
  }
  if (!global_node) return DebugUtility::LogError("GlobalTouchMask", "_touchMaskNode = null");
  global_count = std::max(global_count + by, 0);
  global_node->SetActive(global_count > 0);
}

}  // namespace

bool GlobalTouchMask::CanInputEvent() { return !global_node || global_count == 0; }
void GlobalTouchMask::ShowTouchMask() { ChangeGlobalCount(1); }
void GlobalTouchMask::HideTouchMask() { ChangeGlobalCount(-1); }

void ViewTouchMask::Init(Ref<Node> node) {
  // A null node does not use up the one binding, because the flag is set only after the node has
  // been tested.
  if (node && !std::exchange(bound_, true)) node_ = node;
}

void ViewTouchMask::ShowTouchMask(float seconds) {
  TimerModule* timers = ModuleManager::FindModule<TimerModule>();
  // Without a timer to take it down, the mask is not put up.
  if (!node_ || !timers) return;
  ShowTouchMask();
  timers->SetDelay(this, seconds, [this] { HideTouchMask(); });
}

void ViewTouchMask::Destroy() {
  Reset();
  bound_ = true;
  if (const Ref<Node> node = std::exchange(node_, nullptr)) node->Destroy();
}

void ViewTouchMask::SetCount(int count) {
  count = node_ ? std::max(count, 0) : 0;
  // Only crossing zero moves the shared total: 0 to 1 adds one, 1 to 2 adds nothing, and 1 to 0
  // takes one away.
  shown_masks_ += (count > 0) - (count_ > 0);
  count_ = count;
  if (node_) node_->SetActive(count > 0);
}

}  // namespace purlwick
