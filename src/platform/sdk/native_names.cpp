/*
 * Translates between ZuSdkConst and the text used on the bridge. Both directions read one shared
 * key and table, so a name spelled before Configure keeps its earlier form.
 */
#include "platform/sdk/native_names.h"

#include "base/names.h"

namespace purlwick {
namespace {

struct Cipher {
  std::string key;
  std::vector<NativeNames::Entry> table;
} cipher;

}  // namespace

void NativeNames::Configure(std::string key, std::vector<Entry> table) {
  cipher = {std::move(key), std::move(table)};
}

std::string NativeNames::Of(ZuSdkConst name) {
  if (cipher.table.empty()) return std::string(EnumName(name));
  const auto index = static_cast<size_t>(name);
  if (index >= cipher.table.size()) return {};
  std::string text;
  for (const int byte : cipher.table[index]) {
    // The key repeats: with a three-character key, the fourth byte uses the first character again.
    const char mask = cipher.key.empty() ? '\0' : cipher.key[text.size() % cipher.key.size()];
    text += static_cast<char>(byte ^ mask);
  }
  return text;
}

std::optional<ZuSdkConst> NativeNames::Find(std::string_view wire_name) {
  // A name without a table entry is spelled empty and would match here.
  if (wire_name.empty()) return std::nullopt;
  // AbDataUpdated has to stay the last enumerator, or later ones are not found.
  for (int i = 0; i <= static_cast<int>(ZuSdkConst::AbDataUpdated); ++i) {
    if (const auto name = static_cast<ZuSdkConst>(i); Of(name) == wire_name) return name;
  }
  return std::nullopt;
}

}  // namespace purlwick
