/*
 * Checks the order in which the core managers call the objects they own. Probes, logics and states
 * append short marks to the shared `calls`, and tests compare it with the whole expected sequence,
 * so a missing, repeated or misplaced call shows.
 */
#include <gmock/gmock.h>

#include "framework/core/state_machine.h"
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> calls;

class ManagersTest : public test::FrameworkFixture {
 protected:
  // The list is global and outlives a test, so it is emptied before each one.
  ManagersTest() { calls.clear(); }
};

// The letter makes each probe a type of its own, and so a singleton of its own; + marks creation
// and - release.
template <char Name>
struct Probe : Singleton<Probe<Name>> {
  void OnInit() override { calls.push_back({'+', Name}); }
  bool NeedUpdate() const override { return awake; }
  void OnUpdate() override {
    calls.push_back({Name});
    if (also) also();
  }
  void OnRelease() override {
    calls.push_back({'-', Name});
    if (also) also();
  }

  bool awake = true;
  std::function<void()> also;
};
using A = Probe<'a'>;
using B = Probe<'b'>;
using C = Probe<'c'>;

TEST_F(ManagersTest, OneOfEachIsUpdatedInCreationOrderWhileItAsks) {
  EXPECT_THROW(A::Instance(), DeadReferenceError);
  EXPECT_EQ(Logged("SingleontManager注册"), 1);

  SingletonManager::CreateSingleton<A>();
  SingletonManager::CreateSingleton<B>();
  SingletonManager::CreateSingleton<A>();
  EXPECT_EQ(Logged("已存在"), 1);
  // C is created in the middle of the first frame's pass and is still updated in that pass, after
  // B. In the second frame A is asleep and B released, which leaves only C.
  A::Instance().also = [] { SingletonManager::CreateSingleton<C>(); };
  Step();
  A::Instance().awake = false;
  SingletonManager::ReleaseSingleton<B>();
  Step();
  EXPECT_THAT(calls, ElementsAre("+a", "+b", "a", "+c", "b", "c", "-b", "c"));
  // OnRelease runs `also` too, so leaving it set would call for C again when A is released.
  A::Instance().also = nullptr;
}

TEST_F(ManagersTest, ShutdownReleasesInReverseAndSurvivesAFailure) {
  SingletonManager::CreateSingleton<A>();
  SingletonManager::CreateSingleton<B>();
  SingletonManager::CreateSingleton<C>();
  calls.clear();
  // B's own instance is already gone when its OnRelease runs, while A, created earlier, is still
  // there. The exception is logged and A is released all the same.
  B::Instance().also = [] {
    EXPECT_TRUE(A::HasInstance());
    EXPECT_FALSE(B::HasInstance());
    EXPECT_FALSE(C::HasInstance());
    throw std::runtime_error("stuck");
  };
  Scene::Clear();
  EXPECT_THAT(calls, ElementsAre("-c", "-b", "-a"));
  EXPECT_EQ(Logged("Release failed"), 1);
}

struct ShopUILogic : BaseLogic {
  // The test expects plain "init": a logic cannot be found yet while its OnInit runs.
  void OnInit() override { calls.push_back(LogicManager::Find<ShopUILogic>() ? "init, listed" : "init"); }
  void AddTaskItem() override { calls.push_back("tasks"); }
  void OnRemove() override { calls.push_back("remove"); }
  void Leave() {
    // The member read after the removal needs the logic to stay alive past this call, although a
    // Ref to it turns empty at once.
    LogicManager::Instance().RemoveLogic<ShopUILogic>();
    calls.push_back(parting_word);
  }

  std::string parting_word = "still here until the frame ends";
};

TEST_F(ManagersTest, ALogicIsMadeOnceAndMayRemoveItself) {
  LogicManager& logics = LogicManager::Instance();
  logics.AddLogic<ShopUILogic>();
  logics.AddLogic<ShopUILogic>();
  logics.AddTaskLink();
  const Ref<ShopUILogic> logic = logics.GetLogic<ShopUILogic>();
  logic->Leave();
  EXPECT_FALSE(logic);
  EXPECT_EQ(logics.GetLogic<ShopUILogic>(), nullptr);
  logics.AddLogic<ShopUILogic>();
  EXPECT_THAT(calls, ElementsAre("init", "tasks", "remove", "still here until the frame ends", "init"));
}

