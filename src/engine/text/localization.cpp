/*
 * Finds texts by key in one table per language, each read as JSON through the caller's reader when
 * first needed. Find tries the current language, then the default one; Get falls back to the key
 * itself. SetSource, Reset and a change of language raise a revision number, which shows that
 * texts looked up earlier may be out of date. The state has no lock, so calls belong on one
 * thread.
 */
#include "engine/text/localization.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include <algorithm>
#include <map>

#include "base/console.h"
#include "base/json.h"

namespace purlwick {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct LocalizationState {
  const Table& TableOf(std::string_view language);

  std::vector<std::string> languages;
  Localization::TableReader read;
  std::map<std::string, Table, std::less<>> tables;
  std::string current{Localization::kDefaultLanguage};
};

LocalizationState state;
// Kept out of the state, as Reset replaces that and the count must not go back.
unsigned revision = 0;

const Table& LocalizationState::TableOf(std::string_view language) {
  if (const auto found = tables.find(language); found != tables.end()) return found->second;
  const std::string code(language);
  // The table is entered before it is read, so a language that is not listed or cannot be read
  // keeps an empty or part-filled table and is not tried again until the tables are cleared.
  Table& table = tables[code];
  if (!read || std::ranges::find(languages, code) == languages.end()) return table;
  try {
    const Json json = Json::Parse(read(code));
    for (const JsonMember& term : json.Members()) table.emplace(term.name, term.value.AsString());
  } catch (const std::exception& error) {
    Console::Error("The texts for " + code + " cannot be read: " + error.what());
    Localization::TableUnreadable().EmitGuarded(code, error.what());
  }
  return table;
}

}  // namespace

void Localization::SetSource(std::vector<std::string> languages, TableReader read) {
  state.languages = std::move(languages);
  state.read = std::move(read);
  // Pointers that Find and FindIn gave out end here, as they point into the tables.
  state.tables.clear();
  // Forced, because the texts may have changed even though the language has not.
  SetLanguage(state.current, true);
}

bool Localization::HasSource() { return state.read != nullptr; }

void Localization::Reset() {
  state = {};
  ++revision;
}

const std::vector<std::string>& Localization::Languages() { return state.languages; }
const std::string& Localization::CurrentLanguage() { return state.current; }

void Localization::SetLanguage(std::string_view language, bool force) {
  if (language == state.current && !force) return;
  state.current = std::string(language);
  // Raised before the signal, so that listeners already see the new revision.
  ++revision;
  LanguageChanged().Emit();
}

Signal<>& Localization::LanguageChanged() {
  static Signal<> signal;
  return signal;
}

unsigned Localization::Revision() { return revision; }

bool Localization::IsRightToLeft() {
  const std::string_view base = std::string_view(state.current).substr(0, state.current.find('-'));
  return base == "ar" || base == "he" || base == "fa" || base == "ur";
}

const std::string* Localization::Find(std::string_view key) {
  for (const std::string_view language : {std::string_view(state.current), kDefaultLanguage}) {
    const Table& table = state.TableOf(language);
    if (const auto found = table.find(key); found != table.end()) return &found->second;
  }
  return nullptr;
}

std::string Localization::Get(std::string_view key) {
  if (const std::string* text = Find(key)) return *text;
  TermMissing().Emit(std::string(key));
  return std::string(key);
}

std::string Localization::Decimal(std::string_view number) {
  const size_t point = number.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
  };
  // Without a point, npos + 1 wraps to 0 and both parts are the whole input; the test below then
  // returns it unchanged.
  const std::string_view whole = number.substr(0, point), fraction = number.substr(point + 1);
  // Only digits, a point and digits pass, with an optional minus: "-3.5" becomes "-3,5" in German,
  // while "1.2.3" and ".5" come back as they are.
  if (point == std::string_view::npos || !digits(fraction) ||
      !digits(whole.starts_with('-') ? whole.substr(1) : whole)) {
    return std::string(number);
  }
  static std::map<std::string, std::string, std::less<>> separators;
  auto found = separators.find(state.current);
  if (found == separators.end()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(state.current, status);
    // The digits stay Latin, so the separator has to be the one that goes with them, not with a
    // locale's native digits.
    locale.setKeywordValue("numbers", "latn", status);
    const icu::DecimalFormatSymbols symbols(locale, status);
    std::string separator = ".";
    if (U_SUCCESS(status)) {
      separator.clear();
      symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(separator);
    }
    found = separators.emplace(state.current, separator).first;
  }
  return std::string(whole) + found->second + std::string(fraction);
}

// No fallback to the default language, unlike Find.
const std::string* Localization::FindIn(std::string_view language, std::string_view key) {
  const Table& table = state.TableOf(language);
  const auto found = table.find(key);
  return found != table.end() ? &found->second : nullptr;
}

// Sorted, as the table is a map. A key that only another language has is left out.
std::vector<std::string> Localization::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, text] : state.TableOf(kDefaultLanguage)) keys.push_back(key);
  return keys;
}

Signal<std::string>& Localization::TermMissing() {
  static Signal<std::string> signal;
  return signal;
}

Signal<const std::string&, const std::string&>& Localization::TableUnreadable() {
  static Signal<const std::string&, const std::string&> signal;
  return signal;
}

}  // namespace purlwick
