/*
 * Draws the sprites of SVG files onto one PNG, with the name and pixel size of each below it.
 * WritePreview gathers the sprites, Arrange then gives every tile a scale and a position, and the
 * surface is created only after that, because its size comes from the layout. DrawTile relies on
 * the numbers Arrange stored in the tile and on the font that WritePreview set on the canvas.
 */
#include "art/preview.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/image.h"

namespace purlwick::pack {
namespace {

namespace fs = std::filesystem;

constexpr int kSheetWidth = 1600;
constexpr int kGap = 14;
constexpr int kLabelSize = 13;
constexpr int kLabelHeight = 34;
constexpr int kLetterWidth = 8;
constexpr int kCheckerSide = 12;

struct Tile {
  SpriteSource sprite;
  double scale = 1;
  int x = 0, y = 0, width = 0, height = 0;
};

// Climbs from the file's folder up to and including the root and stops at the first palettes.json,
// so a nearer one replaces a farther one whole; they are not merged. The path is made absolute
// first, because a relative one would run out of parents at its own start.
Palettes PalettesAbove(const fs::path& file) {
  for (fs::path folder = fs::absolute(file); folder.has_relative_path();) {
    folder = folder.parent_path();
    if (const fs::path path = folder / "palettes.json"; fs::exists(path)) {
      return ReadPalettes(SourceFile::Of(path));
    }
  }
  return {};
}

std::vector<fs::path> SvgFiles(const fs::path& source) {
  // A path that is not a folder is passed on whatever its extension; the .svg test applies only to
  // what a folder holds.
  if (!fs::is_directory(source)) return {source};
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order, so sorting keeps the sheet the same from run to run.
  std::ranges::sort(files);
  return files;
}

// Fills rows left to right, and returns the size of the sheet.
std::pair<int, int> Arrange(std::vector<Tile>& tiles, int max_side) {
  int x = kGap, y = kGap, right = 0, bottom = 0;
  for (Tile& tile : tiles) {
    const SpriteSource& sprite = tile.sprite;
    // Capped at 1, so small sprites are not enlarged. With a max_side of 320, a 640 by 200 sprite
    // gets a scale of 0.5 and a tile of 320 by 100.
    tile.scale = std::min(1.0, static_cast<double>(max_side) / std::max(sprite.width, sprite.height));
    tile.width = static_cast<int>(std::ceil(sprite.width * tile.scale));
    tile.height = static_cast<int>(std::ceil(sprite.height * tile.scale));
    // The wider of picture and label decides. A label is estimated at 8 pixels a letter and at
    // least 9 letters, the length of a size such as 1024x1024.
    const int room =
        std::max<int>(tile.width, kLetterWidth * std::max<std::size_t>(sprite.name.size(), 9)) + kGap;
    // The first test keeps a tile wider than the sheet from wrapping when it already starts a row.
    if (x > kGap && x + room > kSheetWidth) {
      x = kGap;
      y = bottom;
    }
    tile.x = x;
    tile.y = y;
    x += room;
    right = std::max(right, x);
    bottom = std::max(bottom, y + tile.height + kLabelHeight + kGap);
  }
  return {right, bottom};
}

void DrawTile(cairo_t* canvas, const Tile& tile) {
  cairo_save(canvas);
  cairo_translate(canvas, tile.x, tile.y);
  cairo_set_source_rgb(canvas, 1, 1, 1);
  // Labels lie outside the picture, so they must be drawn before the clip is set. Their baselines
  // are 15 and 30 pixels below it, within the 34 that Arrange reserves.
  cairo_move_to(canvas, 0, tile.height + kLabelSize + 2);
  cairo_show_text(canvas, tile.sprite.name.c_str());
  cairo_set_source_rgb(canvas, 0.7, 0.72, 0.8);
  cairo_move_to(canvas, 0, tile.height + 2 * (kLabelSize + 2));
  cairo_show_text(canvas,
                  (std::to_string(tile.sprite.width) + "x" + std::to_string(tile.sprite.height)).c_str());

  // A mid-grey checker shows the sprite's bounds, and both light and dark art.
  cairo_rectangle(canvas, 0, 0, tile.width, tile.height);
  cairo_clip(canvas);
  for (int row = 0; row * kCheckerSide < tile.height; ++row) {
    for (int column = 0; column * kCheckerSide < tile.width; ++column) {
      const double grey = (row + column) % 2 ? 0.58 : 0.62;
      cairo_set_source_rgb(canvas, grey, grey, grey + 0.05);
      cairo_rectangle(canvas, column * kCheckerSide, row * kCheckerSide, kCheckerSide, kCheckerSide);
      cairo_fill(canvas);
    }
  }
  // Scaled only now, so that the checker squares keep their size at any sprite scale.
  cairo_scale(canvas, tile.scale, tile.scale);
  Draw(tile.sprite, canvas);
  cairo_restore(canvas);
}

}  // namespace

int WritePreview(const PreviewOptions& options) {
  std::vector<Tile> tiles;
  for (const fs::path& source : options.sources) {
    for (const fs::path& file : SvgFiles(source)) {
      for (SpriteSource& sprite : ReadSprites(SourceFile::Of(file), PalettesAbove(file))) {
        if (sprite.name.find(options.match) != std::string::npos) tiles.push_back({std::move(sprite)});
      }
    }
  }
  if (tiles.empty()) throw std::runtime_error("no sprite to show");

  const auto [width, height] = Arrange(tiles, options.max_side);
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sheet(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> canvas(cairo_create(sheet.get()), cairo_destroy);
  cairo_set_source_rgb(canvas.get(), 0.19, 0.2, 0.27);
  cairo_paint(canvas.get());
  cairo_select_font_face(canvas.get(), "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(canvas.get(), kLabelSize);
  for (const Tile& tile : tiles) DrawTile(canvas.get(), tile);
  // Success is zero, so only a failure enters the branch. Cairo returns an error object rather
  // than null when it cannot create a surface, and that failure shows up here too.
  if (const auto status = cairo_surface_write_to_png(sheet.get(), options.output.c_str())) {
    throw std::runtime_error("cannot write " + options.output.string() + ": " +
                             cairo_status_to_string(status));
  }
  return static_cast<int>(tiles.size());
}

}  // namespace purlwick::pack
