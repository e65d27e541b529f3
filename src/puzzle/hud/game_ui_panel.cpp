/*
 * Builds the HUD's collaborators from the panel's node tree and passes calls from the rest of the
 * game on to them. OnInit creates them all at once in Parts, so the operations that use parts_
 * need it to have run. A tool controller is attached there or later, and level data arrives
 * through RefreshLevelData. Each frame OnUpdate drives the idle nudge, the bubble and the event
 * widgets. What the class adds itself is mostly order: which timers start together, what is reset
 * before what, and which callbacks still run when a widget cannot serve them.
 */
#include "puzzle/hud/game_ui_panel.h"

#include "app/flow/main_game_base.h"
#include "base/time.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/ui/ugui_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/bubble/bubble_item.h"
#include "puzzle/hud/guide_tip_panel.h"
#include "puzzle/hud/hud_hooks.h"
#include "puzzle/hud/panel/board_frame.h"
#include "puzzle/hud/panel/booster_bar.h"
#include "puzzle/hud/panel/event_widget_host.h"
#include "puzzle/hud/panel/hud_nodes.h"
#include "puzzle/hud/panel/idle_nudge.h"
#include "puzzle/hud/panel/light_hint_show.h"
#include "puzzle/hud/panel/prompts.h"
#include "puzzle/hud/panel/start_tips_panel.h"
#include "puzzle/hud/panel/tool_presenter.h"
#include "puzzle/hud/panel/top_bar.h"
#include "puzzle/hud/panel/top_hud_overlay.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {
namespace {

bool IsJourney() { return MainGameBase::CurrentPlayType() == GamePlayType::Journey; }

}  // namespace

// Members are built in the order of their declaration, whatever the initializer list says. Keep
// bar and overlay above presenter, and prompt_stage above halfway and streak, because the later
// ones are constructed from the earlier ones.
struct GameUIPanelBase::Parts {
  Parts(GameUIPanelBase& panel, Node& root, int order)
      : top_bar(root),
        frame(HudPart(root, "Content/Top"), HudPart(root, "Content/Down"),
              HudPart(root, "Content/NormalHudRoot/ToolBarNode")),
        bar(HudPart(root, "Content/NormalHudRoot/ToolBarNode/ToolBar"), order,
            Bound(panel, [&panel](PurlwickToolKind kind) { panel.OnToolButtonClicked(kind); })),
        overlay(HudPart(root, "Content/TopHudRoot"), panel.GetAssetScope()),
        presenter(bar, overlay),
        nudge(HudPart<Animator>(root, ".")),
        light_hint(*bar.ButtonOf(PurlwickToolKind::Light), HudPart(root, "Content/NormalHudRoot")),
        prompt_stage{root.Parent(), HudPart(root, "Content/Top"), order + HudOrder::PromptCanvasOffset},
        no_timer_tip(HudPart(root, "Content/NormalHudRoot/NotimerTipPanel")),
        guide_tip(HudPart(root, "Content/GuideTipPanel")),
        start_tips(root.FindDeep("StartTipPanel")),
        events(root, panel.GetAssetScope().get()) {
    // The journey's row of event chips, under its countdown.
    frame.ReserveAbove(HudPart(root, "Content/JourneyRow/ItemNode"));
    // A template without this node gives null here; the bubble then stays unbound and its timer
    // does nothing.
    bubble.BindUI(root.Find("Content/TopBar/ItemFlyOut"));
    // Both canvases sort relative to the panel's own order, so they keep their place around it
    // whatever order the panel was given.
    SortHudCanvas(HudPart(root, "Content/NormalHudRoot"), order + HudOrder::NormalCanvasOffset);
    SortHudCanvas(HudPart(root, "Content/TopHudRoot"), order + HudOrder::TopCanvasOffset);
  }

  HudTopBar top_bar;
  BoardFrame frame;
  BoosterBar bar;
  PurlwickTopHudOverlay overlay;
  ToolPresenter presenter;
  IdleNudge nudge;
  LightHintShow light_hint;
  PromptStage prompt_stage;
  HalfwayPrompt halfway{prompt_stage};
  StreakPrompt streak{prompt_stage};
  NoTimerTip no_timer_tip;
  GuideTipPanel guide_tip;
  StartTipsPanel start_tips;
  BubbleItem bubble;
  EventWidgetHost events;

  // Null until the first RefreshLevelData; OnUpdate hands it to the nudge on every frame, null or
  // not.
  Ref<MvpLevelRuntime> runtime;
  // The subscription to the attached controller's tool changes, replaced when a different
  // controller is attached.
  Connection tool_changes;
};

