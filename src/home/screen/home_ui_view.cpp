/*
 * Drives the home panel through its phases: OnInit finds and binds the nodes and runs the lists of
 * HomeRows, the enter animation ends in Idle, and the popup queue then starts and lets the level
 * button work. EnterPhase carries the touch mask and the shared animating flag along with each
 * step. Refreshes, taps and day changes first check the phase, the task queue or chain_started_.
 * Home leaves by its close animation, by an outro that ends in a level, or at once for a journey
 * level, which can be refused and is then undone.
 */
#include "home/screen/home_ui_view.h"

#include "app/flow/main_game_base.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "base/scheduler.h"
#include "engine/ui/canvas.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"
#include "home/popups/age_survey.h"
#include "home/popups/user_profile.h"
#include "home/screen/home_logic.h"
#include "home/screen/home_popup_chain.h"
#include "home/screen/home_rows.h"
#include "home/screen/home_ui_runtime.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/shop/shop_data_manager.h"
#include "player/message_ids.h"
#include "player/messages.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/page/game_page_controller.h"
#include "screens/next_level_bubble/level_hint_logic.h"

namespace purlwick {
namespace {

// By difficulty: normal, hard, super hard.
constexpr const char* kSkinNames[] = {"Normal", "Hard", "SuperHard"};

bool IsQueueIdle() { return !TaskLinkManager::Instance().HasTask(); }

void PlayClick() { AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK); }

}  // namespace

HomeUIView* HomeUIView::Current() {
  const UGUIManager* ui = UGUIManager::InstanceOrNull();
  return ui ? ui->GetUIPanelItem<HomeUIView>(UIStringConfig::MAIN_UI) : nullptr;
}

// ---- Life

void HomeUIView::OnInit(UIDataPtr data) {
  if (auto* logic = LogicManager::Find<HomeUILogic>()) logic->OnHomeOpened();
  UIPanelBase::OnInit(std::move(data));
  EnterPhase(HomePhase::Created);
  HomeUIRuntime::MarkOpened();
  HomeUIRuntime::SetCanEnterMainLevelProvider(
      [self = Ref<HomeUIView>(this)] { return self && self->CanEnterMainLevel(); });
  // These steps run before CacheNodes, so on a new panel their facts carry no level button yet.
  // The later lists get facts built after the lookup.
  for (const HomeStep& step : HomeRows::Current().checking) step(Facts());
  CacheNodes();
  coins_.Bind(GetNode());
  // Must follow CacheNodes, which leaves every look of the level button hidden; this shows the one
  // for the current level.
  SetHardData();
  // The callback holds a bare `this`, so the connection is kept and OnDelete disconnects it.
  if (auto* logic = LogicManager::Find<HomeUILogic>())
    ab_refreshed_ = logic->WatchAbValues([this] { SetHardData(); });
  BindListeners();
  InitHomeChildNodes();
  const HomeFacts facts = Facts();
  for (const HomeStep& step : HomeRows::Current().opened) step(facts);
  entrances_.CreateProfileEntrance(GetNode(), GetAssetScope());
  resource_entries_ =
      std::make_unique<HomeActivityResourceEntryController>(ActivityResourcePreparation::CreateForHome());
  resource_entries_->Initialize(GetNode());
  for (const HomeStep& step : HomeRows::Current().ready) step(facts);
  // The first refresh comes after the ready steps, and after Initialize has made the download
  // overlays it also updates.
  RefreshActivityButtons(false);
  RegisterMessages();
}

// Only the level looks are mandatory here. The animator may stay null, and the phases then go on
// without animations.
void HomeUIView::CacheNodes() {
  setting_button_ = UGUIUtil::FindRootButton(GetNode(), {TopBarSettingButtonPath, "Btn_Setting"});
  entrances_.Cache(GetNode());
  level_root_ = UGUIUtil::FindDeepChild(GetNode(), "Btn_Level");
  pinata_button_ = UGUIUtil::FindChildButton(GetNode(), "Btn_PinataLevel");
  UGUIUtil::SetActive(pinata_button_, false);
  // Home's way on to the levels: a template without every look of it fails to set home up, where one that
  // was left out would show a button with no level on it, and take no tap.
  for (size_t i = 0; i < skins_.size(); ++i) {
    Skin& skin = skins_[i];
    skin.root = UGUIUtil::FindChildTransform(level_root_, kSkinNames[i]);
    skin.text = UGUIUtil::FindChildText(skin.root, "Text (Label)");
    skin.button = UGUIUtil::FindChild<Button>(skin.root, "Btn_Level");
    if (!skin.text || !skin.button)
      throw std::logic_error(Format("[HomeUIView] 模板中未找到节点：Btn_Level/{0}", kSkinNames[i]));
  }
  animator_ = UGUIUtil::FindChild<Animator>(GetNode(), "Content");
  if (!animator_) animator_ = GetNode().GetComponentInChildren<Animator>();
  // -1 hides all the looks, so the button shows none until SetHardData has read the difficulty.
  ApplyPurlwickDifficultyIcon(-1);
  RefreshLevelButton();
}

