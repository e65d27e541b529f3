// Counted masks that stop touches while something must not be interrupted, and tell gameplay whether it
// may react to input. A hide without a show is ignored.
#pragma once

#include "base/ref.h"

namespace purlwick {

class Node;

// The scene's one "TOUCHMASK" node.
class GlobalTouchMask {
 public:
  static bool CanInputEvent();
  static void ShowTouchMask();
  static void HideTouchMask();
};

// One panel's mask. It does nothing before Init or after Destroy.
class ViewTouchMask : public Tracked {
 public:
  ViewTouchMask() = default;
  ViewTouchMask(const ViewTouchMask&) = delete;
  ViewTouchMask& operator=(const ViewTouchMask&) = delete;
  ~ViewTouchMask() { shown_masks_ -= count_ > 0; }

  // False while any panel's mask is up.
  static bool CanInputEvent() { return shown_masks_ == 0; }

  // Only the first node counts.
  void Init(Ref<Node> node);
  void ShowTouchMask() { SetCount(count_ + 1); }
  void ShowTouchMask(float seconds);
  void HideTouchMask() { SetCount(count_ - 1); }
  void Reset() { SetCount(0); }
  bool IsMaskVisble() const { return count_ > 0; }
  // Destroys the node too.
  void Destroy();

 private:
  void SetCount(int count);

  static inline int shown_masks_ = 0;

  Ref<Node> node_;
  int count_ = 0;
  bool bound_ = false;
};

}  // namespace purlwick
