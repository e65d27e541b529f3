#include "engine/text/fonts.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <stdexcept>

namespace purlwick {
namespace {

namespace fs = std::filesystem;

// How far, in ems, a straight piece may stray from the curve it stands for.
constexpr float kFlatness = 0.0006f;
constexpr float kFallbackThickening = 0.012f;
constexpr char32_t kFirstEastAsian = 0x2e80;

using FontFiles = std::map<std::string, fs::path>;

FontFiles FindInstalledFonts() {
  std::vector<fs::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME")) folders.push_back(fs::path(home) / ".local/share/fonts");
  FontFiles found;
  for (const fs::path& folder : folders) {
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::end(entry); entry.increment(error)) {
      found.emplace(entry->path().filename().string(), entry->path());
    }
  }
  return found;
}

// Walking the font folders takes a few milliseconds, so it begins on a thread of its own as the engine
// starts, and the first text waits for it.
const std::shared_future<FontFiles>& FontSearch() {
  static const std::shared_future<FontFiles> search = std::async(std::launch::async, FindInstalledFonts);
  return search;
}

const FontFiles& InstalledFonts() { return FontSearch().get(); }

// One place in a chain: the first of its files that is installed. A heavy face comes first where a
// package has one, and a bolder bold stands in for it where that package is missing.
class FontFile {
 public:
  struct Choice {
    const char* name;
    float thickening = 0;
    unsigned index = 0;
  };
  FontFile(std::initializer_list<Choice> choices) : choices_(choices) {}
  FontFile(const char* name, float thickening = 0, unsigned index = 0)
      : choices_{{name, thickening, index}} {}

  // Null when none of the files is installed.
  const FontFace* Face() {
    if (std::exchange(tried_, true)) return face_.font ? &face_ : nullptr;
    for (const Choice& choice : choices_) {
      if (Open(choice)) return &face_;
    }
    return nullptr;
  }

 private:
  bool Open(const Choice& choice) {
    const auto path = InstalledFonts().find(choice.name);
    if (path == InstalledFonts().end()) return false;
    hb_blob_t* blob = hb_blob_create_from_file(path->second.c_str());
    hb_face_t* face = hb_face_create(blob, choice.index);
    if (hb_face_get_glyph_count(face) > 0) {
      face_ = {.font = hb_font_create(face),
               .ems_per_unit = 1.0f / static_cast<float>(hb_face_get_upem(face)),
               .thickening = choice.thickening};
    }
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return face_.font != nullptr;
  }

  std::vector<Choice> choices_;
  bool tried_ = false;
  FontFace face_;
};

// The same ideograph is drawn differently from one country to the next.
enum EastAsianForm { kJapanese, kKorean, kSimplified, kTraditional, kHongKong };
constexpr unsigned kEastAsianForms = 5;

// The main face and what stands in for it, script by script. The Noto collections number their
// East Asian faces in the order of EastAsianForm.
struct Family {
  explicit Family(bool heavy)
      : heavy(heavy),
        main(heavy ? "Mplus2-Black.otf" : "Mplus2-Bold.otf"),
        latin_and_cyrillic(Weights("NotoSans-Black.ttf", "NotoSans-Bold.ttf")) {
    const float thicken = heavy ? kFallbackThickening : 0;
    for (unsigned form = 0; form < kEastAsianForms; ++form) {
      east_asian.push_back(Weights("NotoSansCJK-Black.ttc", "NotoSansCJK-Bold.ttc", form));
    }
    others.push_back(Weights("NotoSansThai-Black.ttf", "NotoSansThai-Bold.ttf"));
    others.emplace_back("NotoSansArabic-Bold.ttf", thicken);
    others.emplace_back("NotoSansHebrew-Bold.ttf", thicken);
    others.emplace_back("NotoSansDevanagari-Bold.ttf", thicken);
    others.emplace_back("NotoSansSymbols-Bold.ttf");
    others.emplace_back("NotoSansSymbols2-Regular.ttf");
  }

  // The black weight for headings, or the bold one thickened when it is missing; the bold one for text.
  FontFile Weights(const char* black, const char* bold, unsigned index = 0) const {
    if (!heavy) return FontFile(bold, 0, index);
    return FontFile{{black, 0, index}, {bold, kFallbackThickening, index}};
  }