// Both are defined here because the header only declares Parts, and the unique_ptr needs the whole
// type to destroy it.
GameUIPanelBase::GameUIPanelBase() = default;
GameUIPanelBase::~GameUIPanelBase() = default;

GameUIPanelBase* GameUIPanelBase::Current() {
  const UGUIManager* ui = UGUIManager::InstanceOrNull();
  return ui ? ui->GetUIPanelItem<GameUIPanelBase>(UIStringConfig::GameUIPanel) : nullptr;
}

// ---- Life

void GameUIPanelBase::OnInit(UIDataPtr data) {
  UIPanelBase::OnInit(std::move(data));
  // Everything below uses the parts, so they are built before a controller is attached or any live
  // data is shown.
  parts_ = std::make_unique<Parts>(*this, GetNode(), m_Canvas->sortingOrder);
  parts_->overlay.DimmingEnded.Connect(this, [this] { ResumeJourneyTimer(); });
  // The controller may not exist yet. In that case UnlockLevel reads the saved level until
  // AttachToolController is called.
  if (PurlwickToolController* tools = PurlwickToolController::InstanceOrNull()) AttachToolController(*tools);
  RefreshFromLiveData();
}

void GameUIPanelBase::OnOpen(const std::string&) {
  // The nudge and the bubble stay off until EnableToolsGuideTimer. A journey plays its entrance
  // here, while the main line waits for PlayMainLineEntryPresentation.
  DisableToolsGuideTimer();
  if (IsJourney()) PlayEntryAnimation();
  UIPanelBase::OnOpen({});
}

void GameUIPanelBase::OnUpdate() {
  parts_->nudge.Tick(parts_->presenter.IsBusy(), UnlockLevel(), parts_->runtime.Get());
  parts_->bubble.UpdateTimer(Time::DeltaTime());
  parts_->events.Update();
}

void GameUIPanelBase::OnClose(const std::string&) {
  // Once the tips are destroyed, ShowStartTips runs its on_close at once, so a caller that asks
  // during closing is not left waiting.
  parts_->start_tips.Destroy();
  DismissPrompts();
  UIPanelBase::OnClose({});
}

void GameUIPanelBase::OnDelete() {
  // There are no parts when the template was refused.
  if (parts_ && !IsDelete()) {
    DismissPrompts();
    parts_->events.OnDelete();
    parts_->guide_tip.OnDelete();
    parts_->bubble.OnDelete();
  }
  UIPanelBase::OnDelete();
}

// Runs from both OnClose and OnDelete, so whatever is added here must bear being called twice. The
// two popups are panels of their own and would outlive the HUD if they were not closed here. The
// UI manager may be gone already, hence the null check.
void GameUIPanelBase::DismissPrompts() {
  parts_->halfway.Clear();
  parts_->streak.Complete();
  parts_->no_timer_tip.Hide(true);
  UGUIManager* ui = UGUIManager::InstanceOrNull();
  for (const char* popup : {UIStringConfig::TOUGHSTART, UIStringConfig::DEAD_GAME}) {
    if (ui && ui->IsUIOpen(popup)) ui->CloseUI(popup);
  }
}

void GameUIPanelBase::RegisterUIEvent() {
  MessageManager::Instance().RegisterMessage(MessageIdConfig::OpenPopUI, this, [] {
    if (LevelHudReports* page = HudHooks::Current().level()) page->OnPopUp();
  });
}

void GameUIPanelBase::UnRegisterUIEvent() {
  if (MessageManager* bus = MessageManager::InstanceOrNull()) bus->UnregisterMessages(this);
}

void GameUIPanelBase::PlaySound() {
  // The test picks between the two start sounds: 1 plays the new one and 0 the old one. With other
  // values the HUD opens without a sound.
  const int variant = AbTestManager::Data()->sound_game_start;
  if (variant == 0 || variant == 1)
    AudioManager::Instance().PlaySound(variant == 1 ? AudioConst::GAME_START_NEW : AudioConst::GAME_START);
}

void GameUIPanelBase::PlayEntryAnimation() { m_Animator->Play(kHudEntryClip); }

// ---- The level

void GameUIPanelBase::AttachToolController(PurlwickToolController& controller) {
  // The exchange stores the new controller and yields the former one. Only a different controller
  // is subscribed to, so attaching the same one again does not make each tool change arrive twice.
  // The registration and the presenter's attachment below are repeated on every call.
  if (std::exchange(tools_, controller).Get() != &controller) {
    parts_->tool_changes = controller.ActiveToolChanged.Connect(Bound(this, [this](PurlwickToolKind) {
      ResetToolsGuideTimer();
      parts_->presenter.RefreshTopHudPresentation();
    }));
  }
  controller.RegisterHud(*this);
  ResetToolsGuideTimer();
  parts_->presenter.Attach(controller);
}

