/*
 * Moves the magnet in two slides, to the landing's approach point and then on to its sink point,
 * and calls on_sink between them. The node is held by a Ref and tested after each wait, so losing
 * it cuts the show short but on_sink is still reached.
 */
#include "puzzle/view/binder/magnet_item.h"

#include "base/format.h"
#include "puzzle/view/binder/board_session.h"
#include "puzzle/view/binder/stagecraft.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

constexpr int kOrder = 3450;
constexpr float kStartScale = 3;
constexpr float kFlySeconds = 0.38f;
constexpr float kSinkSecondsPerCell = 0.1f;
constexpr float kHideSeconds = 0.25f;

// Ends at scale 1.
Task<> Slide(Ref<Node> node, Vec2 target, float seconds) {
  if (!node) co_return;
  const Vec2 start = node->Position();
  const Vec2 scale = node->LocalScale();
  const auto show = [&](float t) {
    node->SetPosition(Lerp(start, target, SmoothStep(0, 1, t)));
    node->SetLocalScale(Lerp(scale, {1, 1}, SmoothStep(0, 1, t)));
  };
  // Within about 0.03 units of the target there is no motion to show, and the node is put straight
  // at its end.
  if ((target - start).SquaredLength() > 0.001f) co_await EachFrame(node, seconds, show);
  if (node) show(1);
}

}  // namespace

Task<> PlayMagnetItem(BoardContext* board, const EntityViews* views, const PieceModel* piece,
                      Vec2 start_world, std::function<void()> on_sink) {
  const auto source = co_await board->Load("MagnetItem");
  // The view is looked up after the load, since the piece may have lost it meanwhile.
  if (!source || !views->pieces.Find(piece->Id())) co_return on_sink();

  const Ref<Node> item = board->Spawn(*source, Format("MagnetItemConsumeFx_{0}", piece->Id()));
  item->SetPosition(start_world);
  item->SetLocalScale(kStartScale * CameraZoomFactor());
  SetSortingOrders(*item, kOrder);
  const Landing landing = Landing::ForTool(piece->Locals());
  co_await Slide(item, views->WorldOf(*piece, landing.approach), kFlySeconds);

  on_sink();
  // A sink of 3 cells takes 0.3 seconds; 1 cell is raised from 0.1 to 0.18, and 8 cells are cut
  // from 0.8 to 0.6.
  const float sink_seconds =
      std::clamp(kSinkSecondsPerCell * (landing.sink.y - landing.approach.y), 0.18f, 0.6f);
  co_await Slide(item, views->WorldOf(*piece, landing.sink), sink_seconds);
  // The image goes down by one more cell before the whole item is discarded.
  if (const Ref<Node> image = item ? item->Find("mask/Image") : nullptr) {
    const Vec2 start = image->Position();
    co_await EachFrame(image, kHideSeconds, [&](float t) {
      image->SetPosition(start - Vec2{0, SmoothStep(0, board->cell_size, t)});
    });
  }
  Discard(item.Get());
}

}  // namespace purlwick
