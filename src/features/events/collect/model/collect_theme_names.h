// Each theme's pictures and texts: the sprite names of the welcome and page backgrounds and of the chip
// icons, and the term keys of its title and message. NONE and unknown types fall back as the table of each
// name says, so a view never shows an empty sprite.
#pragma once

#include <string>

#include "puzzle/rules/board_types.h"

namespace purlwick::collect {

std::string GetWecomeBgName(CollectChipType type);
std::string GetCollectViewBgName(CollectChipType type);
std::string GetCollectChipName(CollectChipType type);
std::string GetCollectBigChipName(CollectChipType type);
std::string GetWelcomeTitleKey(CollectChipType type);
std::string GetWelcomeMsgKey(CollectChipType type);
// The two keys above in the current language.
std::string GetWelcomeTitle(CollectChipType type);
std::string GetWelcomeMsg(CollectChipType type);

}  // namespace purlwick::collect
