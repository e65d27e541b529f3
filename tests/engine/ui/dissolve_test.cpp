// The picture dissolve, drawn with the game's own shader and read back pixel by pixel.
#include <gtest/gtest.h>

#include "base/files.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/image_dissolve.h"
#include "support/memory_assets.h"
#include "support/paths.h"

namespace purlwick {
namespace {

// The frame, the canvas and the texture share this side, so a whole picture covers 64 * 64 = 4096
// pixels.
constexpr int kSide = 64;

class DissolveTest : public testing::Test {
 protected:
  DissolveTest() {
    // The shader goes in under the name that the material below asks for, so it must be there
    // before the material is made.
    assets.files["ui_dissolve.frag"] =
        ReadFile(test::SourceRoot() / "content/shaders/ui_dissolve.frag").value();
    Node& canvas = Node::Create("Canvas");
    canvas.AddComponent<Canvas>();
    Node& picture = Node::Create("Picture", &canvas);
    // Anchors at the two corners with no offsets stretch the picture over the whole canvas.
    picture.SetAnchors({0, 0}, {1, 1});
    picture.SetOffsets({}, {});
    Image& image = picture.AddComponent<Image>();
    std::vector<Rgba8> red(kSide * kSide, Rgba8::From(Color{1, 0, 0}));
    image.sprite = Sprite::FromTexture(Texture::FromPixels(kSide, kSide, red), 1);
    dissolve = picture.AddComponent<ImageDissolve>();
    dissolve->material = assets.Make<Material>(R"({"shader": "@ui_dissolve.frag"})");
    // Green, against a picture that is pure red, lets the rim be told from the picture by channel.
    dissolve->edgeColor = Color{0, 1, 0};
  }

  // Pixels that show the picture, its rim, and nothing.
  struct Count {
    int red = 0, rim = 0, clear = 0;
  };
  Count Shown(float rate) {
    dissolve->SetTransitionRate(rate);
    const Bitmap frame = engine.Capture();
    Count count;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const Rgba8 pixel = frame.At(x, y);
        // The three tests exclude one another, and a blend between their limits counts as none of
        // them, so the sum can fall short of 4096.
        if (pixel.r > 200 && pixel.g < 60) ++count.red;
        if (pixel.g > 120) ++count.rim;
        if (pixel.r < 20 && pixel.g < 20) ++count.clear;
      }
    }
    return count;
  }

  // Members are built in this order and destroyed in reverse: the engine is there before the
  // constructor makes nodes and textures, and goes after the assets.
  Engine engine{{.size = {kSide, kSide}, .headless = true}};
  test::MemoryAssets assets;
  Ref<ImageDissolve> dissolve;
};

TEST_F(DissolveTest, TheRateTakesThePictureFromWholeThroughAGlowingRimToNothing) {
  EXPECT_EQ(Shown(0).red, kSide * kSide);
  const Count half = Shown(0.5f);
  // A sixth is 682 pixels. The bound is loose, since the shader's pattern decides exactly how much
  // is left halfway.
  EXPECT_GT(half.red, kSide * kSide / 6);
  EXPECT_GT(half.clear, kSide * kSide / 6);
  EXPECT_GT(half.rim, 0);
  // More of it goes as the rate rises.
  EXPECT_LT(Shown(0.8f).red, half.red);
  EXPECT_EQ(Shown(1).clear, kSide * kSide);
}

TEST_F(DissolveTest, WithoutItsShaderTheRateFadesThePicture) {
  dissolve->material = nullptr;
  dissolve->SetTransitionRate(0.75f);
  // The alpha is what remains of the picture: 1 - 0.75 = 0.25.
  EXPECT_FLOAT_EQ(dissolve->GetNode().GetComponent<Image>()->color.a, 0.25f);
  dissolve->SetTransitionRate(3);
  // A rate above 1 is held at 1.
  EXPECT_EQ(dissolve->TransitionRate(), 1);
}

}  // namespace
}  // namespace purlwick
