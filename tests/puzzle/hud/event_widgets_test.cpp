// The HUD's event widgets: built on their nodes from the factories a feature plugs in, the collect bar chosen
// for the level, and the forwarding calls that answer at once without a widget.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "puzzle/hud/event_widgets.h"
#include "puzzle/hud/panel/event_widget_host.h"
#include "puzzle/rules/level_runtime.h"
#include "support/boards.h"

namespace purlwick::test {
namespace {

// Writes its calls into a log shared by all bars, each entry under the name of its node. One
// comparison then shows which bar was called and in what order across bars.
struct FakeBar : HudCollectBar {
  explicit FakeBar(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  void Init(const MvpLevelRuntime*, bool show_timer, int remaining) override {
    log.push_back(name + " init " + (show_timer ? "timer " : "") + std::to_string(remaining));
  }
  // Arrives at once, so a test can count the callback without running frames.
  void FlyToCollectIcon(std::optional<Vec2>, Callback on_arrived) override {
    log.push_back(name + " fly");
    on_arrived();
  }
  void SetRemainingSeconds(int seconds) override { log.push_back(name + " " + std::to_string(seconds)); }
  void PlayMainlineTimeoutExit(Callback) override { log.push_back(name + " exit"); }
  void HideForJourneyTimeout(Callback) override { log.push_back(name + " journey exit"); }
  void StopFlyAnimations() override {}
  void Hide() override { log.push_back(name + " hide"); }
  bool IsActive() const override { return true; }
  std::string name;
  std::vector<std::string>& log;
};

// Plugs a factory for the collect bar into the global widget table, so that a host builds a
// logging bar on each node it finds for one. The tests then compare the log with the calls they
// made.
class EventWidgets : public testing::Test {
 protected:
  EventWidgets() {
    HudEventWidgets::Current().collect_bar = [this](Node& node, AssetScope*) {
      return std::make_unique<FakeBar>(node.Name(), log);
    };
  }
  ~EventWidgets() override {
    // The factory captures this fixture and its log, so it has to leave the global table before
    // they are destroyed.
    HudEventWidgets::Current() = {};
    Scene::Clear();
  }
  // The smallest level with a piece and its cat, carrying a collect timer of 42 seconds. The timer
  // mode is left to the caller.
  static std::unique_ptr<MvpLevelRuntime> Level(int timer_mode) {
    MvpLevelConfig level = OpenBoard(2, 1);
    AddPiece(level, {0, 0}, kRed, 1);
    AddCat(level, {1, 0}, kRed);
    level.collectChipType = CollectChipType::CAKE;
    level.collectTimerMode = timer_mode;
    level.collectTimerRemainingSeconds = 42;
    return std::make_unique<MvpLevelRuntime>(level);
  }
  std::vector<std::string> log;
};

TEST_F(EventWidgets, ATimedLevelUsesTheTimerBarOnTheMainLineAndTheFirstInAJourney) {
  Node& root = Node::Create("GameUIPanel");
  // The first bar sits one level deeper than the second, so the host has to find it below the
  // root's direct children.
  root.CreateChild("Row").CreateChild("CollectItemBar");
  root.CreateChild("CollectItemBar2");
  EventWidgetHost host(root, nullptr);
  const auto timed = Level(2);

  host.RefreshLevelData(timed.get(), /*is_journey=*/false);
  // The unused bar is hidden before the chosen one is set up with its timer and the level's 42
  // seconds.
  EXPECT_EQ(log, (std::vector<std::string>{"CollectItemBar hide", "CollectItemBar2 init timer 42"}));
  log.clear();
  // From here on the calls reach only the chosen bar; the hidden one adds nothing to the log.
  host.RefreshCollectTimer(41);
  host.PlayCollectTimerTimeout(false);
  int arrived = 0;
  // No starting point is given, yet the flight must still be passed on and its callback run
  // exactly once.
  host.RefreshCollectBar(std::nullopt, [&] { ++arrived; });
  EXPECT_EQ(log,
            (std::vector<std::string>{"CollectItemBar2 41", "CollectItemBar2 exit", "CollectItemBar2 fly"}));
  EXPECT_EQ(arrived, 1);

  log.clear();
  // The same host changes over to the first bar when the level belongs to a journey, hiding the
  // one it used before. The timeout then takes the journey's own exit.
  host.RefreshLevelData(timed.get(), /*is_journey=*/true);
  host.PlayCollectTimerTimeout(true);
  EXPECT_EQ(log, (std::vector<std::string>{"CollectItemBar2 hide", "CollectItemBar init timer 42",
                                           "CollectItemBar journey exit"}));
}

TEST_F(EventWidgets, WithoutTheirNodesOrFeaturesTheCallsAnswerAtOnce) {
  Node& root = Node::Create("GameUIPanel");
  root.CreateChild("CollectItemBar");
  {
    EventWidgetHost host(root, nullptr);
    host.RefreshLevelData(Level(2).get(), false);
    // With no second bar to switch to, the timed level falls back on the plain one, without the
    // timer flag and without hiding anything.
    EXPECT_EQ(log, (std::vector<std::string>{"CollectItemBar init timer 42"})) << "no timer variant";
  }
  // The host above is gone by now. With the factories removed, the next one finds the node but has
  // nothing to build on it.
  HudEventWidgets::Current() = {};
  EventWidgetHost bare(root, nullptr);
  bare.RefreshLevelData(nullptr, false);
  int called = 0;
  // These three take a callback that a caller may be waiting for, so each must run it at once when
  // there is no widget. The timeout takes none and only has to return.
  bare.RefreshCollectBar(Vec2{1, 1}, [&] { ++called; });
  bare.ShowJourneyItemOpenAni({0, 0}, nullptr, [&] { ++called; });
  bare.RunAfterJourneyItemOpenAnimation([&] { ++called; });
  bare.PlayCollectTimerTimeout(false);
  EXPECT_EQ(called, 3);
}

}  // namespace
}  // namespace purlwick::test
