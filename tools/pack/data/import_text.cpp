// Merges each language's files into the one term table "Text/<language>.json", and lists the
// languages in "Text/languages.json". Plain texts beside the language folders are packed as they are.
#include <nlohmann/json.hpp>

#include "importers.h"
#include "json_source.h"

namespace purlwick::pack {
namespace {

// The language that defines which terms exist.
constexpr const char* kDefaultLanguage = "en-US";

struct Term {
  std::string text;
  const SourceFile* file;
};
using Table = std::map<std::string, Term>;

void Merge(const SourceFile& file, Table& table, Build& build) {
  const auto terms = ReadJsonTree(file);
  if (!terms.is_object()) throw ContentError(file.At(), R"(expected {"key": "text", ...})");
  for (const auto& [key, text] : terms.items()) {
    if (!text.is_string()) throw ContentError(PlaceOfText(file, key), '"' + key + "\" must be a text");
    const Term& term = table.emplace(key, Term{text, &file}).first->second;
    if (term.text != text.get_ref<const std::string&>()) {
      build.Report({PlaceOfText(file, key), '"' + key + "\" has another text in " + term.file->label});
    }
  }
}

}  // namespace

void ImportText(Build& build) {
  const std::vector<SourceFile> files = build.Files("text");
  std::map<std::string, Table> languages{{kDefaultLanguage, {}}};
  for (const SourceFile& file : files) {
    // The characters that line breaking keeps together, for all languages.
    if (file.name.ends_with(".txt") && FolderOf(file.name).empty()) {
      build.Add({"Text/" + file.name, file.Read(), file.At()});
      continue;
    }
    try {
      const std::string language = FolderOf(file.Stem(".json"));
      if (language.empty() || language.find('/') != std::string::npos) {
        throw ContentError(file.At(), "terms belong in text/<language>/<area>.json");
      }
      Merge(file, languages[language], build);
    } catch (const ContentError& error) {
      build.Report(error);
    }
  }

  const Table& defined = languages[kDefaultLanguage];
  for (const auto& [key, term] : defined) build.DefineTerm(key);
  auto names = nlohmann::json::array();
  for (const auto& [language, table] : languages) {
    auto texts = nlohmann::json::object();
    for (const auto& [key, term] : table) {
      if (!defined.contains(key)) {
        build.Report({PlaceOfText(*term.file, key), '"' + key + "\" is not a term of " + kDefaultLanguage});
      }
      texts[key] = term.text;
    }
    build.Add({"Text/" + language + ".json", texts.dump(), build.File("text/" + language).At()});
    names.push_back(language);
  }
  build.Add({"Text/languages.json", names.dump(), build.File("text").At()});
}

}  // namespace purlwick::pack
