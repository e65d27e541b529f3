/*
 * Moves a point through a field of rounded squares and works out how hard the finger presses
 * against them. GetHit sweeps the point against the faces and corners of one obstacle; Move takes
 * the earliest hit over all obstacles, stops there and slides on with what is left. The contact
 * normals that Move leaves behind feed GetBlockedDisplacement, so that has to be called after the
 * move it describes, and its result drives the lean in Refresh.
 */
#include "puzzle/page/input/drag_motion.h"

#include <algorithm>
#include <cmath>

namespace purlwick {
namespace {

using Collision = MvpRoundedDragCollision;
using Hit = Collision::Hit;

// In all of these `start` is measured from the obstacle's centre.

std::optional<Hit> HitFace(Vec2 start, Vec2 delta, int axis, float sign) {
  if (delta[axis] * sign >= 0) return std::nullopt;
  // From (-2,0) with delta (2,0), the left face at -0.98 is reached at (-0.98 + 2) / 2 = 0.51 of
  // the move.
  Hit hit{(sign * Collision::OuterHalfSize - start[axis]) / delta[axis]};
  if (std::abs((start + delta * hit.Fraction)[1 - axis]) > Collision::CoreHalfSize) return std::nullopt;
  hit.Normal[axis] = sign;
  return hit;
}

std::optional<Hit> HitCorner(Vec2 start, Vec2 delta, Vec2 signs) {
  const Vec2 from = start - signs * Collision::CoreHalfSize;
  const float a = delta.SquaredLength();
  const float half_b = Dot(from, delta);
  const float c = from.SquaredLength() - Collision::CornerRadius * Collision::CornerRadius;
  const float discriminant = half_b * half_b - a * c;
  if (a <= 0 || discriminant < 0) return std::nullopt;

  // The smaller root is where the point enters the circle. With from (1,0) and delta (-1,0), c is
  // 0.75 and the discriminant 0.25, so the fraction is (1 - 0.5) / 1 = 0.5.
  const float fraction = (-half_b - std::sqrt(discriminant)) / a;
  const Vec2 normal = (from + delta * fraction).Normalized();
  if (signs.x * normal.x < 0 || signs.y * normal.y < 0 || Dot(delta, normal) >= 0) return std::nullopt;
  return Hit{fraction, normal};
}

// The way out for a point on or within the outline; nothing for one outside.
std::optional<Vec2> WayOut(Vec2 start) {
  constexpr Vec2 kCore{Collision::CoreHalfSize, Collision::CoreHalfSize};
  const Vec2 beyond_core = start - Max(-kCore, Min(start, kCore));
  if (beyond_core.Length() > Collision::CornerRadius) return std::nullopt;
  return (beyond_core == Vec2{} ? start : beyond_core).Normalized();
}

void KeepEarlier(std::optional<Hit>& first, const std::optional<Hit>& hit) {
  if (hit && hit->Fraction >= 0 && hit->Fraction <= (first ? first->Fraction : 1)) first = hit;
}

}  // namespace

std::optional<Hit> MvpRoundedDragCollision::GetHit(Vec2 start, Vec2 delta, Vec2 centre) {
  start -= centre;
  // Rounding after a grazing contact can leave the point just inside, and so can a meal that closes the cell
  // behind the piece. The sweeps below would let it sail through.
  if (const std::optional<Vec2> out = WayOut(start)) {
    return Dot(delta, *out) < 0 ? std::optional(Hit{0, *out}) : std::nullopt;
  }

  std::optional<Hit> first;
  for (const float sign : {-1.f, 1.f}) {
    KeepEarlier(first, HitFace(start, delta, 0, sign));
    KeepEarlier(first, HitFace(start, delta, 1, sign));
    KeepEarlier(first, HitCorner(start, delta, {sign, -1}));
    KeepEarlier(first, HitCorner(start, delta, {sign, 1}));
  }
  return first;
}

Vec2 MvpDragMotion::VelocityTowards(Vec2 target, Vec2 axes) const {
  constexpr Vec2 kLimit{MaxCatchUpSpeed, MaxCatchUpSpeed};
  return Max(-kLimit, Min(axes * (target - position_) * FollowSpeed, kLimit));
}

void MvpDragMotion::Move(Vec2 velocity, float seconds, std::span<const Vec2> obstacles, Vec2 axes) {
  contact_count_ = 0;
  Vec2 delta = velocity * seconds;
  while (contact_count_ < MaxSlideContacts && delta.SquaredLength() > 1e-8f) {
    std::optional<Hit> hit;
    for (const Vec2 centre : obstacles) KeepEarlier(hit, Collision::GetHit(position_, delta, centre));
    if (!hit) {
      position_ += delta;
      return;
    }
    // Stops a hair short so that the next sweep starts outside the outline; the floor of zero
    // keeps this from moving the point backwards.
    position_ += delta * std::max(hit->Fraction - ContactSkin / delta.Length(), 0.f);
    contact_normals_[contact_count_++] = hit->Normal;
    const Vec2 rest = delta * (1 - hit->Fraction);
    // Takes out the part that runs into the surface: (0.5,0.5) left against normal (-1,0) becomes
    // (0,0.5). The axes come in again because a round corner can turn the slide onto a forbidden
    // axis.
    delta = axes * (rest - hit->Normal * std::min(Dot(rest, hit->Normal), 0.f));
  }
}

Vec2 MvpDragMotion::GetBlockedDisplacement(Vec2 target) const {
  Vec2 rest = target - position_;
  Vec2 blocked;
  for (const Vec2 normal : std::span(contact_normals_).first(contact_count_)) {
    const Vec2 pressing = normal * std::min(Dot(rest, normal), 0.f);
    blocked += pressing;
    // Taken off so that a second contact with a similar normal does not count the same push twice.
    rest -= pressing;
  }
  return blocked;
}

void MvpDragElasticOffset::Refresh(Vec2 blocked_displacement, float seconds) {
  const float share = Clamp01(1 - std::exp(-FollowSpeed * seconds));
  for (const int axis : {0, 1}) {
    const float pull = std::min(std::abs(blocked_displacement[axis]) / DistanceForMaxOffset, 1.f);
    // Rises fast at first, then flattens: a pull of 2 cells gives about 0.06, and 4 or more give
    // the full 0.1.
    const float lean = MaxAxisOffset * std::log1p(CurveStrength * pull) / std::log1p(CurveStrength);
    offset_[axis] += (std::copysign(lean, blocked_displacement[axis]) - offset_[axis]) * share;
  }
}

}  // namespace purlwick
