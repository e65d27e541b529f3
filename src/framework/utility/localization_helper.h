// Chooses the language at start-up, answers which one it is, and gives labels that language's outline.
// Fonts and line breaking need no help: the engine's text follows the language by itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace purlwick {

class Label;

class LocalizationHelper {
 public:
  // Outline widths run from 0, the thinnest that still reads as the label's look, to 1, as authored.
  static constexpr float OtherLanguageOutlineThickness = 1;

  // The device's language if it is supported, or else its language without the region, or else "en-US".
  static void SetCurrentLanguage();
  // Of `languages`, those that the game has term tables for, the one that it reads for a device's language
  // code ("pt-BR" reads "pt"); the default where none fits.
  static std::string SupportedLanguage(std::string code, std::span<const std::string> languages);

  // The code itself, or a region of it.
  static bool IsLanguageCode(std::string_view code);
  static bool IsEnglishLanguage();
  static bool IsArabicLanguage() { return IsLanguageCode("ar"); }
  static bool IsJapaneseLanguage() { return IsLanguageCode("ja"); }
  static bool IsSpainishLanguage() { return IsLanguageCode("es"); }
  static bool IsFrenchLanguage() { return IsLanguageCode("fr"); }
  static bool IsGermanLanguage() { return IsLanguageCode("de"); }
  static bool IsPortugueseLanguage() { return IsLanguageCode("pt"); }
  static bool IsRussianLanguage() { return IsLanguageCode("ru"); }
  static bool IsKoreaLanguage() { return IsLanguageCode("ko"); }
  static bool IsTurkeyLanguage() { return IsLanguageCode("tr"); }
  static bool IsItalyLanguage() { return IsLanguageCode("it"); }
  static bool IsThaiLanguage() { return IsLanguageCode("th"); }
  static bool IsVietnameseLanguage() { return IsLanguageCode("vi"); }
  static bool IsIndonesianLanguage() { return IsLanguageCode("id"); }
  static bool IsMalayLanguage() { return IsLanguageCode("ms"); }
  static bool IsLoadingThinOutlineLanguage();

  static void SetLang(Ref<Label> label, std::string_view term);
  // Gives one label, or all at and below a node, the language's outline. Repeating it changes nothing.
  static void PrepareFontForDynamicText(Ref<Label> label);
  static void RefreshLang(Ref<Node> root);
  // Gives a label an outline width of its own, whatever the language's.
  static void ApplyOutlineMaterialInstance(Ref<Label> label, float outlineWidth);
};

// What a label looked like before a language changed it. It is copied along with the label.
class AuthoredLettering : public Component {
 public:
  float outlineWidth = 0;
  float dilate = 0;
  PURLWICK_FIELDS(AuthoredLettering, outlineWidth, dilate)
};

// A stored setting that forces a language.
struct EditorLocalizationHelper {
  // Does nothing while the code is empty.
  void SetCurrentLanguage() const;

  std::string code;
  PURLWICK_FIELDS(EditorLocalizationHelper, code)
};

}  // namespace purlwick
