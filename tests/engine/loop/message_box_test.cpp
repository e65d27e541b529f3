#include "engine/loop/message_box.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/texture.h"

namespace purlwick {
namespace {

MessageBox OpenBox(std::string text = "Purlwick is already running") {
  return MessageBox({.title = "Purlwick", .text = std::move(text), .button = "OK"}, true);
}

// The box stays until the player closes it: with its button, Return, Escape or the window's close. A press
// that begins or ends off the button, or a tap beside it, leaves it open, as a button of the game does.
TEST(MessageBoxTest, ClosesOnlyAsThePlayerClosesIt) {
  const struct {
    const char* name;
    void (*act)(const MessageBox& box);
    bool stays;
  } cases[] = {
      {"nothing", [](const MessageBox&) {}, true},
      {"Return", [](const MessageBox&) { Input::PostKey(Key::Enter); }, false},
      {"Escape", [](const MessageBox&) { Input::PostKey(Key::Escape); }, false},
      {"another key", [](const MessageBox&) { Input::PostKey(Key::Tab); }, true},
      {"the window's close",
       [](const MessageBox&) {
         SDL_Event quit{.type = SDL_QUIT};
         SDL_PushEvent(&quit);
       },
       false},
      {"a tap on the button",
       [](const MessageBox& box) {
         Input::PostTouchDown(box.ButtonRect().Center());
         Input::PostTouchUp(box.ButtonRect().Center());
       },
       false},
      {"a tap beside it",
       [](const MessageBox& box) {
         const Vec2 beside = box.ButtonRect().Center() + Vec2{box.ButtonRect().width, 0};
         Input::PostTouchDown(beside);
         Input::PostTouchUp(beside);
       },
       true},
      {"a press brought onto the button",
       [](const MessageBox& box) {
         Input::PostTouchDown(box.ButtonRect().Max() + Vec2{10, 10});
         Input::PostTouchMove(box.ButtonRect().Center());
         Input::PostTouchUp(box.ButtonRect().Center());
       },
       true},
      {"a press taken off the button",
       [](const MessageBox& box) {
         Input::PostTouchDown(box.ButtonRect().Center());
         Input::PostTouchMove(box.ButtonRect().Max() + Vec2{10, 10});
         Input::PostTouchUp(box.ButtonRect().Max() + Vec2{10, 10});
       },
       true},
  };
  for (const auto& [name, act, stays] : cases) {
    MessageBox box = OpenBox();
    ASSERT_TRUE(box.Step(0)) << name;
    act(box);
    EXPECT_EQ(box.Step(0), stays) << name;
  }
}

// The card is as tall as its words come out: a folder name too long for a line sets them smaller, and the
// card then leaves no more room above them than it leaves above a short line.
TEST(MessageBoxTest, TheCardHugsItsWordsWhenALongNameSetsThemSmaller) {
  const auto room_above = [](MessageBox box) {
    box.Step(0);
    const Rect text = box.TextRect();
    return static_cast<float>(box.Capture().height) - (text.y + text.height);
  };
  const float short_line = room_above(OpenBox());
  const std::string folder = "/home/" + std::string(60, 'a') + "/games/purlwick";
  EXPECT_NEAR(room_above(OpenBox("Purlwick is already running, with its data in " + folder)), short_line, 2);
}

// A held button sinks under the finger, and rises again once the finger leaves it.
TEST(MessageBoxTest, AHeldButtonSinks) {
  MessageBox box = OpenBox();
  box.Step(0);
  const Rect button = box.ButtonRect();
  const Vec2 corner{button.x + 3, button.y + button.height / 2};
  const auto green_at_corner = [&] {
    const Bitmap shot = box.Capture();
    const Rgba8 pixel = shot.At(static_cast<int>(corner.x), shot.height - 1 - static_cast<int>(corner.y));
    return pixel.g > pixel.r && pixel.g > pixel.b;
  };
  EXPECT_TRUE(green_at_corner());
  Input::PostTouchDown(button.Center());
  ASSERT_TRUE(box.Step(0));
  EXPECT_FALSE(green_at_corner());
  Input::PostTouchMove(button.Max() + Vec2{10, 10});
  ASSERT_TRUE(box.Step(0));
  EXPECT_TRUE(green_at_corner());
}

}  // namespace
}  // namespace purlwick
