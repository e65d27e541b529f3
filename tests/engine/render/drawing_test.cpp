// Draws small scenes and reads their pixels. With no camera, world units are screen pixels.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sanitizer/allocator_interface.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "base/console.h"
#include "base/files.h"
#include "base/format.h"
#include "base/time.h"
#include "engine/loop/engine.h"
#include "engine/loop/window.h"
#include "engine/render/gl_device.h"
#include "engine/render/gl_programs.h"
#include "engine/render/gl_textures.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/screen.h"
#include "engine/scene/template.h"
#include "engine/storage/application.h"
#include "engine/text/localization.h"
#include "engine/text/world_text.h"
#include "support/memory_assets.h"
#include "support/paths.h"

namespace purlwick {
namespace {

constexpr int kSide = 100;
constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

// A letter for each colour whose channels are all near 0 or 1, and '?' for any other.
char Letter(Rgba8 pixel) {
  int index = 0;
  for (const int channel : {pixel.b, pixel.g, pixel.r}) {
    if (channel > 12 && channel < 243) return '?';
    index = index * 2 + (channel > 127);
  }
  return ".RGYBMCW"[index];
}

// From rows of those letters, with a space for a clear pixel. One pixel is one world unit.
std::shared_ptr<Sprite> Picture(const std::vector<std::string>& rows, int zoom = 1) {
  const int width = static_cast<int>(rows[0].size()) * zoom;
  const int height = static_cast<int>(rows.size()) * zoom;
  std::vector<Rgba8> pixels;
  for (int i = 0; i < width * height; ++i) {
    const size_t bits = std::string_view(".RGYBMCW ").find(rows[i / width / zoom][i % width / zoom]);
    pixels.push_back(Rgba8::From(
        Color::FromBytes(bits & 1 ? 255 : 0, bits & 2 ? 255 : 0, bits & 4 ? 255 : 0, bits & 8 ? 0 : 255)));
  }
  return Sprite::FromTexture(Texture::FromPixels(width, height, pixels), 1);
}

class Painter : public Renderer {
 public:
  explicit Painter(std::function<void(DrawList&)> paint) : paint_(std::move(paint)) {}
  void Draw(DrawList& list) override { paint_(list); }

 private:
  std::function<void(DrawList&)> paint_;
};

class DrawingTest : public testing::Test {
 protected:
  template <class T = SpriteRenderer>
  T& Add(std::shared_ptr<Sprite> sprite, Vec2 position = {50, 50}, Node* parent = nullptr) {
    Node& node = Node::Create("Sprite", parent);
    node.SetPosition(position);
    T& renderer = node.AddComponent<T>();
    renderer.sprite = std::move(sprite);
    return renderer;
  }
  SpriteRenderer& Square(Color color, int order = 0, Node* parent = nullptr) {
    SpriteRenderer& renderer = Add(Picture({"W"}, kSide), {50, 50}, parent);
    renderer.color = color;
    renderer.sortingOrder = order;
    return renderer;
  }
  void Paint(std::function<void(DrawList&)> paint) {
    Node::Create("Painter").AddComponent<Painter>(std::move(paint));
  }

  Rgba8 Pixel(int x, int y) { return engine.Capture().At(x, kSide - 1 - y); }
  char Middle() { return Letter(Pixel(50, 50)); }
  // The middle of every tenth of a row.
  std::string Row(int y = 50) {
    const Bitmap picture = engine.Capture();
    std::string letters;
    for (int x = 5; x < kSide; x += 10) letters += Letter(picture.At(x, kSide - 1 - y));
    return letters;
  }

  // Draws frames 0 to `frames` - 1 whole, then from 0 again in parts, and expects each frame from `from` on
  // to have the pixels of the same frame drawn whole; `each` checks what else that frame must show.
  static void ExpectFramesAsDrawnWhole(GlDevice& device, const std::function<Bitmap(int frame)>& draw,
                                       int frames, int from,
                                       const std::function<void(int frame)>& each = {}) {
    std::vector<Bitmap> whole;
    for (int frame = 0; frame < frames; ++frame) {
      device.DrawWholeNext();
      whole.push_back(draw(frame));
    }
    for (int frame = 0; frame < from; ++frame) draw(frame);
    for (int frame = from; frame < frames; ++frame) {
      EXPECT_TRUE(draw(frame).pixels == whole[frame].pixels) << frame;
      if (each) each(frame);
    }
  }
  // Turns a picture a degree a frame for 40 frames, then to a few angles beyond, each drawn in parts with at
  // most `most` pixels drawn again, and then whole with the same pixels.
  static void ExpectTurnsAsDrawnWhole(GlDevice& device, const std::function<Bitmap(float degrees)>& draw,
                                      double most) {
    for (int frame = 0; frame < 40; ++frame) draw(static_cast<float>(frame));
    for (const float degrees : {40.5f, 42.0f, 43.5f, 45.0f}) {
      const Bitmap parts = draw(degrees);
      EXPECT_LT(GlDevice::LastRedrawing().pixels, most) << degrees;
      device.DrawWholeNext();
      EXPECT_TRUE(parts.pixels == draw(degrees).pixels) << degrees;
    }
  }

