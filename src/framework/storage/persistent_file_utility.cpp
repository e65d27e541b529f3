/*
 * Reads and writes the files of the save folder so that an interrupted save leaves either the old
 * content or the new. A set of files is written through a journal; while that journal exists,
 * LoadFile may have to take a file's new content from its ".next" neighbour, and SaveFile first
 * finishes the set. Failures other than absence are thrown rather than passed off as a missing
 * file, so that a caller does not take an unreadable save for a new player.
 */
#include "framework/storage/persistent_file_utility.h"

#include <cerrno>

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

// Whether anything is there. Throws when the folder cannot be searched, which is not absence.
bool Exists(const fs::path& path) {
  std::error_code error;
  // Links are not followed, so a link whose target is gone still counts as something there.
  const fs::file_status status = fs::symlink_status(path, error);
  // These two errors mean plain absence, and the status then makes fs::exists answer false.
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
    throw fs::filesystem_error("cannot look", path, error);
  return fs::exists(status);
}

// The file, or its new content in a set that counts as written but is not finished.
fs::path Committed(const fs::path& file) {
  // Without a journal no set is committed, and a ".next" file that may lie about is ignored.
  if (!Exists(Journal())) return file;
  fs::path next = file.string() + ".next";
  // errno has to be examined straight after a failed read, before another call can change it.
  const std::optional<std::string> journal = ReadFile(Journal(), PersistentFileUtility::kMostFileBytes);
  // Which of the two holds the file is not known for now.
  if (!journal && ClassifyReadFailure(errno) == ReadFailure::OutOfReach)
    throw fs::filesystem_error("cannot read", Journal(), std::error_code(errno, std::generic_category()));
  if (!journal || !Exists(next)) return file;
  // The journal holds one file name per line. If it lists "a" and "b", a request for "b" gives
  // "b.next", while "c" is read from its own file even if "c.next" exists.
  for (const std::string& name : Split(*journal, '\n')) {
    if (name == file.filename().string()) return next;
  }
  return file;
}

// A set that stays would later overwrite what is written now.
void FinishEarlierSet() {
  if (!Exists(Journal())) return;
  // Anything still unfinished stops the caller by an exception before it writes.
  const FinishedFileSet earlier = FinishFileSet(Journal());
  if (!earlier.unfinished.empty())
    throw fs::filesystem_error("an earlier set cannot be finished: " + earlier.unfinished, Journal(),
                               std::make_error_code(std::errc::device_or_resource_busy));
}

std::string ReadExisting(const fs::path& file) {
  std::optional<std::string> text = ReadFile(file, PersistentFileUtility::kMostFileBytes);
  if (!text) throw fs::filesystem_error("cannot read", file, std::error_code(errno, std::generic_category()));
  return std::move(*text);
}

}  // namespace

fs::path PersistentFileUtility::FullPath(std::string_view path) { return SaveFolder() / path; }

fs::path PersistentFileUtility::JournalPath() { return SaveFolder() / "saving.journal"; }

std::string PersistentFileUtility::SaveFolderProblem() {
  // The calls that take an error code do not throw, so a problem comes back as text. An empty
  // string means that none was found.
  std::error_code error;
  const fs::file_status status = fs::status(SaveFolder(), error);
  if (!error && fs::is_directory(status)) {
    // Listing needs one permission, and reaching a file in it another.
    fs::directory_iterator listing(SaveFolder(), error);
    // The journal is usually absent. That gives no_such_file_or_directory, which the test below
    // lets through; a refusal to search the folder gives another error and is reported.
    if (!error) static_cast<void>(fs::symlink_status(JournalPath(), error));
  }
  if (!error || error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
    return "";
  return SaveFolder().string() + ": " + error.message();
}

std::string PersistentFileUtility::LoadFile(std::string_view path, std::string_view default_value) {
  // The path is chosen before the existence check, because a file that is new in a committed set
  // may so far exist only as its ".next".
  const fs::path file = Committed(FullPath(path));
  if (!Exists(file)) {
    DebugUtility::LogWarning(kTag, "LoadFile file:" + file.string() + " not exist");
    return std::string(default_value);
  }
  DebugUtility::Log(kTag, "LoadFile file:" + file.string());
  return ReadExisting(file);
}

void PersistentFileUtility::SaveFile(std::string_view path, std::string_view content, bool append) {
  const fs::path file = FullPath(path);
  const bool existed = Exists(file);
  std::string text = append && existed ? ReadExisting(file) : "";
  FinishEarlierSet();
  // The whole text is written anew, also for an append, so a crash cannot leave half of the added
  // content.
  WriteFileAtomically(file, text.append(content));
  if (!existed) DebugUtility::Log(kTag, "SaveFile create file:" + file.string());
}

void PersistentFileUtility::SaveFilesTogether(std::span<const std::pair<std::string, std::string>> files) {
  std::vector<FileWrite> writes;
  std::vector<fs::path> created;
  for (const auto& [path, content] : files) {
    writes.push_back({FullPath(path), content});
    // Noted before the write, since afterwards every file exists and the new ones could not be
    // told apart for the log.
    if (!Exists(writes.back().path)) created.push_back(writes.back().path);
  }
  WriteFilesTogether(writes, Journal());
  for (const fs::path& file : created) DebugUtility::Log(kTag, "SaveFile create file:" + file.string());
}

FinishedFileSet PersistentFileUtility::FinishInterruptedSave() { return FinishFileSet(Journal()); }

void PersistentFileUtility::DeleteFile(std::string_view path) {
  const fs::path file = FullPath(path);
  // remove gives false when nothing was there, which is only a warning. Other failures throw.
  if (!fs::remove(file))
    return DebugUtility::LogWarning(kTag, "DeleteFile file:" + file.string() + " not exist");
  DebugUtility::Log(kTag, "DeleteFile file:" + file.string());
}

void PersistentFileUtility::DeleteAllFile() {
  // The journal lies in this folder and goes with it, so no interrupted set is left to be finished
  // later. A count of 0 means that there was nothing to remove.
  if (fs::remove_all(SaveFolder()) == 0)
    return DebugUtility::LogWarning(kTag, "DeleteAllFile file not exist");
  DebugUtility::Log(kTag, "DeleteAllFile file");
}

fs::path PersistentFileUtility::SetAside(std::string_view path) {
  const fs::path file = FullPath(path);
  const std::optional<std::string> text = ReadFile(file, kMostFileBytes);
  // Not damaged: out of reach for now, and all there once it reads again.
  if (!text && ClassifyReadFailure(errno) == ReadFailure::OutOfReach)
    throw fs::filesystem_error("cannot read", file, std::error_code(errno, std::generic_category()));
  fs::path copy = file.string() + ".damaged";
  // Looks for a free name: ".damaged", then ".damaged2", ".damaged3" and so on, so an earlier copy
  // is not overwritten.
  for (int number = 2; Exists(copy); ++number) {
    // The same content set aside before is reused, so repeated calls do not pile up copies. The
    // test of text matters: two failed reads are both empty optionals and would compare equal.
    if (text && ReadFile(copy, kMostFileBytes) == text) return copy;
    copy = file.string() + ".damaged" + std::to_string(number);
  }
  // A file that can be read is copied and stays where it is. One that cannot is renamed, so its
  // old path is free afterwards.
  if (text) {
    WriteFileAtomically(copy, *text);
  } else {
    fs::rename(file, copy);
  }
  return copy;
}

}  // namespace purlwick
