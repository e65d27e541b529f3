/*
 * Edits UTF-8 text in place and mirrors it in a label. While the field has focus, Update applies
 * the frame's typing and keys, shows the result, reports a change and only then looks for a reason
 * to stop. Typed and assigned text both pass through Insert, which holds the filter and the length
 * limit. The caret is a byte offset into the text, so steps go by whole characters and positions
 * that come from the label are capped to the text's length.
 */
#include "engine/ui/input_field.h"

#include "base/strings.h"
#include "base/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace purlwick {
namespace {

constexpr float kBlinkSeconds = 1;
constexpr float kCaretWidth = 4;

// There is one keyboard.
Ref<InputField> focused_field;

// In UTF-8 the second and later bytes of a character have 10 as their top bits.
bool IsContinuation(char byte) { return (byte & 0xC0) == 0x80; }

// Steps back over continuation bytes to a first byte: from offset 2 in a lone two-byte character
// it returns 0. At 0 it stays.
size_t Before(const std::string& text, size_t offset) {
  while (offset > 0 && IsContinuation(text[--offset])) {
  }
  return offset;
}

size_t After(const std::string& text, size_t offset) {
  // The step may read text[size()], which std::string defines as a zero byte, so the last
  // character ends the loop there.
  while (offset < text.size() && IsContinuation(text[++offset])) {
  }
  return offset;
}

}  // namespace

void InputField::Focus() {
  if (focused_ || !IsInteractable()) return;
  // The reference outlives the focus, but Blur does nothing on a field that has already lost it.
  // The old field reports its end of editing before this one starts.
  if (focused_field) focused_field->Blur();
  focused_field = this;
  focused_ = true;
  caret_ = text_.size();
  last_activity_ = Time::UnscaledNow();
  Input::StartTextInput(ScreenRect(GetNode()));
  Show();
  onSelect.Emit();
}

void InputField::Blur() {
  // The flag drops first, so a second call emits nothing and Show below hides the caret.
  if (!std::exchange(focused_, false)) return;
  Input::StopTextInput();
  Show();
  onEndEdit.Emit(std::string(text_));
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  Blur();
}

void InputField::OnPointerClick(const PointerEvent& event) {
  Focus();
  if (!focused_ || !label) return;
  // Focus put the caret at the end; the tap now moves it. The label may also hold a composition,
  // which makes its offsets run past the text, hence the cap.
  caret_ =
      std::min(label->Layout().OffsetAt(ScreenToLocalPoint(label->GetNode(), event.position)), text_.size());
  last_activity_ = Time::UnscaledNow();
}

void InputField::Update() {
  if (!focused_) return;
  // Compared after all of the frame's edits, so several keys in one frame give a single signal.
  const std::string before = text_;
  const size_t caret_before = caret_;
  Edit();
  if (caret_ != caret_before) last_activity_ = Time::UnscaledNow();
  Show();
  if (text_ != before) onValueChanged.Emit(std::string(text_));

  // Only a touch that begins outside counts; one that starts inside may slide out without ending
  // the edit.
  const bool tapped_elsewhere = std::ranges::any_of(Input::Touches(), [this](const Touch& touch) {
    return touch.phase == TouchPhase::Began && !ContainsScreenPoint(GetNode(), touch.position);
  });
  const bool submitted = Input::KeyDown(Key::Enter) && !multiline && Input::Composition().empty();
  if (tapped_elsewhere || submitted || Input::BackPressed() || !IsInteractable()) Blur();
}