  Engine engine{{.size = {kSide, kSide}, .headless = true}};
  test::MemoryAssets assets;
};

TEST_F(DrawingTest, SortsByOrderThenHierarchyAndGroupsAsOne) {
  SpriteRenderer& red = Square(kRed);
  SpriteRenderer& green = Square(kGreen);
  EXPECT_EQ(Middle(), 'G');
  red.GetNode().SetAsLastSibling();
  EXPECT_EQ(Middle(), 'R');
  green.sortingOrder = 1;
  EXPECT_EQ(Middle(), 'G');

  Node& group = Node::Create("Group");
  Square(kBlue, 99, &group);
  Square(kRed, 98, &group);
  EXPECT_EQ(Middle(), 'B');
  auto& sorting = group.AddComponent<SortingGroup>();
  EXPECT_EQ(Middle(), 'G');
  sorting.sortingOrder = 2;
  EXPECT_EQ(Middle(), 'B');

  group.SetActive(false);
  EXPECT_EQ(Middle(), 'G');
  green.GetNode().Destroy();
  engine.Step();
  EXPECT_EQ(Middle(), 'R');
}

TEST_F(DrawingTest, BatchesAcrossOtherTexturesOnlyWhereNothingOverlaps) {
  const auto red = Picture({"R"}, 10), green = Picture({"G"}, 10);
  for (int i = 0; i < 10; ++i) Add(i % 2 ? green : red, {5 + 10.0f * i, 50});
  EXPECT_EQ(engine.BuildDrawList().Batches().size(), 2u);
  Add(red, {15, 50});
  EXPECT_EQ(engine.BuildDrawList().Batches().size(), 3u);
  EXPECT_EQ(Row(), "RRRGRGRGRG");
}

TEST_F(DrawingTest, SlicesTilesAndFlips) {
  const auto sprite = Picture({"YWWC", "RGMB", "WWWW"}, 10);
  sprite->border = {10, 10, 10, 10};
  SpriteRenderer& renderer = Add(sprite);
  renderer.size = {100, 100};
  renderer.drawMode = SpriteDrawMode::Sliced;
  EXPECT_EQ(Row(), "RGGGGMMMMB");
  EXPECT_EQ(Row(95), "YWWWWWWWWC");
  renderer.drawMode = SpriteDrawMode::Tiled;
  EXPECT_EQ(Row(45), "RGMGMGMGMB");
  renderer.flipX = renderer.flipY = true;
  EXPECT_EQ(Row(5), "CWWWWWWWWY");

  // Narrower than its two borders.
  renderer.size = {12, 100};
  EXPECT_EQ(Row(45), "....BR....");
}

TEST_F(DrawingTest, MinifiedTilesShowNoSeamAndNoNeighbour) {
  // A green tile between red neighbours, with the gutter that the packer leaves.
  const test::TempFolder folder;
  Bitmap page{64, 64, std::vector<Rgba8>(64 * 64, {255, 0, 0, 255})};
  for (int i = 0; i < 40 * 40; ++i) page.pixels[(12 + i / 40) * 64 + 12 + i % 40] = {0, 255, 0, 255};
  page.SavePng(folder.Path() / "page.png");
  assets.files["page"] = *ReadFile(folder.Path() / "page.png");
  const auto tile = assets.Make<Sprite>(R"({"page": "page", "rect": [16, 16, 32, 32], "ppu": 32})");

  Node& board = Node::Create("Board");
  for (int i = 0; i < 400; ++i) Add(tile, ToVec2({i % 20, i / 20}), &board);
  for (const float scale : {5.37f, 13.1f, 41.7f}) {
    board.SetLocalScale(scale);
    EXPECT_EQ(std::ranges::count(engine.Capture().pixels, Rgba8{0, 255, 0, 255}), kSide * kSide) << scale;
  }
}

TEST_F(DrawingTest, MinifiedPicturesBlendTheirPremultipliedPixelsAlikeHoweverDecoded) {
  // Columns of opaque red and of clear white: filtered without premultiplying, the white would show.
  const test::TempFolder folder;
  Bitmap stripes{64, 64, std::vector<Rgba8>(64 * 64)};
  for (int i = 0; i < 64 * 64; ++i)
    stripes.pixels[i] = i % 2 ? Rgba8{255, 255, 255, 0} : Rgba8{255, 0, 0, 255};
  stripes.SavePng(folder.Path() / "stripes.png");
  const std::string png = *ReadFile(folder.Path() / "stripes.png");

  const auto ahead = Texture::FromPng(png);
  EXPECT_TRUE(ahead->PrepareAhead());
  EXPECT_FALSE(ahead->PrepareAhead());
  for (const auto& texture : {Texture::FromPng(png), ahead}) {
    // A quarter of the size, so the third level is drawn.
    Node& node = Add(Sprite::FromTexture(texture, 4)).GetNode();
    const Rgba8 pixel = Pixel(50, 50);
    EXPECT_NEAR(pixel.r, 128, 3);
    EXPECT_EQ(pixel.g, 0);
    EXPECT_EQ(pixel.b, 0);
    node.Destroy();
    engine.Step();
  }
}

// Only what changed is drawn again: nothing on a still screen, and around a sprite that moved or changed
// colour, where it was and where it is, with the same pixels as a whole frame.
TEST_F(DrawingTest, AStillScreenDrawsNothingAndAChangeOnlyItsPart) {
  SpriteRenderer& left = Add(Picture({"W"}, 10), {15, 50});
  left.color = kRed;
  SpriteRenderer& right = Add(Picture({"W"}, 10), {85, 50});
  right.color = kBlue;
  EXPECT_EQ(Row(), ".R......B.");
  EXPECT_GT(GlDevice::LastRedrawing().draw_calls, 0);
  EXPECT_EQ(Row(), ".R......B.");
  EXPECT_EQ(GlDevice::LastRedrawing().draw_calls, 0);
  EXPECT_EQ(GlDevice::LastRedrawing().pixels, 0);
  // Parts are drawn once the screen has stood still or moved in parts for a while; until then, the whole.
  for (int frame = 0; frame < 40; ++frame) EXPECT_EQ(Row(), ".R......B.");
  for (int frame = 0; frame < 40; ++frame) {
    right.GetNode().SetPosition({frame % 2 ? 85.0f : 86.0f, 50});
    EXPECT_EQ(Row(), ".R......B.");
  }

  left.GetNode().SetPosition({35, 50});
  EXPECT_EQ(Row(), "...R....B.");
  const GlDevice::Redrawing moved = GlDevice::LastRedrawing();
  EXPECT_GT(moved.pixels, 0);
  EXPECT_LT(moved.pixels, kSide * kSide / 2);
  left.color = kGreen;
  EXPECT_EQ(Row(), "...G....B.");
  EXPECT_LT(GlDevice::LastRedrawing().pixels, kSide * kSide / 4);
  // Over what stands still, which is drawn once and kept.
  for (const int x : {75, 65, 55}) {
    right.GetNode().SetPosition({static_cast<float>(x), 50});
    EXPECT_EQ(Row(), std::string("...G....B.").replace(8, 1, ".").replace(x / 10, 1, "B"));
  }
  left.GetNode().SetActive(false);
  EXPECT_EQ(Row(), ".....B....");
}

// A window that changes size under a device drawing in parts over still layers kept in a picture of their
// own: the next frame is drawn whole at the new size, from nothing kept at the old one.
TEST_F(DrawingTest, AScreenThatChangesSizeIsDrawnWholeAgain) {
  Window window("Resized", {kSide, kSide}, true);
  GlDevice& device = window.Device();
  Square(kRed);
  SpriteRenderer& spot = Add(Picture({"W"}, 10), {20, 20});
  spot.color = kBlue;
  spot.sortingOrder = 1;
  for (int frame = 0; frame < 40; ++frame) {
    spot.GetNode().SetPosition({frame % 2 ? 20.0f : 21.0f, 20});
    ASSERT_TRUE(device.Draw(engine.BuildDrawList(), kGreen, 0, true));
  }
  EXPECT_LT(GlDevice::LastRedrawing().pixels, kSide * kSide / 4);

  constexpr int kTaller = kSide + 50;
  Screen::SetSize(kSide, kTaller);
  spot.GetNode().SetPosition({35, 20});
  ASSERT_TRUE(device.Draw(engine.BuildDrawList(), kGreen, 0, true));
  const Bitmap picture = device.ReadPixels();
  ASSERT_EQ(picture.height, kTaller);
  std::string column;
  for (int y = 5; y < kTaller; y += 10) column += Letter(picture.At(50, kTaller - 1 - y));
  std::string spots;
  for (int x = 5; x < kSide; x += 10) spots += Letter(picture.At(x, kTaller - 1 - 20));
  EXPECT_EQ(column, "RRRRRRRRRRGGGGG");
  EXPECT_EQ(spots, "RRRBRRRRRR");
}

// A window that the system uncovers or shows again may have lost what it showed: its still screen, which
// would draw nothing, is drawn whole once more.
TEST_F(DrawingTest, AStillScreenUncoveredIsDrawnWholeAgain) {
  Window window("Uncovered", {kSide, kSide}, true);
  GlDevice& device = window.Device();
  Square(kRed);
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(device.Draw(engine.BuildDrawList(), kGreen, 0, true));
  EXPECT_TRUE(device.DrewNothing());
  SDL_Window* shown = nullptr;
  for (Uint32 id = 1; id < 64 && !shown; ++id) {
    SDL_Window* candidate = SDL_GetWindowFromID(id);
    int width = 0, height = 0;
    if (candidate) SDL_GetWindowSize(candidate, &width, &height);
    if (width == kSide && height == kSide) shown = candidate;
  }
  ASSERT_NE(shown, nullptr);
  for (const Uint8 kind : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN}) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(shown);
    event.window.event = kind;
    SDL_PushEvent(&event);
    window.Poll(0);
    ASSERT_TRUE(device.Draw(engine.BuildDrawList(), kGreen, 0, true));
    EXPECT_FALSE(device.DrewNothing()) << int{kind};
    EXPECT_EQ(GlDevice::LastRedrawing().pixels, kSide * kSide) << int{kind};
    ASSERT_TRUE(device.Draw(engine.BuildDrawList(), kGreen, 0, true));
    EXPECT_TRUE(device.DrewNothing());
  }
}

