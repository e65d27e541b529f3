// The named heights of the board's drawing. Views add small offsets to them.
#pragma once

namespace purlwick {

struct MvpSortingOrder {
  static constexpr int Cell = 0;
  static constexpr int Obstacle = 50;
  static constexpr int Dispenser = 100;
  static constexpr int DisappearingPiece = 100;
  static constexpr int Piece = 150;
  static constexpr int BoardMechanic = 175;
  static constexpr int Cat = 200;
  static constexpr int DispenserTopCatPreview = 250;
  static constexpr int BoardMask = 300;
  static constexpr int BoardFx = 350;
  static constexpr int ToolOverlayPiece = 3300;
  static constexpr int ToolOverlayCat = 3350;
  static constexpr int ShrinkerActivePiece = 3400;
};

}  // namespace purlwick