// Each look and the pinata button lead to the same handler, so a tap acts alike whichever is
// showing. UnbindListeners has to name the same buttons.
void HomeUIView::BindListeners() {
  UGUIUtil::BindButton(setting_button_, this, &HomeUIView::OnSettingClick);
  UGUIUtil::BindButton(coins_.CoinButton(), this, &HomeUIView::OnCoinClick);
  for (const Skin& skin : skins_) UGUIUtil::BindButton(skin.button, this, &HomeUIView::OnLevelClick);
  UGUIUtil::BindButton(pinata_button_, this, &HomeUIView::OnLevelClick);
}

void HomeUIView::RegisterMessages() {
  MessageManager& bus = MessageManager::Instance();
  bus.RegisterMessage(MessageIdConfig::CROSS_DAY, this, &HomeUIView::HandleCrossDay);
  // A message of another type fails the cast and is ignored, as is a change of any resource but
  // coins.
  bus.RegisterMessage(MessageIdConfig::EVENT_NORMALRES_CHANGE, this, [this](const Message& message) {
    const auto* change = dynamic_cast<const ResChangeMsg*>(&message);
    if (change && change->m_ResId == ResourceIdConfig::Coin) coins_.HandleCoinChanged(change->m_ChangeCount);
  });
  bus.RegisterMessage(MessageIdConfig::ON_PROP_CHANGE, this, [this](int item) {
    if (item == ResourceIdConfig::Coin) coins_.SyncCoinDisplayWithoutStartingAnimation();
  });
  bus.RegisterMessage(MessageIdConfig::ON_HOME_TO_MAIN_GAME, this, &HomeUIView::HomeToMainGame);
  bus.RegisterMessage(MessageIdConfig::ON_HOME_TO_JOURNEY_GAME, this,
                      [this](int journey_level_id) { EnterJourneyGameSkipHomeOutro(journey_level_id); });
}

void HomeUIView::OnOpen(const std::string&) {
  // Reopening in the middle of the close stops the routine before it can finish the panel, and
  // Idle takes the touch mask down again.
  if (phase_ == HomePhase::Closing) {
    close_routine_.Stop();
    EnterPhase(HomePhase::Idle);
  }
  UIPanelBase::OnOpen({});
}

void HomeUIView::OnClose(const std::string&) {
  // Stopped first, or an enter animation still running would later set Idle and start the popups
  // on a closing home.
  enter_routine_.Stop();
  // A level start has already had its outro, or skips it, so the base close runs at once with no
  // animation.
  if (phase_ == HomePhase::SwitchingToLevel) {
    EnterPhase(HomePhase::LeftForLevel);
    return UIPanelBase::OnClose({});
  }
  // A repeated close neither restarts the animation nor finishes the panel twice.
  if (phase_ == HomePhase::Closing || phase_ == HomePhase::LeftForLevel) return;
  PlayCloseSound();
  SetTakesInput(false);
  if (!animator_) {
    EnterPhase(HomePhase::Closed);
    return FinishClose();
  }
  // The phase changes before the animation plays, so touches are masked from its first frame.
  EnterPhase(HomePhase::Closing);
  PlayHomeAnimation(HomeCloseAnimationState);
  close_routine_ = StartRoutine(this, CloseRoutine(HomeAnimationLength(HomeCloseAnimationState)));
}

Task<> HomeUIView::CloseRoutine(float seconds) {
  // A clip without length still waits one frame, so the close never finishes inside the OnClose
  // call that began it.
  co_await (seconds > 0 ? Delay(seconds) : NextFrame());
  EnterPhase(HomePhase::Closed);
  FinishClose();
}

