// The current language and its texts by key. The language also decides which fonts are used.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/signal.h"

namespace purlwick {

class Localization {
 public:
  // The language whose text stands in where the current one has none.
  static constexpr std::string_view kDefaultLanguage = "en-US";

  // Gives a language's table, the JSON text {"key": "text", ...}. Called when it is first needed.
  using TableReader = std::function<std::string(const std::string& language)>;
  static void SetSource(std::vector<std::string> languages, TableReader read);
  static bool HasSource();
  // Forgets the source and goes back to the default language.
  static void Reset();

  static const std::vector<std::string>& Languages();
  static const std::string& CurrentLanguage();
  // Raises LanguageChanged when the language is another one, or when `force` is set.
  static void SetLanguage(std::string_view language, bool force = false);
  static Signal<>& LanguageChanged();
  // Grows with every change of language or source, for those who would rather poll.
  static unsigned Revision();
  static bool IsRightToLeft();

  // The text of a term, or null.
  static const std::string* Find(std::string_view key);
  static bool HasTerm(std::string_view key) { return Find(key) != nullptr; }
  // The text of a term. An unknown key raises TermMissing and stands for itself.
  static std::string Get(std::string_view key);
  template <typename First, typename... Rest>
  static std::string Get(std::string_view key, const First& first, const Rest&... rest) {
    return Format(Get(key), first, rest...);
  }
  static Signal<std::string>& TermMissing();
  // A language's table that does not read, with the reason; its terms are then missing.
  static Signal<const std::string&, const std::string&>& TableUnreadable();

  // A number written with a point, such as "99.9", as the current language writes it ("99,9" in German),
  // in the digits the game shows everywhere. Any other text comes back as it is.
  static std::string Decimal(std::string_view number);

  // For the translators' preview: a term's text as one language stores it, without falling back; null when
  // that language has none. And the terms of the default language, by key.
  static const std::string* FindIn(std::string_view language, std::string_view key);
  static std::vector<std::string> Keys();
};

}  // namespace purlwick
