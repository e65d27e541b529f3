#include "engine/loop/message_box.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/loop/window.h"
#include "engine/render/gl_device.h"
#include "engine/render/sprite.h"
#include "engine/text/glyph_atlas.h"

namespace purlwick {
namespace {

// The design is in the units of the game's screens, 1080 to a phone's width, and shown at a little under half
// that: a box of 460 points across, whose text is the size of a popup's body text on a phone.
constexpr float kWidth = 1000;
constexpr float kPointsPerUnit = 0.46f;
constexpr float kMargin = 44;
// Inside the card: the paws' room above the text, the room between the text and the button, and below it.
constexpr float kAboveText = 110;
constexpr float kAboveButton = 56;
constexpr float kBelowButton = 80;
constexpr float kTextSides = 80;
// A text longer than this many units high is set smaller, down to the smallest size below, and what still
// does not fit ends in an ellipsis rather than run over the button.
constexpr float kMostTextHeight = 560;
constexpr float kBodySize = 46;
constexpr float kSmallestBodySize = 28;
constexpr Vec2 kButtonSize{420, 150};
// The label keeps off the button's lip.
constexpr float kLabelAbove = 12, kLabelBelow = 36, kLabelSides = 40;
constexpr float kPressedScale = 0.92f;
// The cat stands behind the card, this much of it below the card's top edge, and its paws lie on the edge.
constexpr Vec2 kPeekSize{300, 210};
constexpr float kPeekBelowEdge = 34;
constexpr Vec2 kPeekPawSize{72, 52};
constexpr float kPeekPawApart = 92;
constexpr float kAboveCard = kPeekSize.y - kPeekBelowEdge + 18;

// The level's backdrop, the card's cream, the body text's brown and the green button with its outline, as the
// kit draws them.
constexpr Color kBackdrop = Color::FromBytes(108, 82, 214);
constexpr Color kPaws = {1, 1, 1, 0.06f};
constexpr Color kCard = Color::FromBytes(255, 248, 230);
constexpr Color kBodyText = Color::FromBytes(138, 84, 41);
constexpr Color kButton = Color::FromBytes(88, 196, 64);
constexpr Color kButtonLine = Color::FromBytes(23, 98, 28);

TextStyle BodyStyle() {
  TextStyle style;
  style.font = Font::Body;
  style.bold = true;
  style.fontSize = kBodySize;
  style.bestFit = true;
  style.minFontSize = kSmallestBodySize;
  style.ellipsis = true;
  style.richText = false;
  style.color = kBodyText;
  return style;
}

TextStyle LabelStyle() {
  TextStyle style;
  style.font = Font::Display;
  style.fontSize = 64;
  style.wrap = false;
  style.bestFit = true;
  style.minFontSize = 32;
  style.richText = false;
  style.outlineWidth = 0.085f;
  style.outlineColor = kButtonLine;
  style.shadowColor = kButtonLine;
  style.shadowOffset = {0, -0.07f};
  return style;
}

// A sprite where there is one, or else a plain rectangle of its colour.
void AddPicture(DrawList& list, const std::shared_ptr<Sprite>& sprite, const Rect& rect, Color plain,
                bool sliced) {
  list.SetPaint({});
  if (!sprite) return list.AddRect(rect, plain);
  if (sliced)
    list.AddSlicedSprite(*sprite, rect, 1, Color::White());
  else
    list.AddSprite(*sprite, rect, Color::White());
}

}  // namespace

MessageBox::MessageBox(MessageBoxContent content, bool offscreen)
    : content_(std::move(content)), text_style_(BodyStyle()), label_style_(LabelStyle()) {
  const float text_width = kWidth - 2 * (kMargin + kTextSides);
  // The words are set first where they may take the most room, so that the card is as tall as they come
  // out: smaller than their full size where a name too long for a line cannot be parted.
  text_.Update(content_.text, text_style_, {0, 0, text_width, kMostTextHeight});
  const float text_height = std::min(text_.Bounds().height, kMostTextHeight);
  const float card_height = kBelowButton + kButtonSize.y + kAboveButton + text_height + kAboveText;
  size_ = {kWidth, kMargin + card_height + kAboveCard};
  card_ = {kMargin, kMargin, kWidth - 2 * kMargin, card_height};
  button_ = Rect::FromCenter({kWidth / 2, kMargin + kBelowButton + kButtonSize.y / 2}, kButtonSize);
  const Rect text_box{kMargin + kTextSides, button_.Max().y + kAboveButton, text_width, text_height};
  text_.Update(content_.text, text_style_, text_box);
  label_.Update(content_.button, label_style_,
                {button_.x + kLabelSides, button_.y + kLabelBelow, button_.width - 2 * kLabelSides,
                 button_.height - kLabelAbove - kLabelBelow});

  const Int2 points{static_cast<int>(std::lround(size_.x * kPointsPerUnit)),
                    static_cast<int>(std::lround(size_.y * kPointsPerUnit))};
  window_ =
      std::make_unique<Window>(content_.title, points, offscreen, std::filesystem::path(), WindowKind::Box);
  scale_ = static_cast<float>(window_->PixelSize().x) / kWidth;
  Input::Reset();
}

MessageBox::~MessageBox() {
  window_.reset();
  Input::Reset();
}

Rect MessageBox::Scaled(const Rect& rect) const {
  return {rect.x * scale_, rect.y * scale_, rect.width * scale_, rect.height * scale_};
}

bool MessageBox::Step(double wait_seconds) {
  if (window_->Poll(drawn_ ? wait_seconds : 0).close_requested) return false;
  bool held_over = false;
  do {
    Input::BeginFrame();
    if (Input::KeyDown(Key::Enter) || Input::KeyDown(Key::Escape)) return false;
    // A press counts as a button's in the game: it begins on the button and ends on it.
    for (const Touch& touch : Input::Touches()) {
      const bool over = ButtonRect().Contains(touch.position);
      if (touch.phase == TouchPhase::Began) pressed_ = over;
      if (touch.phase == TouchPhase::Ended && pressed_ && over) return false;
      if (!touch.IsHeld()) pressed_ = false;
      held_over = pressed_ && over && touch.IsHeld();
    }
  } while (Input::HasPendingEvents());
  Draw(held_over);
  return true;
}

void MessageBox::Build(bool pressed) {
  const Affine design = Affine::Trs({}, 0, {scale_, scale_});
  list_.Begin(ToVec2(window_->PixelSize()), design);
  const MessageBoxLook& look = content_.look;
  const Rect whole{0, 0, size_.x, size_.y};
  AddPicture(list_, look.backdrop, whole, kBackdrop, false);
  if (look.paws) list_.AddTiledSprite(*look.paws, whole, 1, kPaws);

  const Vec2 edge{kWidth / 2, card_.Max().y};
  if (look.peek) {
    list_.AddSprite(*look.peek, {edge.x - kPeekSize.x / 2, edge.y - kPeekBelowEdge, kPeekSize.x, kPeekSize.y},
                    Color::White());
  }
  AddPicture(list_, look.card, card_, kCard, true);
  if (look.peek && look.peek_paw) {
    for (const float side : {-1.0f, 1.0f}) {
      list_.AddSprite(*look.peek_paw, Rect::FromCenter(edge + Vec2{side * kPeekPawApart, 0}, kPeekPawSize),
                      Color::White());
    }
  }
  text_.Draw(list_, text_style_);

  // A held button sinks, as the game's do.
  const float sink = pressed ? kPressedScale : 1;
  const Vec2 centre = button_.Center();
  list_.SetTransform(design * Affine{{sink, 0}, {0, sink}, centre - centre * sink});
  AddPicture(list_, look.button, button_, kButton, true);
  label_.Draw(list_, label_style_);
  list_.End();
}

void MessageBox::Draw(bool pressed) {
  Build(pressed);
  FinishGlyphFields();
  GlDevice& device = window_->Device();
  // A frame like the last draws nothing, unless the window lost what it showed.
  device.Draw(list_, kBackdrop, 0, true);
  drawn_ = true;
  drawn_pressed_ = pressed;
  if (!device.DrewNothing()) window_->Present(false);
}

Bitmap MessageBox::Capture() {
  Build(drawn_pressed_);
  FinishGlyphFields();
  GlDevice& device = window_->Device();
  device.DrawWholeNext();
  device.Draw(list_, kBackdrop, 0, true);
  return device.ReadPixels();
}

}  // namespace purlwick
