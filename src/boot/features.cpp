/*
 * Passes one GameRegistry by reference through the Register function of each listed feature, so
 * that they all add to the same registry. A feature joins with an include of its header above and
 * a call in RegisterFeatures.
 */
#include "boot/features.h"

#include "boot/features/activities.h"
#include "boot/features/collect.h"
#include "boot/features/cup.h"
#include "boot/features/debug.h"
#include "boot/features/journey.h"
#include "boot/features/missions.h"
#include "boot/features/race.h"
#include "boot/features/rating_prompt.h"
#include "boot/features/shop.h"
#include "boot/features/uninstall_retention.h"

namespace purlwick {

void RegisterFeatures(GameRegistry& game) {
  features::activities::Register(game);
  features::collect::Register(game);
  features::cup::Register(game);
  features::debug::Register(game);
  features::journey::Register(game);
  features::missions::Register(game);
  features::race::Register(game);
  features::rating_prompt::Register(game);
  features::shop::Register(game);
  features::uninstall_retention::Register(game);
}

}  // namespace purlwick
