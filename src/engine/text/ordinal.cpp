/*
 * Turns a number into a place by taking its ordinal category from ICU's rules, cached by language,
 * and formatting the current language's term for that category.
 */
#include "engine/text/ordinal.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>
#include <memory>

#include "base/format.h"
#include "engine/text/localization.h"

namespace purlwick {
namespace {

// Null when ICU has no rules for the language, which then has one category only.
const icu::PluralRules* RulesOf(const std::string& language) {
  static std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> cache;
  if (const auto found = cache.find(language); found != cache.end()) return found->second.get();
  std::string id = language;
  std::ranges::replace(id, '-', '_');
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::PluralRules> rules(
      icu::PluralRules::forLocale(icu::Locale(id.c_str()), UPLURAL_TYPE_ORDINAL, status));
  // The null is cached as well, so a language without rules is not looked up in ICU again.
  if (U_FAILURE(status)) rules.reset();
  return cache.emplace(language, std::move(rules)).first->second.get();
}

}  // namespace

std::string Ordinal::Category(const std::string& language, int64_t number) {
  const icu::PluralRules* rules = RulesOf(language);
  if (!rules) return "other";
  std::string category;
  rules->select(static_cast<double>(number)).toUTF8String(category);
  return category;
}

std::string Ordinal::Place(int64_t number) {
  if (number < 1) return "-";
  const std::string& language = Localization::CurrentLanguage();
  // FindIn does not fall back, so a category without a term goes on to "ordinal_other" and not to
  // the default language's term for that category. In en-US, 22 is "two" and reads "ordinal_two".
  const std::string* text = Localization::FindIn(language, "ordinal_" + Category(language, number));
  return Format(text ? *text : Localization::Get("ordinal_other"), number);
}

}  // namespace purlwick
