/*
 * Keeps tween records in one pool and steps them. UpdateAll adds the frame's time to the live
 * tweens that are not parts of a sequence and seeks them once their delay is over. Seek plays out
 * the passes crossed on the way, and Show writes the eased value or hands the time down to the
 * parts. End only marks a record and tells its listeners; Sweep later releases it for reuse under
 * a new generation. Callbacks may end a tween at many points, so Running is asked again after
 * them.
 */
#include "engine/animation/tween_state.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "base/guard.h"
#include "base/time.h"

namespace purlwick {
namespace {

// Equals the initial value of shown, so a part starting at 0 counts as not yet reached.
constexpr double kBeforeStart = -1;

// An ended tween keeps its record until the next update is over, because the callback that ended it may
// still be running.
struct Pool {
  void Release(TweenState& tween) {
    // Sweep drops nested tweens from the live list without releasing them, so their sequence has
    // to give them back.
    for (const TweenState::Part& part : tween.parts) Release(*part.tween);
    // Its callbacks may hold anything, so they are destroyed only once the record is fit for reuse.
    const TweenState old = std::exchange(tween, {});
    // The index must go on naming the same slot in records, while the raised generation makes old
    // handles miss in Find.
    tween.index = old.index;
    tween.generation = old.generation + 1;
    free.push_back(&tween);
  }

  void Sweep() {
    std::erase_if(live, [this](TweenState* tween) {
      if (tween->ended && !tween->nested) finished.push_back(tween);
      return tween->ended || tween->nested;
    });
    // Releasing destroys callbacks, and what they hold may reach for the pool, so this waits until
    // the live list is settled.
    for (TweenState* tween : finished) Release(*tween);
    finished.clear();
  }

