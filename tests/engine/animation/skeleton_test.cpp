/*
 * Checks how a skeleton picks its sprites, mixes and queues clips, cuts by masks and inherits from
 * an included file. The fixture loads one small cat and gives it to a renderer on the root; tests
 * then set skins and clips and read bones, sprites or drawn corners. The last test leaves the
 * fixture aside and looks at pixels from a whole engine.
 */
#include "animation_fixture.h"
#include "engine/animation/components.h"
#include "engine/loop/engine.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas.h"

namespace purlwick {
namespace {

// One pixel is one unit here, so a sprite is 100 units wide. Bones are drawn in the order listed,
// which is free of parentage: paw comes before its parent. Paw's sprite needs an item, which only
// the skin "key" supplies.
constexpr const char* kCat = R"({
  "ppu": 1, "mix": 0.2, "skin": "red",
  "bones": {
    "hole": {"mask": [[-500, 0], [-500, 500], [500, 500], [500, 0]], "active": false},
    "paw": {"parent": "body", "position": [10, 0], "sprite": "@{item}.png"},
    "body": {"sprite": {"round": "@round_{fur}.png", "flat": "@flat_{fur}.png"}}},
  "skins": {"red": {"fur": "Red"}, "blue": {"fur": "Blue"}, "key": {"item": "key"}},
  "clips": {
    "left": {"length": 0.5, "tracks": {"body": {"x": -100}}, "events": [[0.25, "step", 7]]},
    "up": {"length": 0.5, "tracks": {"body": {"y": 100}}},
    "turn": {"tracks": {"body": {"rotation": 90, "scale": 2, "sprite": "flat"}}},
    "sink": {"tracks": {"hole": {"active": true}, "body": {"y": -30}}},
    "show": {"tracks": {"paw": {"z": 1}}}}})";

class SkeletonTest : public test::AnimationTest {
 protected:
  SkeletonTest() {
    // The text is stored under an address, not just loaded, so that other skeletons can include
    // "@cat".
    assets.files["cat"] = kCat;
    cat.skeleton = assets.Load<SkeletonData>("cat");
  }

  void ExpectBoneAt(const char* bone, Vec2 expected) {
    // The bone has to exist, since the result is used without a check.
    const Vec2 actual = cat.BoneTransform(bone)->origin;
    EXPECT_LT(Distance(actual, expected), 1e-2) << actual.ToString();
  }
  // In the node's space.
  std::vector<Vec2> Corners() {
    // The node's origin is drawn in the middle of a screen twice this size, and taking the centre
    // off again gives the node's own space.
    constexpr Vec2 kCentre{500, 500};
    DrawList list;
    list.Begin(kCentre * 2, Affine::Trs(kCentre));
    cat.Emit(list);
    list.End();
    std::vector<Vec2> corners;
    for (const auto& vertex : list.Vertices()) corners.push_back(vertex.position - kCentre);
    return corners;
  }

  SkeletonRenderer& cat = node.AddComponent<SkeletonRenderer>();
};

// Skins given together add up. An unknown one refuses the whole call, so the skin stays
// "blue+key".
TEST_F(SkeletonTest, SkinsCombineAndClipsChooseSprites) {
  EXPECT_EQ(cat.BoneSprite("body")->address, "round_Red.png");
  EXPECT_EQ(cat.BoneSprite("paw"), nullptr);
  EXPECT_TRUE(cat.SetSkin("blue", "key"));
  EXPECT_FALSE(cat.SetSkin("red", "hat"));
  EXPECT_EQ(cat.SkinName(), "blue+key");
  cat.SetAnimation("turn");
  EXPECT_EQ(cat.BoneSprite("body")->address, "flat_Blue.png");
  EXPECT_EQ(cat.BoneSprite("paw")->address, "key.png");
  // Paw sits 10 to the right of body; turned by 90 degrees and doubled, that is 20 up.
  ExpectBoneAt("paw", {0, 20});
}

// Half of the 0.2 s mix gives half of each clip: -50 from "left" and 50 from "up".
TEST_F(SkeletonTest, MixesWithoutAJumpEvenWhenInterrupted) {
  cat.SetAnimation("left");
  RunFor(0.1);
  cat.SetAnimation("up");
  RunFor(0.1);
  ExpectBoneAt("body", {-50, 50});
  // Interrupting a mix starts from the pose on show, (-50, 50), and 0.1 s later the bone is
  // halfway from there to (-100, 0).
  cat.SetAnimation("left");
  ExpectBoneAt("body", {-50, 50});
  RunFor(0.1);
  ExpectBoneAt("body", {-75, 25});
  cat.SetAnimation("up")->mixDuration = 0;
  ExpectBoneAt("body", {0, 100});

  // On track 1 "left" adds its x while track 0 keeps giving y, so clearing track 0 takes away only
  // the height.
  cat.SetAnimation("left", true, 1);
  ExpectBoneAt("body", {-100, 100});
  cat.ClearTrack(0);
  ExpectBoneAt("body", {-100, 0});
}