void InputField::Edit() {
  Insert(Input::TypedText());
  // While it composes, the keys belong to the input method.
  if (!Input::Composition().empty()) return;
  // In a single line Accepts refuses the newline, and Update takes the same key as the end of
  // editing.
  if (Input::KeyDown(Key::Enter)) Insert("\n");
  if (Input::KeyDown(Key::Backspace)) {
    const size_t end = std::exchange(caret_, Before(text_, caret_));
    text_.erase(caret_, end - caret_);
  }
  if (Input::KeyDown(Key::Delete)) text_.erase(caret_, After(text_, caret_) - caret_);
  if (Input::KeyDown(Key::Left)) caret_ = Before(text_, caret_);
  if (Input::KeyDown(Key::Right)) caret_ = After(text_, caret_);
  if (Input::KeyDown(Key::Up)) MoveCaretByLine(1);
  if (Input::KeyDown(Key::Down)) MoveCaretByLine(-1);
  if (Input::KeyDown(Key::Home)) caret_ = 0;
  if (Input::KeyDown(Key::End)) caret_ = text_.size();
}

void InputField::MoveCaretByLine(float lines) {
  if (!label || !multiline) return;
  const Rect caret = label->Layout().CaretAt(caret_);
  caret_ = std::min(label->Layout().OffsetAt(caret.Center() + Vec2{0, caret.height * lines}), text_.size());
}

void InputField::Replace(std::string_view text, bool notify) {
  // Copied before the text is emptied, since the view may point into that very text, as in
  // SetText(Text()).
  const std::string wanted(text), before = std::exchange(text_, {});
  caret_ = 0;
  Insert(wanted);
  Show();
  if (notify && text_ != before) onValueChanged.Emit(std::string(text_));
}

void InputField::Insert(std::string_view typed) {
  // Counts characters, not bytes, by skipping continuation bytes. A refused character uses up none
  // of the limit.
  auto length = std::ranges::count_if(text_, std::not_fn(IsContinuation));
  for (const char32_t character : DecodeUtf8(typed)) {
    if (characterLimit > 0 && length >= characterLimit) return;
    if (!Accepts(character)) continue;
    std::string bytes;
    AppendUtf8(bytes, character);
    text_.insert(caret_, bytes);
    caret_ += bytes.size();
    ++length;
  }
}

bool InputField::Accepts(char32_t character) const {
  if (contentType == InputContent::Text) return character >= ' ' || (character == '\n' && multiline);
  // Nothing may go in front of a leading minus, not even a second one.
  if (caret_ == 0 && text_.starts_with('-')) return false;
  if (character == '-') return caret_ == 0;
  if (character == '.') return contentType == InputContent::Decimal && !Contains(text_, ".");
  return character >= '0' && character <= '9';
}

void InputField::Show() {
  const std::string_view composing = focused_ ? std::string_view(Input::Composition()) : "";
  if (placeholder) placeholder->SetActive(text_.empty() && composing.empty());
  if (!label) return;
  // What the player types is never markup.
  label->richText = false;
  label->wrap = multiline;
  // The composition is only shown, never stored: "ab" with the caret at 1 and "x" composing reads
  // "axb", with the caret drawn at 2.
  label->SetText(composing.empty() ? text_ : std::string(text_).insert(caret_, composing));
  ShowCaret(caret_ + composing.size());
}

// Needs a label once the field has focus; Show returns early without one.
void InputField::ShowCaret(size_t offset) {
  if (!focused_) {
    if (caret_image_) caret_image_->color.a = 0;
    return;
  }
  if (!caret_image_) {
    caret_image_ = label->GetNode().CreateChild("Caret").AddComponent<Image>();
    caret_image_->raycastTarget = false;
  }
  const Rect caret = label->Layout().CaretAt(offset);
  // Counted from the last activity, so the caret is solid right after a move: shown at 0.3
  // seconds, hidden at 0.7, shown again at 1.2.
  const float phase = Repeat(static_cast<float>(Time::UnscaledNow() - last_activity_), kBlinkSeconds);
  caret_image_->color = label->color.WithAlpha(phase < kBlinkSeconds / 2 ? 1 : 0);
  caret_image_->GetNode().SetSize({kCaretWidth, caret.height});
  caret_image_->GetNode().SetLocalPosition(caret.Center());
}

}  // namespace purlwick
