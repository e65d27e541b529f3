#include "framework/utility/localization_helper.h"

#include "base/debug_utility.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "framework/core/hooks.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "LocalizationHelper";

// The share of its authored outline that a label keeps at width 0, and the ems of a dilation of 1.
constexpr float kThinnestOutline = 0.75f;
constexpr float kFullDilation = 0.03f;

struct Lettering {
  std::string_view language;
  float outlineWidth;
  std::optional<float> dilate = std::nullopt;
};

constexpr Lettering kLetterings[] = {
    {"ja", 0.4f, 0.22f}, {"es", 0.32f, 0.22f}, {"fr", 0.32f}, {"de", 0.32f}, {"pt", 0.32f},
    {"ko", 0.32f},       {"tr", 0.32f},        {"it", 0.32f}, {"vi", 0.32f}, {"ms", 0.32f},
};

const AuthoredLettering& Authored(Label& label) {
  if (const auto* known = label.GetComponent<AuthoredLettering>()) return *known;
  auto& authored = label.GetNode().AddComponent<AuthoredLettering>();
  authored.outlineWidth = label.outlineWidth;
  authored.dilate = label.dilate;
  return authored;
}

}  // namespace

std::string LocalizationHelper::SupportedLanguage(std::string code, std::span<const std::string> languages) {
  const auto is_supported = [&](std::string_view language) {
    return std::ranges::count(languages, language) > 0;
  };
  if (code == "nl") code = "nl-NL";
  if (code == "zh") code = "zh-HK";
  if (is_supported(code)) return code;
  std::string prefix = code.substr(0, code.find_first_of("-_"));
  // Dutch is written alike wherever it is spoken, so Belgium reads the Netherlands' texts. Chinese is not,
  // and the only Chinese texts are Hong Kong's: a code that names another region ("zh-CN", "zh-TW") keeps
  // English. A device reports its language without the region, though, so every Chinese device says "zh" and
  // reads Hong Kong's.
  if (prefix == "nl") prefix = "nl-NL";
  return is_supported(prefix) ? prefix : std::string(Localization::kDefaultLanguage);
}

void LocalizationHelper::SetCurrentLanguage() {
  if (!Localization::HasSource()) DebugUtility::LogError(kTag, "The default language source is missing");
  const std::string code = FrameworkHooks::Current().device_language();
  std::string supported;
  for (const std::string& language : Localization::Languages()) supported += language + "//";
  DebugUtility::Log(kTag, supported + "current//" + code);
  Localization::SetLanguage(SupportedLanguage(code, Localization::Languages()));
}

bool LocalizationHelper::IsLanguageCode(std::string_view code) {
  const std::string& current = Localization::CurrentLanguage();
  return !current.empty() && current.starts_with(code) && (current == code || current[code.size()] == '-');
}

bool LocalizationHelper::IsEnglishLanguage() {
  return Localization::CurrentLanguage().empty() || IsLanguageCode("en");
}

bool LocalizationHelper::IsLoadingThinOutlineLanguage() {
  return IsSpainishLanguage() || IsPortugueseLanguage() || IsGermanLanguage() || IsFrenchLanguage() ||
         IsItalyLanguage();
}

void LocalizationHelper::SetLang(Ref<Label> label, std::string_view term) {
  PrepareFontForDynamicText(label);
  if (label) label->SetTerm(term);
}

void LocalizationHelper::PrepareFontForDynamicText(Ref<Label> label) {
  if (!label || label->outlineWidth <= 0 || IsEnglishLanguage() || IsArabicLanguage()) return;
  const auto* row = std::ranges::find_if(kLetterings, IsLanguageCode, &Lettering::language);
  const Lettering lettering =
      row != std::end(kLetterings) ? *row : Lettering{{}, OtherLanguageOutlineThickness};
  ApplyOutlineMaterialInstance(label, lettering.outlineWidth);
  label->dilate = lettering.dilate ? *lettering.dilate * kFullDilation : Authored(*label).dilate;
}

void LocalizationHelper::RefreshLang(Ref<Node> root) {
  if (!root || IsEnglishLanguage()) return;
  for (Label* label : root->GetComponentsInChildren<Label>()) PrepareFontForDynamicText(label);
}

void LocalizationHelper::ApplyOutlineMaterialInstance(Ref<Label> label, float outlineWidth) {
  if (label) label->outlineWidth = Authored(*label).outlineWidth * Lerp(kThinnestOutline, 1, outlineWidth);
}

void EditorLocalizationHelper::SetCurrentLanguage() const {
  if (!code.empty()) Localization::SetLanguage(code);
}

}  // namespace purlwick
