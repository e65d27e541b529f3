// What is under the finger, and what the controls do about it.
#include <gtest/gtest.h>

#include "base/scheduler.h"
#include "engine/text/localization.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "support/console_capture.h"
#include "support/ui_stage.h"

namespace purlwick {
namespace {

class PointerTest : public ::testing::Test, public test::UiStage {
 protected:
  // Lists the hits in the order the raycast returns them, each with the sorting order it was
  // given.
  std::string HitsAt(Vec2 point) {
    std::vector<RaycastHit> hits;
    EventSystem::RaycastAll(ToScreen(point), hits);
    std::string names;
    for (const RaycastHit& hit : hits) names += Format("{0}:{1} ", hit.node->Name(), hit.sortingOrder);
    return names;
  }

  // The button has no image of its own: the child Face takes the pointer, and the press has to
  // find its way up to the button. Each click adds one to the count.
  Button& BuildButton() {
    Build(R"({"name": "Group", "CanvasGroup": {}, "children": [{"name": "Button", "Button": {},
              "children": [{"name": "Face", "size": 200, "Image": {}}]}]})");
    At<Button>("Button").onClick.Connect(canvas, [this] { ++clicks; });
    return At<Button>("Button");
  }

  int clicks = 0;
};

TEST_F(PointerTest, HitsComeFrontToBackAsTheyAreDrawn) {
  // Nested does not override sorting, so its 99 is ignored and it ranks as a sibling at 0, in
  // front of Parent and Child because it comes later. Its image is fully transparent and is hit
  // all the same.
  Build(R"({"children": [
    {"name": "High", "size": 100, "Image": {}, "Canvas": {"overrideSorting": true, "sortingOrder": 5},
     "GraphicRaycaster": {}},
    {"name": "Tied", "size": 100, "Image": {}, "Canvas": {"overrideSorting": true}, "GraphicRaycaster": {}},
    {"name": "Parent", "size": 100, "Image": {}, "children": [{"name": "Child", "size": 100, "Image": {}}]},
    {"name": "Nested", "size": 100, "Image": {"color": "#00000000"}, "Canvas": {"sortingOrder": 99}},
    {"name": "Low", "size": 100, "Image": {}, "Canvas": {"overrideSorting": true, "sortingOrder": -1},
     "GraphicRaycaster": {}}]})");
  // The images reach 50 each way, so this point is just inside their corner and the next one just
  // outside their edge.
  EXPECT_EQ(HitsAt({49, -49}), "High:5 Tied:0 Nested:0 Child:0 Parent:0 Low:-1 ");
  EXPECT_EQ(HitsAt({51, 0}), "");
}

TEST_F(PointerTest, WhatLetsThePointerThrough) {
  // The point (90, 90) lies inside the child, which reaches 100 each way. A small parent does not
  // clip it, but a mask of 100 does, as it ends at 50; one of 190 ends at 95 and lets it be hit.
  // Turned by 45 degrees, the child no longer reaches that far on the diagonal. A canvas that
  // overrides sorting needs a raycaster of its own.
  const std::pair<const char*, bool> cases[] = {
      {R"("size": 10)", true},
      {R"("active": false)", false},
      {R"("scale": 0)", false},
      {R"("rotation": 45)", false},
      {R"("CanvasGroup": {"alpha": 0, "interactable": false})", true},
      {R"("CanvasGroup": {"blocksRaycasts": false})", false},
      {R"("size": 100, "RectMask": {})", false},
      {R"("size": 190, "RectMask": {})", true},
      {R"("size": 100, "Mask": {}, "Image": {})", false},
      {R"("Canvas": {"overrideSorting": true})", false},
      {R"("Canvas": {"enabled": false})", false},
      {R"("Canvas": {}, "GraphicRaycaster": {"enabled": false})", false},
  };
  for (const auto& [members, hit] : cases) {
    Node& node =
        Build(std::string("{") + members + R"(, "children": [{"name": "T", "size": 200, "Image": {}}]})");
    EXPECT_EQ(HitsAt({90, 90}), hit ? "T:0 " : "") << members;
    node.DestroyImmediate();
  }
}

