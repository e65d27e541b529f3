/*
 * Opens, closes and updates panels through the UI manager and checks their sorting, callbacks,
 * input blocking, masks, animation and screen fitting. The fixture's hooks count the input
 * blockers and banner suppressions that are held, so a path that takes one and does not give it
 * back leaves a count above zero. Most tests register a template, open it by name, step frames or
 * seconds, and end by checking that nothing is left. Loading takes a frame unless the panel was
 * preloaded, and several checks depend on that gap.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/scene/asset_faults.h"
#include "framework/ui/popup_base.h"
#include "framework/ui/screen_fitting.h"
#include "framework/ui/ui_messages.h"
#include "framework/utility/ugui_util.h"
#include "support/ui_fixture.h"

namespace purlwick {
namespace {

constexpr char kWithButton[] = R"({"children": [{"name": "Box", "children": [
  {"name": "Close", "size": 200, "Image": {}, "Button": {}}]}]})";

class Dialog : public PopupBase {
 public:
  void GetComponent() override {
    BindButton("Box/Close", [this] { CloseSelf(); });
  }
  bool CloseOnMaskClick() const override { return true; }
  bool CloseOnBackKey() const override { return true; }
};

class PanelsTest : public test::UiFixture {
 protected:
  PanelsTest() {
    FrameworkHooks::Current().input_blocker.acquire = [this](float, const std::string&) {
      return ++blockers;
    };
    // Releasing a request number of zero or less changes nothing here, so it does not upset the
    // count.
    FrameworkHooks::Current().input_blocker.release = [this](int request) { blockers -= request > 0; };
    FrameworkHooks::Current().ui.push_banner_suppression = [this] { ++suppressions; };
    FrameworkHooks::Current().ui.pop_banner_suppression = [this] { --suppressions; };
  }

  // Writes one sign per answer, "+" for a panel and "-" for null, so a string of them tells how
  // many callers were answered and in what order. The canvas is the opener, so it must outlive the
  // load for the answer to come.
  template <class T = UIPanelBase>
  void Show(const std::string& name, UIDataPtr data = nullptr, std::function<bool()> canOpen = nullptr) {
    Ui().ShowUI<T>(name, data, canvas, [this](T* panel) { answers += panel ? "+" : "-"; }, "", canOpen);
  }
  // Looks beyond the empty layer to what an open panel holds elsewhere: the manager's lists, the
  // popup count, the blockers and the touch mask. Panels on layers other than NOTICE may still
  // have their nodes.
  void ExpectNothingOpen() {
    EXPECT_EQ(At("NOTICE").ChildCount(), 0);
    EXPECT_FALSE(Ui().IsAnyUIOpening());
    EXPECT_EQ(Ui().GetPopCount(), 0);
    EXPECT_EQ(blockers, 0);
    EXPECT_TRUE(ViewTouchMask::CanInputEvent());
  }

  std::string answers;
  int blockers = 0;
  int suppressions = 0;
};

TEST_F(PanelsTest, PanelsSortByLayerAndCloseUpTheirRanks) {
  for (const char* name : {"A", "B", "C"}) Register(name);
  // Panels of one layer are numbered from 5000 in the order they open, and a panel's touch mask
  // sits 900 above it: 5002 gives 5902.
  const Ref<UIPanelBase> a = Open("A"), b = Open("B"), c = Open("C");
  const auto orders = [&] {
    return Format("{0} {1} {2}", b->GetCanvas()->sortingOrder, c->GetCanvas()->sortingOrder,
                  c->Find<Canvas>("ViewTouchMask")->sortingOrder);
  };
  EXPECT_EQ(a->GetCanvas()->sortingOrder, 5000);
  EXPECT_EQ(orders(), "5001 5002 5902");
  // The others move down at once, while the closed panel itself lives until the next frame.
  Ui().CloseUI("A");
  EXPECT_EQ(orders(), "5000 5001 5901");
  EXPECT_FALSE(Ui().IsUIOpen("A"));
  Frames(1);
  EXPECT_FALSE(a);
}

TEST_F(PanelsTest, ANameOpensOnceAndBlocksInputWhileItLoads) {
  // Show asks for the plain base here, so it is the factory that makes the panel a Dialog.
  Register("A").m_Factory = &AttachPanel<Dialog>;
  Show("A");
  Show("A");
  // Closing a name that is still loading does not call off the load: the first request is answered
  // with a panel in the next frame.
  Ui().CloseUI("A");
  EXPECT_EQ(blockers, 1);
  Frames(1);
  Show("A");
  // The second request is refused at once, before the first is answered, hence the leading minus.
  EXPECT_EQ(answers, "-+-");
  EXPECT_EQ(Logged("重复打开或正在打开"), 2);
  EXPECT_EQ(At("NOTICE").ChildCount(), 1);
  EXPECT_TRUE(Ui().GetUIPanelItem<Dialog>("A"));
  EXPECT_EQ(blockers, 0);
}

TEST_F(PanelsTest, APreloadIsSharedAndThenOpensInsideTheCall) {
  Register("A").m_PreLoad = true;
  // Both callers wait on one load, so its start is logged once while each gets its own answer.
  for (int i = 0; i < 2; ++i)
    Ui().PreloadUI("A", canvas, [&](bool loaded) { answers += loaded ? "p" : "!"; });
  Frames(1);
  // No frame passes before the check, so the answer must come inside this call.
  Show("A");
  EXPECT_EQ(answers, "pp+");
  EXPECT_EQ(Logged("预加载开始"), 1);
}

TEST_F(PanelsTest, EveryFailedOpenAnswersNullAndLeavesNothingBehind) {
  // The reference stays empty, so setting up fails and so does the clean-up after it. The failed
  // open must still be completed when OnDelete fails too.
  struct FailsInInit : PopupBase {
    void GetComponent() override { missing->SetActive(true); }
    void OnDelete() override { missing->SetActive(false); }
    Ref<Node> missing;
  };
  struct FailsInOpen : PopupBase {
    void OnOpen(const std::string& name) override {
      // The base opens first, so by the time of the throw the popup may hold things that the
      // failed open has to give back.
      PopupBase::OnOpen(name);
      throw std::runtime_error("no");
    }
  };
  for (const char* name : {"Init", "Open", "Refused"}) Register(name);
  Register("Missing").m_TemplateName = "Nowhere";
  // Two parameters under the same key are enough to make the template unusable.
  Register("Keys", R"({"UIParameter": {"m_UIParameters": [{"key": "a"}, {"key": "a"}]}})");
  const auto task = std::make_shared<TaskItemBase>(canvas, "task", 1, nullptr, nullptr);

  Show<FailsInInit>("Init", std::make_shared<NormalTaskUIData>(task));
  Show<FailsInOpen>("Open");
  Show("Refused", nullptr, [] { return false; });
  for (const char* name : {"Missing", "Keys", "Unregistered"}) Show(name);
  Seconds(0.5);
  EXPECT_EQ(answers, "------");
  // Where nothing was downloaded, a panel that its template cannot set up (Init, Open, Keys) is the code's
  // fault.
  EXPECT_EQ(Logged("初始化失败：模板是游戏自带的，这是代码的错误"), 3);
  ExpectNothingOpen();
  // The queue would wait for ever on a task whose popup never opened, so a failed open has to
  // finish it.
  EXPECT_TRUE(task->CheckTaskFinish());
  EXPECT_EQ(suppressions, 0);
}

// A panel that the template in use cannot set up, and the one the game ships can: the panel opens on the
// shipped one with all it was opened with, the task that the popup queue waits on and the opener's action.
// One that neither sets up lets its data go, as every failed open does; so does one that only the version in
// use brought, which is that version's fault, as is the first.
TEST_F(PanelsTest, APanelSetUpAgainOnTheShippedTemplateKeepsItsTaskAndAction) {
  // Fails on a template without a "Title" node, which lets the template alone decide whether the
  // panel can be set up.
  struct NeedsTitle : PopupBase {
    void GetComponent() override {
      if (!Find("Title")) throw std::runtime_error("no Title");
    }
  };
  for (const char* name : {"Renamed", "Brought"})
    Register(name, R"({"children": [{"name": "Titlx"}]})").m_Factory = &AttachPanel<NeedsTitle>;
  Register("Lacking").m_Factory = &AttachPanel<NeedsTitle>;
  // Gives each name its own case: Renamed has a shipped template that works, Lacking has a shipped
  // one that fails as well, and Brought has no shipped copy.
  AssetManager::Instance().SetShippedLoader([this](const AssetType&, std::string_view path) {
    if (path.find("Brought") != std::string_view::npos) return BuiltinCopy{.only_downloaded = true};
    return BuiltinCopy{sources.Make<Template>(
        path.find("Renamed") != std::string_view::npos ? R"({"children": [{"name": "Title"}]})" : "{}")};
  });
  std::vector<std::string> faults;
  const Connection heard = AssetFaults().Connect(
      [&](const std::string& address, const std::string&) { faults.push_back(address); });
  std::vector<std::shared_ptr<TaskItemBase>> tasks;
  int acted = 0;
  for (const char* name : {"Renamed", "Lacking", "Brought"}) {
    tasks.push_back(std::make_shared<TaskItemBase>(canvas, name, 1, nullptr, nullptr));
    const auto data = std::make_shared<UIDataBase>();
    data->m_TaskItem = tasks.back();
    data->m_Action = [&acted] { ++acted; };
    Show<NeedsTitle>(name, data);
  }
  Seconds(0.5);
  EXPECT_EQ(answers, "+--");
  // Lacking is not among the faults, because its shipped template fails too and the downloaded one
  // is not to blame.
  EXPECT_THAT(faults, testing::ElementsAre(testing::HasSubstr("Renamed"), testing::HasSubstr("Brought")));
  EXPECT_EQ(Logged("UI Brought 初始化失败：下载的模板不能，游戏没有自带的可以改用"), 1);
  const Ref<NeedsTitle> panel = Ui().GetUIPanelItem<NeedsTitle>("Renamed");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->Find("Title"));
  ASSERT_TRUE(panel->Data());
  // A count of 1 shows that the data reached the second attempt whole, and that the two failed
  // panels did not run their actions.
  panel->Data()->InvokeAction();
  EXPECT_EQ(acted, 1);
  // The task stays open as long as the panel that took it over has not finished it.
  EXPECT_FALSE(tasks[0]->CheckTaskFinish());
  EXPECT_EQ(Logged("UI Lacking 初始化失败：游戏自带的模板同样不能"), 1);
  // Lacking's and Brought's, which let their data go.
  EXPECT_EQ(Logged("由Task打开"), 2);
  panel->TaskSetAsFinish();
  EXPECT_TRUE(tasks[0]->CheckTaskFinish());
}

TEST_F(PanelsTest, AnOpenerThatHasGoneIsNotCalledBack) {
  Register("A");
  {
    // The opener ends with this block, before the load is done. Its callback is dropped, but the
    // panel opens all the same.
    const Lifetime opener;
    Ui().ShowUI("A", nullptr, opener, [&](UIPanelBase*) { answers += "called"; });
  }
  Frames(1);
  EXPECT_EQ(answers, "");
  EXPECT_TRUE(Ui().IsUIOpen("A"));
}

TEST_F(PanelsTest, UpdatesGoLayerByLayerAndSurviveClosing) {
  // Static because a member of a local class cannot use the function's own variables.
  static std::string updated;
  struct Closer : UIPanelBase {
    void OnUpdate() override {
      updated += UIName();
      // Panel "a" removes itself and the one after it while the manager is going through the
      // panels, so the pass must neither skip "c" nor reach "b".
      if (UIName() != "a") return;
      CloseSelf();
      Ui().CloseUI("b");
    }
  };
  const std::pair<const char*, ELayers> panels[] = {{"F", ELayers::FEATURE},
                                                    {"a", ELayers::NOTICE},
                                                    {"b", ELayers::NOTICE},
                                                    {"c", ELayers::NOTICE},
                                                    {"D", ELayers::DEFAULT}};
  for (const auto& [name, layer] : panels) {
    Register(name, "{}", layer);
    Show<Closer>(name);
  }
  Frames(1);
  // Drops the updates made while the panels were opening, so the next two frames are counted
  // alone.
  updated.clear();
  Frames(2);
  // The first frame gives D, a, c, F and the second D, c, F. The order is that of the layers,
  // although F was opened first.
  EXPECT_EQ(updated, "DacFDcF");
}

TEST_F(PanelsTest, APlainPanelWaitsForItsClipsAndTakesNoInputWhileItLeaves) {
  struct Page : UIPanelBase {
    void OnOpenFinish() override { ++opened; }
    int opened = 0;
  };
  // Opening ends when the clip raises "Enter" and closing when it raises "Exit", both 0.2 seconds
  // in. Without these events a plain panel with an Animator would not know that its clip was done.
  assets.files["Page.clips"] =
      R"({"clips": {"come": {"events": [[0.2, "Enter"]]}, "out": {"events": [[0.2, "Exit"]]}}})";
  Register("Page", R"({"Animator": {"clips": "@Page.clips"}, "Image": {}, "Button": {}})");
  const Ref<Page> page = Open<Page>("Page", nullptr, "come");
  int clicks = 0;
  // Bound twice on purpose: the second binding replaces the first, or one tap would count as two
  // clicks.
  for (int i = 0; i < 2; ++i) page->BindButton("Page", [&] { ++clicks; });
  EXPECT_EQ(page->opened, 0);
  Seconds(0.3);
  EXPECT_EQ(page->opened, 1);

  // Of the three taps below, the first meets this mask and the last meets a panel that is leaving,
  // so one click is counted.
  page->ShowTouchMask(0.1f);
  Tap();
  Seconds(0.2);
  Tap();
  Ui().CloseUI(page, "out");
  Tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(page);
  Seconds(0.3);
  ExpectNothingOpen();
}

TEST_F(PanelsTest, SlidesComeFromOneSideAndEndInDeletion) {
  Register("Page");
  // Side 0 brings the panel in from the left, where x is negative; side 1 below sends it out to
  // the right.
  Ui().ShowUIMove("Page", nullptr, {}, nullptr, 0);
  Frames(2);
  EXPECT_LT(At("Page").AnchoredPosition().x, -500);
  Seconds(0.5);
  EXPECT_EQ(At("Page").AnchoredPosition().x, 0);
  Ui().CloseUIMove("Page", 1);
  Seconds(0.2);
  EXPECT_GT(At("Page").AnchoredPosition().x, 500);
  Seconds(0.3);
  ExpectNothingOpen();
}

TEST_F(PanelsTest, QueuedPopupsShowOneAtATimeInPriorityOrder) {
  std::string shown;
  int announced = 0;
  MessageManager::Instance().RegisterMessage(kOpenPopUIMessage, canvas, [&] { ++announced; });
  for (const int priority : {3, 1, 2}) {
    const std::string name = ToText(priority);
    Register(name, kWithButton);
    // The task travels in the popup's data, so closing the popup finishes it and lets the queue go
    // on to the next.
    TaskLinkManager::Instance().InsertTask(std::make_shared<TaskItemBase>(
        canvas, name, priority, [] { return true; },
        [&, name](const TaskItemPtr& task) {
          shown += name;
          Ui().ShowUI<Dialog>(name, std::make_shared<NormalTaskUIData>(task));
        }));
  }
  TaskLinkManager::Instance().StartTask();
  for (const char* so_far : {"1", "12", "123"}) {
    Seconds(0.1);
    // The blocker is held by the queue's pause, since no popup is open yet.
    EXPECT_EQ(blockers, 1);
    EXPECT_EQ(Ui().GetPopCount(), 0);
    Seconds(0.5);
    EXPECT_EQ(shown, so_far);
    EXPECT_EQ(Ui().GetPopCount(), 1);
    Tap(At("Close"));
    // Long enough for the popup to leave, and short enough that another 0.1 seconds still falls
    // within the next pause.
    Seconds(0.22);
  }
  EXPECT_EQ(announced, 3);
  ExpectNothingOpen();
}

TEST_F(PanelsTest, APopupGrowsOverItsMaskAndHoldsTheBannerAMomentLonger) {
  Register("Pop", kWithButton);
  Register("Under", kWithButton, ELayers::FEATURE);
  int clicks_under = 0;
  Open("Under")->BindButton("Close", [&] { ++clicks_under; });
  const Ref<Dialog> popup = Open<Dialog>("Pop");
  const Node& content = *popup->PopupContentRoot();
  const Image& mask = At<Image>(PopupBase::RuntimeMaskName);
  // The popup starts at about 0.6 of its size, 20 units up, under a nearly clear mask. The
  // tolerances leave room for the movement of the first frames.
  EXPECT_NEAR(content.LocalScale().x, 0.6f, 0.11f);
  EXPECT_NEAR(content.AnchoredPosition().y, 20, 4.1f);
  EXPECT_LT(mask.color.a, 0.2f);

  // Taps and the back key during the growth must neither close the popup nor reach the button
  // beneath.
  Tap();
  Tap({530, 950});
  Hit(Key::Escape);
  EXPECT_FALSE(ViewTouchMask::CanInputEvent());
  Frames(8);
  EXPECT_FALSE(popup->IsPopupAnimating());
  EXPECT_EQ(content.LocalScale(), (Vec2{1, 1}));
  EXPECT_EQ(content.AnchoredPosition(), Vec2{});
  EXPECT_EQ(mask.color, (Color{0, 0, 0, 0.98f}));
  EXPECT_TRUE(ViewTouchMask::CanInputEvent());

  // Several requests to close come in a row, and the popup may leave only once. The taps must not
  // fall through to the panel below while it does.
  Tap({530, 950});
  popup->CloseSelf();
  Tap();
  // Stops at the frame in which the popup goes, so the times below count from its deletion: the
  // banner is still held after 0.15 seconds and free after 0.25.
  for (int frame = 0; popup && frame < 13; ++frame) Frames(1);
  ExpectNothingOpen();
  EXPECT_EQ(clicks_under, 0);
  Seconds(0.15);
  EXPECT_EQ(suppressions, 1);
  Seconds(0.1);
  EXPECT_EQ(suppressions, 0);
}

TEST_F(PanelsTest, APopupEndsCleanlyHoweverItIsClosed) {
  Register("Pop");
  const std::function<void(Dialog&)> endings[] = {
      [](Dialog& popup) { popup.CloseSelf(); },
      [](Dialog& popup) {
        // The second call must do nothing, or the suppression would be popped twice and its count
        // fall below zero.
        popup.OnDelete();
        popup.OnDelete();
      },
      [this](Dialog&) {
        // The back key is ignored while the popup grows, so the growth has to end first.
        Seconds(0.3);
        Hit(Key::Escape);
      },
  };
  for (const auto& ending : endings) {
    const Ref<Dialog> popup = Open<Dialog>("Pop");
    // Due after each of the endings but within the second that is waited, so it would fire if
    // deletion did not cancel it.
    popup->timers.Delay(0.7f, [] { FAIL() << "a timer outlived its panel"; });
    ending(*popup);
    Seconds(1);
    ExpectNothingOpen();
    EXPECT_EQ(suppressions, 0);
  }
}

// What loops for ever beneath a fully shown sheet holds still and goes on from there once the sheet lifts;
// what ends still ends, and the popup's own motion goes on. Without a sheet over the screen nothing holds.
TEST_F(PanelsTest, BeneathADimmingSheetOnlyWhatLoopsForEverHoldsStill) {
  // A clear mask colour leaves any dimming to the template's own image, which tells an authored
  // sheet apart from the runtime mask.
  struct AuthoredSheet : PopupBase {
    Color PopupMaskColor() const override { return Color::Clear(); }
  };
  // The two clips run on separate layers, so both can play at once. "sway" loops for ever at 100
  // units a second; "pop" ends after half a second, having moved Close by 50 and raised its event.
  constexpr char kClips[] = R"({"clips": {
      "sway": {"length": 2, "loop": true, "tracks": {"": {"x": [[0, 0], [2, 200, "Linear"]]}}},
      "pop": {"layer": 1, "tracks": {"Close": {"y": [[0, 0], [0.5, 50, "Linear"]]}}, "events": [[0.5, "popped"]]}}})";
  Register("Under", kWithButton, ELayers::FEATURE);
  Register("Masked", kWithButton);
  Register("Authored",
           R"({"children": [{"name": "Dim", "margins": [0, 0, 0, 0], "Image": {"color": "#1a1040e0",
      "raycastTarget": false}}, {"name": "Box", "size": 300, "Image": {}}]})");
  Register("Unsheeted", R"({"children": [{"name": "Box", "size": 300, "Image": {}}]})");
  const Ref<UIPanelBase> under = Open("Under");
  const std::function<Ref<PopupBase>()> popups[] = {
      [&] { return Ref<PopupBase>(Open<Dialog>("Masked")); },
      [&] { return Ref<PopupBase>(Open<AuthoredSheet>("Authored")); },
      [&] { return Ref<PopupBase>(Open<AuthoredSheet>("Unsheeted")); },
  };
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    // The third popup has a box but no sheet, so the sway beneath it must go on.
    const bool sheeted = row < 2;
    Animator& sway = under->Find("Box")->AddComponent<Animator>();
    sway.clips = assets.Make<ClipSet>(kClips);
    std::string heard;
    sway.eventRaised.Connect(sway, [&](const std::string& name, int) { heard += name; });
    // Under stays open through all the rows, so distances are measured from where this row finds
    // the box.
    const float start = under->Find("Box")->AnchoredPosition().x;
    sway.Play("sway");
    const auto swayed = [&] { return under->Find("Box")->AnchoredPosition().x - start; };
    const Ref<PopupBase> popup = popups[row]();
    Animator& own = popup->Find("Box")->AddComponent<Animator>();
    own.clips = sway.clips;
    own.Play("sway");
    Seconds(0.2);
    ASSERT_FALSE(popup->IsPopupAnimating());
    // At 100 units a second 0.2 seconds gives about 20, so the sway was still moving while the
    // popup grew.
    EXPECT_GT(swayed(), 15);

    const float stood = swayed();
    const float rest = under->Find("Close")->AnchoredPosition().y;
    // Started while the sheet is up: a clip that ends must play to its end and raise its event
    // even there.
    sway.Play("pop");
    Seconds(1);
    EXPECT_EQ(heard, "popped");
    EXPECT_EQ(under->Find("Close")->AnchoredPosition().y, rest + 50);
    // The popup's own loop has run 1.2 of its 2 seconds, about 0.6, so the hold does not reach the
    // popup itself.
    EXPECT_GT(own.CurrentState().normalizedTime, 0.5f);
    if (sheeted) {
      EXPECT_EQ(swayed(), stood);
    } else {
      EXPECT_NEAR(swayed(), stood + 100, 2);
    }

    const float lifted = swayed();
    popup->CloseSelf();
    Frames(1);
    // The sway resumes as soon as the popup begins to leave, and by one frame's worth, 100 / 60 or
    // about 1.67 units. Had the held second been caught up, it would jump by about 100.
    EXPECT_NEAR(swayed(), lifted + 100.f / 60, 0.01f);
    Seconds(0.5);
    // The listener refers to this row's string, so the animator must go before the row ends.
    sway.DestroyComponent();
  }
}

// A sheet stretched over a window that the layout's size does not divide, as 768x1024, misses the screen's
// edges by the canvas scale's rounding; it is still over the whole screen, and what loops beneath it holds.
TEST_F(PanelsTest, ASheetCoversAWindowThatTheLayoutDoesNotDivide) {
  struct AuthoredSheet : PopupBase {
    Color PopupMaskColor() const override { return Color::Clear(); }
  };
  // The window's size is static rather than part of the fixture, so it is kept here and put back
  // at the end.
  const Vec2 size = Screen::Size();
  Register("Authored",
           R"({"children": [{"name": "Dim", "margins": [0, 0, 0, 0], "Image": {"color": "#1a1040e0",
      "raycastTarget": false}}]})");
  Register("Masked", kWithButton);
  for (const Int2 window : {Int2{768, 1024}, Int2{900, 700}}) {
    SCOPED_TRACE(window.x);
    Screen::SetSize(window.x, window.y);
    const Ref<PopupBase> authored = Open<AuthoredSheet>("Authored");
    const Ref<PopupBase> masked = Open<Dialog>("Masked");
    Seconds(0.5);
    // Checks both kinds of sheet, the image in the template and the mask made at run time.
    EXPECT_TRUE(authored->DimsTheScreenBeneath());
    EXPECT_TRUE(masked->DimsTheScreenBeneath());
    authored->CloseSelf();
    masked->CloseSelf();
    Seconds(1);
  }
  Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

// A hide whose end was lost (its sequence killed, its clip never raising "Exit") would leave the panel on the
// screen, out of every list, taking touches for ever: the manager finishes it, and says so.
TEST_F(PanelsTest, AHideThatNeverEndsIsFinishedAndReported) {
  struct Stuck : PopupBase {
    // Does nothing, so the end of the hide is never announced and OnCloseFinish has to come from
    // the manager.
    void DoHideAnimation(const std::string&) override {}
    void OnCloseFinish() override {
      ++finished;
      PopupBase::OnCloseFinish();
    }
    int finished = 0;
  };
  Register("A", kWithButton);
  const Ref<Stuck> panel = Open<Stuck>("A");
  Seconds(0.5);
  panel->CloseSelf();
  // One second short of the limit the panel must still be there with nothing reported; the next
  // wait goes half a second past it.
  Seconds(UGUIManager::MostClosingSeconds - 1);
  ASSERT_TRUE(panel);
  EXPECT_EQ(Logged("强制关闭"), 0);
  Seconds(1.5);
  EXPECT_FALSE(panel);
  EXPECT_EQ(Logged("强制关闭"), 1);
  ExpectNothingOpen();
}

TEST_F(PanelsTest, ADelayDueInTheFrameOfDeletionIsDropped) {
  Register("A");
  const Ref<UIPanelBase> panel = Open("A");
  // Being the older, it comes second in the same frame, by which time the other delay has closed
  // the panel.
  panel->timers.Delay(0.1f, [] { FAIL() << "a timer fired on a deleted panel"; });
  // The newer of two equal delays fires first.
  panel->timers.Delay(0.1f, [panel] { panel->CloseSelf(); });
  Seconds(0.2);
  ExpectNothingOpen();
}

TEST_F(PanelsTest, AnUnfinishedTaskIsReportedAndPressesAreAnnounced) {
  Register("A", kWithButton);
  std::string pressed;
  MessageManager::Instance().RegisterMessage(kAnyButtonPressedMessage, canvas, [&](const Args& args) {
    pressed += std::any_cast<Ref<Node>>(args[1])->Name();
  });
  // In the first round the button works and the task is finished before closing, so nothing is
  // reported. In the second the button is disabled, so the tap is not announced, and closing with
  // the task open is reported once.
  for (const bool finish : {true, false}) {
    const auto data = std::make_shared<UIDataBase>();
    data->m_TaskItem = std::make_shared<TaskItemBase>(canvas, "task", 1, nullptr, nullptr);
    const Ref<UIPanelBase> panel = Open("A", data);
    panel->Find<Button>("Close")->interactable = finish;
    Tap();
    if (finish) panel->TaskSetAsFinish();
    panel->CloseSelf();
    EXPECT_EQ(Logged("UITask"), finish ? 0 : 1);
  }
  EXPECT_EQ(pressed, "Close");
}

TEST_F(PanelsTest, APanelOffersItsFirstAdOnce) {
  Register("A");
  std::string offered;
  FrameworkHooks::Current().ui.pre_show_ad = [&](std::string_view placement) {
    offered += std::string(placement) + " ";
  };
  const Ref<UIPanelBase> panel = Open("A");
  // The panel passes on its first placement and drops the second, even though the two differ.
  panel->ShowAdShow("reward_wheel_spin");
  panel->ShowAdShow("reward_daily_gift");
  EXPECT_EQ(offered, "reward_wheel_spin ");
}

TEST_F(PanelsTest, AnUnmatchedHideDoesNotSwallowTheNextShow) {
  // With nothing shown this must leave the count at 0. Then two shows and a hide leave 1 and the
  // mask stays; from -1 they would reach 0 and let input through.
  GlobalTouchMask::HideTouchMask();
  GlobalTouchMask::ShowTouchMask();
  GlobalTouchMask::ShowTouchMask();
  GlobalTouchMask::HideTouchMask();
  EXPECT_FALSE(GlobalTouchMask::CanInputEvent());
  EXPECT_TRUE(At("TOUCHMASK").ActiveSelf());
  GlobalTouchMask::HideTouchMask();
  EXPECT_TRUE(GlobalTouchMask::CanInputEvent());

  Register("A");
  const Ref<UIPanelBase> panel = Open("A");
  panel->HideTouchMask();
  panel->ShowTouchMask();
  EXPECT_FALSE(ViewTouchMask::CanInputEvent());
  // Closing gives back the mask that the panel still holds, or input would stay blocked with no
  // panel left to release it.
  panel->CloseSelf();
  EXPECT_TRUE(ViewTouchMask::CanInputEvent());
}

TEST_F(PanelsTest, TheUiFitsTallAndWideScreens) {
  Screen::SetSize(1080, 2400);
  canvas->AddComponent<CanvasScalerSetting>();
  Screen::SetInsets({.top = 120});
  Build(R"({"anchor": "stretch", "UIParameter": {"m_AdjustCanvas": true, "rect": "Top", "fixOffset": -20},
    "children": [{"name": "Top", "anchor": "stretch"}, {"name": "Safe", "UISafeAreaAdapter": {"extraTop": 20}}]})");
  EXPECT_EQ(canvas->Size(), (Vec2{1080, 2400}));
  // The anchor drops by 0.035 of the height, 84 of 2400 pixels, which is 0.7 of the 120 inset. The
  // extra 20 is kept apart, in the offset.
  EXPECT_FLOAT_EQ(At("Safe").AnchorMax().y, 0.965f);
  EXPECT_FLOAT_EQ(At("Safe").OffsetMax().y, -20);
  EXPECT_FLOAT_EQ(At("Top").OffsetMax().y, -50);

  Screen::SetInsets({});
  Screen::SetSize(1536, 2048);
  // The new window size reaches the canvas and its adapters in the next frame.
  Frames(1);
  // On this wider screen the height stays 1920 and the width grows: 1536 * 1920 / 2048 = 1440.
  EXPECT_NEAR(Distance(canvas->Size(), {1440, 1920}), 0, 0.01);
  EXPECT_EQ(At("Safe").AnchorMax().y, 1);
  // The extra 20 is in window pixels, so the canvas scale of 2048 / 1920 makes it 18.75 units. At
  // 1080 by 2400 the scale was 1 and it stayed 20.
  EXPECT_FLOAT_EQ(At("Safe").OffsetMax().y, -18.75f);
}

}  // namespace
}  // namespace purlwick