int GameUIPanelBase::UnlockLevel() const {
  // The level being played counts when there is a controller, otherwise the saved one. Both count
  // from one, and the booster bar takes this number to refresh its buttons.
  return tools_ ? tools_->CurrentLevelOneBased() : PurlwickToolConfig::GetSavedCurrentLevelOneBased();
}

void GameUIPanelBase::RefreshFromLiveData() {
  // Read once, so that the booster buttons and the counter work from the same amount.
  const int coins = PurlwickToolConfig::GetCoinCount();
  parts_->bar.RefreshToolButtons(UnlockLevel(), coins);
  RefreshTopBarCoinText(coins);
  parts_->bubble.RefreshDailyFirstAdBonusExtra();
}

void GameUIPanelBase::RefreshTopBarCoinText(int coin_count) { parts_->top_bar.ShowCoins(coin_count); }

void GameUIPanelBase::HoldTopBarCoinText() { parts_->top_bar.HoldCoins(); }

void GameUIPanelBase::RefreshLevelData(int level_one_based, int level_difficulty, MvpLevelRuntime* runtime) {
  parts_->runtime = runtime;
  // The hold placed after the win has to end before the refresh on the next line, or the counter
  // would keep the old amount.
  parts_->top_bar.ReleaseCoins();
  RefreshTopBarCoinText(PurlwickToolConfig::GetCoinCount());
  parts_->events.RefreshLevelData(runtime, IsJourney());
  RefreshLevelText(level_one_based, level_difficulty);
}

void GameUIPanelBase::RefreshLevelText(int level_one_based, int level_difficulty) {
  // A journey shows no level number, so both arguments go unused and the top bar only makes room
  // for the countdown.
  if (IsJourney()) return parts_->top_bar.MakeRoomForJourney();
  parts_->top_bar.ShowLevel(level_one_based, level_difficulty);
}

void GameUIPanelBase::SetEntryVisibleForBoard(bool visible) {
  CanvasGroup& group = GetNode().GetOrAddComponent<CanvasGroup>();
  // Showing a HUD that is already opaque changes nothing. Without this return a journey would
  // replay its entrance on every repeated call.
  if (visible && Approximately(group.alpha, 1)) return;
  group.alpha = visible ? 1 : 0;
  group.interactable = group.blocksRaycasts = visible;
  // On the main line the entrance comes with the level's opening presentation.
  if (visible && IsJourney()) PlayEntryAnimation();
}

void GameUIPanelBase::RefreshGameplayBannerLayout() { parts_->frame.RefreshGameplayBannerLayout(); }

std::optional<Rect> GameUIPanelBase::TryGetBoardViewportRect() const {
  return parts_->frame.TryGetBoardViewportRect();
}

std::optional<Vec2> GameUIPanelBase::TryGetBoardCenterViewportPoint() const {
  const std::optional<Rect> viewport = TryGetBoardViewportRect();
  // The centre is in the same screen fractions as the rectangle: one from (0, 0.2) to (1, 0.8)
  // gives (0.5, 0.5). Without a rectangle there is no point either.
  return viewport ? std::optional(viewport->Center()) : std::nullopt;
}

// Also runs whenever the overlay's dimming ends, as connected in OnInit. The journey's countdown
// is a widget of the HUD, while the bomb and collect timers belong to the level page and are
// reached through its hook, which may be null.
void GameUIPanelBase::ResumeJourneyTimer() {
  parts_->events.ResumeJourneyTimer();
  if (LevelHudReports* page = HudHooks::Current().level()) {
    page->ResumeBombTimers();
    page->ResumeCollectLevelTimer();
  }
}

// ---- Event widgets