void HomeUIView::FinishClose() { UIPanelBase::OnCloseFinish(); }

// The timer stands still while home is busy. It restarts from 0 and drops any excess: with an
// interval of 1 second, a frame that reaches 1.02 loses the 0.02.
void HomeUIView::OnUpdate() {
  if (IsBusy()) return;
  refresh_timer_ += Time::DeltaTime();
  if (refresh_timer_ < RefreshInterval) return;
  refresh_timer_ = 0;
  // While a journey map covers home this refresh waits, and starts over once it has gone.
  if (const auto& covered = HomeRows::Current().covers_home; covered && covered()) return;
  RefreshLevelButton();
  RefreshActivityButtons(true);
}

// Runs its teardown once. The download overlays go before the entrances whose nodes they mark, and
// the routines stop before the state they use is reset.
void HomeUIView::OnDelete() {
  if (IsDelete()) return;
  resource_entries_.reset();
  entrances_.Delete();
  enter_routine_.Stop();
  close_routine_.Stop();
  enter_level_routine_.Stop();
  // The phase is assigned directly below and not through EnterPhase, so a mask that is still up
  // must be taken down here.
  if (MasksTouches(phase_)) HideTouchMask();
  if (MessageManager* bus = MessageManager::InstanceOrNull()) bus->UnregisterMessages(this);
  ab_refreshed_.Disconnect();
  UnbindListeners();
  HomeUIRuntime::MarkClosed();
  phase_ = HomePhase::Created;
  chain_started_ = false;
  hidden_for_journey_ = false;
  root_alpha_ = nullptr;
  refresh_timer_ = 0;
  HomeUIRuntime::SetAnimating(false);
  UIPanelBase::OnDelete();
}

void HomeUIView::UnbindListeners() {
  UGUIUtil::UnbindButton(setting_button_, this);
  UGUIUtil::UnbindButton(coins_.CoinButton(), this);
  for (const Skin& skin : skins_) UGUIUtil::UnbindButton(skin.button, this);
  UGUIUtil::UnbindButton(pinata_button_, this);
}

// ---- Phases
//
//   Created --PlayStartupEnterAnimationAndTasks--> Entering --animation over--> Idle
//   Idle --HomeToMainGame--> LeavingForLevel --outro over--> SwitchingToLevel --OnClose--> LeftForLevel
//   any other --OnClose--> Closing --animation over--> Closed        (Closed at once without an animator)
//   Closing --OnOpen--> Idle

bool HomeUIView::MasksTouches(HomePhase phase) {
  using enum HomePhase;
  return phase == Entering || phase == Closing || phase == LeavingForLevel || phase == SwitchingToLevel;
}

// The mask changes only when the phase crosses between masked and unmasked, which keeps shows and
// hides paired: LeavingForLevel to SwitchingToLevel keeps the one already up. Every phase but Idle
// counts as animating, Created and Closed included.
void HomeUIView::EnterPhase(HomePhase next) {
  const bool masked = MasksTouches(phase_);
  phase_ = next;
  if (!masked && MasksTouches(next)) ShowTouchMask();
  if (masked && !MasksTouches(next)) HideTouchMask();
  HomeUIRuntime::SetAnimating(next != HomePhase::Idle);
}

void HomeUIView::SetTakesInput(bool takes) {
  if (m_GraphicRaycaster) m_GraphicRaycaster->SetEnabled(takes);
}

void HomeUIView::PlayHomeAnimation(std::string_view state) {
  // Without an animator the entrances are not told of the state either.
  if (state.empty() || !animator_) return;
  AnimationUtil::PlayAnimator(animator_, state, 0);
  AnimationUtil::UpdateAnimator(animator_, 0);
  // The parts with animations of their own, the collect bar among them, follow.
  entrances_.PlayHomeAnimation(state);
}

float HomeUIView::HomeAnimationLength(std::string_view state) const {
  // The open state is looked up with the close animation's fallback duration too.
  return UGUIUtil::ResolveAnimationClipLength(animator_, state, HomeCloseAnimationFallbackDuration);
}

// ---- The enter flow

