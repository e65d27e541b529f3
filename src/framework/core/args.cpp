#include "framework/core/args.h"

#include <cmath>
#include <optional>

#include "base/format.h"
#include "base/strings.h"

namespace purlwick {
namespace {

template <class... Types>
bool VisitAs(const std::any& element, auto visit) {
  return (... || (element.type() == typeid(Types) && (visit(std::any_cast<Types>(element)), true)));
}

bool VisitNumber(const std::any& element, auto visit) {
  return VisitAs<bool, int, unsigned, long, unsigned long, long long, float, double>(element, visit);
}

bool VisitText(const std::any& element, auto visit) {
  return VisitAs<std::string, std::string_view, const char*>(element, visit);
}

}  // namespace

long double ArgsUtils::AsNumber(const std::any& element) {
  std::optional<long double> number;
  VisitNumber(element, [&](auto value) { number = value; });
  VisitText(element, [&](std::string_view text) {
    number = ParseInt64(text);
    if (!number) number = ParseDouble(text);
  });
  if (!number) throw std::bad_any_cast();
  return *number;
}

long double ArgsUtils::AsWhole(const std::any& element, long double min, long double max) {
  const long double whole = std::nearbyint(AsNumber(element));
  if (!(whole >= min && whole <= max)) throw std::bad_any_cast();
  return whole;
}

std::string ArgsUtils::AsText(const std::any& element) {
  std::string text;
  const auto keep = [&](const auto& value) { text = ToText(value); };
  if (!VisitNumber(element, keep) && !VisitText(element, keep)) throw std::bad_any_cast();
  return text;
}

}  // namespace purlwick
