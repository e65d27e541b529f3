/*
 * Posts input events in one go and checks how they are spread over frames. `Frames` drains the
 * queue and writes each frame as one string, so an expected list shows both the order of events
 * and which of them shared a frame.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/names.h"

namespace purlwick {
namespace {

class InputTest : public testing::Test {
 protected:
  // The queue is static, so it is emptied on both sides of a test.
  InputTest() { Input::Reset(); }
  ~InputTest() override { Input::Reset(); }

  // What each frame sees, until nothing is left to happen.
  static std::vector<std::string> Frames() {
    std::vector<std::string> frames;
    while (Input::HasPendingEvents()) {
      Input::BeginFrame();
      std::string seen = Input::TypedText() + (Input::KeyDown(Key::Backspace) ? "<" : "");
      for (const Touch& touch : Input::Touches()) {
        seen += Format("{0}:{1}@{2} ", touch.fingerId, EnumName(touch.phase), touch.position.x);
      }
      frames.push_back(seen);
    }
    return frames;
  }
};

TEST_F(InputTest, AFlickWithinOneFrameLosesNoStep) {
  // No finger is down yet, so this move leaves no trace. The moves to 20 and 30 merge into one
  // frame.
  Input::PostTouchMove({5, 0});
  Input::PostTouchDown({10, 0});
  Input::PostTouchMove({20, 0});
  Input::PostTouchMove({30, 0});
  Input::PostTouchUp({30, 0});
  Input::PostTouchDown({40, 0});
  EXPECT_EQ(Frames(), (std::vector<std::string>{"0:Began@10 ", "0:Moved@30 ", "0:Ended@30 ", "0:Began@40 "}));
}

TEST_F(InputTest, CancellingEndsEveryFingerAndTheirLaterEventsAreIgnored) {
  Input::PostTouchDown({1, 0}, 7);
  Input::PostTouchDown({2, 0}, 3);
  Input::PostCancelTouches();
  // The late event still takes a frame, the empty string at the end.
  Input::PostTouchUp({1, 0}, 7);
  EXPECT_EQ(Frames(), (std::vector<std::string>{"7:Began@1 3:Began@2 ", "7:Canceled@1 3:Canceled@2 ", ""}));
}

TEST_F(InputTest, KeysAndTextKeepTheirOrder) {
  Input::PostText("a");
  Input::PostText("b");
  // One frame can show a key down only once, so two presses need two frames.
  Input::PostKey(Key::Backspace);
  Input::PostKey(Key::Backspace);
  Input::PostText("c");
  EXPECT_EQ(Frames(), (std::vector<std::string>{"ab", "<", "<", "c"}));
}

}  // namespace
}  // namespace purlwick
