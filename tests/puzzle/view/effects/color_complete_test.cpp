/*
 * Checks the celebration shown when a colour is finished, from the rule that detects it to the
 * text and glow on the board. The detector reports through the runtime's ColorCompleted signal;
 * the presenter's tests skip it and call NotifyColorCompleted, then let engine time pass and read
 * the text node under the board. Colours reported together queue up and play one after another,
 * and HasPendingVisuals stays true until the last is over. The outline and the shipped palettes
 * are tested without a board.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/record.h"
#include "engine/scene/camera.h"
#include "engine/text/localization.h"
#include "framework/core/singleton_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "puzzle/view/effects/color_complete_config.h"
#include "puzzle/view/effects/color_complete_fx.h"
#include "puzzle/view/elements/color_palette.h"
#include "support/element_fixture.h"
#include "support/paths.h"

namespace purlwick::test {
namespace {

using testing::ElementsAre;

TEST(ColorCompleteOutlineTest, FollowsTheOuterBorderOnly) {
  const struct {
    const char* name;
    std::vector<Cell> cells;
    // Points in each contour: a 3 by 3 ring has 12 unit edges along its outside and so 12 points,
    // and its hole adds no contour. Cells that meet at a corner alone give two outlines of 4,
    // whichever way the diagonal runs.
    std::vector<size_t> contours;
  } cases[] = {
      {"nothing", {}, {}},
      {"one cell", {{0, 0}}, {4}},
      {"a ring", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, {12}},
      {"touching corners", {{0, 0}, {1, 1}}, {4, 4}},
      {"touching the other way", {{1, 0}, {0, 1}}, {4, 4}},
  };
  for (const auto& [name, cells, expected] : cases) {
    std::vector<size_t> sizes;
    for (const auto& contour : ColorCompleteOutline::Build(cells, 1, {}).Contours)
      sizes.push_back(contour.size());
    EXPECT_EQ(sizes, expected) << name;
  }
}

// The shipped celebration gives each colour a glow of its own: "Orange clear!" and "Red clear!" must not look
// alike.
TEST(ColorCompleteConfigTest, EveryColourGlowsInAHueOfItsOwn) {
  const Json file = Json::Parse(
      ReadFile(SourceRoot() / "content/templates/Purlwick/Effect/ColorCompleteConfig.json").value());
  const auto palettes =
      FromJson<std::vector<ColorCompleteColorPalette>>(file["ColorCompleteConfig"]["palettes"]);
  // There are as many palettes as colours, and the check below allows no two for the same one, so
  // each colour has its own.
  ASSERT_EQ(palettes.size(), static_cast<size_t>(kElementColorCount));
  // The largest difference in a single channel: {1, 0.5, 0} and {1, 0.2, 0} are 0.3 apart.
  const auto apart = [](Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  };
  for (size_t i = 0; i < palettes.size(); ++i) {
    for (size_t j = i + 1; j < palettes.size(); ++j) {
      const ColorCompleteColorPalette &a = palettes[i], &b = palettes[j];
      EXPECT_NE(a.TargetColor, b.TargetColor);
      EXPECT_GT(apart(a.SecondRing, b.SecondRing), 0.2f)
          << EnumName(a.TargetColor) << " and " << EnumName(b.TargetColor);
      EXPECT_GT(apart(a.ThirdRing, b.ThirdRing), 0.1f)
          << EnumName(a.TargetColor) << " and " << EnumName(b.TargetColor);
    }
  }
}

TEST(ColorCompleteCtrlTest, ReportsAColourOnceItsLastLayerHasGone) {
  // Each piece has its cats in a row on its right.
  MvpLevelConfig level = OpenBoard(3, 4);
  // Red is the inner layer here and is fed first. It keeps red unfinished even after the red piece
  // in the next row has eaten its only cat.
  GiveInnerLayer(AddPiece(level, {0, 0}, kBlue, 1), kRed, 1);
  AddCat(level, {1, 0}, kRed);
  AddCat(level, {2, 0}, kBlue);
  AddPiece(level, {0, 1}, kRed, 1);
  AddCat(level, {1, 1}, kRed);
  // Yellow is never fed and must not be reported, while the red stone below must not hold red
  // back.
  AddPiece(level, {0, 2}, kYellow, 1).iceCount = 9;
  AddStone(level, {0, 3}).color = kRed;
  MvpLevelRuntime runtime(level);
  const ColorCompleteCtrl detector(runtime);
  std::vector<ElementColor> reported;
  const Connection listening =
      runtime.ColorCompleted.Connect([&](ElementColor color) { reported.push_back(color); });

  runtime.TryMovePieceOneStep(*runtime.FindPiece(2), kRight);
  EXPECT_THAT(reported, ElementsAre());
  runtime.TryMovePieceOneStep(*runtime.FindPiece(1), kRight);
  EXPECT_THAT(reported, ElementsAre(kRed));
  // The piece waits until its clear animation is reported over. No view runs here, so the test
  // reports it before the outer layer's turn.
  runtime.NotifyInnerLayerClearAnimationFinished(1);
  runtime.TryMovePieceOneStep(*runtime.FindPiece(1), kRight);
  EXPECT_THAT(reported, ElementsAre(kRed, kBlue));
}

class ColorCompleteTest : public ElementFixture {
 protected:
  ColorCompleteTest() {
    SingletonManager::CreateSingleton<AbTestManager>();
    Switch(true);
    Start();
  }

  static void Switch(bool on) { AbTestManager::Data()->color_complete_switch = on; }
  void Bind(bool suppressed = false) {
    // The floor is passed as a function, so a later change to level.emptyCells can be read without
    // binding again.
    presenter.Bind({board, *runtime, 1, {}, [this] { return level.emptyCells; }}, suppressed);
  }
  // Usable once the presenter has built its nodes; with the feature off there are none until a
  // preview asks for them.
  const WorldText& Text() const { return *board->FindDeep("ColorCompleteText")->GetComponent<WorldText>(); }

  ColorCompletePresenter presenter;
};

// Unless a palette fixes its colour, a band tints the element's; its falloff goes to the glow shader too.
TEST_F(ColorCompleteTest, ABandTintsTheElementsColour) {
  ColorCompleteFx& band = board->CreateChild("Band").AddComponent<ColorCompleteFx>();
  const Color tint{1, 0.5f, 0.25f, 1};
  band.Configure(
      {.edgeFadeRatio = 0.4f, .pulseEnabled = false, .tint = tint, .intensity = 2, .glow = GlowShape{}}, {},
      nullptr);
  band.ShowStaticPreview(kBlue);
  const ShaderValues& values = band.GetNode().GetComponent<MeshRenderer>()->values;
  EXPECT_EQ(values.GetColor(ShaderProperty("_GlowColor")),
            (MvpViewColorPalette::GetColor(kBlue) * tint * 2).WithAlpha(1));
  EXPECT_FLOAT_EQ(values.GetFloat(ShaderProperty("_EdgeFade")), 0.4f);
  EXPECT_FLOAT_EQ(values.GetFloat(ShaderProperty("_BlurStrength")), 0.35f);
  band.SetGlowColor(Color{0, 1, 0, 1});
  // The given green replaces both the element's colour and the tint, but the intensity of 2 still
  // applies. With the tint's 0.5 as well, green would come out as 1.
  EXPECT_EQ(values.GetColor(ShaderProperty("_GlowColor")), (Color{0, 2, 0, 1}));
}

TEST_F(ColorCompleteTest, ColoursFinishedTogetherPlayInTurn) {
  Bind();
  runtime->NotifyColorCompleted(kRed);
  runtime->NotifyColorCompleted(kBlue);
  Pass(0.4);
  EXPECT_EQ(Text().text, "Red clear!");
  ExpectAt(Text().GetNode().Position(), {3.5f, 2.5f});
  EXPECT_EQ(board->FindDeep("Sparks")->GetComponent<MeshRenderer>()->mesh.vertices.size(), 32u * 2 * 8);
  Pass(0.45);
  // Blue was reported 0.85 seconds ago and still waits for red to end. Both are over between 1.65
  // and 1.85 seconds.
  EXPECT_EQ(Text().text, "Red clear!");
  Pass(0.8);
  EXPECT_EQ(Text().text, "Blue clear!");
  EXPECT_TRUE(presenter.HasPendingVisuals());
  Pass(0.2);
  EXPECT_FALSE(presenter.HasPendingVisuals());
  EXPECT_FALSE(Text().Enabled());
}

TEST_F(ColorCompleteTest, NothingIsLeftPendingWhenItIsCutShort) {
  // Switching off comes last because nothing in the loop switches the feature on again.
  const std::function<void()> interruptions[] = {[&] { Bind(); }, [&] { Bind(true); }, [] { Switch(false); }};
  for (const auto& interrupt : interruptions) {
    Bind();
    for (const ElementColor color : {kRed, kBlue, kYellow}) runtime->NotifyColorCompleted(color);
    Pass(0.2);
    interrupt();
    // Three colours played out would take longer than the one second that has now passed, so
    // nothing pending means that the queue was dropped.
    Pass(0.8);
    EXPECT_FALSE(presenter.HasPendingVisuals()) << presenter.GetDebugSummary();
  }
}

TEST_F(ColorCompleteTest, TheOutlineFollowsTheFloorAndABadPhraseLeavesTheName) {
  Localization::SetSource({"en-US"},
                          [](const std::string&) { return R"({"color_clear": "{1", "color_red": "Rot"})"; });
  Bind();
  std::erase_if(level.emptyCells, [](Cell cell) { return cell.y == 0; });
  presenter.MarkOutlineDirty();
  runtime->NotifyColorCompleted(kRed);
  Pass(0.2);
  EXPECT_EQ(Text().text, "Rot");
  // Without the top row the text sinks a whole unit, from 2.5 to 1.5: it goes by the floor's upper
  // edge, as a middle would sink by half.
  ExpectAt(Text().GetNode().Position(), {3.5f, 1.5f});
}

// A second line would hang over the board's top row.
TEST_F(ColorCompleteTest, ALongNameShrinksOntoOneLine) {
  Localization::SetSource({"en-US"}, [](const std::string&) {
    return R"({"color_clear": "{0} geschafft!", "color_red": "Himmelblau"})";
  });
  Bind();
  runtime->NotifyColorCompleted(kRed);
  Pass(0.4);
  EXPECT_EQ(Text().text, "Himmelblau geschafft!");
  EXPECT_EQ(Text().Layout().LineCount(), 1);
  EXPECT_LE(Text().Layout().Bounds().width, Text().GetNode().Size().x * 1.001f);
}

// Arabic has no glow to fill the hollow face, so the face is filled with the glow's colour.
TEST_F(ColorCompleteTest, ArabicFillsItsFaceForWantOfAGlow) {
  Localization::SetSource({"en-US", "ar"}, [](const std::string&) { return R"({"color_clear": "{0}"})"; });
  Localization::SetLanguage("ar");
  Bind();
  runtime->NotifyColorCompleted(kRed);
  Pass(0.4);
  const WorldText& glow = *board->FindDeep("ColorCompleteTextGlow")->GetComponent<WorldText>();
  EXPECT_FALSE(glow.Enabled());
  EXPECT_FALSE(Text().style.hollow);
  EXPECT_NE(Text().style.color, Color::White().WithAlpha(Text().style.color.a));
}

TEST_F(ColorCompleteTest, TheTextStaysBelowTheHeader) {
  Node::Create("Camera").AddComponent<Camera>().orthographicSize = 2;
  Bind();
  runtime->NotifyColorCompleted(kRed);
  Pass(0.2);
  // The camera sees 4 units, up to y = 2, and the text keeps 0.145 of that height clear. The
  // limit, 1.42, is lower than the usual 2.5 and wins.
  ExpectAt(Text().GetNode().Position(), {3.5f, 2 - 0.145f * 4});
}

TEST_F(ColorCompleteTest, PreviewsWorkWithTheFeatureOff) {
  Switch(false);
  Bind();
  EXPECT_EQ(board->ChildCount(), 0);
  presenter.SetOverrides({.text = {.text = "Hooray"}});
  presenter.ToggleStaticPreview();
  Pass(2);
  EXPECT_TRUE(Text().Enabled());
  EXPECT_EQ(Text().text, "Hooray");
  presenter.ToggleStaticPreview();
  EXPECT_FALSE(Text().Enabled());

  presenter.TogglePreviewLoop();
  // A single play is over by then, so text on screen means that the loop has started again.
  Pass(1.4);
  EXPECT_TRUE(Text().Enabled());
  presenter.TogglePreviewLoop();
  EXPECT_FALSE(presenter.HasPendingVisuals());
}

}  // namespace
}  // namespace purlwick::test
