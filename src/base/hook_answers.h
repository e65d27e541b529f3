// Where each hook through which a lower layer calls upward was answered. Boot and the features plug their
// answers in through `Answer`, which notes the place in the source beside the hook, so that a reader of
// `tests/boot/flow_order.txt` finds who answers each; a hook that is answered by plain assignment works the
// same, but goes unnoted, and that file's test names it.
#pragma once

#include <map>
#include <source_location>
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
    return found == places_.end() ? nullptr : &found->second;
  }
  void Note(const void* hook, std::source_location where) { places_.insert_or_assign(hook, where); }
  // When the game goes, with the answers.
  void Forget() { places_.clear(); }

 private:
  std::map<const void*, std::source_location> places_;
};

template <class Hook, class F>
void Answer(Hook& hook, F&& answer, std::source_location where = std::source_location::current()) {
  hook = std::forward<F>(answer);
  HookAnswers::Current().Note(&hook, where);
}

}  // namespace purlwick
