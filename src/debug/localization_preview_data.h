// What the localisation preview reads of the game's term tables: the languages it offers and the text a
// term stores in each, raw.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace purlwick {

struct DebugLocalizationLanguage {
  std::string Code;
  std::string Label;
};

// The term tables as the preview sees them. The game's own is built from the packed tables.
struct DebugLanguageSource {
  struct Language {
    std::string Name;
    std::string Code;
    bool Enabled = true;
  };
  std::vector<Language> Languages;
  std::vector<std::string> Keys;
  // The stored text of a key in a language, or null.
  std::function<const std::string*(const std::string& code, const std::string& key)> Translation;

  static std::optional<DebugLanguageSource> Game();
};

class DebugLocalizationPreviewData {
 public:
  static std::vector<DebugLocalizationLanguage> GetEnabledLanguages(const DebugLanguageSource* source);
  // False for a missing source, key, language or translation, and for one that is blank or "---".
  static bool TryGetRawTranslation(const DebugLanguageSource* source, const std::string& key,
                                   const std::string& language_code, std::string& text);
};

}  // namespace purlwick
