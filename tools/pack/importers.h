// Each importer turns one folder of the content into assets. To add a kind of content, write one,
// declare it here and add it to kImporters.
#pragma once

#include "build.h"

namespace purlwick::pack {

void ImportArt(Build& build);
void ImportTemplates(Build& build);
void ImportAnimations(Build& build);
void ImportShaders(Build& build);
void ImportTables(Build& build);
void ImportLevels(Build& build);
void ImportText(Build& build);
void ImportSounds(Build& build);

inline constexpr void (*kImporters[])(Build&) = {
    ImportArt,    ImportTemplates, ImportAnimations, ImportShaders,
    ImportTables, ImportLevels,    ImportText,       ImportSounds,
};

}  // namespace purlwick::pack