void HomeUIView::PlayStartupEnterAnimationAndTasks() {
  // Only a panel still in Created may enter, so a second call cannot replay the animation or queue
  // the popups again.
  if (phase_ != HomePhase::Created) return;
  enter_routine_.Stop();
  EnterPhase(HomePhase::Entering);
  // Starts the state without telling the entrances. EnterRoutine starts it again a frame later
  // through PlayHomeAnimation, and they hear of it then.
  if (animator_) {
    AnimationUtil::PlayAnimator(animator_, HomeOpenAnimationState, 0);
    AnimationUtil::UpdateAnimator(animator_, 0);
  }
  enter_routine_ = StartRoutine(this, EnterRoutine());
}

Task<> HomeUIView::EnterRoutine() {
  co_await NextFrame();
  if (animator_) {
    PlayHomeAnimation(HomeOpenAnimationState);
    const float length = HomeAnimationLength(HomeOpenAnimationState);
    if (length > 0) co_await Delay(length);
  }
  // The handle goes first, or the chain would find the screen still entering.
  enter_routine_ = {};
  EnterPhase(HomePhase::Idle);
  // Home may have been closed during the wait; nothing is queued for it then.
  if (!HomeUIRuntime::IsOpen()) co_return;
  TryEnqueueAgeSurveyOnColdStartHome();
  TriggerActivityGuide();
}

// On a cold start, the age survey queues itself here first.
void HomeUIView::TryEnqueueAgeSurveyOnColdStartHome() {
  if (auto* survey = LogicManager::Find<AgeSurveyUILogic>()) survey->OfferOnHome();
}

void HomeUIView::TriggerActivityGuide() {
  TaskLinkManager& queue = TaskLinkManager::Instance();
  // Read before anything is added: a queue that is already running takes the new tasks as they
  // come and must not be started again.
  const bool was_running = queue.IsTaskRunning();
  HomePopupChain::EnqueueHomeActivityGuideTasks(Facts());
  if (!was_running) queue.StartTask();
  // Set even when no feature had anything to queue, since CanEnterMainLevel and HomeToMainGame
  // refuse until the chain has been offered once.
  chain_started_ = true;
}

// The whole chain may run again only over a quiet home: nothing queued, no popup open or opening,
// and no phase that makes home busy.
bool HomeUIView::CanStartRuntimeActivityTasks() const {
  return HomeUIRuntime::IsOpen() && !IsBusy() && IsQueueIdle() &&
         UGUIManager::Instance().GetPopCountWithOpening() < 1;
}

// Looser than CanStartRuntimeActivityTasks: home may still be Created or Entering, and tasks may
// be waiting, as the hint only joins the queue.
bool HomeUIView::CanEnqueueHomeLevelHintOnCrossDay() const {
  using enum HomePhase;
  const bool leaving =
      phase_ == Closing || phase_ == LeavingForLevel || phase_ == SwitchingToLevel || phase_ == LeftForLevel;
  return HomeUIRuntime::IsOpen() && !leaving;
}

void HomeUIView::EnqueueHomeLevelHintOnSilentCrossDay() {
  if (!CanEnqueueHomeLevelHintOnCrossDay()) return;
  // The hint's detection is prepared first, so that the task queued below works from the new day.
  if (LevelHintDataManager* hints = LevelHintDataManager::InstanceOrNull())
    hints->PrepareHomeHintDetectionAfterCrossDay();
  TaskLinkManager& queue = TaskLinkManager::Instance();
  const bool was_running = queue.IsTaskRunning();
  HomePopupChain::EnqueueLevelHint(Facts());
  // Unlike TriggerActivityGuide this checks for a task, because the hint may have added none.
  if (!was_running && queue.HasTask()) queue.StartTask();
}

// The button is the one showing at the time of the call, while level_button_ready looks at the
// view afresh each time and holds it weakly.
HomeFacts HomeUIView::Facts() {
  return {.home = GetNode(),
          .level_button = ResolveHomeLevelHintAlignTarget(),
          .level_button_ready = [view = Ref<HomeUIView>(this)] {
            return view && view->IsHomeLevelButtonReadyForLevelHint();
          }};
}

// Goes from the pinata button to the normal look's button to the common root. On a level of
// difficulty 1 the first two are inactive, so a bubble points at the root.
Ref<Node> HomeUIView::ResolveHomeLevelHintAlignTarget() const {
  if (pinata_button_ && pinata_button_->GetNode().ActiveInHierarchy()) return &pinata_button_->GetNode();
  const Ref<Button> normal = skins_[0].button;
  if (normal && normal->GetNode().ActiveInHierarchy()) return &normal->GetNode();
  return level_root_;
}

