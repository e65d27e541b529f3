// A content JSON file, checked for syntax and repeated members, with the addresses and terms it uses.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "build.h"

namespace purlwick::pack {

// The file's own bytes as the asset at `address`. Every text that starts with "@" is listed as a
// reference, and the text of every member named "term" or "...Term" as a term. Throws ContentError.
PackedAsset ReadJsonAsset(const SourceFile& file, std::string address);

// The file as a tree, under the same checks.
nlohmann::ordered_json ReadJsonTree(const SourceFile& file);

// The place where `"text"` first stands in the file.
Place PlaceOfText(const SourceFile& file, const std::string& text);

}  // namespace purlwick::pack
