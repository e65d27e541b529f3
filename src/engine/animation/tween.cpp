/*
 * Fills in pooled tween records through handles. The factories acquire a record and hand back its
 * handle; a setting looks the record up again and does nothing once the tween has ended. Sequences
 * are records too, whose parts are adopted at a start time, with lastAppended remembering where
 * Join puts the next one. The stepping itself is left to TweenState.
 */
#include "engine/animation/tween.h"

#include "engine/animation/tween_state.h"

namespace purlwick {
namespace {

// Applies a change to the tween if it has not ended, and hands the handle on.
Tween With(Tween handle, auto change) {
  if (TweenState* tween = TweenState::Find(handle)) change(*tween);
  return handle;
}

}  // namespace

Tween Tween::Create(Owner owner, Getter get, Setter set, Channels to, float seconds) {
  TweenState& tween = TweenState::Acquire(owner);
  tween.get = std::move(get);
  tween.set = std::move(set);
  tween.to = to;
  tween.duration = std::max(seconds, 0.f);
  return tween.Handle();
}

Tween Tween::Value(Owner owner, Color from, Color to, float seconds, std::function<void(Color)> set) {
  // There is no getter, so Begin leaves this starting value alone.
  return With(Create(owner, nullptr, std::move(set), to, seconds), [&](TweenState& t) { t.from = from; });
}

Tween Tween::Value(Owner owner, float from, float to, float seconds, std::function<void(float)> set) {
  return Value(owner, Channels{from}, Channels{to}, seconds,
               [set = std::move(set)](Channels value) { set(value.r); });
}

Tween Tween::DelayedCall(Owner owner, float seconds, Callback action) {
  // Without a setter nothing is written: only the duration counts, and the action fires as the
  // tween completes.
  return Create(owner, nullptr, nullptr, {}, seconds).OnComplete(std::move(action));
}

Tween Tween::Sequence(Owner owner) { return TweenState::Acquire(owner).Handle(); }

Tween Tween::SetEase(Ease ease, float overshoot) const {
  return With(*this, [&](TweenState& t) {
    t.ease = ease;
    t.overshoot = overshoot;
  });
}

Tween Tween::SetDelay(float seconds) const {
  return With(*this, [&](TweenState& t) { t.delay = std::max(seconds, 0.f); });
}

Tween Tween::SetLoops(int count, LoopType type) const {
  return With(*this, [&](TweenState& t) {
    // A count of 0 is taken as one pass; a negative one makes TotalDuration infinite.
    t.loops = count == 0 ? 1 : count;
    t.loopType = type;
  });
}

Tween Tween::SetUnscaled(bool unscaled) const {
  return With(*this, [&](TweenState& t) { t.unscaled = unscaled; });
}

Tween Tween::SetRelative() const {
  return With(*this, [](TweenState& t) { t.relative = true; });
}

Tween Tween::StartAt(Channels value) const {
  return With(*this, [&](TweenState& t) {
    t.from = value;
    // With the getter gone, Begin cannot overwrite the value given here.
    t.get = nullptr;
    if (t.set && t.Running()) t.set(value);
  });
}

Tween Tween::SetTarget(Owner target) const {
  return With(*this, [&](TweenState& t) { t.target = target; });
}

Tween Tween::SetLink(Owner link) const {
  return With(*this, [&](TweenState& t) { t.link = link; });
}

Tween Tween::OnStart(Callback action) const {
  return With(*this, [&](TweenState& t) { t.onStart = std::move(action); });
}

Tween Tween::OnUpdate(Callback action) const {
  return With(*this, [&](TweenState& t) { t.onUpdate = std::move(action); });
}

Tween Tween::OnStepComplete(Callback action) const {
  return With(*this, [&](TweenState& t) { t.onStepComplete = std::move(action); });
}

Tween Tween::OnComplete(Callback action) const {
  return With(*this, [&](TweenState& t) { t.onComplete = std::move(action); });
}

Tween Tween::OnKill(Callback action) const {
  return With(*this, [&](TweenState& t) {
    t.onKill = std::move(action);
    // A listener left from an earlier call must not decide whether this callback is heard.
    t.killListener.reset();
  });
}

Tween Tween::OnKill(Owner listener, Callback action) const {
  // The plain overload clears the listener, so the new one is set after it has run.
  return With(OnKill(std::move(action)), [&](TweenState& t) { t.killListener = listener; });
}

Tween Tween::Insert(float at, Tween part) const {
  TweenState* sequence = TweenState::Find(*this);
  // An ended sequence cannot adopt the part, which would otherwise play by itself from the next
  // update.
  if (!sequence) part.Kill();
  if (TweenState* child = TweenState::Find(part)) sequence->Adopt(std::max(at, 0.f), *child);
  return *this;
}

Tween Tween::Append(Tween part) const {
  // Marks the present end before the part lengthens the sequence. After appending 0.4 and then 0.3
  // seconds, the second part starts at 0.4, the sequence lasts 0.7, and a Join now also starts at
  // 0.4.
  return With(*this, [](TweenState& t) { t.lastAppended = t.duration; }).Join(part);
}

Tween Tween::Join(Tween part) const {
  const TweenState* sequence = TweenState::Find(*this);
  return Insert(sequence ? static_cast<float>(sequence->lastAppended) : 0, part);
}

Tween Tween::AppendInterval(float seconds) const {
  return With(*this, [&](TweenState& t) {
    // The mark is the beginning of the pause, so a Join right after it runs during the pause, not
    // behind it.
    t.lastAppended = t.duration;
    t.duration += std::max(seconds, 0.f);
  });
}

Tween Tween::AppendCallback(Callback action) const {
  // The call has no owner of its own to die with; it ends when the sequence does.
  return Append(DelayedCall(Owner::Forever(), 0, std::move(action)));
}

Tween Tween::InsertCallback(float at, Callback action) const {
  return Insert(at, DelayedCall(Owner::Forever(), 0, std::move(action)));
}

bool Tween::IsActive() const {
  const TweenState* tween = TweenState::Find(*this);
  return tween && tween->Running();
}

float Tween::Duration() const {
  const TweenState* tween = TweenState::Find(*this);
  return tween ? static_cast<float>(tween->TotalDuration()) : 0;
}

void Tween::Kill(bool complete) const {
  if (complete) Complete();
  // Complete has normally ended the tween by now. It leaves alone one that is endless or already
  // completing, and that one is ended here, where it stands.
  With(*this, [](TweenState& t) { t.End(); });
}

void Tween::Complete() const {
  With(*this, [](TweenState& t) {
    // A callback met on the way to the end may ask again.
    if (std::isinf(t.TotalDuration()) || std::exchange(t.hurrying, true)) return;
    // Seek counts from the end of the delay, so a delay still running is skipped.
    if (!t.completed && t.Running()) t.Seek(t.TotalDuration());
    t.End();
  });
}

// Awaiting gets here only after await_ready found the tween active, so Find has a record to give.
// End wakes the frames parked on it.
void Tween::Park(detail::Frame& frame) const { TweenState::Find(*this)->waiting.Park(frame); }

}  // namespace purlwick