TEST_F(PointerTest, AClickNeedsPressAndReleaseOnAnInteractableButton) {
  Button& button = BuildButton();
  Tap();
  EXPECT_EQ(clicks, 1);

  // None of the next five tries may click: released outside, pressed outside, cancelled, under a
  // group that is off, and on a button turned off between press and release.
  Drag({}, {300, 0});
  Release({300, 0});
  Drag({300, 0}, {});
  Release({});
  Press({});
  Input::PostCancelTouches();
  Frames(2);
  At<CanvasGroup>("Group").interactable = false;
  Tap();
  At<CanvasGroup>("Group").interactable = true;
  Press({});
  button.interactable = false;
  Release({});
  EXPECT_EQ(clicks, 1);

  button.interactable = true;
  // Leaving the button does not end the press: with the finger back on it at the release, the
  // click counts.
  Drag({}, {300, 0});
  Release({});
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, APressSinksTheButtonWithoutTouchingItsScale) {
  const Button& button = BuildButton();
  Press({});
  Seconds(0.3);
  // The sinking is kept apart from the node's scale, so whatever sets that scale does not clash
  // with it.
  EXPECT_NEAR(button.PressScale(), 0.92f, 1e-3);
  EXPECT_EQ(button.GetNode().LocalScale(), (Vec2{1, 1}));
  // The finger is still down here; sliding off the button is enough to let it rise again.
  MoveTo({300, 0});
  Seconds(0.6);
  EXPECT_EQ(button.PressScale(), 1);
}

TEST_F(PointerTest, AClickMayDestroyItsOwnNodeOrThrow) {
  test::ConsoleCapture console;
  // The node goes at the end of the frame's work, at once in the middle of the click, or with an
  // exception on top.
  const std::function<void(Node&)> endings[] = {
      [](Node& node) { node.Destroy(); },
      [](Node& node) { node.DestroyImmediate(); },
      [](Node& node) {
        node.Destroy();
        throw std::runtime_error("broken handler");
      },
  };
  for (const auto& ending : endings) {
    clicks = 0;
    // This reference empties itself when the button is destroyed, which is what the check after
    // the tap looks at.
    const Ref<Button> button = BuildButton();
    button->onClick.Connect(button, [&] {
      // Tied to the button, so it must not run once the button is gone; if it did, the count would
      // be 101 and not 1.
      After(button, 0, [this] { clicks += 100; });
      ending(At("Group"));
    });
    Tap();
    EXPECT_FALSE(button);
    // Where the button was there is nothing left to tap, so the count stays at 1.
    Tap();
    EXPECT_EQ(clicks, 1);
  }
  // The exception ends up in the console, once, and does not leave the tap.
  EXPECT_EQ(console.Count("broken handler"), 1);
}

TEST_F(PointerTest, AGroupKeepsExactlyOneToggleOn) {
  Build(R"({"name": "Tabs", "ToggleGroup": {}, "children": [
    {"name": "A", "size": 100, "Image": {}, "Toggle": {"isOn": true, "group": "/"}},
    {"name": "B", "size": 100, "position": [200, 0], "Image": {}, "Toggle": {"group": "/", "onMark": "Tick"},
     "children": [{"name": "Tick"}]}]})");
  std::string heard;
  for (const char* name : {"A", "B"}) {
    At<Toggle>(name).onValueChanged.Connect(canvas,
                                            [&, name](bool on) { heard += Format("{0}={1} ", name, on); });
  }
  EXPECT_FALSE(At("Tick").ActiveSelf());
  // A is on already, and the group does not let its one active toggle be turned off, so nothing is
  // heard from this tap.
  Tap(At("A"));
  Tap(At("B"));
  // The old toggle reports that it is off before the new one reports that it is on.
  EXPECT_EQ(heard, "A=False B=True ");
  EXPECT_TRUE(At("Tick").ActiveSelf());
  EXPECT_EQ(At<ToggleGroup>("Tabs").ActiveToggle(), &At<Toggle>("B"));
}

