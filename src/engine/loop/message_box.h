// A small window of the game's own that tells the player something the game cannot start past, and waits for
// an OK. Its words are set as the game sets its own: in the game's fonts, shaped, broken into lines and laid
// right to left as the current language (Localization) asks, so that they read right whatever fonts the
// window system has and whatever locale the C library was given. It is drawn on the game's card over the
// level's backdrop, from the sprites it is handed; whoever shows it owns it and waits for it.
#pragma once

#include <memory>
#include <string>

#include "base/math.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace purlwick {

class Sprite;
class Window;
struct Bitmap;

// What a box is drawn with. Any may be missing: the backdrop and the card are then plain colours of their
// own, the button a plain green, and the cat stays away.
struct MessageBoxLook {
  std::shared_ptr<Sprite> backdrop;  // stretched over the window
  std::shared_ptr<Sprite> paws;      // tiled over the backdrop
  std::shared_ptr<Sprite> card;      // sliced, under the text
  std::shared_ptr<Sprite> button;    // sliced
  std::shared_ptr<Sprite> peek;      // a cat looking over the card's top edge
  std::shared_ptr<Sprite> peek_paw;  // its paws on the edge
};

struct MessageBoxContent {
  std::string title;  // the window's, which the window system draws
  std::string text;
  std::string button;
  MessageBoxLook look;
};

class MessageBox {
 public:
  // Opens the window, sized to the text; throws std::runtime_error where none can be opened. Offscreen, it
  // opens on a surface that nothing shows, for tests.
  explicit MessageBox(MessageBoxContent content, bool offscreen = false);
  ~MessageBox();
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;

  // Takes what the player did, first waiting up to `wait_seconds` for it, and draws what changed. False once
  // the player has closed the box: with its button, Return, Escape or the window's close.
  bool Step(double wait_seconds);
  // What the window shows now.
  Bitmap Capture();

  // In the window's pixels, from the bottom left.
  Rect ButtonRect() const { return Scaled(button_); }
  Rect TextRect() const { return Scaled(text_.Bounds()); }
  int TextLines() const { return text_.LineCount(); }
  // Of the text and the button's word: glyphs that no font of the language's chain has.
  int MissingGlyphs() const { return text_.MissingGlyphs() + label_.MissingGlyphs(); }

 private:
  void Layout();
  void Build(bool pressed);
  void Draw(bool pressed);
  Rect Scaled(const Rect& rect) const;

  MessageBoxContent content_;
  std::unique_ptr<Window> window_;
  // The design's units to the window's pixels.
  float scale_ = 1;
  Vec2 size_;
  Rect card_, button_;
  TextStyle text_style_, label_style_;
  TextLayout text_, label_;
  DrawList list_;
  bool pressed_ = false;
  bool drawn_pressed_ = false;
  bool drawn_ = false;
};

}  // namespace purlwick
