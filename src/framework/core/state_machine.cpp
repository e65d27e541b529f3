/*
 * Runs one state at a time, found by its dynamic class. AddState keeps one object per class, Start
 * enters the first state, and TurnToState moves current_ on from there, while Update drives
 * current_ as long as playing_ is set. Both ways of stopping clear playing_ but leave current_ in
 * place, so CurState still answers afterwards.
 */
#include "framework/core/state_machine.h"

#include "base/debug_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "StateMachine";
constexpr char kRefusalTag[] = "StateMechine";

// IState is polymorphic, so typeid on the reference gives the derived class and not IState.
const std::type_info& TypeOf(const IState& state) { return typeid(state); }

}  // namespace

std::shared_ptr<IState> StateMachine::Find(const std::type_info& type) const {
  for (const auto& state : states_) {
    if (TypeOf(*state) == type) return state;
  }
  return nullptr;
}

void StateMachine::AddState(std::shared_ptr<IState> state) {
  if (HasState(TypeOf(*state))) {
    return DebugUtility::LogError(kRefusalTag, Format("{0}已存在", TypeName(TypeOf(*state))));
  }
  state->Master = this;
  states_.push_back(std::move(state));
}

void StateMachine::Start(const std::type_info& type, const Args& values) {
  if (playing_) return DebugUtility::LogError(kTag, "状态机已经在运行中");
  const std::shared_ptr<IState> state = Find(type);
  if (!state) return DebugUtility::LogError(kTag, Format("状态{0}不存在", TypeName(type)));

  DebugUtility::Log(kTag, Format("启动状态{0}", TypeName(type)));
  current_ = state;
  state->OnEnter(values);
  playing_ = true;
}

void StateMachine::TurnToState(const std::type_info& type, Args values) {
  const std::shared_ptr<IState> from = current_;
  const std::shared_ptr<IState> to = Find(type);
  if (!to) return DebugUtility::LogError(kRefusalTag, Format("不包含状态:{0}", TypeName(type)));
  if (to == from) return DebugUtility::LogWarning(kRefusalTag, Format("已处于状态:{0}中", TypeName(type)));
  if (!from) return DebugUtility::LogError(kTag, "TurnToState before Start: " + TypeName(type));

  DebugUtility::Log(kTag, Format("切换状态 {0} => {1}", TypeName(TypeOf(*from)), TypeName(type)));
  if (to->GetStateType() == EStateType::TRANSITION) {
    from->OnWait();
    values.emplace_back(from.get());
  } else {
    from->OnExit();
  }
  // current_ moves before OnEnter, so a TurnToState made inside OnEnter leaves from the new state.
  current_ = to;
  to->OnEnter(values);
}

void StateMachine::Update() {
  // The local copy keeps the state alive through OnUpdate, even if that call changes current_ or
  // deletes the machine's states.
  if (const std::shared_ptr<IState> state = current_; state && playing_) state->OnUpdate();
}

void StateMachine::Stop() {
  DebugUtility::Log(kTag, "停止运行");
  playing_ = false;
  if (const std::shared_ptr<IState> state = current_) state->OnExit();
}

void StateMachine::StopWithoutExit() {
  DebugUtility::Log(kTag, "停止运行 但不执行OnExit方法");
  playing_ = false;
}

void StateMachine::OnDelete() {
  current_ = nullptr;
  // The list is emptied before the callbacks run, so a state that calls back into the machine
  // cannot disturb the loop.
  for (const auto& state : std::exchange(states_, {})) state->OnDelete();
}

}  // namespace purlwick