// Where a still picture above a change is opaque, the change cannot show, and only the rest of it is drawn
// again: over the kept layers, to the very pixels of the same frame drawn whole, at the picture's soft edge
// too, which a sample of its smaller levels reads beyond the opaque pixels; drawn straight into a surface
// that keeps its pixels, and through the device's own picture.
TEST_F(DrawingTest, WhatAStillOpaquePictureHidesIsNotDrawnAgain) {
  Square(kRed);
  SpriteRenderer& spot = Add(Picture({"W"}, 10), {50, 50});
  spot.color = kBlue;
  spot.sortingOrder = 1;
  // 40 pixels across: an opaque middle of 30, and an edge that fades out over 5, whose last pixel lies just
  // inside a pixel's centre.
  const test::TempFolder folder;
  Bitmap page{128, 128, std::vector<Rgba8>(128 * 128)};
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const int inside = std::min(std::min(x, 127 - x), std::min(y, 127 - y));
      page.pixels[y * 128 + x] = {0, 255, 0, static_cast<std::uint8_t>(inside >= 16 ? 255 : inside * 15)};
    }
  }
  page.SavePng(folder.Path() / "page.png");
  assets.files["page"] = *ReadFile(folder.Path() / "page.png");
  SpriteRenderer& cover =
      Add(assets.Make<Sprite>(R"({"page": "page", "rect": [0, 0, 128, 128], "ppu": 3.2})"), {50.4f, 50.4f});
  cover.sortingOrder = 2;
  for (const bool straight : {true, false}) {
    SCOPED_TRACE(straight ? "straight" : "through a picture");
    GlDevice::DrawStraightWherePossible(straight);
    Window window("Covered", {kSide, kSide}, true);
    GlDevice::DrawStraightWherePossible(true);
    GlDevice& device = window.Device();
    cover.color = {1, 1, 1, 1};
    spot.sortingOrder = 1;
    const auto draw = [&](Vec2 at) {
      spot.GetNode().SetPosition(at);
      EXPECT_TRUE(device.Draw(engine.BuildDrawList(), kGreen, 0, true));
      return device.ReadPixels();
    };
    for (int frame = 0; frame < 40; ++frame) draw({frame % 2 ? 10.0f : 11.0f, 10});

    // Beneath the middle, a move draws nothing.
    draw({50, 50});
    draw({51, 50});
    EXPECT_TRUE(device.DrewNothing());
    // Out from under it: each frame as it is drawn whole.
    std::vector<Vec2> path;
    for (int step = 0; step <= 30; ++step) path.push_back({50.0f - step, 50.0f - step / 3.0f});
    std::vector<Bitmap> whole;
    for (const Vec2 at : path) {
      device.DrawWholeNext();
      whole.push_back(draw(at));
    }
    draw(path[0]);
    for (size_t step = 1; step < path.size(); ++step) {
      EXPECT_TRUE(draw(path[step]).pixels == whole[step].pixels) << step;
      EXPECT_LT(GlDevice::LastRedrawing().pixels, 20 * 20) << step;
    }

    // A picture not quite opaque, or a change above it, is drawn.
    for (const auto& [colour, order] : {std::pair{Color{1, 1, 1, 0.99f}, 1}, {Color{1, 1, 1, 1}, 3}}) {
      cover.color = colour;
      spot.sortingOrder = order;
      draw({50, 50});
      draw({51, 50});
      EXPECT_FALSE(device.DrewNothing());
    }
  }
}

// A turning picture fills little of the box it turns in: it is drawn again in bands across it, each frame
// with the pixels of the same frame drawn whole.
TEST_F(DrawingTest, ATurningPictureIsDrawnAgainInBandsAcrossIt) {
  constexpr int kLarge = 300;
  Screen::SetSize(kLarge, kLarge);
  Window window("Turning", {kLarge, kLarge}, true);
  GlDevice& device = window.Device();
  Add(Picture({"W"}, kLarge), {150, 150}).color = kRed;
  SpriteRenderer& wheel = Add(Picture({"GB", "BG"}, 100), {150, 150});
  wheel.sortingOrder = 1;
  const auto draw = [&](float degrees) {
    wheel.GetNode().SetLocalRotation(degrees);
    EXPECT_TRUE(device.Draw(engine.BuildDrawList(), kGreen, 0, true));
    return device.ReadPixels();
  };
  // The square's box, turned by 45 degrees, is twice its area.
  ExpectTurnsAsDrawnWhole(device, draw, 0.8 * 2 * 200 * 200);
}

// A PNG page of the side given, and its sprite at one pixel a texel: what `colour` gives each pixel's place.
std::shared_ptr<Sprite> PngPicture(test::MemoryAssets& assets, const char* name, int side,
                                   const std::function<Rgba8(int x, int y)>& colour) {
  const test::TempFolder folder;
  Bitmap page{side, side, std::vector<Rgba8>(static_cast<size_t>(side) * side)};
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) page.pixels[static_cast<size_t>(y) * side + x] = colour(x, y);
  }
  page.SavePng(folder.Path() / "page.png");
  assets.files[name] = *ReadFile(folder.Path() / "page.png");
  return assets.Make<Sprite>(Format(R"({{"page": "{0}", "rect": [0, 0, {1}, {1}], "ppu": 1}})", name, side));
}

// A turning picture that is clear outside a disc, as a ray or a glow, is drawn again only round the disc,
// where it was and where it is, each frame with the pixels of the same frame drawn whole.
TEST_F(DrawingTest, ATurningPictureClearOutsideADiscIsDrawnAgainOnlyRoundIt) {
  constexpr int kLarge = 300, kPage = 256;
  Screen::SetSize(kLarge, kLarge);
  Window window("Turning", {kLarge, kLarge}, true);
  GlDevice& device = window.Device();
  Add(Picture({"W"}, kLarge), {150, 150}).color = kRed;
  // Spokes of two colours, faded towards the rim of a disc of 80 pixels, and clear beyond it.
  SpriteRenderer& rays =
      Add(PngPicture(assets, "rays", kPage,
                     [](int x, int y) -> Rgba8 {
                       const float dx = x + 0.5f - kPage / 2.0f, dy = y + 0.5f - kPage / 2.0f;
                       const float reach = std::hypot(dx, dy);
                       if (reach >= 80) return {0, 0, 0, 0};
                       const bool spoke = static_cast<int>(std::atan2(dy, dx) * 4 + 8) % 2 == 0;
                       return {0, 255, static_cast<std::uint8_t>(spoke ? 255 : 0),
                               static_cast<std::uint8_t>(255 - reach * 3)};
                     }),
          {150, 150});
  rays.sortingOrder = 1;
  const auto draw = [&](float degrees) {
    rays.GetNode().SetLocalRotation(degrees);
    EXPECT_TRUE(device.Draw(engine.BuildDrawList(), kGreen, 0, true));
    return device.ReadPixels();
  };
  // The page's square, turned, covers its own area and more.
  ExpectTurnsAsDrawnWhole(device, draw, kPage * kPage);
}

// A part over a still opaque picture is drawn from that picture on where that costs less, over nothing;
// each frame has the pixels of the same frame drawn whole, also when the picture moves and when a batch
// comes or goes, which draws the whole screen from what the frame lists then.
TEST_F(DrawingTest, APartOverAnOpaquePictureStartsFromItWithTheSamePixels) {
  constexpr int kLarge = 300;
  Screen::SetSize(kLarge, kLarge);
  Window window("Covered", {kLarge, kLarge}, true);
  GlDevice& device = window.Device();
  Add(Picture({"W"}, kLarge), {150, 150}).color = kRed;
  SpriteRenderer& under = Add(Picture({"W"}, 40), {40, 40});
  under.color = kGreen;
  under.sortingOrder = 1;
  // Still washes over the whole screen beneath the picture, which make drawing there dear.
  for (int wash = 0; wash < 3; ++wash) {
    SpriteRenderer& layer = Add(Picture({"W"}, kLarge), {150, 150});
    layer.color = {0, 0, 0.3f, 0.3f};
    layer.sortingOrder = 2;
  }
  SpriteRenderer& cover =
      Add(PngPicture(assets, "cover", 200,
                     [](int x, int y) -> Rgba8 {
                       return {static_cast<std::uint8_t>(x), 0, static_cast<std::uint8_t>(y), 255};
                     }),
          {150, 150});
  cover.sortingOrder = 3;
  SpriteRenderer& spot = Add(Picture({"W"}, 100), {150, 150});
  spot.color = {0, 0.5f, 0, 0.5f};
  spot.sortingOrder = 4;
  SpriteRenderer& extra = Add(Picture({"W"}, 10), {280, 280});
  extra.sortingOrder = 5;
  const auto draw = [&](int frame) {
    under.GetNode().SetPosition({40.0f + frame % 3, 40});
    spot.GetNode().SetPosition({100.0f + frame % 40 * 2, 150.0f + frame % 7});
    cover.GetNode().SetPosition({frame % 10 == 0 ? 180.0f : 150.0f, 150});
    extra.GetNode().SetActive(frame % 15 < 3);
    EXPECT_TRUE(device.Draw(engine.BuildDrawList(), {0, 0, 0, 1}, 0, true));
    return device.ReadPixels();
  };
  ExpectFramesAsDrawnWhole(device, draw, 100, 40);
}