void GameUIPanelBase::RefreshCollectBar(const MvpLevelRuntime*, std::optional<Vec2> start_world_position,
                                        Callback on_arrived) {
  // The runtime argument is not needed, because the event widgets were given theirs in
  // RefreshLevelData.
  parts_->events.RefreshCollectBar(start_world_position, std::move(on_arrived));
}
void GameUIPanelBase::RefreshCollectTimer(int remaining_seconds) {
  parts_->events.RefreshCollectTimer(remaining_seconds);
}
void GameUIPanelBase::PlayCollectTimerTimeout(bool is_journey) {
  parts_->events.PlayCollectTimerTimeout(is_journey);
}
void GameUIPanelBase::StopCollectItemFlyAnimations() { parts_->events.StopCollectItemFlyAnimations(); }
void GameUIPanelBase::RefreshFennowCupChip(MvpLevelRuntime* runtime) {
  parts_->events.RefreshFennowCupChip(runtime);
}
void GameUIPanelBase::ShowPinataBasket(MvpLevelRuntime* runtime, std::optional<Vec2> start_world_position) {
  parts_->events.ShowPinataBasket(runtime, start_world_position);
}
Task<> GameUIPanelBase::WaitPinataBasketFlyInCompleteAsync() {
  co_await parts_->events.WaitPinataBasketFlyInCompleteAsync();
}
void GameUIPanelBase::StartJourneyTimer() {
  parts_->events.StartJourneyTimer();
  // Only the bombs are resumed along with the countdown; the collect timer is left to
  // ResumeJourneyTimer.
  if (LevelHudReports* page = HudHooks::Current().level()) page->ResumeBombTimers();
}
void GameUIPanelBase::ResetJourneyTimer() { parts_->events.ResetJourneyTimer(); }
void GameUIPanelBase::CompleteJourney() { parts_->events.CompleteJourney(); }
void GameUIPanelBase::ShowJourneyItemOpenAni(Vec2 screen_position, std::shared_ptr<TaskItemBase> task,
                                             Callback on_complete) {
  // With no countdown to play the animation, its outcome is delivered at once: the task is
  // finished unless it already was, and on_complete runs. Otherwise whoever waits for either would
  // wait for good. Both may be null.
  if (!parts_->events.HasJourneyTimer()) {
    if (task && !task->CheckTaskFinish()) task->SetAsFinish();
    if (on_complete) on_complete();
    return;
  }
  parts_->events.ShowJourneyItemOpenAni(screen_position, std::move(task), std::move(on_complete));
}
void GameUIPanelBase::RunAfterJourneyItemOpenAnimation(Callback callback) {
  parts_->events.RunAfterJourneyItemOpenAnimation(std::move(callback));
}

// ---- Boosters

void GameUIPanelBase::OnToolButtonClicked(PurlwickToolKind kind) {
  // Read before the timer is reset, since the reset may end the nudge. The presenter thus learns
  // whether the click came while the nudge was playing: 1 if so, 0 if not.
  const int guide_state = parts_->nudge.IsPlaying() ? 1 : 0;
  ResetToolsGuideTimer();
  parts_->presenter.HandleClick(kind, guide_state);
}

void GameUIPanelBase::ShowToolGuide(PurlwickToolKind kind, bool show_finger, bool close_on_mask_click,
                                    Callback on_guide_finished) {
  parts_->presenter.ShowToolGuide({kind, show_finger, close_on_mask_click}, std::move(on_guide_finished));
  ResetToolsGuideTimer();
}

void GameUIPanelBase::ClearToolGuide(bool notify_guide_finished, Callback after_guide_closed) {
  parts_->presenter.ClearToolGuide(notify_guide_finished, std::move(after_guide_closed));
}

bool GameUIPanelBase::IsToolGuideActive() const { return parts_->presenter.IsToolGuideActive(); }
bool GameUIPanelBase::GetToolHintBarActive() const { return parts_->overlay.GetToolHintBarActive(); }
void GameUIPanelBase::HideActiveToolTopHudImmediately() { parts_->overlay.Hide(); }

std::optional<Vec2> GameUIPanelBase::TryGetToolButtonWorldPosition(PurlwickToolKind kind) const {
  const PurlwickToolButton* button = parts_->bar.ButtonOf(kind);
  // The point is the centre of the icon and not of the whole button. A kind without a button gives
  // nothing.
  return button ? std::optional(button->Icon().WorldRect().Center()) : std::nullopt;
}

std::optional<Vec2> GameUIPanelBase::TryGetToolButtonExtraFlyWorldPosition(PurlwickToolKind kind) const {
  const PurlwickToolButton* button = parts_->bar.ButtonOf(kind);
  return button ? button->TryGetExtraFlyWorldPosition() : std::nullopt;
}

// Switching the bubble on also conceals it and sets its clock to zero. Calling this in the middle
// of a level therefore removes a bubble that is out, without its exit animation, and starts the
// idle wait again.
void GameUIPanelBase::EnableToolsGuideTimer() {
  parts_->nudge.SetEnabled(true);
  parts_->bubble.SetGameplayActive(true);
}

