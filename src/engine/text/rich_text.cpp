/*
 * Splits a marked-up text into plain UTF-8 and parallel arrays that hold each character's code
 * point, markup and byte offset. Parse walks the source once and hands whatever stands between '<'
 * and '>' to OpenTags, which either takes it as a tag or refuses it. A refused tag is read on as
 * ordinary characters. Each character stores a snapshot of the tags open at that point, so later
 * stages need no tag state of their own.
 */
#include "engine/text/rich_text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace purlwick {
namespace {

constexpr float kMaxScale = 20;

std::optional<Color> ReadColor(std::string_view value) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"black", "#000000"}, {"white", "#ffffff"},  {"red", "#ff0000"},    {"green", "#00ff00"},
      {"blue", "#0000ff"},  {"yellow", "#ffeb04"}, {"orange", "#ff8000"}, {"purple", "#a020f0"}};
  for (const auto& [name, hex] : kNames) {
    if (value == name) value = hex;
  }
  return Color::Parse(value);
}

// "40", "+8", "-8" or "80%".
std::optional<float> ReadScale(std::string_view value, float font_size) {
  // With a font size of 40, "40" gives 1, "+8" gives 8 / 40 + 1 = 1.2, "-8" gives 0.8 and "80%"
  // gives 0.8. The plus is cut off because from_chars accepts only a minus.
  const bool relative = value.starts_with('+') || value.starts_with('-');
  if (value.starts_with('+')) value.remove_prefix(1);
  float number = 0;
  if (std::from_chars(value.data(), value.data() + value.size(), number).ec != std::errc{}) return {};
  const float scale = value.ends_with('%') ? number / 100 : number / font_size + (relative ? 1.0f : 0.0f);
  // A scale of zero or less is no scale: "-50" at size 40 would be -0.25, so the tag is refused
  // and stays visible in the text.
  return scale > 0 ? std::optional(std::min(scale, kMaxScale)) : std::nullopt;
}

// The tags that are open. Each kind nests on its own, and a stray closing tag does nothing.
struct OpenTags {
  bool Open(std::string_view name, std::string_view value, float font_size, std::vector<std::string>& links) {
    if (name == "b") {
      ++bold;
    } else if (name == "u") {
      ++underline;
    } else if (name == "link") {
      // The index is taken before the link is added, so it points at the new entry.
      link = static_cast<int>(links.size());
      links.emplace_back(value);
    } else if (const auto color = name == "color" ? ReadColor(value) : std::nullopt) {
      // A value that does not read leaves the optional empty, and the chain runs on to the final
      // else, which refuses the tag.
      colors.push_back(*color);
    } else if (const auto scale = name == "size" ? ReadScale(value, font_size) : std::nullopt) {
      scales.push_back(*scale);
    } else {
      return false;
    }
    return true;
  }

  bool Close(std::string_view name) {
    if (name == "b") {
      bold = std::max(0, bold - 1);
    } else if (name == "u") {
      underline = std::max(0, underline - 1);
    } else if (name == "link") {
      link = -1;
    } else if (name == "color") {
      if (!colors.empty()) colors.pop_back();
    } else if (name == "size") {
      if (!scales.empty()) scales.pop_back();
    } else {
      return false;
    }
    return true;
  }

  bool Apply(std::string_view tag, float font_size, std::vector<std::string>& links) {
    if (tag.starts_with('/')) return Close(tag.substr(1));
    const size_t equals = tag.find('=');
    std::string_view value = equals == std::string_view::npos ? "" : tag.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return Open(tag.substr(0, equals), value, font_size, links);
  }

  Markup Current() const {
    // The innermost colour and size win outright; nested sizes do not multiply.
    return {colors.empty() ? std::nullopt : std::optional(colors.back()), scales.empty() ? 1 : scales.back(),
            link, bold > 0, underline > 0};
  }

  std::vector<Color> colors;
  std::vector<float> scales;
  int link = -1, bold = 0, underline = 0;
};

}  // namespace

void RichText::Parse(std::string_view source, bool read_tags, float font_size) {
  plain.clear();
  characters.clear();
  markup.clear();
  offsets.clear();
  links.clear();
  OpenTags tags;
  const auto append = [&](char32_t character, std::string_view bytes) {
    characters.push_back(character);
    markup.push_back(tags.Current());
    offsets.push_back(plain.size());
    plain += bytes;
  };

  for (size_t at = 0; at < source.size();) {
    // A '<' with no '>' after it is an ordinary character.
    const size_t close = read_tags && source[at] == '<' ? source.find('>', at) : std::string_view::npos;
    if (close != std::string_view::npos) {
      const std::string_view tag = source.substr(at + 1, close - at - 1);
      if (tag == "br") append(U'\n', "\n");
      if (tag == "br" || tags.Apply(tag, font_size, links)) {
        at = close + 1;
        continue;
      }
    }
    // After a refused tag only the '<' is consumed here, so in "<<b>" the first '<' becomes text
    // and "<b>" still opens bold.
    const size_t start = at;
    UChar32 character = 0;
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(source.data()), at, source.size(), character);
    if (character < 0) {
      // Malformed UTF-8 becomes the replacement character, three bytes long, so offsets count
      // bytes of `plain` and not of the source.
      append(U'\ufffd', "\ufffd");
    } else {
      append(static_cast<char32_t>(character), source.substr(start, at - start));
    }
  }
  // The extra entry lets the end of the text be addressed like a character: "aé" has the offsets
  // 0, 1 and 3.
  offsets.push_back(plain.size());
}

}  // namespace purlwick