// A frame drawn whole is cleared at once before it is cut round an opaque picture over what lies beneath:
// clearing each piece apart, with the stencil of a mask above, would have the driver make its code for
// clearing part of the screen in that very frame.
TEST_F(DrawingTest, AFrameDrawnWholeRoundAnOpaquePictureIsClearedAtOnce) {
  constexpr int kLarge = 300;
  Screen::SetSize(kLarge, kLarge);
  Window window("Whole", {kLarge, kLarge}, true);
  GlDevice& device = window.Device();
  SpriteRenderer& bottom = Add(Picture({"W"}, kLarge), {150, 150});
  // Washes that the picture hides, which make drawing beneath it dear.
  for (int wash = 0; wash < 3; ++wash) {
    SpriteRenderer& layer = Add(Picture({"W"}, 200), {150, 150});
    layer.color = {0, 0, 0.3f, 0.3f};
    layer.sortingOrder = 1;
  }
  Add(PngPicture(assets, "cover", 200, [](int, int) -> Rgba8 { return {0, 0, 255, 255}; }), {150, 150})
      .sortingOrder = 2;
  SpriteMask& mask = Add<SpriteMask>(Picture({"W W  "}, 60), {150, 150});
  mask.sortingOrder = 3;
  SpriteRenderer& inside = Add(Picture({"W"}, kLarge), {150, 150}, &mask.GetNode());
  inside.color = kGreen;
  inside.sortingOrder = 4;
  inside.maskInteraction = MaskInteraction::VisibleInside;
  device.Prepare(engine.BuildDrawList());
  const int first_drawn = GlDevice::StatesFirstDrawnInFrames();
  // The launch's first frames are drawn whole; from the second, round the picture, as the bottom changes.
  for (const float red : {1.0f, 0.98f, 1.0f}) {
    bottom.color = {red, 0, 0};
    ASSERT_TRUE(device.Draw(engine.BuildDrawList(), Color::Black(), 0, true));
    EXPECT_EQ(GlDevice::StatesFirstDrawnInFrames(), first_drawn) << red;
    const Bitmap picture = device.ReadPixels();
    std::string row;
    for (int x = 15; x < kLarge; x += 30) row += Letter(picture.At(x, kLarge / 2));
    EXPECT_EQ(row, "GGBBGGBBRR") << red;
  }
}

// Still layers beneath a part that keeps changing in place are kept with the bottom ones around it, and a
// particle born or gone changes only where it is. When one of those layers moves there, or a particle comes
// and goes over them, each frame has the pixels of the same frame drawn whole.
TEST_F(DrawingTest, LayersKeptBeneathAPartThatChangesInPlaceShowTheirChanges) {
  Square(kRed);
  SpriteRenderer& under = Add(Picture({"W"}, 30), {20, 20});
  under.color = kGreen;
  under.sortingOrder = 1;
  SpriteRenderer& swaying = Add(Picture({"W"}, 20), {70, 70});
  swaying.color = kBlue;
  swaying.sortingOrder = 2;
  const std::shared_ptr<Sprite> spark = Picture({"W"}, 6);
  std::vector<Vec2> sparks;
  Paint([&](DrawList& list) {
    list.UseSprite(*spark);
    for (const Vec2 at : sparks) list.AddSprite(*spark, {at.x, at.y, 6, 6}, {1, 1, 0, 1});
  });
  Window window("Kept", {kSide, kSide}, true);
  GlDevice& device = window.Device();
  // Sparks flicker in a corner, so that only the bottom layer is kept whole. The green square slides under
  // the swaying one and on, then sparks come and go.
  const auto draw = [&](int frame) {
    swaying.GetNode().SetPosition({frame % 2 ? 70.0f : 71.0f, 70});
    const float slid = static_cast<float>(std::clamp(frame - 40, 0, 30)) * 2;
    under.GetNode().SetPosition({20 + slid, 20 + slid});
    sparks.clear();
    for (int spark_at = 0; spark_at < (frame > 70 ? 1 + frame % 3 : 1); ++spark_at)
      sparks.push_back({2.0f + spark_at * 8 + frame % 2, 2});
    EXPECT_TRUE(device.Draw(engine.BuildDrawList(), {0, 0, 0, 1}, 0, true));
    return device.ReadPixels();
  };
  ExpectFramesAsDrawnWhole(device, draw, 80, 40, [](int frame) {
    EXPECT_LT(GlDevice::LastRedrawing().pixels, kSide * kSide / 2) << frame;
  });
}

// Layers that come to rest over those kept (a screen that stops moving beneath a sheet) are kept with them
// once they have stayed so: what changes above them is then drawn from the kept picture alone.
TEST_F(DrawingTest, LayersThatComeToRestOverTheKeptOnesAreKeptToo) {
  Square(kRed);
  SpriteRenderer& resting = Add(Picture({"W"}, 60), {40, 40});
  resting.color = kGreen;
  resting.sortingOrder = 1;
  SpriteRenderer& swaying = Add(Picture({"W"}, 20), {70, 70});
  swaying.color = kBlue;
  swaying.sortingOrder = 2;
  Window window("Resting", {kSide, kSide}, true);
  GlDevice& device = window.Device();
  const auto draw = [&](int frame) {
    swaying.GetNode().SetPosition({frame % 2 ? 70.0f : 71.0f, 70});
    resting.GetNode().SetPosition({40.0f + static_cast<float>(std::min(frame, 30) % 5), 40});
    EXPECT_TRUE(device.Draw(engine.BuildDrawList(), {0, 0, 0, 1}, 0, true));
    return device.ReadPixels();
  };
  ExpectFramesAsDrawnWhole(device, draw, 100, 40, [](int frame) {
    // The kept picture, then the swaying square.
    if (frame >= 80) EXPECT_EQ(GlDevice::LastRedrawing().draw_calls, 2) << frame;
  });
}

// A frame never waits for a picture: until its levels are decoded and uploaded the frame before stays on
// the screen, and then it shows. A picture taken waits for it.
TEST(DrawingAhead, FramesAreHeldBackUntilTheirPicturesAreReadyAndCapturesWait) {
  const test::TempFolder folder;
  Bitmap{1024, 1024, std::vector<Rgba8>(1024 * 1024, {0, 0, 255, 255})}.SavePng(folder.Path() / "blue.png");
  test::MemoryAssets assets;
  assets.files["blue"] = *ReadFile(folder.Path() / "blue.png");
  Engine engine{{.size = {kSide, kSide}, .headless = true, .draw = true}};
  engine.Step();
  ASSERT_TRUE(engine.LastFrame().shown);

  Node::Create("Sprite").AddComponent<SpriteRenderer>().sprite =
      assets.Make<Sprite>(R"({"page": "blue", "rect": [0, 0, 1024, 1024], "ppu": 10})");
  int held_back = 0;
  const double give_up = SteadySeconds() + 30;
  for (engine.Step(); !engine.LastFrame().shown && SteadySeconds() < give_up; engine.Step()) ++held_back;
  EXPECT_TRUE(engine.LastFrame().shown) << held_back << " frames held back";
  EXPECT_EQ(Letter(engine.Capture().At(50, 50)), 'B');

  Node::Create("Other").AddComponent<SpriteRenderer>().sprite =
      Sprite::FromTexture(Texture::FromPng(*ReadFile(folder.Path() / "blue.png")), 1);
  EXPECT_EQ(Letter(engine.Capture().At(50, 50)), 'B');
}

// A frame held back for its pictures has the driver make its code for the states that it will draw in, with
// triangles of no size, so that the frame that shows them makes none; and it shows what it would have.
TEST(DrawingAhead, AFrameHeldBackForItsPicturesReadiesTheDriverForItsStates) {
  const test::TempFolder folder;
  Bitmap{1024, 1024, std::vector<Rgba8>(1024 * 1024, {0, 0, 255, 255})}.SavePng(folder.Path() / "blue.png");
  test::MemoryAssets assets;
  assets.files["blue"] = *ReadFile(folder.Path() / "blue.png");
  Engine engine{{.size = {kSide, kSide}, .headless = true, .draw = true}};
  Node& red = Node::Create("Red");
  red.SetPosition({50, 50});
  red.AddComponent<SpriteRenderer>().sprite = Picture({"R"}, kSide);
  engine.Step();
  ASSERT_TRUE(engine.LastFrame().shown);

  // A page of another kind than the red picture's, over its left half.
  Node& blue = Node::Create("Blue");
  blue.SetPosition({25, 50});
  blue.AddComponent<SpriteRenderer>().sprite =
      assets.Make<Sprite>(R"({"page": "blue", "rect": [0, 0, 1024, 1024], "ppu": 20})");
  const int first_drawn = GlDevice::StatesFirstDrawnInFrames();
  int held_back = 0;
  const double give_up = SteadySeconds() + 30;
  for (engine.Step(); !engine.LastFrame().shown && SteadySeconds() < give_up; engine.Step()) ++held_back;
  ASSERT_TRUE(engine.LastFrame().shown);
  EXPECT_GT(held_back, 0);
  EXPECT_EQ(GlDevice::StatesFirstDrawnInFrames(), first_drawn);
  const Bitmap picture = engine.Capture();
  EXPECT_EQ(Letter(picture.At(20, 50)), 'B');
  EXPECT_EQ(Letter(picture.At(80, 50)), 'R');
}

