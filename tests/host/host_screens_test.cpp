/*
 * Runs a headless engine by hand to check the host's own screens, the rewarded ad and the
 * notification permission dialog, against a small game component. That component counts its
 * updates and writes focus and pause changes into the same list as the ad's callbacks, so one
 * comparison checks their order.
 */
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "platform/fixture.h"
#include "support/built_content.h"

namespace purlwick {
namespace {

// The game, as far as the host can tell.
struct Game final : Component {
  void Update() override { ++frames; }
  void OnApplicationFocus(bool focused) override { calls->push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { calls->push_back(paused ? "pause" : "resume"); }

  // Set by the fixture once the component exists; the focus and pause handlers write through it.
  std::vector<std::string>* calls = nullptr;
  int frames = 0;
};

class HostScreensTest : public PlatformTest {
 protected:
  HostScreensTest() {
    Launch();
    content.emplace();
    AssetManager::Instance().SetLoader(nullptr);
    host->Attach(engine);
    game = Node::Create("Game").AddComponent<Game>();
    game->calls = &calls;
  }

  // A remainder shorter than kFrame still gets a full step, so at least `seconds` pass.
  void Frames(double seconds) {
    for (double left = seconds; left > 0; left -= kFrame) engine.Step(kFrame);
  }
  static bool IsUp(const char* name) { return Scene::Find(name)->ActiveInHierarchy(); }
  // Both touches are posted before the next step; the frames after them let the screen respond.
  void Tap(const char* name) {
    const Vec2 point = ScreenRect(*Scene::Find(name)).Center();
    Input::PostTouchDown(point);
    Input::PostTouchUp(point);
    Frames(0.1);
  }
  // Drops what the request itself recorded, leaving the calls of the next 1.7 seconds.
  void StartAd() {
    Ads().ShowRewardAd("reward_claw", Note("reward"), Note("fail"), Note("close"));
    TakeCalls();
    Frames(1.7);
  }

  // Optional so that it is built after Launch(), not before the constructor's body.
  std::optional<test::BuiltContent> content;
  Engine engine{{.title = "", .headless = true}};
  Ref<Game> game;
};

TEST_F(HostScreensTest, TheGameIsHaltedBeneathAnAdAndRunningAgainBeforeItsReward) {
  StartAd();
  EXPECT_TRUE(IsUp("HostAd"));
  EXPECT_EQ(Scene::Find("Countdown")->GetComponent<Label>()->Text(), "Your reward in 3");
  EXPECT_EQ(TakeCalls(), (Texts{"hide loading", "blur", "pause"}));

  // Neither the game's updates nor its clock may move during these two seconds.
  const auto before = std::pair(game->frames, Time::Now());
  Frames(2);
  EXPECT_EQ(std::pair(game->frames, Time::Now()), before);

  // 1.7 + 2 + 1 = 4.7 seconds after the request, the countdown has run out.
  Frames(1);
  EXPECT_FALSE(IsUp("HostAd"));
  EXPECT_EQ(calls, (Texts{"resume", "focus", "reward", "close"}));
  EXPECT_GT(game->frames, before.first);
}

TEST_F(HostScreensTest, ClosingAnAdEarlyForfeitsItsReward) {
  StartAd();
  TakeCalls();
  // A tap on the picture must neither close the ad nor add a call to the list checked below.
  Tap("Picture");
  EXPECT_TRUE(IsUp("HostAd"));
  Tap("HostAdClose");
  EXPECT_EQ(calls, (Texts{"resume", "focus", "close"}));
}

TEST_F(HostScreensTest, ThePermissionDialogTakesThePlayersAnswer) {
  host->Notifications().RequestPermission();
  Frames(0.5);
  EXPECT_TRUE(IsUp("HostPermission"));
  Tap("HostAllow");
  EXPECT_FALSE(IsUp("HostPermission"));
  EXPECT_EQ(host->Notifications().Permission(), NotificationPermission::Allowed);
}

}  // namespace
}  // namespace purlwick
