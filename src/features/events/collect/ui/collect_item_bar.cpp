/*
 * Runs the chip counter shown during a level and the chips that fly into it. Init ties the bar to
 * a level's runtime and decides whether it shows; the number is then read from that runtime at
 * each refresh. FlyToCollectIcon starts a flight at once or queues it while the flying item's
 * template loads, and the number is refreshed when the chip lands. Requests move from pending_ to
 * active_, and a shared flag on each flight keeps its arrival callback to one call.
 * StopFlyAnimations answers and removes all of them, and raises fly_serial_ so a load still under
 * way finds itself outdated.
 */
#include "features/events/collect/ui/collect_item_bar.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "puzzle/hud/panel/lazy_template.h"
#include "puzzle/rules/level_runtime.h"
#include "resource/asset_scope.h"

namespace purlwick {
namespace {

// Tells the bar when the row it stands in changes its width, as when the window is resized.
class RowWidthWatch : public Component {
 public:
  // The watch sits on the parent row and may outlive the bar. The bar holds the owning pointer, so
  // once the bar is gone the lock fails and nothing is called.
  std::weak_ptr<std::function<void()>> changed;

 protected:
  void OnRectChanged() override {
    if (const auto call = changed.lock()) (*call)();
  }
};

}  // namespace

CollectItemBar::CollectItemBar(Node& root, AssetScope* scope)
    : root_(&root), fly_template_(std::make_unique<LazyTemplate>(FlyItemFolder, FlyItemTemplate)) {
  // Held weakly, so the bar does not keep the assets loaded after their owner lets go of them.
  if (scope) scope_ = scope->weak_from_this();
  icon_ = UGUIUtil::FindChildImage(&root, "Icon");
  num_ = UGUIUtil::FindChildText(&root, "Num");
  time_ = UGUIUtil::FindChildText(&root, "Time");
  time_plate_ = UGUIUtil::FindChildTransform(&root, "TimePlate");
  exit_part_ = UGUIUtil::FindChildTransform(&root, "Image");
  // The resting scale and positions are recorded before any animation runs. Later code returns to
  // these values and not to the current ones, so interrupted tweens do not add up.
  if (icon_) icon_base_scale_ = icon_->GetNode().LocalScale();
  if (exit_part_) exit_base_position_ = exit_part_->AnchoredPosition();
  if (time_ && time_plate_ && root.Parent()) {
    row_changed_ = std::make_shared<std::function<void()>>([this] { FitTimePlate(); });
    root.Parent()->AddComponent<RowWidthWatch>().changed = row_changed_;
    time_base_position_ = time_->GetNode().AnchoredPosition();
    time_base_size_ = time_->GetNode().Size();
    plate_base_position_ = time_plate_->AnchoredPosition();
    plate_base_size_ = time_plate_->Size();
  }
  const Canvas* canvas = root.GetComponentInParent<Canvas>();
  // Flying items are placed under the canvas node, because their path starts well outside the bar.
  // Without a canvas the bar itself has to serve.
  fly_parent_ = canvas ? &canvas->GetNode() : &root;
  root.SetActive(false);
}

CollectItemBar::~CollectItemBar() = default;

std::string CollectItemBar::FormatCollectNumText(const MvpLevelConfig* config, int timed_assigned_count) {
  if (!config) return {};
  // Timer mode 0 shows the plain count, such as x5. Other modes show the count over the assigned
  // total, such as 3/8; a negative total means it was not recorded, and the number of configured
  // positions is used.
  if (config->collectTimerMode == 0) return Format("x{0}", config->collectChipNum);
  const int assigned = timed_assigned_count >= 0 ? timed_assigned_count
                                                 : static_cast<int>(config->collectChipPositions.size());
  return Format("{0}/{1}", config->collectChipNum, assigned);
}

void CollectItemBar::Init(const MvpLevelRuntime* runtime, bool show_timer, int remaining_seconds) {
  runtime_ = runtime;
  const MvpLevelConfig* config = runtime ? &runtime->Config() : nullptr;
  // Taken once here, so the total after the slash stays the same if the list of positions changes
  // during the level.
  timed_assigned_count_ = config ? static_cast<int>(config->collectChipPositions.size()) : -1;
  if (!config || config->collectChipType == CollectChipType::NONE || config->collectTimerTimedOut)
    return Hide();
  // An earlier time-out may have left the part moved aside or still moving, so it is stopped and
  // put back before the bar is shown again.
  exit_tween_.Kill();
  if (exit_part_) exit_part_->SetAnchoredPosition(exit_base_position_);
  Show();
  SetTimeVisible(show_timer);
  if (show_timer) SetRemainingSeconds(remaining_seconds);
  const std::string sprite = CollectUILogic::GetCollectChipName(config->collectChipType);
  if (!sprite.empty() && icon_)
    TextureManager::Instance().SetScopedSprite(TextureManager::CommonChipsSpriteAtlasPath, sprite, icon_,
                                               Scope());
  RefreshCollectNum();
}

void CollectItemBar::Show() { UGUIUtil::SetActive(root_, true); }
void CollectItemBar::Hide() { UGUIUtil::SetActive(root_, false); }
bool CollectItemBar::IsActive() const { return root_ && root_->ActiveSelf(); }
void CollectItemBar::SetTimeVisible(bool visible) {
  UGUIUtil::SetActive(time_, visible);
  UGUIUtil::SetActive(time_plate_, visible);
}

void CollectItemBar::SetRemainingSeconds(int remaining_seconds) {
  UGUIUtil::SetText(time_, TimerUtil::FormatActivityTime(std::max(0, remaining_seconds)));
  FitTimePlate();
}

// The row is laid out for the reference width, the level's plate in its middle and the bar at its right end.
// A wider window gives half of the width it gains to each side of the level's plate: a time that does not
// fit its plate at its size (a long unit, as "2 phút 20 giây") takes of that room, its plate growing
// leftward, rather than shrinking. A row no wider than the reference, or the journey's, keeps the plate as it
// is.
void CollectItemBar::FitTimePlate() {
  if (!root_ || !time_ || !time_plate_ || !root_->Parent()) return;
  const CanvasScaler* scaler = root_->GetComponentInParent<CanvasScaler>();
  if (!scaler) return;
  // With a reference width of 1080 and a row of 1280, the room is 100. A text that wants 60 more
  // than its base width gets all 60, while one that wants 150 gets 100.
  const float room = std::max(0.0f, (root_->Parent()->Size().x - scaler->referenceResolution.x) / 2);
  const float wanted = std::ceil(time_->PreferredWidth()) - time_base_size_.x;
  // The growth is measured from the base size, so a shorter text later shrinks the plate back. A
  // negative wish counts as 0, and the plate does not go below its own width.
  const float grow = std::clamp(wanted, 0.0f, room);
  time_->GetNode().SetSize({time_base_size_.x + grow, time_base_size_.y});
  // Moving left by half the growth holds the right edge in place for a centred pivot: 60 wider
  // reaches 30 further each way, and the shift of 30 cancels that on the right.
  time_->GetNode().SetAnchoredPosition(time_base_position_ - Vec2{grow / 2, 0});
  time_plate_->SetSize({plate_base_size_.x + grow, plate_base_size_.y});
  time_plate_->SetAnchoredPosition(plate_base_position_ - Vec2{grow / 2, 0});
}

void CollectItemBar::RefreshCollectNum() {
  UGUIUtil::SetText(num_,
                    FormatCollectNumText(runtime_ ? &runtime_->Config() : nullptr, timed_assigned_count_));
}

// ---- Flights

bool CollectItemBar::TryResolveFlyPositions(std::optional<Vec2> start_world, Request& request) const {
  // False means no flight is possible, and the caller then counts the chip as arrived.
  if (!icon_ || !fly_parent_) return false;
  // The board and the HUD are seen through one camera, so a world point is a point of the fly layer too.
  const Node& icon = icon_->GetNode();
  request.bounds = fly_parent_->LocalRect();
  request.end = fly_parent_->InverseTransformPoint(icon.TransformPoint(icon.LocalRect().Center()));
  // Without a start point the chip starts at the icon itself, so it still pops up and lands there.
  request.start = start_world ? fly_parent_->InverseTransformPoint(*start_world) : request.end;
  // A degenerate transform can turn the conversion into infinity or NaN, which would spread
  // through the whole path.
  return std::isfinite(request.start.x) && std::isfinite(request.start.y) && std::isfinite(request.end.x) &&
         std::isfinite(request.end.y);
}

Vec2 CollectItemBar::ResolveControlPoint(Vec2 start, Vec2 end, Rect bounds) {
  const float distance = Distance(start, end);
  // The bend grows with the distance, within limits. A distance of 400 asks for 180 sideways and
  // 140 down before the limits apply.
  const float side = std::clamp(distance * 0.45f, MinControlSideOffset, ControlSideOffset);
  const float down = std::clamp(distance * 0.35f, MinControlDownOffset, ControlDownOffset);
  const float centre = bounds.x + bounds.width / 2;
  // A start clearly left of the centre bends to the right; one near the centre or right of it
  // bends to the left, so the curve leans inward.
  Vec2 control{start.x < centre - CenterLineDeadZone ? start.x + side : start.x - side, start.y - down};
  // Written as two tests because std::clamp requires its lower bound not to exceed the upper one,
  // which would fail in bounds narrower than twice the padding.
  const auto keep = [](float value, float min, float max) {
    if (value < min + FlyPathPadding) return min + FlyPathPadding;
    if (value > max - FlyPathPadding) return max - FlyPathPadding;
    return value;
  };
  control.x = keep(control.x, bounds.x, bounds.x + bounds.width);
  control.y = keep(control.y, bounds.y, bounds.y + bounds.height);
  return control;
}

float CollectItemBar::FlightScale(float t) {
  // The scale goes from 1 to PeakScale in the first half and on to ArriveScale in the second. At t
  // = 0.25 it is halfway to the peak, and at 0.75 halfway from the peak to the arrival size.
  if (t < 0.5f) return 1 + (PeakScale - 1) * std::min(1.f, 2 * t);
  return PeakScale - (PeakScale - ArriveScale) * std::min(1.f, 2 * t - 1);
}

// on_arrived is answered on the failing paths too, at once if no path can be resolved or after the
// load if the template is missing. A caller that counts arrivals is therefore not left waiting.
void CollectItemBar::FlyToCollectIcon(std::optional<Vec2> start_world_position, Callback on_arrived) {
  Request request{.on_arrived = std::move(on_arrived)};
  if (!runtime_ || !TryResolveFlyPositions(start_world_position, request)) {
    RefreshCollectNum();
    if (request.on_arrived) request.on_arrived();
    return;
  }
  if (fly_template_->Get()) return StartFlight(std::move(request));
  pending_.push_back(std::move(request));
  // One load serves every request queued in the meantime.
  if (loading_) return;
  loading_ = true;
  fly_template_->Load([this, serial = fly_serial_] {
    loading_ = false;
    // A stop during the load has answered its requests already.
    if (serial != fly_serial_) return;
    // The queue is emptied before anything in it is started or answered, so a callback that asks
    // for another flight does not change the list being walked.
    std::vector<Request> waiting = std::exchange(pending_, {});
    if (fly_template_->Get()) {
      for (Request& each : waiting) StartFlight(std::move(each));
      return;
    }
    RefreshCollectNum();
    for (Request& each : waiting)
      if (each.on_arrived) each.on_arrived();
  });
}

void CollectItemBar::StartFlight(Request request) {
  const Template* source = fly_template_->Get();
  if (!source || !fly_parent_) {
    RefreshCollectNum();
    if (request.on_arrived) request.on_arrived();
    return;
  }
  Node& item = Instantiate(*source, fly_parent_.Get());
  item.SetName(std::string(FlyItemTemplate) + ".template");
  item.SetActive(true);
  const Ref<Node> node = &item;
  // Shared by the landing step, the kill handler and the entry in active_; whichever comes first
  // sets it, and the others then do nothing.
  auto arrived = std::make_shared<bool>(false);
  active_.push_back({node, arrived, request.on_arrived});
  const auto arrive = [arrived, on_arrived = request.on_arrived] {
    if (*arrived) return;
    *arrived = true;
    if (on_arrived) on_arrived();
  };

  Ref<Image> chip = UGUIUtil::FindChildImage(&item, "Icon");
  if (!chip) chip = UGUIUtil::FindChildImage(&item, "Hat");
  Ref<Node> chip_node = chip ? Ref<Node>(&chip->GetNode()) : node;
  const Vec2 chip_base = chip_node->LocalScale();
  // The flying chip takes the sprite of the bar's icon, so it matches the level's chip type.
  // Without one it keeps the template's own picture.
  if (chip && icon_ && icon_->sprite) {
    chip->SetSprite(icon_->sprite);
    UGUIUtil::SetNativeSize(chip);
    chip->SetEnabled(true);
  }
  UGUIUtil::SetActive(chip_node, true);
  const Ref<Node> effect = UGUIUtil::FindChildTransform(&item, "Effect");
  UGUIUtil::SetActive(effect, false);

  item.SetLocalPosition(request.start);
  item.SetLocalScale(1);
  // Starts from nothing, because the first tween scales it up to the template's own size kept in
  // chip_base.
  chip_node->SetLocalScale(0);
  const Vec2 start = request.start;
  const Vec2 end = request.end;
  const Vec2 control = ResolveControlPoint(start, end, request.bounds);

  Tween::Sequence(node)
      .SetLink(this)
      .Append(
          Tween::Value(node, 0.f, 1.f, AppearDuration,
                       [chip_node, chip_base](float share) { chip_node->SetLocalScale(chip_base * share); })
              .SetEase(Ease::OutBack))
      .AppendCallback([] {
        AudioManager::Instance().PlaySound(AudioConst::ITEM_FLY_TO_HUD);
        AudioManager::Instance().PlaySound(AudioConst::LEVEL_ITEM_COLLECT);
      })
      .Append(Tween::Value(node, 0.f, 1.f, FlyDuration,
                           [node, chip_node, chip_base, start, control, end](float t) {
                             const float u = 1 - t;
                             // A quadratic Bézier curve: at t = 0.5 the chip is at a quarter of
                             // the start, half of the control point and a quarter of the end, so
                             // it is drawn toward the control point without reaching it.
                             node->SetLocalPosition(start * (u * u) + control * (2 * u * t) + end * (t * t));
                             chip_node->SetLocalScale(chip_base * FlightScale(t));
                           })
                  .SetEase(Ease::InOutSine))
      .AppendCallback([this, arrive, chip_node, effect] {
        // The number changes at the landing, when the chip is seen to reach the bar, and it is
        // read from the runtime, not added up per flight.
        RefreshCollectNum();
        AudioManager::Instance().PlaySound(AudioConst::ITEM_FLY_ARRIVE);
        PlayCollectBarPulse();
        arrive();
        UGUIUtil::SetActive(chip_node, false);
        UGUIUtil::SetActive(effect, true);
      })
      .AppendInterval(ArriveEffectDestroyDelay)
      .OnKill(this, [this, arrive, node] {
        // A flight cut short before landing reports its arrival here; after a landing the flag is
        // already set and only the clean-up remains.
        arrive();
        FinishFlight(node);
      });
}

void CollectItemBar::FinishFlight(const Ref<Node>& item) {
  std::erase_if(active_, [&](const Flight& flight) { return flight.item == item; });
  if (item) item->Destroy();
}

void CollectItemBar::PlayCollectBarPulse() {
  if (!icon_) return;
  const Ref<Node> icon = &icon_->GetNode();
  // Chips can land in quick succession. The running pulse is stopped and the scale reset first, so
  // each pulse starts from the same size.
  pulse_tween_.Kill();
  icon->SetLocalScale(icon_base_scale_);
  pulse_tween_ =
      Tween::Sequence(icon)
          .Append(Tween::Scale(icon, icon_base_scale_ * CollectBarPulseScale, CollectBarPulseDuration * 0.45f)
                      .SetEase(Ease::OutBack))
          .Append(
              Tween::Scale(icon, icon_base_scale_, CollectBarPulseDuration * 0.55f).SetEase(Ease::InOutSine));
}

void CollectItemBar::StopFlyAnimations() {
  // Requests still waiting for the template have no item to remove and only need their answer.
  for (Request& each : std::exchange(pending_, {}))
    if (each.on_arrived) each.on_arrived();
  // Killing a flight reports its arrival and takes it off the list.
  std::vector<Flight> flights = active_;
  // Walks a copy, because the kill handler erases entries from active_. The flag then shows which
  // flights the kill has already answered, so the rest are answered here and none twice.
  for (auto it = flights.rbegin(); it != flights.rend(); ++it) {
    if (it->item) Tween::KillAll(it->item);
    if (!*it->arrived) {
      *it->arrived = true;
      if (it->on_arrived) it->on_arrived();
    }
    if (it->item) it->item->Destroy();
  }
  active_.clear();
  loading_ = false;
  // A template load that is still running compares its captured serial with this one and leaves
  // later requests alone.
  ++fly_serial_;
  pulse_tween_.Kill();
  // A pulse killed midway would leave the icon enlarged.
  if (icon_) icon_->GetNode().SetLocalScale(icon_base_scale_);
  exit_tween_.Kill();
}

// ---- Time-out

void CollectItemBar::PlayMainlineTimeoutExit(Callback on_done) {
  // Without the part to slide, the bar disappears at once and the caller is still told.
  if (!exit_part_) {
    Hide();
    if (on_done) on_done();
    return;
  }
  exit_tween_.Kill();
  exit_part_->SetAnchoredPosition(exit_base_position_);
  // Moves left by the part's full width plus a margin. From x = 50 with a width of 200 the target
  // is -150, less the padding.
  const Vec2 to{exit_base_position_.x - (std::abs(exit_part_->Size().x) + TimeoutExitExtraPadding),
                exit_base_position_.y};
  exit_tween_ = Tween::MoveAnchored(exit_part_, to, TimeoutExitDuration)
                    .SetEase(Ease::InCubic)
                    .OnComplete([this, on_done = std::move(on_done)] {
                      // The bar is hidden before the callback runs, so the caller's next step
                      // finds it already inactive.
                      Hide();
                      if (on_done) on_done();
                    });
}

void CollectItemBar::HideForJourneyTimeout(Callback on_done) {
  Hide();
  if (on_done) on_done();
}

}  // namespace purlwick
