// A state machine that owns its states and knows them by class. Turning to a TRANSITION state does
// not exit the current state: it is put on hold and handed over, and the transition exits it when it
// sees fit. That is how a screen change takes its time without the machine knowing about timing.
#pragma once

#include <memory>
#include <typeinfo>

#include "base/ref.h"
#include "framework/core/args.h"

namespace purlwick {

class StateMachine;

enum class EStateType { NORMAL, TRANSITION };

class IState : public Tracked {
 public:
  virtual ~IState() = default;

  // A TRANSITION state also gets the held state, an `IState*`, as its last value.
  virtual void OnEnter(const Args& values) = 0;
  virtual void OnUpdate() {}
  virtual void OnExit() {}
  virtual void OnWait() {}
  virtual EStateType GetStateType() const { return EStateType::NORMAL; }
  virtual void OnDelete() {}

  // Set by AddState.
  StateMachine* Master = nullptr;
};

// Every refusal is a log line and leaves the machine as it was.
class StateMachine {
 public:
  StateMachine() = default;
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  void AddState(std::shared_ptr<IState> state);
  bool HasState(const std::type_info& type) const { return Find(type) != nullptr; }

  template <class T>
  void Start(const auto&... values) {
    Start(typeid(T), Args{std::any(values)...});
  }
  template <class T>
  void TurnToState(const auto&... values) {
    TurnToState(typeid(T), Args{std::any(values)...});
  }
  void Start(const std::type_info& type, const Args& values);
  void TurnToState(const std::type_info& type, Args values);

  // The owner calls this once a frame.
  void Update();
  void Stop();
  void StopWithoutExit();
  void OnDelete();

  IState* CurState() const { return current_.get(); }
  bool IsPlaying() const { return playing_; }

 private:
  std::shared_ptr<IState> Find(const std::type_info& type) const;

  std::vector<std::shared_ptr<IState>> states_;
  std::shared_ptr<IState> current_;
  bool playing_ = false;
};

}  // namespace purlwick
