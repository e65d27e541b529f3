// The packer's inputs, and how it says where one of them is wrong.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace purlwick::pack {

struct Place {
  std::string file;
  int line = 0;  // 0 when the whole file is meant

  std::string ToString() const { return line > 0 ? file + ":" + std::to_string(line) : file; }
};

class ContentError : public std::runtime_error {
 public:
  ContentError(const Place& place, const std::string& problem)
      : std::runtime_error(place.ToString() + ": error: " + problem) {}
};

struct SourceFile {
  std::filesystem::path path;
  std::string name;   // below its importer's folder: "UI/Kit/frame.svg"
  std::string label;  // for messages: "content/art/UI/Kit/frame.svg"

  static SourceFile Of(const std::filesystem::path& path) { return {path, path.string(), path.string()}; }

  std::string Read() const;
  Place At(int line = 0) const { return {label, line}; }
  // `name` without the suffix it must have. Throws ContentError when it has another.
  std::string Stem(std::string_view suffix) const;
};

// "a/b" for "a/b/c", and "" for "c".
std::string FolderOf(std::string_view address);

// Both throw on failure. Another process or thread never sees a file half written: each write has a
// temporary file of its own, since the packer writes from several threads.
std::string ReadWhole(const std::filesystem::path& path);
void WriteWhole(const std::filesystem::path& path, std::string_view bytes);

}  // namespace purlwick::pack
