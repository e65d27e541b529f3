/*
 * Queues posted input and hands it out frame by frame. The Post calls only append to the queue;
 * BeginFrame clears what belongs to the last frame, then takes events from the front until one has
 * to wait. The getters read the one shared state that those events leave. An event that waits
 * holds back all behind it, so order is kept at the price of a later frame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace purlwick {
namespace {

struct Event {
  enum class Kind { Down, Move, Up, Cancel, Wheel, Key, Text, Composition } kind;
  Vec2 position;
  int finger = 0;
  Vec2 notches;
  Key key = Key::Escape;
  std::string text;
};

struct InputState {
  std::deque<Event> pending;
  std::vector<Touch> touches;
  Vec2 pointer;
  Vec2 wheel;
  std::optional<Key> key;
  std::string typed;
  std::string composition;
  std::optional<Rect> text_input;

  // Each returns false when the event has to wait for the next frame.
  bool Take(const Event& event);
  bool TakeTouch(const Event& event);
};

InputState state;

// Only Down adds a touch. For a finger that is not listed, Move and Up just carry the pointer
// along, as when the mouse hovers. A Down for a finger already held counts as a move.
bool InputState::TakeTouch(const Event& event) {
  const auto touch = std::ranges::find(touches, event.finger, &Touch::fingerId);
  if (touch == touches.end()) {
    if (event.kind == Event::Kind::Down) touches.push_back({event.finger, TouchPhase::Began, event.position});
  } else if (touch->phase == TouchPhase::Began || !touch->IsHeld()) {
    // With Down and Up queued together, the Down is taken now and the Up in the next frame, once
    // BeginFrame has made the touch Stationary. A finger that has ended cannot begin again until
    // its old touch is removed.
    return false;
  } else {
    // Moves within a frame add up: from x 10 to 13 and then to 18 gives a delta of 3 + 5 = 8.
    touch->delta = touch->delta + (event.position - touch->position);
    if (event.kind == Event::Kind::Up) {
      // Whoever follows a held finger must see it arrive before it lifts.
      if (touch->phase == TouchPhase::Moved && event.position == touch->position) return false;
      touch->phase = TouchPhase::Ended;
    } else if (!(event.position == touch->position)) {
      touch->phase = TouchPhase::Moved;
    }
    touch->position = event.position;
  }
  pointer = event.position;
  return true;
}

bool InputState::Take(const Event& event) {
  switch (event.kind) {
    case Event::Kind::Down:
    case Event::Kind::Move:
    case Event::Kind::Up: return TakeTouch(event);
    case Event::Kind::Cancel:
      // A touch that began in this frame must be seen before it is cancelled.
      if (std::ranges::count(touches, TouchPhase::Began, &Touch::phase) > 0) return false;
      for (Touch& touch : touches) {
        if (touch.IsHeld()) touch.phase = TouchPhase::Canceled;
      }
      return true;
    case Event::Kind::Wheel:
      pointer = event.position;
      wheel = wheel + event.notches;
      return true;
    // A frame holds one key or some text, so that their order is never in doubt.
    case Event::Kind::Key:
      if (key || !typed.empty()) return false;
      key = event.key;
      return true;
    case Event::Kind::Text:
      if (key) return false;
      typed += event.text;
      composition.clear();
      return true;
    case Event::Kind::Composition: composition = event.text; return true;
  }
  return true;
}

}  // namespace

std::span<const Touch> Input::Touches() { return state.touches; }
Vec2 Input::PointerPosition() { return state.pointer; }
Vec2 Input::Wheel() { return state.wheel; }
bool Input::KeyDown(Key key) { return state.key == key; }

void Input::StartTextInput(const Rect& screen_rect) { state.text_input = screen_rect; }

void Input::StopTextInput() {
  state.text_input.reset();
  state.composition.clear();
}

const std::optional<Rect>& Input::TextInputRect() { return state.text_input; }
const std::string& Input::TypedText() { return state.typed; }
const std::string& Input::Composition() { return state.composition; }

void Input::PostTouchDown(Vec2 position, int finger) {
  state.pending.push_back({Event::Kind::Down, position, finger});
}
void Input::PostTouchMove(Vec2 position, int finger) {
  state.pending.push_back({Event::Kind::Move, position, finger});
}
void Input::PostTouchUp(Vec2 position, int finger) {
  state.pending.push_back({Event::Kind::Up, position, finger});
}
void Input::PostCancelTouches() { state.pending.push_back({Event::Kind::Cancel}); }

void Input::PostWheel(Vec2 position, Vec2 notches) {
  state.pending.push_back({.kind = Event::Kind::Wheel, .position = position, .notches = notches});
}

void Input::PostKey(Key key) { state.pending.push_back({.kind = Event::Kind::Key, .key = key}); }

void Input::PostText(std::string_view text) {
  state.pending.push_back({.kind = Event::Kind::Text, .text = std::string(text)});
}

void Input::PostComposition(std::string_view text) {
  state.pending.push_back({.kind = Event::Kind::Composition, .text = std::string(text)});
}

bool Input::HasPendingEvents() { return !state.pending.empty(); }

void Input::BeginFrame() {
  // Ended touches go before the queue is read, so the same finger can begin again in this frame.
  std::erase_if(state.touches, [](const Touch& touch) { return !touch.IsHeld(); });
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {};
  }
  state.wheel = {};
  // With the key and text cleared and no touch left as Began, the first waiting event can always
  // be taken, so the queue never sticks.
  state.key.reset();
  state.typed.clear();
  while (!state.pending.empty() && state.Take(state.pending.front())) state.pending.pop_front();
}

void Input::Reset() { state = {}; }

}  // namespace purlwick
