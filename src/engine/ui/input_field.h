// A text that the player types, shown in a label with a caret and the input method's composition.
// A tap starts editing; Enter (in a single line), the back key or a tap elsewhere ends it.
#pragma once

#include <string>

#include "engine/ui/button.h"

namespace purlwick {

class Image;
class Label;

enum class InputContent { Text, Integer, Decimal };

class InputField : public Selectable {
 public:
  InputField() { transition = Transition::None; }

  const std::string& Text() const { return text_; }
  // Drops the characters that the field would not accept.
  void SetText(std::string_view text) { Replace(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Replace(text, false); }

  void Focus();
  void Blur();

  void OnPointerClick(const PointerEvent& event) override;
  void Update() override;

  Signal<const std::string&> onValueChanged;
  Signal<> onSelect;
  Signal<const std::string&> onEndEdit;

  Ref<Label> label;
  // Active while the field is empty.
  Ref<Node> placeholder;
  // In characters; 0 is no limit.
  int characterLimit = 0;
  bool multiline = false;
  InputContent contentType = InputContent::Text;

  static void Fields(auto&& field) {
    Selectable::Fields(field);
    field("text", &InputField::text_);
    field("label", &InputField::label);
    field("placeholder", &InputField::placeholder);
    field("characterLimit", &InputField::characterLimit);
    field("multiline", &InputField::multiline);
    field("contentType", &InputField::contentType);
  }

 protected:
  void OnEnable() override { Show(); }
  void OnDisable() override;

 private:
  void Replace(std::string_view text, bool notify);
  void Insert(std::string_view typed);
  bool Accepts(char32_t character) const;
  void Edit();
  void MoveCaretByLine(float lines);
  void Show();
  void ShowCaret(size_t offset);

  std::string text_;
  size_t caret_ = 0;  // in bytes
  bool focused_ = false;
  double last_activity_ = 0;
  Ref<Image> caret_image_;
};

}  // namespace purlwick
