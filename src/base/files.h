// Whole-file reading and writing, and replacing files so that a kill or a power cut at any moment leaves
// either their old contents or their new.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace purlwick {

// Nothing when the file is absent or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
// For a file that anyone but this program may have put there (a save, a download), so that no read of it is
// endless or waits: nothing also when it is no regular file (a device, a pipe, a folder, a link to nothing)
// or holds more than `most` bytes, and errno then says which (EINVAL, EFBIG). Reads at most a byte more,
// whatever the file claims. An interrupted open or read is made again; a test may have an open fail
// (base/read_faults.h).
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t most);

// What a read of a file that the game keeps says of the file itself when it fails, by the errno it left:
// the one rule for every file that the game reads at a start and writes again.
enum class ReadFailure {
  // Nothing is there: the file is new.
  Absent,
  // What is there is no plain file or holds more than the reader takes (as ReadFile says), and will never
  // read: it may be kept aside and begun anew. So may what reads and does not parse, which its reader judges.
  Damaged,
  // Anything else (no permission, a failing disk, no descriptor or memory to spare): the file may well be
  // sound, and is out of reach for now. It is left as it is and never written over, so that what it holds is
  // there once it reads again.
  OutOfReach,
};
ReadFailure ClassifyReadFailure(int error);

// Renames what is at `path` to "<path>.damaged", numbered when that name is taken, and gives the new path;
// nothing, with errno set, when it cannot. For what is in the way of a file of ours.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

// Writes `contents` where something stands that is not to be lost and cannot be read (a file that does not
// parse, a folder, a link, a pipe, a device), and keeps that as MoveAside would name it, so that something
// stands at `path` at every moment, a kill included: the contents go to the disk under the kept name, and the
// two then swap names in one step. A kill before the swap leaves what stood there in place, and the new
// contents under the kept name. Where nothing stands at `path` any more, the contents simply go there. A file
// system that cannot swap names has what stands there renamed aside and the contents renamed in just after,
// a moment with nothing at `path`. Gives the kept name, or nothing when nothing was there to keep; throws
// std::filesystem::filesystem_error, with `path` as it was, when the contents cannot be written.
std::optional<std::filesystem::path> ReplaceKeepingAside(const std::filesystem::path& path,
                                                         std::string_view contents);

// Every writer here writes only into a plain file of its own, never through a link: what stands where one
// goes and is no such file (a folder, a link, a pipe, a device, or a second name of another file where the
// file is written into) is moved aside as MoveAside does, with a warning in the log, and the write goes on.
// False, with errno set, when something is there and cannot be moved. For what is renamed into place.
bool MakeWayFor(const std::filesystem::path& path);

// Makes the folder and those above it that are missing. What stands at the folder's own name and is no folder
// (a file, a pipe, a link to either or to nothing) is moved aside as MoveAside does, with a warning in the
// log; a link to a folder is a folder. Throws std::filesystem::filesystem_error when it cannot.
void MakeFolder(const std::filesystem::path& folder);
// Opens a file of ours for writing, made when missing, at its end with `append` and else emptied. Nothing,
// with errno set, when it cannot.
std::FILE* OpenToWrite(const std::filesystem::path& path, bool append);

// Writes beside the file ("<path>.tmp"), flushes that to the disk and renames it over the file, so that a
// crash, a power cut or a full disk leaves the old contents whole. Creates missing folders. A second writer
// of the same file, in another process, waits for the first one's rename (two seconds at most, then it writes
// its temporary by another name, "<path>.tmp2" and on, for one that never lets go), so each leaves the file
// whole; what a killed writer left by a later name than its own is removed. What is in the way of the file
// or of its temporary is moved aside (MakeWayFor). Throws std::filesystem::filesystem_error.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);
// Removes what a writer of `path` killed before its rename left beside it, unless a writer is at work on it.
void RemoveLeftWrite(const std::filesystem::path& path);

struct FileWrite {
  std::filesystem::path path;
  std::string_view contents;
};

// Replaces several files of one folder as one: each new content goes to "<name>.next" and to the disk,
// then `journal` (a file of that folder) is written naming them, which is the moment the set counts as
// written, and then each is renamed over its file. Once FinishFileSet has run after a kill or a power
// cut, either every file holds its new contents or every one its old. Throws
// std::filesystem::filesystem_error; when that happens before the journal is written, nothing has
// changed, and after it, the set is finished by the next call here or by FinishFileSet. What is in the way
// of a file of the set, its "<name>.next", the journal or its temporary is moved aside first (MakeWayFor).
void WriteFilesTogether(std::span<const FileWrite> files, const std::filesystem::path& journal);

struct FinishedFileSet {
  // The files of the set that were given their new contents.
  std::vector<std::string> finished;
  // Why the set could not be finished and was set aside, and where to; empty when it was not.
  std::string set_aside;
  // Why the set could be neither finished nor set aside, so that its journal stays; empty when it does not.
  std::string unfinished;
};

// Finishes the set that `journal` names, when there is one, and removes every "<name>.next" of its folder
// that belongs to no set. A journal that does not read as one is taken for an unfinished set, and one that
// cannot be read at all or is no plain file (a folder or a link in its place) is set aside, as is a set whose
// "<name>.next" is no plain file. What is in the way of a file of the set is moved aside (MakeWayFor). A set
// that still cannot be finished is set aside: its journal and the "<name>.next" files left become ".damaged"
// copies, so that it blocks no later write. Only where even that fails (a read-only folder) does the journal
// stay, and its files are read from the set, and WriteFilesTogether refuses to begin another. So does a
// journal that cannot be read for now (ReadFailure::OutOfReach, such as one this user may not open): it is
// not damaged, and the set stays whole until a later call reads it. Never throws.
FinishedFileSet FinishFileSet(const std::filesystem::path& journal);

}  // namespace purlwick
