// What the player did in this frame. The window, or whoever drives the game without one, posts
// events; each frame takes them in order. The mouse arrives as finger 0.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/math.h"

namespace purlwick {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Positions are screen pixels from the bottom left.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 delta;  // since the last frame

  bool IsHeld() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

// Escape is the device's back key.
enum class Key { Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End };

class Input {
 public:
  // In the order they began. A touch is listed for the last time in the frame in which it ends.
  static std::span<const Touch> Touches();
  // Where the mouse or the latest touch is.
  static Vec2 PointerPosition();
  // In notches; y is positive away from the player.
  static Vec2 Wheel();
  // Whether the key went down in this frame. All but Escape repeat while held.
  static bool KeyDown(Key key);
  static bool BackPressed() { return KeyDown(Key::Escape); }

  // Turns the keyboard or input method on, next to a rectangle of the screen, and off again.
  static void StartTextInput(const Rect& screen_rect);
  static void StopTextInput();
  static const std::optional<Rect>& TextInputRect();
  // The UTF-8 text entered in this frame, and what the input method is still composing.
  static const std::string& TypedText();
  static const std::string& Composition();

  // Events are never lost or reordered: a finger that goes down and up between two frames begins
  // in the first and ends in the second.
  static void PostTouchDown(Vec2 position, int finger = 0);
  static void PostTouchMove(Vec2 position, int finger = 0);
  static void PostTouchUp(Vec2 position, int finger = 0);
  static void PostCancelTouches();
  static void PostWheel(Vec2 position, Vec2 notches);
  static void PostKey(Key key);
  static void PostText(std::string_view text);
  static void PostComposition(std::string_view text);
  static bool HasPendingEvents();

  // For the frame loop.
  static void BeginFrame();
  static void Reset();
};

}  // namespace purlwick
