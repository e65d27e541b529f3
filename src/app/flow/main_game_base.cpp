/*
 * Runs the app root: it drives the main state machine each frame, starts screen changes, watches
 * for a new day and passes focus and pause events on to the player data, resources, analytics and
 * push modules. A screen change goes through SwitchGame into the transition state, which looks up
 * its target with StateOf among the screens registered by AddScreen. The day check stays idle
 * until StartOnlineCrossDayCheck gives it a date to compare with.
 */
#include "app/flow/main_game_base.h"

#include "app/device/crash_reporting.h"
#include "app/flow/base_game.h"
#include "app/flow/main_transition_state.h"
#include "app/loading/loading_text_handler.h"
#include "base/debug_utility.h"
#include "base/strings.h"
#include "base/time.h"
#include "engine/input/input.h"
#include "engine/storage/device.h"
#include "framework/core/message_manager.h"
#include "framework/device/push_module.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ads/ad_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/ad_data_manager.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "player/user_data_manager.h"
#include "resource/hot_update/release_config.h"
#include "resource/resource_runtime_bootstrap.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "MainGameBase";
constexpr int kFramesPerDateCheck = 30;

// A development shortcut, which must not catch an x typed into a field.
bool IsLuckySpinKeyDown() {
  const HotUpdateReleaseConfig* release = ResourceRuntimeBootstrap::ReleaseConfig();
  return release && release->environment == "debug" && !Input::TextInputRect() &&
         EqualsIgnoreCase(Input::TypedText(), "x");
}

}  // namespace

void MainGameBase::SaveTime(std::string_view point_name) { DebugUtility::Log("SaveTimer", point_name); }

void MainGameBase::Awake() {
  // The first root to wake stays the instance; a later one doesn't replace it.
  if (!instance_) instance_ = this;
  SaveTime("base");
  if (!Device::EnableGyroscope()) DebugUtility::Log(kTag, "当前设备不支持陀螺仪，已跳过启用");
  StartRoutine(this, StartCrashReporting());
}

void MainGameBase::Update() {
  // Stands before the early return, so a new day is noticed even when no game mode is set.
  if (last_login_date_ && Time::FrameCount() % kFramesPerDateCheck == 0) CheckOnlineCrossDay();
  if (!current_game_) return;
  m_StateMachine.Update();
  if (IsLuckySpinKeyDown()) UGUIManager::Instance().ShowUI(UIStringConfig::LUCKY_SPIN_UI);
}

void MainGameBase::AddScreen(MainScreen screen, std::shared_ptr<IState> state) {
  const IState& added = *state;
  // Applied to a reference, typeid gives the state's actual class, not IState. It must be read
  // before the pointer is moved away below.
  screens_[screen] = &typeid(added);
  m_StateMachine.AddState(std::move(state));
}

const std::type_info* MainGameBase::StateOf(MainScreen screen) const {
  const auto found = screens_.find(screen);
  return found == screens_.end() ? nullptr : found->second;
}

bool MainGameBase::IsSwitching() const {
  const IState* state = m_StateMachine.CurState();
  return state && state->GetStateType() == EStateType::TRANSITION;
}

void MainGameBase::SwitchGame(MainScreen screen, EStartFrom from, GamePlayType play_type) {
  // During a change the machine refuses this one, with its warning, and nothing else may move.
  if (!IsSwitching()) {
    TaskLinkManager::Instance().OnRelease();
    const bool level = screen == MainScreen::MainLevelState;
    if (level) ++ADManager::Instance().EnterGameplayCount;
    // Going home resets the type to MainLine, whatever play_type was passed.
    m_GamePlayType = level ? play_type : GamePlayType::MainLine;
  }
  m_StateMachine.TurnToState<MainTransitionState>(screen, from);
}

void MainGameBase::SetPlayingGame(BaseGame* game) { current_game_ = game; }

void MainGameBase::StartOnlineCrossDayCheck() {
  // Starts from the saved time, so a day that changed while the app was closed is handled by the
  // check right below.
  last_login_date_ = TimeUtility::TimeStampToDateTime(UserDataManager::Instance().RefreshTime());
  CheckOnlineCrossDay();
}

void MainGameBase::CheckOnlineCrossDay() {
  const DateTime today = WallClock::Today();
  // A clock set back does nothing: with the 10th stored, the 9th returns here. A jump of several
  // days, say from the 10th to the 13th, runs the work once.
  if (today <= *last_login_date_) return;
  DebugUtility::Log("在线跨天检测触发");
  AdDataManager::Instance().Reset();
  MessageManager::Instance().SendMessage(MessageIdConfig::REFRESH_REWARD_ADS);
  last_login_date_ = today;
  // Saved so that the next launch doesn't repeat today's reset.
  UserDataManager::Instance().SaveTime(TimeUtility::DateTimeToTimeStamp(today));
}

void MainGameBase::ReportForeground(bool foreground) {
  AnalyticsManager* analytics = AnalyticsManager::InstanceOrNull();
  if (analytics && foreground) analytics->MarkAppForeground();
  if (analytics && !foreground) analytics->ReportAppBackground();
}

void MainGameBase::OnApplicationFocus(bool focused) {
  // Focus events may arrive when no player data exists, hence the null check.
  if (auto* user = UserDataManager::InstanceOrNull()) user->OnApplicationFocus(focused);
  if (focused) ResourceRuntimeBootstrap::RefreshRemotePackagesAsync();
  ReportForeground(focused);
}

void MainGameBase::OnApplicationPause(bool paused) {
  // A step that throws skips the steps after it, and the error is logged here instead of reaching
  // the engine.
  try {
    if (auto* user = UserDataManager::InstanceOrNull()) user->OnApplicationPause(paused);
    if (paused) {
      // Saving comes before the reports below, so a failure in those can't prevent it.
      OnEnteringBackground();
      LoadingTextHandler::FlushPendingStoredSettingsSave();
    }
    ReportForeground(!paused);
    if (auto* push = ModuleManager::FindModule<PushModule>()) push->OnAppPauseChanged(paused);
  } catch (const std::exception& error) {
    DebugUtility::LogError(kTag, error.what());
  }
}

void MainGameBase::OnApplicationQuit() {
  OnEnteringBackground();
  LoadingTextHandler::FlushPendingStoredSettingsSave();
}

}  // namespace purlwick
