/*
 * Parses an SVG with libxml2 and turns each picture in it into an SVG string of its own, with its
 * size, slice, pivot and page settings. ReadSprites treats a file whose name ends in .sheet.svg as
 * a set of pictures and any other as a single one. ReadEach records the ids and the shared styles
 * of the whole sheet before it reads the first picture, because a picture may use a definition
 * that stands later in the file. Read then copies in the definitions and adds one sprite, or one
 * for each entry of the picture's palette. Content that breaks a rule ends the read with a
 * ContentError.
 */
#include "art/svg_source.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "json_source.h"

namespace purlwick::pack {
namespace {

constexpr int kMaxSide = 4096;

// Null becomes an empty view, so names can be compared without a test. The view borrows the text
// and must not outlive the node or buffer that owns it.
std::string_view View(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// For strings that libxml2 allocates for the caller, which would leak if they were not freed. Text
// that still belongs to a node goes through View instead.
std::string Take(xmlChar* text) {
  std::string copy(View(text));
  xmlFree(text);
  return copy;
}

// Tells a missing attribute from an empty one: the first gives nullopt, the second an empty
// string.
std::optional<std::string> Attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  return value ? std::optional(Take(value)) : std::nullopt;
}

std::string Markup(xmlNode* node) {
  const std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
  xmlNodeDump(buffer.get(), node->doc, node, 0, 0);
  return std::string(View(xmlBufferContent(buffer.get())));
}

// Visits the node itself, then its descendants in document order. Text and comments are skipped.
template <class Visit>
void ForEachElement(xmlNode* node, const Visit& visit) {
  visit(node);
  for (xmlNode* child = xmlFirstElementChild(node); child; child = xmlNextElementSibling(child)) {
    ForEachElement(child, visit);
  }
}

// The ids that an element's own attributes point at.
std::vector<std::string> ReferencedIds(const xmlNode* node) {
  std::vector<std::string> ids;
  for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
    const std::string value = Take(xmlNodeListGetString(node->doc, attribute->children, 1));
    // libxml2 keeps the prefix apart from the name, so this matches both href and xlink:href.
    if (View(attribute->name) == "href" && value.starts_with('#')) ids.push_back(value.substr(1));
    // One value can hold several references: fill:url(#a);stroke:url(#b) in a style attribute
    // yields a and b. The 5 skips the characters of url(# itself.
    for (auto at = value.find("url(#"); at != std::string::npos; at = value.find("url(#", at + 1)) {
      ids.push_back(value.substr(at + 5, value.find(')', at) - at - 5));
    }
  }
  return ids;
}

class Sheet {
 public:
  Sheet(const SourceFile& file, const Palettes& palettes) : file_(file), palettes_(palettes) {
    const std::string text = file.Read();
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(),
                                                                              xmlFreeParserCtxt);
    // NONET forbids network access. The other two flags stop libxml2 from printing, since the
    // error is read from the parser context below and thrown with its line.
    document_.reset(xmlCtxtReadMemory(parser.get(), text.data(), static_cast<int>(text.size()), nullptr,
                                      nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!document_) {
      const xmlError* error = xmlCtxtGetLastError(parser.get());
      const std::string message = error && error->message ? error->message : "not XML\n";
      throw ContentError(file.At(error ? error->line : 0), message.substr(0, message.find('\n')));
    }
    root_ = xmlDocGetRootElement(document_.get());
    if (View(root_->name) != "svg") throw ContentError(At(root_), "the root element must be <svg>");
  }

  // Leaves shared_ and styles_ empty. The root is the picture here, so its ids all count as
  // present in Definitions, and a reference to any other id is an error.
  void ReadWhole(const std::string& name, std::vector<SpriteSource>& sprites) { Read(root_, name, sprites); }

  void ReadEach(std::vector<SpriteSource>& sprites) {
    std::vector<xmlNode*> pictures;
    for (xmlNode* child = xmlFirstElementChild(root_); child; child = xmlNextElementSibling(child)) {
      if (View(child->name) == "svg") pictures.push_back(child);
      // Ids inside the pictures are recorded as well, so one picture can use a definition that
      // stands within another.
      ForEachElement(child, [&](xmlNode* node) {
        if (const auto id = Attribute(node, "id")) Share(*id, node);
        // A style outside the pictures applies to all of them. One inside a picture already
        // travels with that picture's markup.
        if (View(node->name) == "style" && View(child->name) != "svg") styles_.push_back(node);
      });
    }
    if (pictures.empty()) throw ContentError(At(root_), "a sheet needs top-level <svg id=...> elements");
    for (xmlNode* picture : pictures) {
      const auto id = Attribute(picture, "id");
      if (!id) throw ContentError(At(picture), "a sprite of a sheet needs an id");
      // In a sheet these only lay the sprites out for viewing.
      for (const char* name : {"x", "y"}) xmlUnsetProp(picture, reinterpret_cast<const xmlChar*>(name));
      Read(picture, *id, sprites);
    }
  }

