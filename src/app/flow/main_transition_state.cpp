/*
 * Carries out a screen change as a short routine: leave the old state at the end of the frame,
 * wait, then enter the target's state with its origin as the argument.
 */
#include "app/flow/main_transition_state.h"

#include "app/flow/main_game_base.h"
#include "base/debug_utility.h"
#include "base/guard.h"
#include "base/scheduler.h"

namespace purlwick {
namespace {

// Home stands in for a target that cannot be entered.
const std::type_info* ResolveState(std::optional<MainScreen> target) {
  // A missing target and one with no registered state are both logged, and both lead home.
  const MainGameBase& root = MainGameBase::Instance();
  if (!target) {
    DebugUtility::LogError("[MainTransitionState] 目标状态为空，已回退到 MainBuildingState。");
  } else if (const std::type_info* state = root.StateOf(*target)) {
    return state;
  } else {
    DebugUtility::LogError(
        Format("[MainTransitionState] 无法构建状态跳转方法：{0}，已回退到 MainBuildingState。", *target));
  }
  return root.StateOf(MainScreen::MainBuildingState);
}

}  // namespace

void MainTransitionState::OnEnter(const Args& values) {
  DebugUtility::Log("OnEnter--转换状态");
  const auto* target = ArgsUtils::GetParVale<MainScreen>(values, 0);
  const auto* from = ArgsUtils::GetParVale<EStartFrom>(values, 1);
  // The state being left is the last value: with a screen and an origin before it, index 2.
  const auto* old_state = ArgsUtils::GetParVale<IState*>(values, values.size() - 1);
  // The values are copied into the routine, which is still running after OnEnter returns.
  StartRoutine(this, Change(target ? std::optional(*target) : std::nullopt,
                            from ? *from : EStartFrom::START_GAME, old_state ? *old_state : nullptr));
}

Task<> MainTransitionState::Change(std::optional<MainScreen> target, EStartFrom from, Ref<IState> old_state) {
  co_await EndOfFrame();
  // A screen that fails to leave must not strand the player between screens.
  if (old_state) Guarded([&] { old_state->OnExit(); });
  co_await Delay(kSeconds);
  if (const std::type_info* state = ResolveState(target)) Master->TurnToState(*state, Args{from});
}

}  // namespace purlwick