// A page decoded before the first frame goes to the loader as the frame begins; the first frame, which has
// nothing on the screen to keep, shows it all the same, taken back or waited for. In a window, which has its
// loader from the start.
TEST(DrawingAhead, TheFirstFrameShowsAPageThatIsWithTheLoader) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "none", 1);
  const test::TempFolder folder;
  Bitmap{1024, 1024, std::vector<Rgba8>(1024 * 1024, {0, 255, 0, 255})}.SavePng(folder.Path() / "green.png");
  for (int launch = 0; launch < 5; ++launch) {
    const std::shared_ptr<Texture> texture = Texture::FromPng(*ReadFile(folder.Path() / "green.png"));
    texture->PrepareAhead();
    const double give_up = SteadySeconds() + 30;
    while (!texture->IsReadyToUpload() && SteadySeconds() < give_up) std::this_thread::yield();
    Engine engine{{.size = {kSide, kSide}}};
    Node::Create("Page").AddComponent<SpriteRenderer>().sprite = Sprite::FromTexture(texture, 5);
    engine.Step();
    ASSERT_TRUE(engine.LastFrame().shown) << "launch " << launch;
    EXPECT_EQ(Letter(engine.Capture().At(50, 50)), 'G');
  }
  unsetenv("SDL_VIDEODRIVER");
  Application::Reset();
}

// Before the first frame of a run, the driver makes its code for the states that the frame draws in, while
// the loader sets up its page, ahead of the programs that the frame does not draw with: the first frame
// makes no code, the device's own thread sets up no page, and the frame shows the page.
TEST(DrawingAhead, TheFirstFrameOfARunFindsTheDriverReadyForItsStates) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "none", 1);
  {
    const test::TempFolder folder;
    Bitmap{1024, 1024, std::vector<Rgba8>(1024 * 1024, {0, 255, 0, 255})}.SavePng(folder.Path() /
                                                                                  "green.png");
    const std::shared_ptr<Texture> page = Texture::FromPng(*ReadFile(folder.Path() / "green.png"));
    page->PrepareAhead();
    const double give_up = SteadySeconds() + 30;
    while (!page->IsReadyToUpload() && SteadySeconds() < give_up) std::this_thread::yield();
    Engine engine{{.size = {kSide, kSide}}};
    Node& green = Node::Create("Page");
    green.SetPosition({25, 50});
    green.AddComponent<SpriteRenderer>().sprite = Sprite::FromTexture(page, 20);
    Node& red = Node::Create("Red");
    red.SetPosition({75, 50});
    red.AddComponent<SpriteRenderer>().sprite = Picture({"R"}, kSide / 2);

    const int first_drawn = GlDevice::StatesFirstDrawnInFrames();
    const int set_up_here = GlTextures::PagesSetUpHere();
    std::optional<FrameTiming> first;
    int drawn_in_first = 0;
    const Connection watch = engine.frameStarted.Connect([&] {
      if (engine.LastFrame().end == 0 || first) return;
      first = engine.LastFrame();
      drawn_in_first = GlDevice::StatesFirstDrawnInFrames() - first_drawn;
      Application::Quit();
    });
    engine.Run();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->shown);
    EXPECT_EQ(drawn_in_first, 0);
    EXPECT_EQ(GlTextures::PagesSetUpHere(), set_up_here);
    const Bitmap picture = engine.Capture();
    EXPECT_EQ(Letter(picture.At(20, 50)), 'G');
    EXPECT_EQ(Letter(picture.At(80, 50)), 'R');
  }
  unsetenv("SDL_VIDEODRIVER");
  Application::Reset();
}

// In a window the programs are linked on the loader's context, off the frame: the built-in ones as the
// device starts, and a shader's once it is decoded, so that the frames that first draw with them link none,
// and draw what a program linked in the frame would.
// After a window's first frame, its loader makes the storage of the first glyph page: the frame that first
// draws text there uploads only the rows filled, here by a device before it, and the letters show as they
// do from a page set up whole.
TEST(DrawingAhead, TheFirstGlyphPageIsSetUpAheadOfTheFrameThatFirstDrawsText) {
  const auto letters = [] {
    Node& node = Node::Create("Text");
    node.SetPosition({50, 50});
    WorldText& text = node.AddComponent<WorldText>();
    text.text = "Wg";
    text.style.fontSize = 40;
  };
  Bitmap whole;
  {
    Engine engine{{.size = {kSide, kSide}, .headless = true, .draw = true}};
    letters();
    whole = engine.Capture();
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "none", 1);
  {
    Engine engine{{.size = {kSide, kSide}}};
    engine.Step();
    ASSERT_TRUE(engine.LastFrame().shown);
    // The loader, idle, makes it meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int set_up = GlTextures::CoverageSetUpWhenBound();
    letters();
    engine.Step();
    ASSERT_TRUE(engine.LastFrame().shown);
    EXPECT_EQ(GlTextures::CoverageSetUpWhenBound(), set_up);
    const Bitmap picture = engine.Capture();
    EXPECT_TRUE(picture.pixels == whole.pixels);
    EXPECT_NE(Letter(picture.At(50, 50)), '.');
  }
  unsetenv("SDL_VIDEODRIVER");
  Application::Reset();
}

TEST(DrawingAhead, ProgramsAreLinkedBeforeTheFrameThatFirstDrawsWithThem) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "none", 1);
  {
    test::MemoryAssets assets;
    assets.files["wipe.frag"] =
        "uniform float _From; vec4 Shade() { return Sample(v_uv) * step(_From, v_world.x); }";
    Engine engine{{.size = {kSide, kSide}}};
    const int linked = GlPrograms::LinkedInFrames();
    Node& square = Node::Create("Square");
    square.SetPosition({50, 50});
    square.AddComponent<SpriteRenderer>().sprite = Picture({"R"}, kSide);
    engine.Step();
    ASSERT_TRUE(engine.LastFrame().shown);
    EXPECT_EQ(Letter(engine.Capture().At(50, 50)), 'R');

    const auto wipe = assets.Make<Material>(R"({"shader": "@wipe.frag", "values": {"_From": 60}})");
    engine.Step();
    SpriteRenderer& wiped = Node::Create("Wiped").AddComponent<SpriteRenderer>();
    wiped.GetNode().SetPosition({50, 50});
    wiped.sprite = Picture({"G"}, kSide);
    wiped.material = wipe;
    wiped.sortingOrder = 1;
    engine.Step();
    const Bitmap picture = engine.Capture();
    EXPECT_EQ(Letter(picture.At(30, 50)), 'R');
    EXPECT_EQ(Letter(picture.At(80, 50)), 'G');
    EXPECT_EQ(GlPrograms::LinkedInFrames(), linked);
  }
  unsetenv("SDL_VIDEODRIVER");
  Application::Reset();
}

