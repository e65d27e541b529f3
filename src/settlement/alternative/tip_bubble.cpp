/*
 * Scales the bound node up and down with one tween at a time; `showing_` decides which way the
 * next tap goes.
 */
#include "settlement/alternative/tip_bubble.h"

#include "engine/scene/node.h"

namespace purlwick {
namespace {

constexpr float kGrowSeconds = 0.3f;
constexpr float kStaySeconds = 5;
constexpr float kShrinkSeconds = 0.2f;

}  // namespace

void TipBubble::Bind(Ref<Node> node) {
  node_ = node;
  if (node_) node_->SetLocalScale(0);
}

void TipBubble::Toggle() {
  if (!node_) return;
  // Stops the running sequence, whose delayed shrink could otherwise close a bubble that was
  // opened again meanwhile.
  tween_.Kill();
  showing_ = !showing_;
  tween_ = !showing_ ? Shrink()
                     : Tween::Sequence(this)
                           .Append(Tween::Scale(node_, 1, kGrowSeconds).SetEase(Ease::OutExpo))
                           .AppendInterval(kStaySeconds)
                           .Append(Shrink())
                           .OnComplete([this] { showing_ = false; });
}

void TipBubble::Remove() {
  tween_.Kill();
  // Dropping the node makes later taps do nothing.
  if (const Ref<Node> node = std::exchange(node_, nullptr)) node->SetActive(false);
}

Tween TipBubble::Shrink() const { return Tween::Scale(node_, 0, kShrinkSeconds).SetEase(Ease::InQuint); }

}  // namespace purlwick