 private:
  Place At(const xmlNode* node) const { return file_.At(static_cast<int>(xmlGetLineNo(node))); }

  // Sprites and definitions have one set of ids between them, and a second use would hide the first.
  void Share(const std::string& id, xmlNode* node) {
    // emplace leaves an existing entry alone, so first is the earlier holder of the id, whose line
    // the message gives.
    const auto [first, added] = shared_.emplace(id, node);
    if (added) return;
    throw ContentError(
        At(node), "the id \"" + id + "\" is already used on line " + std::to_string(At(first->second).line));
  }

  template <std::size_t N>
  std::array<float, N> Numbers(const xmlNode* node, const char* name,
                               std::optional<std::array<float, N>> fallback = {}) const {
    auto text = Attribute(node, name);
    // Without a fallback, a missing attribute reads as empty text and fails below, which is what
    // makes width and height compulsory.
    if (!text && fallback) return *fallback;
    if (text && text->ends_with("px")) text->resize(text->size() - 2);
    std::istringstream stream(text.value_or(""));
    std::array<float, N> numbers{};
    for (float& number : numbers) stream >> number;
    // Too few numbers set fail, and anything left over is caught by the second read. For N = 4,
    // both "1 2 3" and "1 2 3 4 5" throw; for N = 1, "64px" has lost its unit above and reads as
    // 64.
    if (std::string rest; stream.fail() || stream >> rest) {
      throw ContentError(At(node), std::string(name) + " must be " + std::to_string(N) + " number(s)");
    }
    return numbers;
  }

  // Only what the picture reaches is copied, so editing one definition redraws only its users.
  std::string Definitions(xmlNode* picture) const {
    // present holds the ids already in the output. wanted is a work list of ids, each with the
    // element that asked for it, so that an error can point there.
    std::set<std::string> present;
    std::vector<std::pair<std::string, xmlNode*>> wanted;
    const auto scan = [&](xmlNode* top) {
      ForEachElement(top, [&](xmlNode* node) {
        if (const auto id = Attribute(node, "id")) present.insert(*id);
        for (std::string& id : ReferencedIds(node)) wanted.emplace_back(std::move(id), node);
        if (View(node->name) != "style") return;
        // Rules are not parsed, only searched for the ids the sheet is known to have.
        const std::string rules = Take(xmlNodeGetContent(node));
        for (const auto& [id, target] : shared_) {
          if (rules.find("url(#" + id + ")") != std::string::npos) wanted.emplace_back(id, node);
        }
      });
    };
    std::string markup;
    // Scanned first, so that the picture's own ids count as present and are not copied into the
    // definitions again.
    scan(picture);
    for (xmlNode* style : styles_) {
      scan(style);
      markup += Markup(style);
    }
    // Runs by index because scan appends to wanted during the loop, which would invalidate
    // iterators. A scanned definition's id becomes present, so definitions that refer to each
    // other do not keep the loop going.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      // A copy, not a reference, since the scan below may reallocate the vector while id and user
      // are in use.
      const auto [id, user] = wanted[i];
      if (present.contains(id)) continue;
      const auto definition = shared_.find(id);
      if (definition == shared_.end()) throw ContentError(At(user), "nothing has the id \"" + id + "\"");
      markup += Markup(definition->second);
      scan(definition->second);
    }
    return markup;
  }

  // Replaces variables in the text: with brand set to #ff8800, var(--brand) becomes #ff8800. An
  // empty map turns any variable into an error, which is how Read refuses variables in a picture
  // without a palette.
  static void ApplyColours(SpriteSource& sprite, const std::map<std::string, std::string>& colours) {
    std::string& svg = sprite.svg;
    for (auto at = svg.find("var(--"); at != std::string::npos; at = svg.find("var(--", at + 1)) {
      const auto end = svg.find(')', at);
      const std::string variable = svg.substr(at + 6, end - at - 6);
      const auto colour = colours.find(variable);
      if (colour == colours.end()) {
        throw ContentError(sprite.place,
                           sprite.name + " uses --" + variable + ", which no data-palette gives it");
      }
      svg.replace(at, end - at + 1, colour->second);
    }
  }