void GameUIPanelBase::DisableToolsGuideTimer() {
  parts_->nudge.SetEnabled(false);
  // A bubble that is out is hidden and the next booster drawn, so the next stretch of play starts
  // with a fresh offer.
  parts_->bubble.SetGameplayActive(false);
}

// The bubble's clock is not touched here; it restarts by itself when a cat is eaten.
void GameUIPanelBase::ResetToolsGuideTimer() { parts_->nudge.Reset(); }
bool GameUIPanelBase::IsToolsGuideAnimPlaying() const { return parts_->nudge.IsPlaying(); }

std::optional<float> GameUIPanelBase::TryGetToolsGuideIdleCountdownDebug() const {
  return parts_->nudge.RemainingSeconds();
}

// ---- Prompts

void GameUIPanelBase::ShowFixedToast(const std::string& text, Vec2 anchored_position, float fade_out_delay,
                                     bool show_mask) {
  parts_->overlay.ShowFixedToast(text, anchored_position, fade_out_delay, show_mask);
}

void GameUIPanelBase::ClearFixedToast(bool immediately) { parts_->overlay.HideFixedToast(immediately); }

bool GameUIPanelBase::TryShowHalfwayPrompt(const std::string& localization_key) {
  return parts_->halfway.TryShow(localization_key);
}

void GameUIPanelBase::ShowStreakTips(int completed_count, const std::string& language_key, Callback on_close,
                                     Callback on_shown) {
  parts_->streak.Show(completed_count, language_key, std::move(on_close), std::move(on_shown));
}

void GameUIPanelBase::HideStreakTips() { parts_->streak.Complete(); }

void GameUIPanelBase::PlayMainLineEntryPresentation(std::optional<int> completed_count,
                                                    const std::string& language_key,
                                                    Callback on_streak_shown) {
  // An earlier streak prompt is completed before the entrance starts, so the two do not overlap.
  HideStreakTips();
  PlayEntryAnimation();
  // An empty optional compares as less than any number, so both no count and a count of 0 skip the
  // prompt, and the dereference below only happens with a value. A count of 3 shows it. When it is
  // skipped, on_streak_shown does not run.
  if (completed_count > 0)
    ShowStreakTips(*completed_count, language_key, nullptr, std::move(on_streak_shown));
}

bool GameUIPanelBase::TryShowLevel5NoTimerFennow() {
  parts_->no_timer_tip.Show();
  return true;
}

void GameUIPanelBase::HideLevel5NoTimerFennow(bool immediately) { parts_->no_timer_tip.Hide(immediately); }

void GameUIPanelBase::ShowStartTips(Callback on_close, int level_id, bool is_restart,
                                    std::optional<int> streak_completed_count,
                                    const std::string& streak_language_key, Callback on_streak_shown) {
  // After the tips are destroyed only on_close is honoured, so that the level's start can go on.
  // The streak arguments, on_streak_shown among them, are dropped.
  if (!parts_->start_tips.IsDestroy()) {
    parts_->start_tips.ShowTips(level_id, is_restart, streak_completed_count, streak_language_key,
                                std::move(on_close), std::move(on_streak_shown));
  } else if (on_close) {
    on_close();
  }
}

GuideTipPanel& GameUIPanelBase::GetGuideTip() { return parts_->guide_tip; }
float GameUIPanelBase::GetCurRVTime() const { return parts_->bubble.ShowTime(); }

// ---- The light hint

void GameUIPanelBase::SetLightHintSolvingMask(bool visible) {
  // Handled by the presenter, which also decides what else the top HUD shows; the calls below go
  // to the hint's own animations.
  parts_->presenter.SetLightHintSolving(visible);
}
float GameUIPanelBase::PlayLightHintUpAnimation() { return parts_->light_hint.PlayUp(); }
void GameUIPanelBase::PlayLightHintIdleAnimation() { parts_->light_hint.PlayIdle(); }
float GameUIPanelBase::GetLightHintIdleCycleRemaining() const {
  return parts_->light_hint.IdleCycleRemaining();
}
float GameUIPanelBase::PlayLightHintDownAnimation() { return parts_->light_hint.PlayDown(); }
float GameUIPanelBase::PlayLightHintSucceedAnimation() { return parts_->light_hint.PlaySucceed(); }
void GameUIPanelBase::StopLightHintAnimation() { parts_->light_hint.Stop(); }

bool GameUIPanelBase::PlayLightHintTargetTrails(Vec2 piece_world, Vec2 cat_world, float piece_duration,
                                                float cat_duration) {
  return parts_->light_hint.PlayTargetTrails(piece_world, cat_world, piece_duration, cat_duration);
}

}  // namespace purlwick