bool HomeUIView::IsHomeLevelButtonReadyForLevelHint() const {
  if (IsBusy()) return false;
  if (pinata_button_ && pinata_button_->GetNode().ActiveInHierarchy()) return true;
  return level_root_ && level_root_->ActiveInHierarchy();
}

// ---- The level button

void HomeUIView::SetHardData() {
  // Runs at opening and again when the watched A/B values change; the level is synced with its
  // replace map before its difficulty is read.
  PurlwickAssetUtility::SyncCachedCurrentLevelWithReplaceMap();
  if (level_root_)
    ApplyPurlwickDifficultyIcon(
        PurlwickAssetUtility::GetLevelDifficulty(UserLevelDataModelManager::CurrentLevelOrFirst()));
}

// -1 hides everything, and a pinata level wins over its difficulty. Otherwise 1 and 2 pick the
// looks of that index and any other value picks look 0: difficulty 3 shows "Normal".
void HomeUIView::ApplyPurlwickDifficultyIcon(int difficulty) {
  if (!level_root_ || !skins_[0].root || !skins_[1].root || !skins_[2].root) return;
  const auto show_only = [this](int skin) {
    for (int i = 0; i < std::ssize(skins_); ++i) skins_[i].root->SetActive(i == skin);
  };
  if (difficulty == -1) {
    // No index equals -1, so every look is switched off.
    show_only(-1);
    UGUIUtil::SetActive(pinata_button_, false);
  } else if (pinata_button_ && IsCurrentMainLinePinataLevel()) {
    show_only(0);
    UGUIUtil::SetActive(pinata_button_, true);
    // The normal root stays on while its own button gives way to the pinata button.
    UGUIUtil::SetActive(skins_[0].button, false);
  } else {
    UGUIUtil::SetActive(pinata_button_, false);
    show_only(difficulty == 2 ? 2 : difficulty == 1 ? 1 : 0);
    // The pinata branch may have hidden this button earlier, and showing the root alone would not
    // bring it back.
    if (difficulty != 1 && difficulty != 2) UGUIUtil::SetActive(skins_[0].button, true);
  }
}

bool HomeUIView::IsCurrentMainLinePinataLevel() const {
  const auto& is_pinata = HomeRows::Current().is_pinata_level;
  return is_pinata && is_pinata(UserLevelDataModelManager::CurrentLevelOrFirst());
}

void HomeUIView::RefreshLevelButton() {
  if (!skins_[0].text) return;
  // The hidden looks get the level number too, so changing the look needs no new text.
  for (const Skin& skin : skins_)
    UGUIUtil::SetTerm(skin.text, "home_play", UserLevelDataModelManager::CurrentLevelOrFirst());
}

// Also the answer HomeUIRuntime gives to other features. HomeToMainGame asks for less: it empties
// the queue itself, so waiting tasks do not hold it back.
bool HomeUIView::CanEnterMainLevel() const { return chain_started_ && !IsBusy() && IsQueueIdle(); }

void HomeUIView::OnLevelClick() {
  if (!CanEnterMainLevel()) return;
  if (auto* logic = LogicManager::Find<HomeUILogic>()) logic->ReportLevelButton();
  PlayClick();
  if (auto* hints = LogicManager::Find<LevelHintUILogic>())
    hints->OnEnterLevelFromHome(UserLevelDataModelManager::CurrentLevelOrFirst());
  HomeToMainGame();
}

void HomeUIView::HomeToMainGame() {
  if (!chain_started_ || IsBusy()) return;
  // Popups still waiting must not open over the outro or the level.
  TaskLinkManager::Instance().StopAndResetQueue();
  EnterPhase(HomePhase::LeavingForLevel);
  enter_level_routine_ = StartRoutine(this, EnterLevelAfterHomeOutro());
}

Task<> HomeUIView::EnterLevelAfterHomeOutro() {
  SetTakesInput(false);
  close_routine_.Stop();
  PlayHomeAnimation(HomeCloseAnimationState);
  const float length = HomeAnimationLength(HomeCloseAnimationState);
  co_await (length > 0 ? Delay(length) : NextFrame());
  enter_level_routine_ = {};
  // SwitchingToLevel has to be set before SwitchGame, so that the close it brings takes the short
  // way in OnClose. A phase changed during the wait, such as Closing, is left alone.
  if (phase_ == HomePhase::LeavingForLevel) EnterPhase(HomePhase::SwitchingToLevel);
  // The black mask covers the wait for the board templates as well as the switch.
  if (Node* mask = MainGameBase::Instance().BlackMask()) mask->SetActive(true);
  co_await MvpGamePageController::WaitForBoardTemplates();
  MainGameBase::Instance().SwitchGame(MainScreen::MainLevelState, EStartFrom::BUILD_GAME,
                                      GamePlayType::MainLine);
}

