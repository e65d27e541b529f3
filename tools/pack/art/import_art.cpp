// Turns each folder of SVG into atlas pages, a sprite for every picture, and the folder's atlas.
#include <nlohmann/json.hpp>

#include "art/atlas_layout.h"
#include "art/image.h"
#include "importers.h"
#include "json_source.h"

namespace purlwick::pack {
namespace {

constexpr const char* kPalettesFile = "palettes.json";
constexpr const char* kAtlasNamesFile = "atlases.json";

// A file with the sprites read from it. Placements and atlases point into these vectors, so they
// have to outlive the import and stay unchanged once they are filled.
struct SourceSprites {
  SourceFile file;
  std::vector<SpriteSource> sprites;
};

// The number counts the pages of one folder from 0 and becomes part of the page's address.
struct FolderPage {
  std::string folder;
  int number;
  Page page;
};

std::string SpriteAddress(const std::string& folder, const SpriteSource& sprite) {
  return folder + "/" + sprite.name + ".png";
}

// Joins the fingerprint with the SVG text, so a change in either gives the picture a new key.
std::string PictureKey(const SpriteSource& sprite) {
  return std::string(CodeFingerprint("art")) + sprite.svg;
}

std::string PicturePng(const Build& build, const SpriteSource& sprite) {
  return build.Cached(PictureKey(sprite), [&] { return Rasterize(sprite).ToPng(); });
}

// Lists where each picture lies and the picture's own key, so moving a sprite or editing its SVG
// makes the page be composed again. The page's size is left out because it follows from the
// placements.
std::string PageKey(const Page& page) {
  std::string key = "page";
  for (const Placement& at : page.placements) {
    key += ' ' + std::to_string(at.x) + ' ' + std::to_string(at.y) + ' ' + PictureKey(*at.sprite);
  }
  return key;
}

std::string ComposePage(const Build& build, const Page& page) {
  Image pixels(page.width, page.height);
  for (const Placement& at : page.placements) {
    const Image picture = Image::FromPng(PicturePng(build, *at.sprite));
    // Fills the whole cell, the rounding included. A picture 10 wide has a cell of 20, so x runs
    // from -4 to 15 and is clamped to 0..9: four copies of the first column on the left, six of
    // the last on the right. Placements lie kExtrusion inside their cell, so the negative offsets
    // stay on the page.
    for (int y = -kExtrusion; y < CellSide(picture.height) - kExtrusion; ++y) {
      for (int x = -kExtrusion; x < CellSide(picture.width) - kExtrusion; ++x) {
        pixels.At(at.x + x, at.y + y) =
            picture.At(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
      }
    }
  }
  return pixels.ToPng();
}

// Only what differs from a sprite's defaults.
nlohmann::ordered_json Settings(const SpriteSource& sprite) {
  // A default-made sprite supplies the values to compare with, so the defaults are not repeated
  // here.
  const SpriteSource plain;
  auto settings = nlohmann::ordered_json::object();
  if (sprite.pivot != plain.pivot) settings["pivot"] = sprite.pivot;
  if (sprite.slice != plain.slice) settings["border"] = sprite.slice;
  if (sprite.pixels_per_unit != plain.pixels_per_unit) settings["ppu"] = sprite.pixels_per_unit;
  return settings;
}

// Adds a page's texture and a record for each sprite on it, or just the picture itself when that
// is enough. The page must have a placement, as those from LayOutPages do.
void AddPage(Build& build, const FolderPage& entry) {
  const Page& page = entry.page;
  const SpriteSource& first = *page.placements.front().sprite;
  // The width alone tells: a page of its own has exactly the sprite's width, while a shared one is
  // at least 8 pixels wider than any sprite on it, as 108 for a sprite of 100.
  const bool alone = first.width == page.width;
  std::string png = alone ? PicturePng(build, first)
                          : build.Cached(PageKey(page), [&] { return ComposePage(build, page); });
  // A plain picture is its own sprite, and so can be loaded as a texture too.
  if (alone && Settings(first).empty()) {
    build.Add({SpriteAddress(entry.folder, first), std::move(png), first.place});
    return;
  }
  // Plain pictures use up a number without having such an address, so a folder's page numbers can
  // have gaps.
  const std::string address = entry.folder + "/page" + std::to_string(entry.number) + ".texture";
  build.Add({address, std::move(png), first.place});
  for (const auto& [sprite, x, y] : page.placements) {
    // The rectangle covers the sprite's own pixels and leaves out the extruded edge around them.
    nlohmann::ordered_json record = {{"page", address}, {"rect", {x, y, sprite->width, sprite->height}}};
    record.update(Settings(*sprite));
    build.Add(
        {SpriteAddress(entry.folder, *sprite), record.dump(), sprite->place, {{address, sprite->place}}});
  }
}

// "UITexture/Shop/Sprites" gives "atlas_Shop_Sprites", unless atlases.json says otherwise.
std::string AtlasName(const std::string& folder, const nlohmann::ordered_json& names) {
  // Without an atlases.json the names are a null value, for which contains is false. A folder
  // without a parent, such as "Icons", gives "atlas_Icons".
  if (names.contains(folder) && names[folder].is_string()) return names[folder];
  const std::filesystem::path path = folder;
  const std::string parent = path.parent_path().filename().string();
  return "atlas_" + (parent.empty() ? "" : parent + "_") + path.filename().string();
}

void AddAtlas(Build& build, const std::string& folder, const std::string& name,
              const std::vector<const SpriteSource*>& sprites) {
  PackedAsset atlas{folder + "/" + name + ".spriteatlas", "", sprites.front()->place};
  // Plain json, unlike ordered_json, sorts its keys, so the order of the sprites does not alter
  // the record.
  nlohmann::json record;
  for (const SpriteSource* sprite : sprites) {
    record["sprites"][sprite->name] = SpriteAddress(folder, *sprite);
    // Each sprite is also listed as a reference, together with the place in the source that it
    // comes from.
    atlas.references.push_back({SpriteAddress(folder, *sprite), sprite->place});
  }
  atlas.bytes = record.dump();
  build.Add(std::move(atlas));
}

}  // namespace

// Works in stages that need each other's results: read the sprites of all files, gather them by
// folder, lay out the pages, draw the pictures, then add the pages.
void ImportArt(Build& build) {
  const Palettes palettes = ReadPalettes(build.File(std::string("art/") + kPalettesFile));
  nlohmann::ordered_json atlas_names;
  std::vector<SourceSprites> sources;
  for (const SourceFile& file : build.Files("art")) {
    if (file.name == kAtlasNamesFile) {
      // Only kept here; the names are looked up once the sprites have been gathered by folder.
      atlas_names = ReadJsonTree(file);
    } else if (file.name != kPalettesFile) {
      // The sprites are left empty, to be read below.
      sources.push_back({file});
    }
  }
  build.ForEach(sources, [&](SourceSprites& source) {
    // A file directly under art has no folder to name its atlas and addresses after, so it is
    // refused.
    if (FolderOf(source.file.Stem(".svg")).empty())
      throw ContentError(source.file.At(), "art belongs in a folder");
    // Each call fills just its own source, so the calls share nothing that they write.
    source.sprites = ReadSprites(source.file, palettes);
  });

  // Sorted by name, so folders are handled in the same order each time. A folder gets its entry
  // with its first sprite, so no list here is empty and AddAtlas can take the front one. The
  // pointers would dangle if sources grew after this.
  std::map<std::string, std::vector<const SpriteSource*>> folders;
  for (const SourceSprites& source : sources) {
    for (const SpriteSource& sprite : source.sprites) folders[FolderOf(source.file.name)].push_back(&sprite);
  }
  std::vector<FolderPage> pages;
  std::vector<const SpriteSource*> pictures;
  for (const auto& [folder, sprites] : folders) {
    AddAtlas(build, folder, AtlasName(folder, atlas_names), sprites);
    // The count starts again at 0 for each folder.
    for (int number = 0; Page & page : LayOutPages(sprites))
      pages.push_back({folder, number++, std::move(page)});
    pictures.insert(pictures.end(), sprites.begin(), sprites.end());
  }

  // Drawing is spread by picture, since one page can hold most of the work.
  build.ForEach(pictures, [&](const SpriteSource* sprite) { PicturePng(build, *sprite); });
  // Comes after the drawing, so that AddPage finds the pictures in the cache and has only to
  // compose them.
  build.ForEach(pages, [&](const FolderPage& page) { AddPage(build, page); });
}

}  // namespace purlwick::pack