TEST_F(PointerTest, ASliderFollowsTheFingerInWholeSteps) {
  Build(R"({"name": "Slider", "size": [400, 60], "Image": {},
            "Slider": {"maxValue": 4, "wholeNumbers": true, "fill": "Fill"},
            "children": [{"name": "Fill", "anchor": "stretch"}]})");
  // The slider runs from -200 to 200, so 120 is 0.8 of the way: 3.2 of 4, rounded to 3, which
  // fills 300 of the 400. The height of the finger does not matter once the drag has begun on the
  // slider.
  Drag({-190, 0}, {120, 300});
  EXPECT_EQ(At<Slider>("Slider").Value(), 3);
  EXPECT_EQ(At("Fill").Size(), (Vec2{300, 60}));
  // Beyond the end the value stays at its maximum.
  MoveTo({500, 0});
  EXPECT_EQ(At<Slider>("Slider").Value(), 4);
}

TEST_F(PointerTest, AnInputFieldEditsByCharacterAndShowsTheComposition) {
  Build(R"({"name": "Field", "size": [600, 100], "Image": {},
            "InputField": {"label": "Text", "placeholder": "Hint", "characterLimit": 4},
            "children": [{"name": "Hint"}, {"name": "Text", "anchor": "stretch", "Label": {}}]})");
  InputField& field = At<InputField>("Field");
  std::vector<std::string> ended;
  field.onEndEdit.Connect(canvas, [&](const std::string& text) { ended.push_back(text); });
  Tap();
  // Posted input waits in a queue, so a frame has to pass before the field has it.
  Input::PostText("a猫é");
  Frames(1);
  Hit(Key::Left);
  // With the caret between 猫 and é, this takes the whole character 猫 away, not one of its three
  // bytes.
  Hit(Key::Backspace);
  Input::PostComposition("ねこ");
  Frames(1);
  // The label shows the composition at the caret, while the field's own text leaves it out until
  // it is committed.
  EXPECT_EQ(At<Label>("Text").Text(), "aねこé");
  EXPECT_EQ(field.Text(), "aé");
  EXPECT_FALSE(At("Hint").ActiveSelf());

  Input::PostComposition("");
  // Two characters are there and the limit is 4, so only "<b" still fits. It goes in at the caret
  // and is kept as plain text, not read as a tag.
  Input::PostText("<b>");
  Frames(1);
  // A tap outside the field ends the editing, which reports the text and gives up the text input.
  Tap({0, 400});
  EXPECT_EQ(ended, std::vector<std::string>{"a<bé"});
  EXPECT_FALSE(Input::TextInputRect());

  field.contentType = InputContent::Integer;
  // An integer keeps its digits and a leading minus; the letter, the dot and the later minus are
  // dropped.
  field.SetText("-1x.2-");
  EXPECT_EQ(field.Text(), "-12");
}

TEST_F(PointerTest, ALabelFollowsTheLanguageAndReportsItsLinks) {
  Localization::SetSource({"en-US", "de"}, [](const std::string& language) {
    return language == "de" ? R"({"read": "<link=terms>Lies {0}</link>"})" : R"({"read": "Read {0}"})";
  });
  // The source and the language are global and this fixture does not reset them, so it is done
  // here, even if the test ends early.
  const Finally reset(Localization::Reset);
  Label& label = *Build(R"({"size": [900, 100], "Label": {}})").GetComponent<Label>();
  // The label keeps the term and its argument, not just the finished text, and so can write itself
  // anew in German.
  label.SetTerm("read", 7);
  EXPECT_EQ(label.Text(), "Read 7");

  Localization::SetLanguage("de");
  std::string links;
  label.OnLinkClick(canvas, [&](const std::string& id) { links += id; });
  Tap();
  // Still on the label, which reaches 450 each way, but past the end of its short text, so no link
  // is reported.
  Tap({400, 0});
  EXPECT_EQ(links, "terms");

  // A plain text replaces the term, and a change of language no longer touches the label.
  label.SetText("plain");
  Localization::SetLanguage("en-US");
  EXPECT_EQ(label.Text(), "plain");
}

}  // namespace
}  // namespace purlwick
