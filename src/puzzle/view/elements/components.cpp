/*
 * Registers the board's component types with the engine in one call, grouped as pieces, cats and
 * dispensers, obstacles, then ropes and scissors. A further component that a template names needs
 * its type added to one of these lists.
 */
#include "puzzle/view/elements/components.h"

#include "puzzle/view/elements/dispenser_view.h"
#include "puzzle/view/elements/obstacle_view.h"
#include "puzzle/view/elements/piece_view.h"
#include "puzzle/view/elements/pinata_view.h"
#include "puzzle/view/elements/rope_dissolve_animator.h"
#include "puzzle/view/elements/rope_visual_settings.h"
#include "puzzle/view/elements/scissors_item.h"

namespace purlwick {

void RegisterBoardElementComponents() {
  RegisterComponents<MvpPieceView, PieceShapeView, PieceCellView, PieceSegmentView>();
  RegisterComponents<MvpCatView, CatOutline, MvpDispenserView, MvpPinataView>();
  RegisterComponents<ObstacleView, MvpObstacleRegionView>();
  RegisterComponents<MvpRopeVisualSettings, RopeRenderer, ScissorsItem>();
}

}  // namespace purlwick
