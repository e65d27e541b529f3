#include "framework/storage/persistent_file_utility.h"

#include "base/debug_utility.h"
#include "base/files.h"
#include "base/strings.h"
#include "engine/storage/application.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

constexpr char kTag[] = "PersistentFileUtility";

fs::path SaveFolder() { return Application::PersistentDataPath() / "SaveData"; }

fs::path Journal() { return PersistentFileUtility::JournalPath(); }

// The file, or its new content in a set that counts as written but is not finished.
fs::path Committed(const fs::path& file) {
  if (!fs::exists(Journal())) return file;
  fs::path next = file.string() + ".next";
  const std::optional<std::string> journal = ReadFile(Journal());
  if (!journal || !fs::exists(next)) return file;
  for (const std::string& name : Split(*journal, '\n')) {
    if (name == file.filename().string()) return next;
  }
  return file;
}

void FinishEarlierSet() {
  if (fs::exists(Journal())) FinishFileSet(Journal());
}

std::string ReadExisting(const fs::path& file) {
  std::optional<std::string> text = ReadFile(file);
  if (!text) throw fs::filesystem_error("cannot read", file, std::make_error_code(std::errc::io_error));
  return std::move(*text);
}

}  // namespace

fs::path PersistentFileUtility::FullPath(std::string_view path) { return SaveFolder() / path; }

fs::path PersistentFileUtility::JournalPath() { return SaveFolder() / "saving.journal"; }

std::string PersistentFileUtility::LoadFile(std::string_view path, std::string_view default_value) {
  const fs::path file = Committed(FullPath(path));
  if (!fs::exists(file)) {
    DebugUtility::LogWarning(kTag, "LoadFile file:" + file.string() + " not exist");
    return std::string(default_value);
  }
  DebugUtility::Log(kTag, "LoadFile file:" + file.string());
  return ReadExisting(file);
}

void PersistentFileUtility::SaveFile(std::string_view path, std::string_view content, bool append) {
  const fs::path file = FullPath(path);
  const bool existed = fs::exists(file);
  std::string text = append && existed ? ReadExisting(file) : "";
  FinishEarlierSet();
  WriteFileAtomically(file, text.append(content));
  if (!existed) DebugUtility::Log(kTag, "SaveFile create file:" + file.string());
}

void PersistentFileUtility::SaveFilesTogether(std::span<const std::pair<std::string, std::string>> files) {
  std::vector<FileWrite> writes;
  std::vector<fs::path> created;
  for (const auto& [path, content] : files) {
    writes.push_back({FullPath(path), content});
    if (!fs::exists(writes.back().path)) created.push_back(writes.back().path);
  }
  WriteFilesTogether(writes, Journal());
  for (const fs::path& file : created) DebugUtility::Log(kTag, "SaveFile create file:" + file.string());
}

std::vector<std::string> PersistentFileUtility::FinishInterruptedSave() { return FinishFileSet(Journal()); }

void PersistentFileUtility::DeleteFile(std::string_view path) {
  const fs::path file = FullPath(path);
  if (!fs::remove(file))
    return DebugUtility::LogWarning(kTag, "DeleteFile file:" + file.string() + " not exist");
  DebugUtility::Log(kTag, "DeleteFile file:" + file.string());
}

void PersistentFileUtility::DeleteAllFile() {
  if (fs::remove_all(SaveFolder()) == 0)
    return DebugUtility::LogWarning(kTag, "DeleteAllFile file not exist");
  DebugUtility::Log(kTag, "DeleteAllFile file");
}

fs::path PersistentFileUtility::SetAside(std::string_view path) {
  const fs::path file = FullPath(path);
  const std::optional<std::string> text = ReadFile(file);
  fs::path copy = file.string() + ".damaged";
  for (int number = 2; fs::exists(copy); ++number) {
    if (text && ReadFile(copy) == text) return copy;
    copy = file.string() + ".damaged" + std::to_string(number);
  }
  if (text) {
    WriteFileAtomically(copy, *text);
  } else {
    fs::rename(file, copy);
  }
  return copy;
}

}  // namespace purlwick
