/*
 * Scales a picture to fill its parent while keeping its proportions, then widens it by the bleed.
 * LateUpdate compares the current sizes with those of the last layout and lays out again when
 * either has moved. The extra fields are not compared, so after changing them call
 * ForceRefreshLayout.
 */
#include "app/widgets/background_cover_fitter.h"

#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace purlwick {
namespace {

constexpr float kTolerance = 0.01f;

Vec2 ContainerSize(const Node& node) { return node.Parent() ? node.Parent()->Size() : Vec2{}; }

Vec2 SourceSize(const Node& node) {
  const auto* image = node.GetComponent<Image>();
  return image && image->sprite ? image->sprite->size : Vec2{};
}

}  // namespace

void BackgroundCoverFitter::LateUpdate() {
  if (Distance(container_, ContainerSize(GetNode())) >= kTolerance ||
      Distance(source_, SourceSize(GetNode())) >= kTolerance) {
    ForceRefreshLayout();
  }
}

void BackgroundCoverFitter::ForceRefreshLayout() {
  Node& node = GetNode();
  container_ = ContainerSize(node);
  source_ = SourceSize(node);
  // The sizes are stored before this exit, so an empty one is not retried until it changes. It
  // also covers a missing Image, whose source size is zero.
  if (std::min({container_.x, container_.y, source_.x, source_.y}) <= 0) return;

  const Vec2 before = Max({extraLeft, extraBottom}, {}), after = Max({extraRight, extraTop}, {});
  GetComponent<Image>()->preserveAspect = false;
  node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.SetPivot({0.5f, 0.5f});
  // Half the difference keeps the other edge still: extraLeft 20 adds 20 to the width and shifts
  // the centre by -10.
  node.SetAnchoredPosition((after - before) / 2);
  node.SetLocalScale(1);
  // The larger ratio covers both axes: a 500x500 picture in a 1000x2000 parent takes 4, not 2, and
  // becomes 2000x2000.
  node.SetSize(before + after + source_ * std::max(container_.x / source_.x, container_.y / source_.y));
}

}  // namespace purlwick
