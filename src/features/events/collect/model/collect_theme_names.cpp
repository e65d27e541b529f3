/*
 * Maps a chip theme to the sprite names and text keys of its views. Each name goes through Pick,
 * with one value per theme and one for NONE or unknown types; GetWelcomeTitle and GetWelcomeMsg
 * then look the picked key up in Localization.
 */
#include "features/events/collect/model/collect_theme_names.h"

#include "engine/text/localization.h"

namespace purlwick::collect {
namespace {

// The values go by position and are all plain strings, so the compiler does not notice two that
// are swapped.
std::string Pick(CollectChipType type, const char* cake, const char* brush, const char* hat,
                 const char* jigsaw, const char* other) {
  switch (type) {
    case CollectChipType::CAKE: return cake;
    case CollectChipType::BRUSH: return brush;
    case CollectChipType::HAT: return hat;
    case CollectChipType::JIGSAW: return jigsaw;
    default: return other;
  }
}

}  // namespace

// The number after Bg does not follow the argument order: cake is 2 and brush is 1. The fallback
// is the hat picture here, but cake in GetCollectViewBgName.
std::string GetWecomeBgName(CollectChipType t) {
  return Pick(t, "Challage_Bg2_1", "Challage_Bg1_1", "Challage_Bg3_1", "Challage_Bg4_1", "Challage_Bg3_1");
}
std::string GetCollectViewBgName(CollectChipType t) {
  return Pick(t, "Challage_Bg2_2", "Challage_Bg1_2", "Challage_Bg3_2", "Challage_Bg4_2", "Challage_Bg2_2");
}
std::string GetCollectChipName(CollectChipType t) {
  return Pick(t, "Challage_Cake1", "Challage_Brush1", "Challage_Hat1", "Challage_Puzzle1", "Challage_Cake1");
}
std::string GetCollectBigChipName(CollectChipType t) {
  return Pick(t, "Challage_Cake1Big", "Challage_Brush1Big", "Challage_Hat1Big", "Challage_Puzzle1Big",
              "Challage_Cake1Big");
}
std::string GetWelcomeTitleKey(CollectChipType t) {
  return Pick(t, "cake_collect_title", "brush_collect_title", "hat_collect_title", "puzzle_collect_title",
              "hat_collect_title");
}
std::string GetWelcomeMsgKey(CollectChipType t) {
  return Pick(t, "cake_collect_desc", "brush_collect_desc", "hat_collect_desc", "puzzle_collect_desc",
              "cake_collect_desc");
}
std::string GetWelcomeTitle(CollectChipType t) { return Localization::Get(GetWelcomeTitleKey(t)); }
std::string GetWelcomeMsg(CollectChipType t) { return Localization::Get(GetWelcomeMsgKey(t)); }

}  // namespace purlwick::collect
