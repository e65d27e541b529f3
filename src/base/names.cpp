#include "base/names.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "base/strings.h"

namespace purlwick {
// "... [Values = <ns::E::A, (ns::E)1>]" gives "A" and "".
std::vector<std::string_view> detail::SpelledNames(std::string_view spelling) {
  constexpr std::string_view kOpening = "Values = <";
  spelling.remove_prefix(spelling.find(kOpening) + kOpening.size());
  spelling.remove_suffix(spelling.size() - spelling.rfind('>'));
  std::vector<std::string_view> names;
  while (!spelling.empty()) {
    const size_t end = std::min(spelling.find(", "), spelling.size());
    std::string_view name = spelling.substr(0, end);
    name.remove_prefix(name.find_last_of(":)") + 1);
    const bool unnamed = name.empty() || name[0] == '-' || name[0] == '\'' || std::isdigit(name[0]);
    names.push_back(unnamed ? std::string_view() : name);
    spelling.remove_prefix(std::min(end + 2, spelling.size()));
  }
  return names;
}

std::string TypeName(const std::type_info& type) {
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
  std::string name = demangled ? demangled : type.name();
  std::free(demangled);
  const size_t scope = name.rfind("::", name.find('<'));
  return Replace(scope == std::string::npos ? name : name.substr(scope + 2), "purlwick::", "");
}

}  // namespace purlwick
