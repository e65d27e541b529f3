// Draws small canvases and reads their pixels.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/ui_stage.h"

namespace purlwick {
namespace {

class CanvasTest : public ::testing::Test, public test::UiStage {
 protected:
  CanvasTest() { Screen::SetSize(108, 192); }

  // A letter for the colour at each point: '.' for black and '?' for anything in between.
  std::string Colors(std::initializer_list<Vec2> points) {
    const Bitmap picture = engine.Capture();
    std::string letters;
    for (const Vec2 point : points) {
      const Vec2 at = ToScreen(point);
      // Screen points count upward from the bottom, while the rows of the picture count down from
      // the top, hence the flip.
      const Rgba8 pixel = picture.At(FloorToInt(at.x), picture.height - 1 - FloorToInt(at.y));
      // Of the values from 0 to 255, only the two ends divide by 255 without a remainder, so one
      // blended channel is enough to make the point a '?'.
      const bool pure =
          std::ranges::all_of(std::array{pixel.r, pixel.g, pixel.b}, [](int c) { return c % 255 == 0; });
      // Red adds 1, green 2 and blue 4 to the index: yellow is 1 + 2 = 3 and gives 'Y', white is 7
      // and gives 'W'.
      letters += pure ? ".RGYBMCW"[pixel.r / 255 + pixel.g / 255 * 2 + pixel.b / 255 * 4] : '?';
    }
    return letters;
  }
};

TEST_F(CanvasTest, CanvasesAndWorldSpritesShareOneOrder) {
  Build(R"({"name": "Group", "CanvasGroup": {}, "children": [
    {"name": "Top", "size": 100, "Image": {"color": "#00f"}, "Canvas": {"overrideSorting": true, "sortingOrder": 2}},
    {"size": 900, "Image": {"color": "#f00"}}]})");
  auto& world = camera->CreateChild("Sprite").AddComponent<SpriteRenderer>();
  world.sprite = Sprite::FromTexture(Texture::White(), Texture::White()->Width() / 2.f);
  // Between the group's canvas at 0 and Top at 2, so the sprite must cover the red image and be
  // covered by the blue one.
  world.sortingOrder = 1;
  // The points fall on all three, then outside Top (50 each way), then outside the sprite as well,
  // and last outside the red image (450 each way).
  const auto row = [this] { return Colors({{0, 0}, {120, 0}, {400, 0}, {500, 0}}); };
  EXPECT_EQ(row(), "BWR.");

  At<CanvasGroup>("Group").alpha = 0.5f;
  // The group fades its two images, Top included although it sorts by itself. The sprite is not in
  // the group and stays white.
  EXPECT_EQ(row(), "?W?.");
  At<CanvasGroup>("Group").alpha = 1;
  // Without its own order Top is drawn as a sibling again. It comes first among them, so the red
  // image covers it until it is made the last.
  At<Canvas>("Top").SetOverrideSorting(false);
  world.SetEnabled(false);
  EXPECT_EQ(row(), "RRR.");
  At("Top").SetAsLastSibling();
  EXPECT_EQ(row(), "BRR.");
  At("Top").DestroyImmediate();
  EXPECT_EQ(row(), "RRR.");
}

TEST_F(CanvasTest, MasksAndFillsCutWhatTheyShould) {
  // The child is far larger than the square of 400 around it, so whatever a mask fails to cut
  // shows at the corners or at the outside point.
  const std::string green = R"("children": [{"size": 900, "Image": {"color": "#0f0"}}])";
  // The turned square reaches 283 along the axes, so it holds the point at 240 but none of the
  // corners. The radial fill starts at the top: 0.7 is 252 degrees, past the corners near 47, 133
  // and 227 but short of the one near 313. The other way round, 0.2 is 72 degrees and takes in
  // just the top left corner.
  const std::pair<std::string, const char*> cases[] = {
      {R"("RectMask": {}, )" + green, "GGGG."},
      {R"("rotation": 45, "Mask": {}, "Image": {}, )" + green, "....G"},
      {R"("Mask": {"inverted": true, "showGraphic": false}, "Image": {}, )" + green, "....G"},
      {R"("Image": {"type": "Filled", "fillAmount": 0.5})", "..WW."},
      {R"("Image": {"type": "Filled", "fillAmount": 0.5, "fillMethod": "Vertical", "fillOrigin": "Top"})",
       "W..W."},
      {R"("Image": {"type": "Filled", "fillAmount": 0.7, "fillMethod": "Radial"})", "WWW.."},
      {R"("Image": {"type": "Filled", "fillAmount": 0.2, "fillMethod": "Radial", "fillClockwise": false})",
       "...W."},
  };
  for (const auto& [members, colors] : cases) {
    Node& node = Build(R"({"size": 400, )" + members + "}");
    // The corners clockwise from the top right, then a point just outside the square.
    EXPECT_EQ(Colors({{180, 170}, {180, -170}, {-180, -170}, {-180, 170}, {240, 0}}), colors) << members;
    // The next case is built in the same place and must not be drawn over this one.
    node.DestroyImmediate();
  }
}

// A control that asks for it is drawn without its hue, with all it holds, while it is off itself; not while
// a group above it takes no taps, and not when it does not ask.
TEST_F(CanvasTest, AControlThatIsOffDrawsGreyWhenItAsks) {
  const auto grey = [this](Vec2 point) {
    const Vec2 at = ToScreen(point);
    const Bitmap picture = engine.Capture();
    const Rgba8 pixel = picture.At(FloorToInt(at.x), picture.height - 1 - FloorToInt(at.y));
    // Equal channels above zero mean grey, though white would pass too. Any other point gets its
    // usual letter.
    return pixel.r == pixel.g && pixel.g == pixel.b && pixel.r > 0 ? 'g' : Colors({point})[0];
  };
  // The points fall on the button's own image, on the child it holds, and on a neighbour outside
  // it that must keep its colour.
  const auto looks = [&] { return std::string{grey({180, 0}), grey({0, 0}), grey({400, 0})}; };
  Build(R"({"name": "Group", "CanvasGroup": {}, "children": [
    {"name": "Button", "size": 400, "Image": {"color": "#f00"}, "Button": {"greyWhenDisabled": true},
     "children": [{"size": 100, "Image": {"color": "#00f"}}]},
    {"name": "Beside", "position": [400, 0], "size": 100, "Image": {"color": "#0f0"}}]})");
  Button& button = At<Button>("Button");
  EXPECT_EQ(looks(), "RBG");
  button.interactable = false;
  EXPECT_EQ(looks(), "ggG") << "off";
  button.interactable = true;
  At<CanvasGroup>("Group").interactable = false;
  EXPECT_EQ(looks(), "RBG") << "under a group that takes no taps";
  At<CanvasGroup>("Group").interactable = true;
  button.greyWhenDisabled = false;
  button.interactable = false;
  EXPECT_EQ(looks(), "RBG") << "off, without asking";
}

}  // namespace
}  // namespace purlwick