// A page uploaded ahead, a few rows a frame, shows the same pixels as one decoded and uploaded at once: at
// its own size, and minified to its last level.
TEST(DrawingAhead, APageUploadedRowsAtATimeShowsTheSamePixels) {
  const test::TempFolder folder;
  Bitmap noise{2048, 2048, std::vector<Rgba8>(2048 * 2048)};
  std::uint32_t seed = 1;
  for (Rgba8& pixel : noise.pixels) {
    seed = seed * 1664525 + 1013904223;
    pixel = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
             static_cast<std::uint8_t>(seed >> 8), static_cast<std::uint8_t>(255 - (seed >> 28))};
  }
  noise.SavePng(folder.Path() / "noise.png");
  const std::string png = *ReadFile(folder.Path() / "noise.png");
  const auto picture = [&](bool ahead) {
    Engine engine{{.size = {kSide, kSide}, .headless = true, .draw = ahead}};
    test::MemoryAssets assets;
    assets.files["noise"] = png;
    const auto sprite = assets.Make<Sprite>(R"({"page": "noise", "rect": [0, 0, 2048, 2048], "ppu": 1})");
    // Clear at first: listed, and so decoded on their threads and uploaded over the frames that follow.
    Node& shown = Node::Create("Shown");
    SpriteRenderer& large = shown.AddComponent<SpriteRenderer>();
    large.sprite = sprite;
    Node& small = Node::Create("Small", &shown);
    small.SetLocalScale(0.03f);
    SpriteRenderer& minified = small.AddComponent<SpriteRenderer>();
    minified.sprite = sprite;
    large.color = minified.color = Color{1, 1, 1, 0};
    const double give_up = SteadySeconds() + 60;
    while (ahead && !sprite->texture->IsReadyToUpload() && SteadySeconds() < give_up) engine.Step();
    for (int frame = 0; frame < 10; ++frame) engine.Step();
    large.color = minified.color = Color{1, 1, 1, 1};
    return engine.Capture();
  };
  EXPECT_TRUE(picture(true).pixels == picture(false).pixels);
}

// Pages go and come while their storage is set up and filled between frames, and one that has gone leaves
// its storage to the next of its size: each frame shows the page it draws, never the one before.
TEST(DrawingAhead, StorageLeftByAPageThatWentShowsOnlyTheNextPage) {
  const test::TempFolder folder;
  std::map<char, std::string> pngs;
  for (const auto& [letter, pixel] :
       {std::pair{'R', Rgba8{255, 0, 0, 255}}, {'G', Rgba8{0, 255, 0, 255}}, {'B', Rgba8{0, 0, 255, 255}}}) {
    Bitmap{512, 512, std::vector<Rgba8>(512 * 512, pixel)}.SavePng(folder.Path() / "page.png");
    pngs[letter] = *ReadFile(folder.Path() / "page.png");
  }
  Engine engine{{.size = {kSide, kSide}, .headless = true, .draw = true}};
  // Decoded before it is drawn, so that it comes while the storage of the page before is still spare.
  const auto add = [&](char letter) {
    const std::shared_ptr<Texture> texture = Texture::FromPng(pngs[letter]);
    Texture::DecodeAhead(texture);
    const double give_up = SteadySeconds() + 30;
    while (!texture->IsReadyToUpload() && SteadySeconds() < give_up) std::this_thread::yield();
    Node& node = Node::Create("Page");
    node.AddComponent<SpriteRenderer>().sprite = Sprite::FromTexture(texture, 5);
    return &node;
  };
  const auto show = [&](char letter) {
    Node* node = add(letter);
    const double give_up = SteadySeconds() + 30;
    do engine.Step();
    while (!engine.LastFrame().shown && SteadySeconds() < give_up);
    EXPECT_TRUE(engine.LastFrame().shown) << letter;
    EXPECT_EQ(Letter(engine.Capture().At(50, 50)), letter);
    return node;
  };
  const auto pass = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) engine.Step();
  };
  show('R')->Destroy();
  pass(4);
  Node* green = show('G');

  // A page that goes while it is on its way leaves nothing behind but spare storage.
  Node* gone = add('R');
  engine.Step();
  gone->Destroy();
  green->Destroy();
  pass(4);
  show('B');
}

// The loader makes a page's storage while the page is decoded, but only for a page that a frame waits for,
// and lets it go, spare for nothing, as soon as the page is no longer on its way.
TEST(DrawingAhead, StorageIsMadeAheadOnlyForAPageAFrameWaitsForAndGoesWithIt) {
  const test::TempFolder folder;
  // Noise, so that its levels take longer to make than its storage.
  Bitmap noise{2048, 2048, std::vector<Rgba8>(2048 * 2048)};
  std::uint32_t seed = 7;
  for (Rgba8& pixel : noise.pixels) {
    seed = seed * 1664525 + 1013904223;
    pixel = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
             static_cast<std::uint8_t>(seed >> 8), 255};
  }
  noise.SavePng(folder.Path() / "noise.png");
  const std::string png = *ReadFile(folder.Path() / "noise.png");
  Engine engine{{.size = {kSide, kSide}, .headless = true, .draw = true}};
  engine.Step();
  ASSERT_TRUE(engine.LastFrame().shown);
  const auto memory = [] { return GlDevice::LastTextureMemory(); };
  const auto page = [&](const char* name, Vec2 position) {
    Node& node = Node::Create(name);
    node.SetPosition(position);
    node.AddComponent<SpriteRenderer>().sprite = Sprite::FromTexture(Texture::FromPng(png), 5);
    return &node;
  };
  const auto texture = [](Node* node) -> const Texture& {
    return *node->GetComponent<SpriteRenderer>()->sprite->texture;
  };
  const double give_up = SteadySeconds() + 30;

  // Loaded and kept in no frame's list, and listed out of the screen, which no frame waits for: neither
  // makes storage, though the second is decoded.
  Node* unlisted = page("Unlisted", {50, 50});
  unlisted->SetActive(false);
  Node* unseen = page("Unseen", {400, 50});
  int most_prepared = 0;
  do {
    engine.Step();
    most_prepared = std::max(most_prepared, memory().prepared);
  } while (memory().pages == 0 && SteadySeconds() < give_up);
  EXPECT_TRUE(engine.LastFrame().shown);
  EXPECT_EQ(most_prepared, 0);
  EXPECT_FALSE(texture(unlisted).IsReadyToUpload());
  // Its storage, spare once it has gone, is let go after a while.
  unseen->Destroy();
  do engine.Step();
  while ((memory().pages > 0 || memory().spares > 0) && SteadySeconds() < give_up);
  ASSERT_EQ(memory().spares, 0);

  Node* shown = page("Shown", {50, 50});
  do engine.Step();
  while (memory().prepared == 0 && !texture(shown).IsReadyToUpload() && SteadySeconds() < give_up);
  ASSERT_FALSE(texture(shown).IsReadyToUpload()) << "decoded before its storage was made";
  EXPECT_EQ(memory().prepared, 1);
  EXPECT_FALSE(engine.LastFrame().shown);

  // Gone at once, while its levels are still being made.
  shown->GetComponent<SpriteRenderer>()->sprite = nullptr;
  do engine.Step();
  while ((memory().prepared > 0 || memory().pending_bytes > 0 || !engine.LastFrame().shown) &&
         SteadySeconds() < give_up);
  EXPECT_EQ(memory().prepared, 0);
  EXPECT_EQ(memory().spares, 0);
}

// Only what frames list stays on the device. A page is decoded and set up once a frame lists it: drawn,
// beneath an opaque sheet, or left unseen for now (clear, or out of the clip). One that no batch has had
// for a while leaves the device, and comes back once a frame lists it again, unless it stayed unseen all
// its time on the device, when it waits for a batch; levels decoded ahead that no frame lists go.
// The files of PNG pages of 256 by 256 pixels, one for each of these colours.
std::map<char, std::string> SolidPngs() {
  const test::TempFolder folder;
  std::map<char, std::string> pngs;
  for (const auto& [letter, pixel] : {std::pair{'R', Rgba8{255, 0, 0, 255}},
                                      {'G', Rgba8{0, 255, 0, 255}},
                                      {'B', Rgba8{0, 0, 255, 255}},
                                      {'W', Rgba8{255, 255, 255, 255}}}) {
    Bitmap{256, 256, std::vector<Rgba8>(256 * 256, pixel)}.SavePng(folder.Path() / "page.png");
    pngs[letter] = *ReadFile(folder.Path() / "page.png");
  }
  return pngs;
}