  bool heavy;
  FontFile main;
  FontFile latin_and_cyrillic;
  std::vector<FontFile> east_asian;  // by EastAsianForm
  std::vector<FontFile> others;
};

EastAsianForm FormOf(std::string_view language) {
  if (language.starts_with("ja")) return kJapanese;
  if (language.starts_with("ko")) return kKorean;
  if (language == "zh-HK") return kHongKong;
  return language == "zh-TW" ? kTraditional : kSimplified;
}

// The main face has no Cyrillic and no Hangul. A text in a language written in them takes its digits,
// Latin and punctuation from the face of its letters too, so that a label is drawn in one face.
enum class OwnFace { None, Cyrillic, Hangul };

OwnFace OwnFaceOf(std::string_view language) {
  const std::string_view base = language.substr(0, language.find('-'));
  if (base == "ru") return OwnFace::Cyrillic;
  return base == "ko" ? OwnFace::Hangul : OwnFace::None;
}

// Collects what HarfBuzz draws, in ems.
struct Pen {
  float scale;
  std::vector<Segment> segments;

  Vec2 Point(float x, float y) const { return {x * scale, y * scale}; }

  void Curve(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float bend = std::max((a - b * 2 + c).Length(), (b - c * 2 + d).Length());
    const int steps = std::max(1, static_cast<int>(std::ceil(std::sqrt(0.75f * bend / kFlatness))));
    Vec2 from = a;
    for (int step = 1; step <= steps; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(steps);
      const float s = 1 - t;
      const Vec2 to = a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t);
      segments.push_back({std::exchange(from, to), to});
    }
  }
};

void PenLine(hb_draw_funcs_t*, void* data, hb_draw_state_t* state, float x, float y, void*) {
  Pen& pen = *static_cast<Pen*>(data);
  pen.segments.push_back({pen.Point(state->current_x, state->current_y), pen.Point(x, y)});
}

void PenCubic(hb_draw_funcs_t*, void* data, hb_draw_state_t* state, float x1, float y1, float x2, float y2,
              float x, float y, void*) {
  Pen& pen = *static_cast<Pen*>(data);
  pen.Curve(pen.Point(state->current_x, state->current_y), pen.Point(x1, y1), pen.Point(x2, y2),
            pen.Point(x, y));
}

}  // namespace

bool FontFace::Has(char32_t character) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(font, character, &glyph);
}

std::vector<Segment> FontFace::Outline(unsigned glyph) const {
  // Without a function of their own, quadratic curves arrive as cubic ones.
  static hb_draw_funcs_t* const functions = [] {
    hb_draw_funcs_t* created = hb_draw_funcs_create();
    hb_draw_funcs_set_line_to_func(created, PenLine, nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(created, PenCubic, nullptr, nullptr);
    return created;
  }();
  Pen pen{ems_per_unit};
#if HB_VERSION_ATLEAST(7, 0, 0)
  hb_font_draw_glyph(font, glyph, functions, &pen);
#else
  hb_font_get_glyph_shape(font, glyph, functions, &pen);
#endif
  return std::move(pen.segments);
}

const FontFace& FaceFor(char32_t character, Font font, bool bold, std::string_view language) {
  // Never destroyed: the faces are handed out for the rest of the program.
  static Family& heavy = *new Family(true);
  static Family& plain = *new Family(false);
  Family& family = font == Font::Display || bold ? heavy : plain;

  const FontFace* first = nullptr;
  const auto try_file = [&](FontFile& file) -> const FontFace* {
    const FontFace* face = file.Face();
    if (!first) first = face;
    return face && face->Has(character) ? face : nullptr;
  };
  const EastAsianForm form = FormOf(language);
  switch (OwnFaceOf(language)) {
    case OwnFace::Cyrillic:
      if (const FontFace* face = try_file(family.latin_and_cyrillic)) return *face;
      break;
    case OwnFace::Hangul:
      if (const FontFace* face = try_file(family.east_asian[kKorean])) return *face;
      break;
    case OwnFace::None: break;
  }
  // The main face has Japanese forms only, and not every ideograph.
  if (character >= kFirstEastAsian && form != kJapanese) {
    if (const FontFace* face = try_file(family.east_asian[form])) return *face;
  }
  if (const FontFace* face = try_file(family.main)) return *face;
  if (const FontFace* face = try_file(family.latin_and_cyrillic)) return *face;
  for (FontFile& file : family.others) {
    if (const FontFace* face = try_file(file)) return *face;
  }
  if (const FontFace* face = try_file(family.east_asian[form])) return *face;
  if (!first) throw std::runtime_error("No font is installed. Run tools/setup.");
  return *first;
}

void FindFontsAhead() { FontSearch(); }

}  // namespace purlwick
