/*
 * Takes one HomeChildNodes through init, two kinds of refresh and deletion, with fake nodes that
 * write their calls to a shared log and fail at a chosen step. The log is cleared between phases,
 * so each expected list covers one phase, while the captured console shows that the failures were
 * reported.
 */
#include "home/screen/home_child_nodes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/node.h"
#include "support/console_capture.h"

namespace purlwick {
namespace {

// Records its calls; throws from the one it is told to.
struct FakeNode : IHomeChildNode {
  enum Step { Init, Unlock, Refresh, Delete };

  FakeNode(std::vector<std::string>& log, std::string name, std::optional<Step> throws = {},
           bool needs_update = false)
      : log(log), name(std::move(name)), throws(throws), needs_update(needs_update) {}

  void OnHomeInit(Node&) override { Note(Init, "init"); }
  bool IsUnlock() const override {
    // The interface makes this method const but Note is not. The cast is sound because the nodes
    // are created as non-const objects.
    const_cast<FakeNode*>(this)->Note(Unlock, "unlock");
    return true;
  }
  bool NeedUpdate() const override { return needs_update; }
  void OnHomeRefresh() override { Note(Refresh, "refresh"); }
  void OnHomeDelete() override { Note(Delete, "delete"); }

  void Note(Step step, const char* what) {
    // Logged before the throw, so a call that fails still appears in the expected lists.
    log.push_back(name + " " + what);
    // An empty optional equals no step, so a node made without one never throws.
    if (throws == step) throw std::runtime_error(name + " broke");
  }

  // A reference, so the log must outlive the nodes; the test declares it before them.
  std::vector<std::string>& log;
  std::string name;
  std::optional<Step> throws;
  bool needs_update;
};

TEST(HomeChildNodesTest, ANodeThatThrowsIsLoggedAndNeverStopsTheOthers) {
  std::vector<std::string> log;
  const auto make = [&log](std::string name, std::optional<FakeNode::Step> throws = {}, bool update = false) {
    // The factory runs after make has returned, so it copies the parameters and keeps a reference
    // only to the log.
    return [&log, name, throws, update] { return std::make_unique<FakeNode>(log, name, throws, update); };
  };
  test::ConsoleCapture console;
  Node& home = Node::Create("Home");
  HomeChildNodes nodes;
  nodes.InitHomeChildNodes(
      home,
      {make("strip", {}, true), [] { return std::unique_ptr<IHomeChildNode>(); },
       []() -> std::unique_ptr<IHomeChildNode> { throw std::runtime_error("no race"); },
       make("locked", FakeNode::Unlock), make("race", FakeNode::Init), make("piggy", FakeNode::Refresh)});
  // Two factories yield no node, but only the one that throws is reported; a null result is
  // skipped without this message.
  EXPECT_EQ(console.Count("主页子节点创建失败："), 1);
  EXPECT_EQ(console.Count("no race"), 1);
  EXPECT_EQ(console.Count("主页子节点解锁条件检查失败：FakeNode"), 1);
  EXPECT_EQ(console.Count("主页子节点初始化失败：FakeNode"), 1);

  log.clear();
  // With true, only nodes whose NeedUpdate says so are refreshed, here just the strip.
  nodes.RefreshHomeChildNodes(true);
  EXPECT_EQ(log, (std::vector<std::string>{"strip refresh"}));
  log.clear();
  nodes.RefreshHomeChildNodes(false);
  // The race stays in the list although its init threw, whereas the node whose unlock check threw
  // was dropped.
  EXPECT_EQ(log, (std::vector<std::string>{"strip refresh", "race refresh", "piggy refresh"}));
  EXPECT_EQ(console.Count("主页子节点刷新失败：FakeNode"), 1);

  log.clear();
  nodes.DestroyHomeChildNodes();
  // Deletion runs in reverse order of creation and includes nodes whose init or refresh failed.
  EXPECT_EQ(log, (std::vector<std::string>{"piggy delete", "race delete", "strip delete"}));
  home.DestroyImmediate();
}

}  // namespace
}  // namespace purlwick
