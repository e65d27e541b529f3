/*
 * Checks that the pool refuses an unregistered name, sets a node up before it is shown and reuses
 * what is given back.
 */
#include "engine/scene/template.h"
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

using GamePoolManagerTest = test::FrameworkFixture;

TEST_F(GamePoolManagerTest, HandsAReturnedObjectOutAgainButOnlyOnce) {
  GamePoolManager& pool = GamePoolManager::Instance();
  EXPECT_EQ(pool.Instantiate("spark", {}), nullptr);
  EXPECT_EQ(Logged("spark 没有注册"), 1);

  pool.RegisterGameTemplate("spark", assets.Make<Template>("{}"));
  Node& parent = Node::Create("Parent");
  parent.SetPosition({10, 10});
  Node* first =
      pool.Instantiate("spark", {3, 4}, [](Node& node) { EXPECT_FALSE(node.ActiveSelf()); }, &parent);
  EXPECT_TRUE(first->ActiveInHierarchy());
  EXPECT_EQ(first->Parent(), &parent);
  EXPECT_EQ(first->Position(), Vec2(3, 4));

  pool.GiveBack("spark", first);
  // A second GiveBack of the same node must not list it twice, or the two calls below would hand
  // one node to two users.
  pool.GiveBack("spark", first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->Parent()->Name(), "GamePool");
  EXPECT_EQ(pool.Instantiate("spark", {}), first);
  EXPECT_NE(pool.Instantiate("spark", {}), first);
}

}  // namespace
}  // namespace purlwick