TEST(DrawingAhead, PagesThatNoFrameListsLeaveTheDeviceAndComeBackWhenShown) {
  std::map<char, std::string> pngs = SolidPngs();
  Engine engine{{.size = {kSide, kSide}, .headless = true, .draw = true}};
  const auto node = [&](char letter, Vec2 position, float pixels_per_unit) {
    Node& made = Node::Create(std::string(1, letter));
    made.SetPosition(position);
    made.AddComponent<SpriteRenderer>().sprite =
        Sprite::FromTexture(Texture::FromPng(pngs[letter]), pixels_per_unit);
    return &made;
  };
  const auto pass = [&](double seconds) {
    for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) engine.Step();
  };
  const auto pages = [] { return GlDevice::LastTextureMemory().pages; };
  // Within a second of the frame clock, with time for the decoding threads and the loader.
  const auto until = [&](int count) {
    for (int frame = 0; frame < 60 && pages() != count; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine.Step();
    }
    return pages();
  };
  // A red sheet over the whole screen; a green square not shown, a blue one out of the screen, and a
  // white page decoded for a template that nothing has built.
  Node* red = node('R', {50, 50}, 2);
  red->GetComponent<SpriteRenderer>()->sortingOrder = 1;
  Node* green = node('G', {25, 50}, 5);
  Node* blue = node('B', {400, 50}, 5);
  green->SetActive(false);
  const std::shared_ptr<Texture> white = Texture::FromPng(pngs['W']);
  Texture::DecodeAhead(white);
  const double give_up = SteadySeconds() + 30;
  do engine.Step();
  while (!engine.LastFrame().shown && SteadySeconds() < give_up);
  ASSERT_EQ(Letter(engine.Capture().At(25, 50)), 'R');
  EXPECT_EQ(until(2), 2) << "the sheet's page and the one out of the screen";
  pass(1);
  EXPECT_EQ(pages(), 2);
  EXPECT_EQ(GlDevice::LastTextureMemory().pending_bytes, 0u) << "the white page's levels have gone";

  green->SetActive(true);
  EXPECT_EQ(until(3), 3) << "the page beneath the sheet";
  green->SetActive(false);
  pass(6);
  EXPECT_EQ(pages(), 1) << "what no batch has had for six seconds has left, out of the screen or not";
  pass(1);
  EXPECT_EQ(pages(), 1) << "and what is out of the screen does not come back on its own";
  // One that a batch had comes back while it is still clear, ready for when it shows.
  SpriteRenderer& green_square = *green->GetComponent<SpriteRenderer>();
  green_square.color = Color{1, 1, 1, 0};
  green->SetActive(true);
  EXPECT_EQ(until(2), 2) << "the page that a batch had, while it is clear";
  green_square.color = Color{1, 1, 1, 1};

  red->SetActive(false);
  green->SetActive(true);
  blue->SetPosition({75, 50});
  const Bitmap picture = engine.Capture();
  EXPECT_EQ(Letter(picture.At(25, 50)), 'G');
  EXPECT_EQ(Letter(picture.At(75, 50)), 'B');
  engine.Step();
  EXPECT_EQ(pages(), 3);
}

// A page that waits on the player has what it hides made ready only once it shows: nothing beneath the sheet,
// drawn or clear, is decoded, and what was on the device goes like a page that no frame lists; what is above
// the sheet, shown or out of the screen, is made ready as before.
TEST(DrawingAhead, WhatASheetHidesNeedNotBeKeptReady) {
  std::map<char, std::string> pngs = SolidPngs();
  Engine engine{{.size = {kSide, kSide}, .headless = true, .draw = true}};
  struct KeptReadyAfterwards {
    ~KeptReadyAfterwards() { Engine::KeepHiddenReady(true); }
  } kept_ready_afterwards;
  const auto node = [&](char letter, Vec2 position, int order, Color color = Color::White()) {
    Node& made = Node::Create(std::string(1, letter));
    made.SetPosition(position);
    auto& sprite = made.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::FromTexture(Texture::FromPng(pngs[letter]), letter == 'R' ? 2 : 5);
    sprite.sortingOrder = order;
    sprite.color = color;
    return &made;
  };
  const auto pages = [] { return GlDevice::LastTextureMemory().pages; };
  const auto until = [&](int count) {
    for (int frame = 0; frame < 60 && pages() != count; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine.Step();
    }
    return pages();
  };
  const auto pass = [&](double seconds) {
    for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) engine.Step();
  };
  // The red sheet over the whole screen, shown; then beneath it a green square and a clear white one, above
  // it a blue one out of the screen.
  Engine::KeepHiddenReady(false);
  Node* red = node('R', {50, 50}, 1);
  const double give_up = SteadySeconds() + 30;
  do engine.Step();
  while (!engine.LastFrame().shown && SteadySeconds() < give_up);
  node('G', {25, 50}, 0);
  node('W', {75, 50}, 0, Color{1, 1, 1, 0});
  node('B', {400, 50}, 2);
  EXPECT_EQ(until(2), 2) << "the sheet's page and the one out of the screen above it";
  pass(1);
  EXPECT_EQ(pages(), 2) << "nothing beneath the sheet";

  Engine::KeepHiddenReady(true);
  EXPECT_EQ(until(4), 4) << "both pages beneath the sheet, drawn and clear";
  Engine::KeepHiddenReady(false);
  pass(6);
  EXPECT_EQ(pages(), 1) << "those beneath have left the device, as has the one that no batch had";

  red->SetActive(false);
  EXPECT_EQ(Letter(engine.Capture().At(25, 50)), 'G') << "shown once the sheet has gone";
}

// The bytes that the process has allocated and not freed, whichever allocator serves it.
size_t HeapInUse() {
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// The software driver keeps each batch of work it was sent, with a hold on the textures that the batch drew
// from, until it takes that batch for new work, the first done first: a page drawn while the driver had
// other work on its way stays held by a batch that frames after, with less on its way, do not take. Once
// the page has left the device, its storage goes back to the system all the same.
TEST(DrawingAhead, APageDrawnWhileTheDriverWasBusyGivesBackItsStorageOnceItHasGone) {
  const test::TempFolder folder;
  constexpr int kPage = 1024;
  Bitmap{kPage, kPage, std::vector<Rgba8>(kPage * kPage, {255, 0, 0, 255})}.SavePng(folder.Path() /
                                                                                    "page.png");
  Engine engine{{.size = {kSide, kSide}, .headless = true, .draw = true}};
  Node& page = Node::Create("Page");
  page.SetPosition({50, 50});
  page.AddComponent<SpriteRenderer>().sprite =
      Sprite::FromTexture(Texture::FromPng(*ReadFile(folder.Path() / "page.png")), 10);
  const double give_up = SteadySeconds() + 30;
  do engine.Step();
  while (!engine.LastFrame().shown && SteadySeconds() < give_up);
  ASSERT_EQ(Letter(engine.Capture().At(50, 50)), 'R');

  // Work of the test's own, a while at each batch, on its way as a frame draws the page again.
  GLuint framebuffer = 0, renderbuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(1, &renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 2048, 2048);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
  for (int batch = 0; batch < 4; ++batch) {
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  page.SetPosition({51, 50});
  engine.Step();
  for (int frame = 0; frame < 60; ++frame) engine.Step();
  EXPECT_EQ(Letter(engine.Capture().At(50, 50)), 'R');

  // Frames go on drawing, from other textures.
  page.SetActive(false);
  Node& spot = Node::Create("Spot");
  spot.SetPosition({50, 50});
  SpriteRenderer& square = spot.AddComponent<SpriteRenderer>();
  square.sprite = Picture({"W"}, 10);
  const size_t in_use = HeapInUse();
  for (int frame = 0; frame < 6 * 60; ++frame) {
    square.color = frame % 2 ? kRed : kBlue;
    engine.Step();
  }
  ASSERT_EQ(GlDevice::LastTextureMemory().pages, 0);
  EXPECT_GE(in_use - std::min(in_use, HeapInUse()), size_t{kPage} * kPage * 4) << "level 0's storage";
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &renderbuffer);
}

TEST_F(DrawingTest, AnOpaqueSheetOverTheWholeScreenHidesWhatLiesBeneath) {
  Square(kRed, 0);
  SpriteRenderer& sheet = Square(kBlue, 1);
  Add(Picture({"G"}, 10), {50, 50}).sortingOrder = 2;
  EXPECT_EQ(engine.BuildDrawList().ShownBatches().size(), 2u);
  EXPECT_EQ(Row(), "BBBBGBBBBB");

  // A sprite of a page whose other pictures are clear: known to be opaque once the page is decoded.
  const test::TempFolder folder;
  Bitmap page{64, 64, std::vector<Rgba8>(64 * 64, {255, 255, 255, 0})};
  for (int i = 0; i < 32 * 32; ++i) page.pixels[(16 + i / 32) * 64 + 16 + i % 32] = {0, 255, 0, 255};
  page.SavePng(folder.Path() / "page.png");
  assets.files["page"] = *ReadFile(folder.Path() / "page.png");
  SpriteRenderer& cover =
      Add(assets.Make<Sprite>(R"({"page": "page", "rect": [16, 16, 32, 32], "ppu": 0.32})"), {50, 50});
  cover.sortingOrder = 3;
  EXPECT_EQ(engine.BuildDrawList().ShownBatches().size(), 3u);
  EXPECT_EQ(Row(), "GGGGGGGGGG");
  EXPECT_EQ(engine.BuildDrawList().ShownBatches().size(), 1u);
  cover.GetNode().Destroy();
  engine.Step();

  // Not where something of the red could show through.
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { sheet.color = kBlue.WithAlpha(0.99f); }, [&] { sheet.GetNode().SetPosition({51, 50}); },
           [&] { sheet.GetNode().SetLocalRotation(1); }}) {
    change();
    EXPECT_EQ(engine.BuildDrawList().ShownBatches().size(), engine.BuildDrawList().Batches().size());
    sheet.color = kBlue;
    sheet.GetNode().SetPosition({50, 50});
    sheet.GetNode().SetLocalRotation(0);
  }
}

