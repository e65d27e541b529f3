/*
 * Adapts the game's packed term tables to the form the localisation preview reads. Game builds a
 * source whose lookup goes back to Localization on each call, and the two readers take such a
 * source by pointer, so null stands for no source at all.
 */
#include "debug/localization_preview_data.h"

#include <algorithm>

#include "base/strings.h"
#include "engine/text/localization.h"

namespace purlwick {

std::optional<DebugLanguageSource> DebugLanguageSource::Game() {
  if (!Localization::HasSource() || Localization::Languages().empty()) return std::nullopt;
  DebugLanguageSource source;
  for (const std::string& code : Localization::Languages()) source.Languages.push_back({"", code, true});
  source.Keys = Localization::Keys();
  source.Translation = [](const std::string& code, const std::string& key) {
    return Localization::FindIn(code, key);
  };
  return source;
}

std::vector<DebugLocalizationLanguage> DebugLocalizationPreviewData::GetEnabledLanguages(
    const DebugLanguageSource* source) {
  std::vector<DebugLocalizationLanguage> languages;
  if (!source) return languages;
  for (const DebugLanguageSource::Language& language : source->Languages) {
    if (!language.Enabled || language.Code.empty()) continue;
    // A language without a name shows its code in both places: "English" with "en" gives "English
    // (en)", no name gives "en (en)".
    languages.push_back({language.Code, (language.Name.empty() ? language.Code : language.Name) + " (" +
                                            language.Code + ")"});
  }
  return languages;
}

bool DebugLocalizationPreviewData::TryGetRawTranslation(const DebugLanguageSource* source,
                                                        const std::string& key,
                                                        const std::string& language_code, std::string& text) {
  // Cleared before the checks, so an early failure leaves no text from a previous call. A blank or
  // "---" entry also returns false, but its raw text stays in the output.
  text.clear();
  if (!source || key.empty() || language_code.empty() || !source->Translation) return false;
  const bool known = std::ranges::any_of(
      source->Languages, [&](const auto& language) { return language.Code == language_code; });
  if (!known) return false;
  const std::string* stored = source->Translation(language_code, key);
  if (!stored) return false;
  text = *stored;
  return !IsBlank(text) && text != "---";
}

}  // namespace purlwick
