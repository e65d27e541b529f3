/*
 * Checks how a rope layer frays away and how scissors reach and cut it. AddLayer builds a layer
 * from its corner points; the tests then start an animation, step time and read renderer values,
 * active flags and positions along the way.
 */
#include "puzzle/view/elements/rope_dissolve_animator.h"
#include "puzzle/view/elements/scissors_item.h"
#include "support/element_fixture.h"

namespace purlwick::test {
namespace {

class RopeTest : public ElementFixture {
 protected:
  // One straight piece from each point to the next, with corners between and caps at the ends.
  Node& AddLayer(int index, const std::vector<Vec2>& points) {
    Node& layer = rope->CreateChild(Format("Layer_{0}", index));
    const auto add = [&](const char* art, std::string name, Vec2 at) -> SpriteRenderer& {
      Node& node = Instantiate(Load("Main/RopeVisualTemplate")->Root().Require(art), &layer);
      node.SetName(std::move(name));
      node.SetPosition(at);
      return *node.GetComponent<SpriteRenderer>();
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const Vec2 step = points[i + 1] - points[i];
      SpriteRenderer& line = add("Colors/Red/LineHorizontal", Format("Line_{0}", i), points[i] + step / 2);
      line.drawMode = SpriteDrawMode::Tiled;
      // Steps run along one axis, so (4, 0) gives 4 by 0.25; the minimum keeps the thin side from
      // being zero.
      line.size = Max({std::abs(step.x), std::abs(step.y)}, {0.25f, 0.25f});
      // Line i starts at point i, so corners go on inner points only: four points give three lines
      // with Corner_1 and Corner_2.
      if (i > 0) add("Colors/Red/Corner", Format("Corner_{0}", i), points[i]);
      if (i > 0) add("Special/CornerUp", Format("CornerUp_{0}", i), points[i]);
    }
    add("Colors/Red/Start", "Start", points.front());
    add("Colors/Red/Start", "End", points.back());
    return layer;
  }
  static float Value(const Node& layer, const char* line, const char* property) {
    return layer.Find<Renderer>(line)->values.GetFloat(property);
  }

  Ref<Node> rope = board->CreateChild("Rope_1");
};

TEST_F(RopeTest, AStraightStrandFraysFromItsMiddle) {
  Node& layer = AddLayer(0, {{0, 0}, {4, 0}});
  EXPECT_FLOAT_EQ(RopeDissolveAnimator::PlayDisappear(layer).Duration(), 0.5f);
  // The strand is 4 long, so it parts at 2. The caps go between 0.3 and 0.4 seconds, before the
  // tween ends at 0.5.
  EXPECT_NEAR(Value(layer, "Line_0", "_RopeCenterY"), 2, 1e-3);
  EXPECT_EQ(Value(layer, "Line_0", "_RopeWipeDirection"), 0);
  Pass(0.3);
  EXPECT_TRUE(layer.Require("End").ActiveSelf());
  Pass(0.1);
  EXPECT_FALSE(layer.Require("Start").ActiveSelf() || layer.Require("End").ActiveSelf());

  // A hidden layer has nothing to play and yields an empty result.
  layer.SetActive(false);
  EXPECT_FALSE(RopeDissolveAnimator::PlayDisappear(layer));
}

TEST_F(RopeTest, AUFraysFromItsFirstCornerRunAfterRun) {
  Node& layer = AddLayer(0, {{0, 0}, {0, -3}, {3, -3}, {3, 0}});
  // Two runs of half a second follow each other: at 0.45 the reveal of Line_1 is above 0.9 while
  // that of Line_2 is still 0. Corner_1, where the fraying starts, vanishes at once, and Corner_2
  // before the second run.
  EXPECT_FLOAT_EQ(RopeDissolveAnimator::PlayDisappear(layer).Duration(), 1);
  EXPECT_FALSE(layer.Require("Corner_1").ActiveSelf() || layer.Require("CornerUp_1").ActiveSelf());
  EXPECT_TRUE(layer.Require("Corner_2").ActiveSelf());
  EXPECT_EQ(Value(layer, "Line_0", "_RopeWipeDirection"), 1);
  Pass(0.45);
  EXPECT_GT(Value(layer, "Line_1", "_RopeReveal"), 0.9f);
  EXPECT_EQ(Value(layer, "Line_2", "_RopeReveal"), 0);
  EXPECT_FALSE(layer.Require("Corner_2").ActiveSelf());
  Pass(0.6);
  EXPECT_EQ(Value(layer, "Line_2", "_RopeReveal"), 1);
}

TEST_F(RopeTest, ScissorsFlyToTheNearestStrandSnipAndGo) {
  AddLayer(0, {{0, 0}, {4, 0}});
  AddLayer(1, {{0, -1}, {2, -1}, {2, -3}});
  ExpectAt(ScissorsItem::ResolveRopeBreakTargetWorld(rope.Get(), 0, nullptr, {}), {2.15f, -0.22f});

  const Ref<ScissorsItem> item = Make<ScissorsItem>("Main/ScissorsItem");
  std::string calls;
  // There is no Layer_2, so the scissors take Layer_1, the nearest by index, and not Layer_0,
  // which lies closer to their start. Its corner (2, -1) plus the offset (0.15, -0.22) gives the
  // place where they stop.
  StartRoutine(item, item->Play({.start_world = {5, 5},
                                 .rope_root = rope,
                                 .layer_index = 2,
                                 .color = kBlue,
                                 .on_break_rope = [&] { calls += "cut "; },
                                 .on_complete = [&] { calls += "done"; }}));
  EXPECT_EQ(item->leftIcon->sprite->Name(), "blade_left_Blue");
  Pass(0.85);
  ExpectAt(item->GetNode().Position(), {2.15f, -1.22f});
  EXPECT_EQ(calls, "");
  Pass(0.5);
  EXPECT_EQ(calls, "cut done");
  Pass(2);
  EXPECT_FALSE(item);
}

}  // namespace
}  // namespace purlwick::test
