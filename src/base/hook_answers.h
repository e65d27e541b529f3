// Where each hook through which a lower layer calls upward was answered. Boot and the features plug their
// answers in through `Answer`, which notes the place in the source beside the hook, so that a reader of
// `tests/boot/flow_order.txt` finds who answers each; a hook that is answered by plain assignment works the
// same, but goes unnoted, and that file's test names it, also where it replaces a noted answer.
#pragma once

#include <map>
#include <source_location>
#include <typeinfo>
#include <utility>

namespace purlwick {

class HookAnswers {
 public:
  static HookAnswers& Current() {
    static HookAnswers answers;
    return answers;
  }

  // Where `hook` was last answered; null when it never was since the last `Forget`.
  const std::source_location* Of(const void* hook) const {
    const auto found = places_.find(hook);
    return found == places_.end() ? nullptr : &found->second.where;
  }
  // The type of the callable that the noted answer put in the hook, for a hook that can tell: one that holds
  // another since was answered again without a note. Null for a set of answers, or a hook never answered.
  const std::type_info* TypeOf(const void* hook) const {
    const auto found = places_.find(hook);
    return found == places_.end() ? nullptr : found->second.type;
  }
  void Note(const void* hook, std::source_location where, const std::type_info* type = nullptr) {
    places_.insert_or_assign(hook, Place{where, type});
  }
  // When the game goes, with the answers.
  void Forget() { places_.clear(); }

 private:
  struct Place {
    std::source_location where;
    const std::type_info* type;
  };
  std::map<const void*, Place> places_;
};

template <class Hook, class F>
void Answer(Hook& hook, F&& answer, std::source_location where = std::source_location::current()) {
  hook = std::forward<F>(answer);
  const std::type_info* type = nullptr;
  if constexpr (requires { hook.target_type(); }) type = &hook.target_type();
  HookAnswers::Current().Note(&hook, where, type);
}

}  // namespace purlwick