  std::vector<std::unique_ptr<TweenState>> records;
  std::vector<TweenState*> live;  // in order of creation, so that the newest tween of a value wins
  std::vector<TweenState*> finished;
  std::vector<TweenState*> free;
  bool updating = false;
};

// Never destroyed: other statics kill their tweens on the way out.
Pool& ThePool() {
  static Pool& pool = *new Pool;
  return pool;
}

bool Animates(const TweenState& tween, Owner target) {
  return tween.target == target && !tween.nested && tween.Running();
}

}  // namespace

TweenState& TweenState::Acquire(Owner owner) {
  Pool& pool = ThePool();
  if (pool.free.empty()) {
    // Records are allocated one by one, so pointers to them stay good when the vector grows.
    pool.free.push_back(pool.records.emplace_back(std::make_unique<TweenState>()).get());
    pool.free.back()->index = static_cast<std::uint32_t>(pool.records.size() - 1);
  }
  TweenState& tween = *pool.live.emplace_back(pool.free.back());
  pool.free.pop_back();
  tween.owner = tween.target = owner;
  return tween;
}

TweenState* TweenState::Find(Tween handle) {
  // Records count generations from 1, so 0 marks a handle that was never given a tween.
  if (handle.generation_ == 0) return nullptr;
  TweenState* tween = ThePool().records[handle.index_].get();
  return tween->generation == handle.generation_ && !tween->ended ? tween : nullptr;
}

Tween TweenState::Handle() const {
  Tween handle;
  handle.index_ = index;
  handle.generation_ = generation;
  return handle;
}

double TweenState::TotalDuration() const {
  return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
}

void TweenState::Adopt(double start, TweenState& part) {
  // A part belongs to one sequence only, and a sequence cannot hold itself.
  if (part.nested || &part == this) return;
  part.nested = true;
  start += part.delay;
  // Parts with equal starts stay in the order they were added. Inserted at 1 with a delay of 0.5
  // and two passes of 2 seconds, a part starts at 1.5 and stretches the sequence to at least 5.5.
  parts.insert(std::ranges::upper_bound(parts, start, {}, &Part::start), {start, &part});
  duration = std::max(duration, start + part.TotalDuration());
}

void TweenState::Call(const Tween::Callback& action) const {
  if (action && Running()) Guarded(action);
}

void TweenState::Begin() {
  started = true;
  Call(onStart);
  if (get && Running() && !Guarded([this] { from = get(); })) End();
  // Done once, after the starting value is known: from 5 with a relative goal of 10, the tween
  // heads for 15.
  if (relative) to = to + from;
}

void TweenState::Seek(double time) {
  if (!started) Begin();
  // An endless tween has an infinite total, so it is never done.
  const bool done = time >= TotalDuration() - kTimeSlack;
  int goalPass = 0;
  if (done) {
    goalPass = loops - 1;
  } else if (duration > kTimeSlack && time > 0) {
    goalPass = static_cast<int>(time / duration);
  }
  const auto backward = [this] { return loopType == LoopType::Yoyo && pass % 2 == 1; };

  while (pass < goalPass && Running()) {
    Show(backward() ? 0 : duration);
    // Winds the parts back to before their start, which clears their completed flags so that the
    // next pass plays them again.
    if (!parts.empty() && loopType == LoopType::Restart) Show(kBeforeStart);
    ++pass;
    Call(onStepComplete);
  }
  if (!Running()) return;
  pass = goalPass;
  // Pass 0 skips the product, because a sequence with an endless part has an infinite duration,
  // and 0 times infinity is not a number.
  const double within = done ? duration : pass == 0 ? time : time - pass * duration;
  // For a yoyo of 1 second at time 1.25, pass is 1 and within is 0.25, so 0.75 is shown.
  Show(backward() ? duration - within : within);
  Call(onUpdate);

  const bool arrived = done && !completed;
  // Seeking back clears the flag, so a part can arrive, and call back, once more in a later pass.
  completed = done;
  if (!arrived) return;
  Call(onStepComplete);
  Call(onComplete);
}

void TweenState::Show(double time) {
  if (!parts.empty()) ShowParts(time);
  if (!set || !Running()) return;
  // A tween of no length goes straight to 1 from time 0 on, and never divides by its duration.
  const float progress = time < 0 ? 0 : time >= duration ? 1 : static_cast<float>(time / duration);
  const bool shownWell = Guarded([&] {
    const float eased = EaseValue(ease, progress, overshoot);
    set(eased == 1 ? to : LerpUnclamped(from, to, eased));
  });
  if (!shownWell) End();
}

void TweenState::AdvanceParts(double time) {
  for (size_t i = 0; i < parts.size() && parts[i].start <= time + kTimeSlack && Running(); ++i) {
    // Copied, and walked by index, because a callback may insert a part and move the vector's
    // storage.
    const Part part = parts[i];
    if (!part.tween->completed && part.tween->Running()) part.tween->Seek(std::max(time - part.start, 0.0));
  }
}

void TweenState::ShowParts(double time) {
  const double before = std::exchange(shown, time);
  if (time >= before) {
    // A long frame halts at each start on the way, so that things happen in the order short ones would give.
    double reached = before;
    for (size_t i = 0; i < parts.size() && parts[i].start < time; ++i) {
      // With starts at 0 and 0.4, a jump from 0.1 to 1 halts at 0.4 and then goes on to 1.
      if (parts[i].start > reached) AdvanceParts(reached = parts[i].start);
    }
    return AdvanceParts(time);
  }
  // Last to first, so that a value driven by several parts ends as the earliest of them found it.
  for (size_t i = parts.size(); i-- > 0 && Running();) {
    const Part part = parts[i];
    // Going back leaves out parts that had not been reached and parts whose end still lies at or
    // before the new time.
    const bool crossed = part.start <= before + kTimeSlack && time < part.start + part.tween->TotalDuration();
    if (crossed && part.tween->started && part.tween->Running()) part.tween->Seek(time - part.start);
  }
}

void TweenState::End() {
  if (ended) return;
  // Read before the flag is set, since Running is false from then on. Setting the flag before the
  // callbacks makes a second End from one of them return at once.
  const bool heard = killListener ? killListener->Alive() : Running();
  ended = true;
  for (const Part& part : parts) part.tween->End();
  if (onKill && heard) Guarded(onKill);
  waiting.WakeAll();
}

void Tween::UpdateAll() {
  Pool& pool = ThePool();
  if (pool.updating) return;
  pool.updating = true;
  const Finally done([&] { pool.updating = false; });
  // The count is taken up front, so tweens created by callbacks wait for the next update.
  for (size_t i = 0, count = pool.live.size(); i < count; ++i) {
    TweenState& tween = *pool.live[i];
    if (tween.nested) continue;
    if (tween.Running()) {
      tween.elapsed += tween.unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
      // Time beyond the delay is kept: 0.6 elapsed with a delay of 0.5 seeks to 0.1.
      if (tween.elapsed >= tween.delay - kTimeSlack) tween.Seek(std::max(tween.elapsed - tween.delay, 0.0));
    }
    // This also ends a tween whose owner has died, so that those awaiting it are woken.
    if (tween.completed || !tween.Running()) tween.End();
  }
  pool.Sweep();
}

int Tween::KillAll(Owner target, bool complete) {
  const Pool& pool = ThePool();
  int killed = 0;
  for (size_t i = 0, count = pool.live.size(); i < count; ++i) {
    // Asked anew for each tween, as a callback of one killed earlier may have ended it.
    if (!Animates(*pool.live[i], target)) continue;
    pool.live[i]->Handle().Kill(complete);
    ++killed;
  }
  return killed;
}

bool Tween::IsTweening(Owner target) {
  return std::ranges::any_of(ThePool().live,
                             [&](const TweenState* tween) { return Animates(*tween, target); });
}

int Tween::ActiveCount() {
  return static_cast<int>(std::ranges::count_if(
      ThePool().live, [](const TweenState* tween) { return !tween->nested && tween->Running(); }));
}

void Tween::KillEverything() {
  Pool& pool = ThePool();
  // Sets the flag without going through End, so no onKill fires.
  for (TweenState* tween : pool.live) tween->ended = true;
  // An update under way is still walking the live list, and sweeps it when it is done.
  if (!pool.updating) pool.Sweep();
}

}  // namespace purlwick
