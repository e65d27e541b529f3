/*
 * Checks the node tree from the outside: when component callbacks run, how nodes are placed, what
 * point queries find and how templates become nodes. A probe component appends a letter to one
 * shared string in each callback, so a test can compare a whole order of events at once.
 * Scene::Step moves the scene on by a frame, and destruction and routines are observed across such
 * steps. The scene is global, so the fixture clears it after each test and empties the string
 * before the next.
 */
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include "base/scheduler.h"
#include "engine/scene/camera.h"
#include "engine/scene/collider.h"
#include "engine/scene/component_types.h"
#include "engine/scene/template.h"
#include "support/console_capture.h"
#include "support/memory_assets.h"

namespace purlwick {
namespace {

// A, E, S, U, D and X stand for Awake, OnEnable, Start, Update, OnDisable and OnDestroy, in the
// order they ran.
std::string trace;

class Probe : public Component {
 public:
  // Destroys the node that the routine itself runs on. The code up to the next co_await still runs
  // and may read the node's name; after that the routine must not be resumed, so " resumed" should
  // never reach the trace.
  Task<> DestroyLater() {
    co_await NextFrame();
    GetNode().DestroyImmediate();
    trace += GetNode().Name();
    co_await NextFrame();
    trace += " resumed";
  }

  std::function<void()> onUpdate;
  int value = 0;
  int other = 0;
  Ref<Node> link;
  // Lists the members that a template can set by name; onUpdate is left out and can be set from
  // code only.
  PURLWICK_FIELDS(Probe, value, other, link)

 private:
  void Awake() override { trace += "A"; }
  void OnEnable() override { trace += "E"; }
  void Start() override { trace += "S"; }
  void Update() override {
    // Traced before the callback, so an update that throws still leaves its letter.
    trace += "U";
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { trace += "D"; }
  void OnDestroy() override { trace += "X"; }
};

class SceneTest : public testing::Test {
 protected:
  void SetUp() override {
    // Lets templates name the component "Probe"; a name that is not registered is refused.
    RegisterComponents<Probe>();
    // Emptied here rather than in TearDown, so that callbacks run by Scene::Clear can't leak into
    // the next test.
    trace.clear();
  }
  void TearDown() override { Scene::Clear(); }