TEST_F(DrawingTest, SpriteMasksShowInsideOrOutside) {
  Node& masked = Add<SpriteMask>(Picture({"W W  "}, 20)).GetNode();
  Square(kRed, 0, &masked).maskInteraction = MaskInteraction::VisibleInside;
  EXPECT_EQ(Row(), "RR..RR....");
  Square(kGreen, 0, &masked).maskInteraction = MaskInteraction::VisibleOutside;
  EXPECT_EQ(Row(), "RRGGRRGGGG");
  Square(kBlue);
  EXPECT_EQ(Row(), "BBBBBBBBBB");
}

TEST_F(DrawingTest, MasksAndClipsNestAndLeaveNothingBehind) {
  Paint([](DrawList& list) {
    const auto band = [&](float from, float to, Color color = {}) {
      list.AddRect({from, 0, to - from, kSide}, color);
    };
    list.BeginMask();
    band(10, 80);
    list.EndMask();
    band(0, 100, kRed);
    list.BeginMask(true);
    band(20, 30);
    band(20, 40);
    list.EndMask();
    list.PushClip({0, 0, 60, kSide});
    band(0, 100, kGreen);
    list.PopClip();
    list.PopMask();
    band(30, 40, kBlue);
    list.PopMask();
    // This mask would leak wherever the earlier ones were not undone.
    list.BeginMask();
    band(90, 100);
    list.EndMask();
    band(0, 100, Color::White());
    list.PopMask();
  });
  EXPECT_EQ(Row(), ".GRBGGRR.W");
}

TEST_F(DrawingTest, ARendererThatThrowsDoesNotSpoilTheOthers) {
  int exceptions = 0;
  const ConsoleListener listener(
      [&](const ConsoleLine& line) { exceptions += line.kind == LogKind::Exception; });
  Paint([](DrawList& list) {
    list.PushClip({0, 0, 1, 1});
    list.BeginMask();
    throw std::runtime_error("halfway");
  });
  Square(kGreen);
  EXPECT_EQ(Middle(), 'G');
  EXPECT_EQ(exceptions, 1);
}

TEST_F(DrawingTest, MaterialsTakeEachRenderersOwnValues) {
  assets.files["wipe.frag"] =
      "uniform float _From; vec4 Shade() { return Sample(v_uv) * step(_From, v_world.x); }";
  const auto wipe = assets.Make<Material>(
      R"({"shader": "@wipe.frag", "blend": "Additive", "values": {"_From": 60, "_Color": "#ff0000"}})");
  Square(Color::White()).material = wipe;
  SpriteRenderer& second = Square(Color::White());
  second.material = wipe;
  second.values.Set("_From", 30.0f);
  second.values.Set("_Color", kGreen);
  EXPECT_EQ(Row(), "...GGGYYYY");
}

TEST_F(DrawingTest, MeshesShowTheirTexturesLatestPixels) {
  auto& renderer = Node::Create("Mesh").AddComponent<MeshRenderer>();
  renderer.mesh.AddQuad({{0, 0}}, {{50, 0}}, {{50, 100}}, {{0, 100}});
  renderer.texture = Picture({"R"})->texture;
  EXPECT_EQ(Row(), "RRRRR.....");
  renderer.texture->SetPixels(std::vector{Rgba8::From(kBlue)});
  EXPECT_EQ(Row(), "BBBBB.....");
}

TEST_F(DrawingTest, OutlinesSurroundTheirSourceWithoutCoveringIt) {
  Node& body = Add(Picture({" RR "}, 20)).GetNode();
  auto& outline = body.CreateChild("Outline").AddComponent<OutlineRenderer>();
  outline.color = kGreen;
  outline.width = 10;
  EXPECT_EQ(Row(), "..GRRRRG..");
}

TEST_F(DrawingTest, LinesHaveRoundCapsAndAnEvenCorner) {
  auto& line = Node::Create("Line").AddComponent<LineRenderer>();
  line.points = {{20, 50}, {70, 50}, {70, 90}};
  line.startWidth = line.endWidth = 20;
  line.startColor = line.endColor = kRed.WithAlpha(0.5f);
  for (const Int2 inside : {Int2{12, 50}, {40, 57}, {66, 54}, {75, 45}})
    EXPECT_NEAR(Pixel(inside.x, inside.y).r, 128, 1);
  for (const Int2 outside : {Int2{11, 58}, {78, 41}}) EXPECT_EQ(Pixel(outside.x, outside.y).r, 0);
}

TEST_F(DrawingTest, TrailsFollowTheirNodeAndDieAway) {
  Node& node = Instantiate(
      *assets.Make<Template>(R"({"TrailRenderer": {"time": 0.3, "startWidth": 8, "endWidth": 8}})"));
  for (int x = 0; x <= 80; x += 10) {
    node.SetPosition(ToVec2({x, 50}));
    engine.Step(0.1);
  }
  EXPECT_EQ(Row(), ".....WWW..");
  for (int i = 0; i < 4; ++i) engine.Step(0.1);
  EXPECT_EQ(Row(), "..........");
}

TEST_F(DrawingTest, LettersWearTheirOutlineAtAnyScale) {
  Node& node =
      Instantiate(*assets.Make<Template>(R"({"position": 50, "WorldText": {"text": "<color=red>I</color>",
      "style": {"fontSize": 1, "outlineWidth": 0.1, "outlineColor": "#00ff00"}}})"));
  node.SetLocalScale(100);
  EXPECT_EQ(Row(), "...GRRG...");
  node.SetLocalScale(200);
  EXPECT_EQ(Row(), ".GGRRRRGG.");
  node.GetComponent<WorldText>()->style.hollow = true;
  EXPECT_EQ(Row(), ".GG....GG.");
}

// The kashida of Arabic joins letters: drawn three times over, it is one bar, and a hollow outline
// must run along its top and bottom only, never across where two of them meet.
TEST_F(DrawingTest, AHollowOutlineGoesRoundJoinedLettersAsOne) {
  Localization::SetLanguage("ar");
  Instantiate(*assets.Make<Template>(R"({"position": 50, "scale": 60, "WorldText": {"text": "ـــ",
      "style": {"fontSize": 1, "color": "#ff0000", "outlineWidth": 0.08, "outlineColor": "#00ff00",
                "hollow": true}}})"));
  engine.Step(0.1);
  const Bitmap picture = engine.Capture();
  const auto green = [&](int x, int y) { return Letter(picture.At(x, y)) == 'G'; };
  int columns = 0;
  for (int x = 30; x < 70; ++x) {
    int runs = 0;
    for (int y = 1; y < kSide; ++y) runs += green(x, y) && !green(x, y - 1);
    if (runs == 0) continue;
    ++columns;
    EXPECT_EQ(runs, 2) << "column " << x;
  }
  EXPECT_GT(columns, 20);
  Localization::Reset();
}

}  // namespace
}  // namespace purlwick
