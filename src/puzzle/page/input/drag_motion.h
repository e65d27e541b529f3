// The continuous motion of a dragged piece's picture, in cells: a point that chases the finger and slides
// along the places where the piece may not stand. Plain arithmetic; PieceDrag owns one of each.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "base/math.h"

namespace purlwick {

// An obstacle is a rounded square around a blocked position. It is a little smaller than a full cell each
// way, so that a corridor one cell wide has some play, and its round corners steer the piece into gaps.
struct MvpRoundedDragCollision {
  static constexpr float CoreHalfSize = 0.48f;
  static constexpr float CornerRadius = 0.5f;
  static constexpr float OuterHalfSize = 0.98f;

  struct Hit {
    float Fraction = 1;  // Of the move.
    Vec2 Normal;         // Out of the obstacle.
  };

  // A point that starts inside may leave or move along, but not go deeper.
  static std::optional<Hit> GetHit(Vec2 start, Vec2 delta, Vec2 centre);
};

class MvpDragMotion {
 public:
  // Cells a second for each cell still to go, and the limit along each axis.
  static constexpr float FollowSpeed = 60;
  static constexpr float MaxCatchUpSpeed = 60;
  static constexpr float ContactSkin = 0.0001f;
  static constexpr int MaxSlideContacts = 4;

  explicit MvpDragMotion(Vec2 position = {}) : position_(position) {}

  Vec2 Position() const { return position_; }
  // `axes` is 1 along an axis on which the piece may move, and 0 along the others.
  Vec2 VelocityTowards(Vec2 target, Vec2 axes) const;
  void Move(Vec2 velocity, float seconds, std::span<const Vec2> obstacles, Vec2 axes);
  // The part of the way to the target that presses into what the last move touched.
  Vec2 GetBlockedDisplacement(Vec2 target) const;

 private:
  Vec2 position_;
  std::array<Vec2, MaxSlideContacts> contact_normals_;
  int contact_count_ = 0;
};

// How far the picture leans when the finger pulls it against something.
class MvpDragElasticOffset {
 public:
  static constexpr float MaxAxisOffset = 0.1f;
  static constexpr float DistanceForMaxOffset = 4;
  static constexpr float CurveStrength = 1.2f;
  static constexpr float FollowSpeed = 35;

  Vec2 Offset() const { return offset_; }
  void Refresh(Vec2 blocked_displacement, float seconds);

 private:
  Vec2 offset_;
};

}  // namespace purlwick