  void Read(xmlNode* picture, const std::string& name, std::vector<SpriteSource>& sprites) const {
    SpriteSource sprite{.name = name, .place = At(picture)};
    const float width = Numbers<1>(picture, "width")[0];
    const float height = Numbers<1>(picture, "height")[0];
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
      throw ContentError(sprite.place, "width and height must be 1 to " + std::to_string(kMaxSide));
    }
    // Rounded up so that a partly covered last pixel is kept: 63.2 becomes 64. The limit checked
    // above is a whole number, so rounding cannot pass it.
    sprite.width = static_cast<int>(std::ceil(width));
    sprite.height = static_cast<int>(std::ceil(height));
    // The three optional settings fall back to the defaults that SpriteSource declares.
    sprite.slice = Numbers<4>(picture, "data-slice", sprite.slice);
    sprite.pivot = Numbers<2>(picture, "data-pivot", sprite.pivot);
    sprite.pixels_per_unit = Numbers<1>(picture, "data-ppu", std::array{sprite.pixels_per_unit})[0];
    // data-page="own" puts the picture alone on a page of its size; any other name, in a group of pages.
    const std::string page = Attribute(picture, "data-page").value_or("");
    sprite.own_page = page == "own";
    if (!sprite.own_page) sprite.page_group = page;
    const auto [left, top, right, bottom] = sprite.slice;
    // Borders may meet but not overlap: in a width of 32, left 16 and right 16 pass, while 17 and
    // 16 do not.
    if (std::min({left, top, right, bottom}) < 0 || left + right > width || top + bottom > height) {
      throw ContentError(sprite.place, "data-slice does not fit in " + name);
    }
    if (sprite.pixels_per_unit <= 0) throw ContentError(sprite.place, "data-ppu must be positive");

    // A picture taken from a sheet does not bring along the namespaces declared on the sheet's
    // root, so the wrapper declares the SVG and xlink ones. Definitions go in before the colours,
    // so a variable in a shared gradient takes the palette of the picture that uses it.
    sprite.svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width=")" +
        std::to_string(sprite.width) + "\" height=\"" + std::to_string(sprite.height) + "\"><defs>" +
        Definitions(picture) + "</defs>" + Markup(picture) + "</svg>";

    const auto palette_name = Attribute(picture, "data-palette");
    if (!palette_name) {
      ApplyColours(sprites.emplace_back(std::move(sprite)), {});
      return;
    }
    const auto palette = palettes_.find(*palette_name);
    if (palette == palettes_.end()) {
      throw ContentError(sprite.place, "palettes.json has no palette \"" + *palette_name + "\"");
    }
    for (const auto& [entry, colours] : palette->second) {
      // A picture named button with entries Blue and Red gives button_Blue and button_Red. The
      // reference holds only until the next emplace_back, which may move the elements.
      SpriteSource& variant = sprites.emplace_back(sprite);
      variant.name += "_" + entry;
      // Each colour has pages of its own.
      if (!variant.page_group.empty()) variant.page_group += "_" + entry;
      ApplyColours(variant, colours);
    }
  }

  // Both are borrowed and must outlive the Sheet, as the arguments of ReadSprites do.
  const SourceFile& file_;
  const Palettes& palettes_;
  // Owns the nodes that root_, shared_ and styles_ point to.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document_{nullptr, xmlFreeDoc};
  xmlNode* root_ = nullptr;
  std::map<std::string, xmlNode*> shared_;
  std::vector<xmlNode*> styles_;
};

}  // namespace

Palettes ReadPalettes(const SourceFile& file) {
  if (!std::filesystem::exists(file.path)) return {};
  try {
    // Valid JSON of another shape, such as a list where an object belongs, makes get throw, and
    // the author of the file is shown the expected form instead.
    return ReadJsonTree(file).get<Palettes>();
  } catch (const nlohmann::json::exception&) {
    throw ContentError(file.At(), R"(expected {"palette": {"Entry": {"variable": "#rrggbb"}}})");
  }
}

std::vector<SpriteSource> ReadSprites(const SourceFile& file, const Palettes& palettes) {
  // libxml2 wants its global set-up done before several threads parse. A static local runs it
  // once, and threads that arrive meanwhile wait for it.
  [[maybe_unused]] static const bool parser_ready = (xmlInitParser(), true);
  std::vector<SpriteSource> sprites;
  Sheet sheet(file, palettes);
  if (file.name.ends_with(".sheet.svg")) {
    sheet.ReadEach(sprites);
  } else {
    sheet.ReadWhole(file.path.stem().string(), sprites);
  }
  return sprites;
}

}  // namespace purlwick::pack
