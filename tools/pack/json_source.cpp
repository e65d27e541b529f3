/*
 * Runs a streaming JSON parser over a file's bytes to check them and to collect references and
 * terms, while the bytes themselves go into the asset unchanged. The iterator that feeds the
 * parser counts lines straight into the scanner's place, so a callback can tell where it is. The
 * tree reader runs the same scan first, because a tree alone would silently keep one of two
 * repeated members.
 */
#include "json_source.h"

#include <nlohmann/json.hpp>

namespace purlwick::pack {
namespace {

using Tree = nlohmann::ordered_json;

// Tells the scanner which line the parser has reached.
struct LineCounter {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at;
  // Points into the scanner's place, so the count outlives the iterator handed to the parser. It
  // is null in the end iterator, which is compared and not advanced.
  int* line;

  reference operator*() const { return *at; }
  LineCounter& operator++() {
    *line += *at++ == '\n';
    return *this;
  }
  bool operator==(const LineCounter& other) const { return at == other.at; }
};

class Scanner : public nlohmann::json_sax<Tree> {
 public:
  explicit Scanner(PackedAsset& asset) : asset_(asset), place_{asset.place.file, 1} {}

  void Run() {
    const char* const text = asset_.bytes.data();
    Tree::sax_parse(LineCounter{text, &place_.line}, LineCounter{text + asset_.bytes.size(), nullptr}, this,
                    Tree::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
  }

  // A leading "@" wins over a term member. The flag belongs to the innermost open object, so texts
  // in an array under "term" count as terms, while those of an object nested there go by their own
  // keys.
  bool string(string_t& text) override {
    if (text.starts_with('@')) {
      asset_.references.push_back({text.substr(1), place_});
    } else if (!text.empty() && !objects_.empty() && objects_.back().holds_term) {
      asset_.terms.push_back({text, place_});
    }
    return true;
  }

  bool start_object(std::size_t) override {
    objects_.emplace_back();
    return true;
  }

  bool key(string_t& name) override {
    if (!objects_.back().names.insert(name).second)
      throw ContentError(place_, '"' + name + "\" is given twice");
    objects_.back().holds_term = name == "term" || name.ends_with("Term");
    return true;
  }

  bool end_object() override {
    objects_.pop_back();
    return true;
  }

  // Run ignores the result of the parse, so returning false would hide the error. The text up to
  // "] " is the library's own error tag.
  bool parse_error(std::size_t, const std::string&, const Tree::exception& error) override {
    const std::string_view message = error.what();
    throw ContentError(place_, std::string(message.substr(message.find("] ") + 2)));
  }

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }

 private:
  struct OpenObject {
    std::set<std::string> names;
    bool holds_term = false;
  };

  PackedAsset& asset_;
  Place place_;
  std::vector<OpenObject> objects_;
};

}  // namespace

PackedAsset ReadJsonAsset(const SourceFile& file, std::string address) {
  PackedAsset asset{std::move(address), file.Read(), file.At()};
  Scanner(asset).Run();
  return asset;
}

Tree ReadJsonTree(const SourceFile& file) {
  return Tree::parse(ReadJsonAsset(file, "").bytes, nullptr, /*allow_exceptions=*/true,
                     /*ignore_comments=*/true);
}

Place PlaceOfText(const SourceFile& file, const std::string& text) {
  const std::string bytes = file.Read();
  const auto at = bytes.find('"' + text + '"');
  // A text that the file writes with escapes is not found as it stands, so the place is then the
  // file as a whole.
  if (at == std::string::npos) return file.At();
  return file.At(1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + at, '\n')));
}

}  // namespace purlwick::pack