TEST_F(ManagersTest, TheFirstModuleOfAKindStays) {
  ModuleManager& modules = ModuleManager::Instance();
  const TimerModule* first = modules.GetModule<TimerModule>();
  modules.AddModule<TimerModule>();
  EXPECT_EQ(modules.GetModule<TimerModule>(), first);
  EXPECT_EQ(Logged("Module TimerModule already exists"), 1);

  modules.RemoveModule<TimerModule>();
  EXPECT_EQ(ModuleManager::FindModule<TimerModule>(), nullptr);
  EXPECT_EQ(modules.GetModule<TimerModule>(), nullptr);
  EXPECT_EQ(Logged("Module TimerModule not found"), 1);
}

template <char Name, EStateType Type = EStateType::NORMAL>
struct State : IState {
  void OnEnter(const Args& args) override {
    calls.push_back({'+', Name});
    values = args;
  }
  void OnUpdate() override { calls.push_back({Name}); }
  void OnExit() override { calls.push_back({'-', Name}); }
  void OnWait() override { calls.push_back({'~', Name}); }
  EStateType GetStateType() const override { return Type; }

  Args values;
};

TEST_F(ManagersTest, ATransitionHoldsTheOldStateInsteadOfExitingIt) {
  using Home = State<'h'>;
  using Level = State<'l'>;
  using Fade = State<'f', EStateType::TRANSITION>;
  const auto home = std::make_shared<Home>();
  const auto fade = std::make_shared<Fade>();
  StateMachine machine;
  machine.AddState(home);
  machine.AddState(fade);
  machine.AddState(std::make_shared<Level>());

  machine.Start<Home>();
  machine.Start<Level>();
  machine.TurnToState<Home>();
  machine.TurnToState<State<'x'>>();
  EXPECT_EQ(Logged("状态机已经在运行中") + Logged("已处于状态") + Logged("不包含状态"), 3);

  // Home is told to wait, not to exit, and its pointer is added after the caller's 7 as argument
  // 1. When Level takes over, Fade exits and Home gets no further call.
  machine.TurnToState<Fade>(7);
  EXPECT_EQ(ArgsUtils::GetBaseVale<int>(fade->values, 0), 7);
  EXPECT_EQ(ArgsUtils::GetBaseVale<IState*>(fade->values, 1), home.get());
  machine.TurnToState<Level>();
  machine.Update();
  machine.Stop();
  machine.Update();
  EXPECT_THAT(calls, ElementsAre("+h", "~h", "+f", "-f", "+l", "l", "-l"));
}

TEST(ArgsUtilsTest, ConvertsWhatItCanAndRefusesTheRest) {
  const Args args = {5, std::string("7"), {}, 2.5, "x", int64_t{1} << 40};
  EXPECT_EQ(ArgsUtils::GetBaseVale<int>(args, 1), 7);
  // An empty value gives 0, not the default 9, which is for an index past the end. "x" and 2^40,
  // too large for a 32-bit int, throw. GetParVale does not convert, so an int asked for as a
  // string gives null.
  EXPECT_EQ(ArgsUtils::GetBaseVale<int>(args, 2, 9), 0);
  EXPECT_EQ(ArgsUtils::GetBaseVale<int>(args, 3), 2);
  EXPECT_EQ(ArgsUtils::GetBaseVale<int>(args, 6, 9), 9);
  EXPECT_EQ(ArgsUtils::GetBaseVale<std::string>(args, 0), "5");
  EXPECT_THROW(ArgsUtils::GetBaseVale<int>(args, 4), std::bad_any_cast);
  EXPECT_THROW(ArgsUtils::GetBaseVale<int>(args, 5), std::bad_any_cast);
  EXPECT_EQ(ArgsUtils::GetParVale<std::string>(args, 0), nullptr);
}

}  // namespace
}  // namespace purlwick
