// Reads an SVG file or sheet into the sprites it describes, each as a document of its own.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "source.h"

namespace purlwick::pack {

// palette -> entry -> variable -> colour
using Palettes = std::map<std::string, std::map<std::string, std::map<std::string, std::string>>>;

struct SpriteSource {
  std::string name;
  Place place;
  std::string svg;  // stands alone: shared definitions copied in, palette applied
  int width = 0;
  int height = 0;
  std::array<float, 4> slice{};  // left, top, right, bottom
  std::array<float, 2> pivot{0.5f, 0.5f};
  float pixels_per_unit = 100;
  bool own_page = false;
  // Sprites of a folder with the same group share pages only with one another, so that a screen that shows
  // one of them loads none of the others' pages. Empty: the folder's own pages.
  std::string page_group;
};

// Both throw ContentError. A missing file has no palettes.
Palettes ReadPalettes(const SourceFile& file);
std::vector<SpriteSource> ReadSprites(const SourceFile& file, const Palettes& palettes);

}  // namespace purlwick::pack