  test::MemoryAssets assets;
};

TEST_F(SceneTest, CallbacksFollowActivityAndDestructionWaitsForTheFrameEnd) {
  Node& parent = Node::Create("parent");
  parent.SetActive(false);
  // A Ref, not a plain reference, because it is asked again after the component is gone and then
  // has to read as empty.
  const Ref<Probe> probe = parent.CreateChild("child").AddComponent<Probe>();
  probe->onUpdate = [&] {
    // Within the same update the component still exists, but a search by name no longer finds the
    // node.
    parent.Destroy();
    EXPECT_TRUE(probe);
    EXPECT_FALSE(Scene::Find("child"));
  };
  Scene::Step();
  EXPECT_EQ(trace, "");
  parent.SetActive(true);
  Scene::Step();
  Scene::Step();
  // One full life and nothing more: the second step adds no further U.
  EXPECT_EQ(trace, "AESUDX");
  EXPECT_FALSE(probe);
  EXPECT_EQ(Scene::NodeCount(), 0);
}

TEST_F(SceneTest, ARoutineMayDestroyItsOwnNodeAndAFailingUpdateSparesTheOthers) {
  const test::ConsoleCapture console;
  Node::Create("thrower").AddComponent<Probe>().onUpdate = [] { throw std::runtime_error("boom"); };
  Probe& probe = Node::Create("self").AddComponent<Probe>();
  StartRoutine(probe, probe.DestroyLater());
  // Drops what was traced while the nodes were set up, so the string below starts with the two
  // Starts.
  trace.clear();
  Scene::Step();
  Scene::Step();
  // Both probes start and update, then the routine destroys its node (DX) and adds the name
  // "self", and the last U is the thrower's, which goes on updating after its exception.
  EXPECT_EQ(trace, "SSUUDXselfU");
  EXPECT_EQ(console.Count("boom"), 2);
}

// The bar is pinned to the panel's top edge. With the panel still without size, its offsets alone
// put its middle at (0, -25). At 200 by 400 it spans x from -90 to 90 and y from 150 to 200, and
// the scale of 2 doubles that to the expected rectangle.
TEST_F(SceneTest, AnchorsFollowTheParentAndReparentingCanKeepTheWorldPlace) {
  Node& panel = Node::Create("panel");
  Node& bar = panel.CreateChild("bar");
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetOffsets({10, -50}, {-10, 0});
  EXPECT_EQ(bar.Position(), (Vec2{0, -25}));
  panel.SetSize({200, 400});
  panel.SetLocalScale(2);
  const Rect expected{-180, 300, 360, 100};
  EXPECT_EQ(bar.WorldRect(), expected);

  Node& elsewhere = Node::Create("elsewhere");
  elsewhere.SetPosition({64, 32});
  elsewhere.SetLocalScale(0.5f);
  // With true, the local place and scale are worked out anew against the moved, half-size parent,
  // so the world rectangle stays.
  bar.SetParent(&elsewhere, true);
  EXPECT_EQ(bar.WorldRect(), expected);
}

TEST_F(SceneTest, PointQueriesGoThroughTheCameraInHierarchyOrder) {
  Node::Create("camera").AddComponent<Camera>().GetNode().SetPosition({3, 0});
  Node& box = Node::Create("box");
  box.SetPosition({3, 5});
  box.AddComponent<BoxCollider>();
  Node& disc = box.CreateChild("disc");
  disc.SetLayer("Cats");
  disc.AddComponent<CircleCollider>();

  // A point at the top of the screen. The camera's x of 3 has to be added for it to hit the box
  // and the disc.
  const Vec2 top = ScreenToWorldPoint({270, 959});
  ASSERT_EQ(OverlapPointAll(top).size(), 2u);
  EXPECT_EQ(&OverlapPointAll(top)[0]->GetNode(), &box);
  EXPECT_EQ(OverlapPointAll(top, "Cats").size(), 1u);
  // 0.45 off on each axis is 0.64 from the centre: beyond the disc, though still near the box's
  // corner.
  EXPECT_TRUE(OverlapPointAll({3.45f, 5.45f}, "Cats").empty());
}

TEST_F(SceneTest, ACompositeAnswersForItsCellsAndTakesThemAlongWhenSwitchedOff) {
  Node& piece = Node::Create("piece");
  auto& shape = piece.AddComponent<CompositeCollider>();
  for (const Vec2 cell : {Vec2{0, 0}, Vec2{2, 0}}) {
    Node& node = piece.CreateChild("cell");
    node.SetPosition(cell);
    // Such a box no longer answers for itself; the composite on the parent does so in its place.
    node.AddComponent<BoxCollider>().usedByComposite = true;
  }
  Node& badge = piece.CreateChild("badge");
  badge.SetPosition({2, 0});
  badge.AddComponent<CircleCollider>();

  EXPECT_EQ(OverlapPointAll({0.2f, 0}), std::vector<Collider*>{&shape});
  EXPECT_TRUE(OverlapPointAll({1, 0}).empty());
  // The composite and the badge. A third hit would mean that the cell had answered as well.
  EXPECT_EQ(OverlapPointAll({2, 0.2f}).size(), 2u);

  // The cells fall silent with their composite instead of answering for themselves again, while
  // the badge, which is not part of it, stays.
  shape.SetEnabled(false);
  EXPECT_TRUE(OverlapPointAll({0.2f, 0}).empty());
  EXPECT_EQ(OverlapPointAll({2, 0.2f}), std::vector<Collider*>{badge.GetComponent<CircleCollider>()});
}

TEST_F(SceneTest, TemplatesIncludeOverrideAndLinkWithinEachCopy) {
  // Children are matched by name: Shop's "Frame" adds margins to Kit's and keeps its children, and
  // "set" reaches a node at any depth.
  assets.files["Kit.template"] = R"({"Probe": {"value": 1, "other": 2, "link": "Title"},
    "children": [{"name": "Frame", "children": [{"name": "Title"}, {"name": "Close"}]}]})";
  assets.files["UI/Shop.template"] = R"({"include": "@Kit.template", "Probe": {"value": 5}, "size": [100, 80],
    "children": [{"name": "Frame", "margins": [10, 0, 20, 0]}, {"name": "Extra", "active": false}],
    "set": {"Close": {"remove": true}}})";
  const auto source = assets.Load<Template>("UI/Shop.template");
  EXPECT_EQ(trace, "");

  // An extra copy made first, so that a link resolved to the wrong copy's "Title" would show
  // below.
  Instantiate(*source);
  Node& shop = Instantiate(*source);
  const Probe& probe = *shop.GetComponent<Probe>();
  EXPECT_EQ(shop.Name(), "Shop");
  // Value 5 comes from Shop and other 2 from Kit, so an override replaces single members, not the
  // whole component.
  EXPECT_EQ(probe.value * 10 + probe.other, 52);
  EXPECT_EQ(probe.link.Get(), shop.Find("Frame/Title"));
  // The 100 by 80 parent spans x from -50 to 50; margins of 10 and 20 leave -40 to 30, a width of
  // 70.
  EXPECT_EQ(shop.Find("Frame")->WorldRect(), (Rect{-40, -40, 70, 80}));
  EXPECT_FALSE(shop.FindDeep("Close"));
  EXPECT_FALSE(shop.Find("Extra")->ActiveSelf());
}

// Each message has to name the offending member, component or node, so that an author can find it
// in the file.
TEST_F(SceneTest, AMistakeInATemplateIsRefusedWithItsPlace) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"children": [{"name": "A", "postion": 1}]})", "A: unknown member \"postion\""},
      {R"({"Porbe": {}})", "\"Porbe\" is no registered component"},
      {R"({"Probe": {"link": "Gone"}})", "Probe.link: no node \"Gone\""},
      {R"({"set": {"Gone": {}}})", "names no node \"Gone\""},
  };
  for (const auto& [text, message] : cases) {
    try {
      assets.Make<Template>(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const AssetDecodeError& error) {
      // Only part of the message is compared, so the text around it may change freely.
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace purlwick
