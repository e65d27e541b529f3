// A speech bubble that a tap opens for a few seconds, and a second tap closes.
#pragma once

#include "base/ref.h"
#include "engine/animation/tween.h"

namespace purlwick {

class TipBubble : public Tracked {
 public:
  // It starts closed.
  void Bind(Ref<Node> node);
  void Toggle();
  // For good.
  void Remove();

 private:
  Tween Shrink() const;

  Ref<Node> node_;
  Tween tween_;
  bool showing_ = false;
};

}  // namespace purlwick