// Makes home transparent and deaf to touches but leaves its nodes active, so that a refused
// journey start can bring it back by restoring the alpha and flags.
void HomeUIView::HideVisuallyForJourneyEnter() {
  if (hidden_for_journey_) return;
  hidden_for_journey_ = true;
  SetTakesInput(false);
  if (!root_alpha_) root_alpha_ = &GetNode().GetOrAddComponent<CanvasGroup>();
  root_alpha_->alpha = 0;
  root_alpha_->interactable = false;
  root_alpha_->blocksRaycasts = false;
}

void HomeUIView::EnterJourneyGameSkipHomeOutro(int journey_level_id) {
  using enum HomePhase;
  // A level start is already under way, so a repeated request is dropped without a log.
  if (phase_ == SwitchingToLevel || phase_ == LeftForLevel) return;
  if (phase_ == LeavingForLevel) {
    DebugUtility::LogError("click repeat", "A journey level was asked for while home leaves for a level");
    return;
  }
  // Kept for the case where the journey refuses the start.
  const HomePhase before = phase_;
  SetTakesInput(false);
  close_routine_.Stop();
  TaskLinkManager::Instance().StopAndResetQueue();
  // The level state closes home at once from here: the map has played the only outro.
  EnterPhase(SwitchingToLevel);
  const auto& enter = HomeRows::Current().enter_journey_level;
  // On success home stays in SwitchingToLevel, and the next OnClose ends it without an animation.
  if (enter && enter(journey_level_id)) return;
  // A start the journey refuses must not leave a masked, inert or black home behind.
  if (Node* mask = MainGameBase::Instance().BlackMask()) mask->SetActive(false);
  // The close routine was stopped above, so a restored Closing would never end; it becomes Idle. A
  // restored Entering still ends by itself, as its routine was left running.
  EnterPhase(before == Closing ? Idle : before);
  SetTakesInput(true);
  // Undone only if HideVisuallyForJourneyEnter had hidden home; the flag is cleared so that it can
  // hide it again.
  if (root_alpha_ && hidden_for_journey_) {
    hidden_for_journey_ = false;
    root_alpha_->alpha = 1;
    root_alpha_->interactable = true;
    root_alpha_->blocksRaycasts = true;
  }
}

void HomeUIView::RefreshActivityButtons(bool is_update) {
  // The entrances draw first and the download overlays second, so an entrance still waiting for
  // content ends the refresh in its preparing look.
  entrances_.Refresh(is_update);
  if (resource_entries_) resource_entries_->Refresh();
}

// ---- Day change and buttons

void HomeUIView::HandleCrossDay() {
  // A quiet home offers the whole popup chain again; otherwise only the level hint is queued. The
  // level number and entrances are refreshed either way.
  if (CanStartRuntimeActivityTasks()) {
    TriggerActivityGuide();
  } else {
    EnqueueHomeLevelHintOnSilentCrossDay();
  }
  RefreshLevelButton();
  RefreshActivityButtons(false);
}

void HomeUIView::OnSettingClick() {
  // While tasks are queued the tap is dropped without a sound, as on the coin button.
  if (!IsQueueIdle()) return;
  PlayClick();
  if (auto* logic = LogicManager::Find<HomeUILogic>()) logic->OnSettingsButton();
}

// The tap opens the shop from its unlock level; below it the tap is only heard.
void HomeUIView::OnCoinClick() {
  if (!IsQueueIdle()) return;
  PlayClick();
  const ShopDataManager* shop = ShopDataManager::InstanceOrNull();
  const auto& open_shop = HomeRows::Current().open_shop;
  // Checked before the analytics call, so only taps that go on to open the shop are reported.
  if (!shop || !shop->IsShopUnlock() || !open_shop) return;
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameStoreEnter,
                                          analyze::BtnClick::SourceEnum::SourceHomepageScr);
  open_shop();
}

}  // namespace purlwick