TEST_F(SkeletonTest, QueuedClipsFollowAndReportEachPass) {
  cat.eventRaised.Connect(
      node, [this](const std::string& name, int n) { story += name + std::to_string(n) + " "; });
  const Ref<TrackEntry> first = cat.SetAnimation("up");
  // At double speed the 0.5 s clip ends after 0.25 s, and the queued one starts then.
  first->timeScale = 2;
  first->completed.Connect(node, Note("up"));
  cat.AddAnimation("left", true)->completed.Connect(node, Note("left"));
  // An unknown name returns nothing and leaves the track and its queue as they were.
  EXPECT_FALSE(cat.SetAnimation("typo"));
  RunFor(0.25);
  // The reference empties once its entry is over, so it must be checked before use.
  EXPECT_FALSE(first);
  RunFor(1);
  EXPECT_EQ(story, "up step7 left step7 left ");
}

TEST_F(SkeletonTest, ListenersMayReplaceTheTrackOrDestroyTheNode) {
  const Ref<Node> root = node;
  cat.SetAnimation("up")->completed.Connect(node, [&] {
    // This clears the very entry whose end is being reported, and with it the queued "turn", whose
    // listener must then stay silent.
    cat.ClearTracks();
    cat.SetAnimation("left", false, 3)->completed.Connect(node, [root] { root->DestroyImmediate(); });
  });
  cat.AddAnimation("turn")->completed.Connect(node, Note("never"));
  RunFor(2);
  // Both the node and its renderer are gone here, so only the Ref may still be asked.
  EXPECT_FALSE(root);
  EXPECT_EQ(story, "");
}

TEST_F(SkeletonTest, MasksCutAndKeysReorder) {
  cat.SetAnimation("sink");
  EXPECT_EQ(Corners().size(), 4u);
  // The body spans -80 to 20 in height and the mask starts at 0, so what is left lies between 0
  // and 20.
  for (const Vec2 corner : Corners()) EXPECT_NEAR(std::abs(corner.y - 10), 10, 1e-3);
  cat.clipping = false;
  EXPECT_EQ(Corners().front(), (Vec2{-50, -80}));

  cat.SetSkin("red", "key");
  // Paw is drawn first and stands 10 to the right, so its left edge is at -40. The key on z then
  // puts it after body, whose edge is at -50.
  EXPECT_EQ(Corners().front().x, -40);
  cat.SetAnimation("show");
  EXPECT_EQ(Corners().front().x, -50);
}

TEST_F(SkeletonTest, IncludesInheritAndMistakesAreNamed) {
  // A clip may use the included one of its own name and add to it. The hat ends at body's -100
  // across, and paw's new 5 plus its own 1 up.
  cat.skeleton = assets.Make<SkeletonData>(R"({"include": "@cat", "animation": "left",
      "bones": {"paw": {"position": [0, 5]}, "hat": {"after": "hole", "parent": "paw"}},
      "clips": {"left": {"use": "left", "tracks": {"hat": {"y": 1}}}}})");
  ExpectBoneAt("hat", {-100, 6});
  EXPECT_EQ(cat.skeleton->FindBone("hat"), 1);

  // Each member is laid over the whole cat: body under paw makes a circle because paw already
  // hangs on body.
  const std::pair<const char*, const char*> cases[] = {
      {R"("bones": {"body": {"parent": "paw"}})", "hangs on itself"},
      {R"("bones": {"ear": {"sprite": "@{furr}.png"}})", "{furr}"},
      {R"("skins": {"hat": {"item": "missing"}})", "missing.png"},
      {R"("bones": {"hole": {"mask": [[0, 0], [4, 0], [1, 1], [0, 4]]}})", "convex"},
      {R"("clips": {"c": {"tracks": {"tail": {"x": 1}}}})", "no bone \"tail\""},
      {R"("clips": {"c": {"tracks": {"body": {"sprite": "thin"}}}})", "no sprite \"thin\""}};
  for (const auto& [member, expected] : cases) {
    const std::string refusal =
        assets.Refusal<SkeletonData>(std::string(R"({"include": "@cat", )") + member + "}");
    EXPECT_NE(refusal.find(expected), std::string::npos) << member << ": " << refusal;
  }
}

TEST(SkeletonGraphicTest, DrawsUprightAndFadesWithItsGroup) {
  Engine engine({.size = {100, 100}, .headless = true});
  test::AnimationAssets assets;
  Node& canvas = Node::Create("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
  auto& flag = canvas.CreateChild("Flag").AddComponent<SkeletonGraphic>();
  flag.skeleton = assets.Make<SkeletonData>(R"({"bones": {"cloth": {"sprite": "@cloth.png"}}})");
  // Only the top left quarter is red, so a picture that is upside down or mirrored would fail one
  // of the three points.
  std::vector<Rgba8> redTopLeft(100 * 100, {0, 0, 255, 255});
  for (int row = 0; row < 50; ++row) std::fill_n(redTopLeft.begin() + row * 100, 50, Rgba8{255, 0, 0, 255});
  // The test assets give each sprite a plain white texture, so the pattern is put in after
  // loading.
  flag.skeleton->bones[0].attachments[0].plain->texture = Texture::FromPixels(100, 100, redTopLeft);

  engine.Step();
  const Bitmap picture = engine.Capture();
  // A group alpha of 0.5 brings 255 down to about 128.
  EXPECT_NEAR(picture.At(25, 25).r, 128, 2);
  EXPECT_NEAR(picture.At(75, 25).b, 128, 2);
  EXPECT_NEAR(picture.At(25, 75).b, 128, 2);
}

}  // namespace
}  // namespace purlwick
