/*
 * Decides which save files are written together and keeps track of writes that the background
 * writer has not yet answered for. WriteNow, WriteSet and Flush end in Send, which queues the
 * files' texts with the writer and adds a matching entry to sent_. TakeOutcomes pairs the writer's
 * outcomes with sent_ from the front and marks each file written or failed. A failed set goes to
 * pending_ and is sent again as a set. Before OnInit and after OnRelease there is no writer, and
 * Send writes on the spot.
 */
#include "framework/storage/storage_manager.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/strings.h"
#include "framework/core/hooks.h"
#include "framework/storage/persistent_file_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "StorageManager";

// Never throws: a path that cannot be looked at counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

// The interrupted save is dealt with before default.storage is constructed, because a StorageFile
// reads its file at once.
void StorageManager::OnInit() {
  if (const std::string problem = PersistentFileUtility::SaveFolderProblem(); !problem.empty()) {
    folder_unusable_ = writes_stopped_ = true;
    DebugUtility::LogError(kTag, "The save folder cannot be used, so nothing is saved this run", problem);
    ProgressNotSaved();
  } else {
    // Until one that counts as written can be finished (a read-only folder), its files are read from the set.
    const FinishedFileSet recovered = PersistentFileUtility::FinishInterruptedSave();
    if (!recovered.finished.empty())
      DebugUtility::LogWarning(kTag,
                               "Finished the save that was cut short: " + Join(recovered.finished, ", "));
    ReportSetAside(recovered.set_aside);
    if (!recovered.unfinished.empty())
      DebugUtility::LogError(kTag, "Cannot finish the save that was cut short", recovered.unfinished);
  }
  // Told as for a save out of reach, though the saves go on being written: no set holds the settings.
  if (StoredSettings::IsOutOfReach()) ProgressNotSaved();
  writer_ = std::make_unique<SaveWriter>();
  StoredSettings::WriteThrough(&settings_writes_);
  files_.Set("default", std::make_shared<StorageFile>("default.storage"));
}

StorageManager::~StorageManager() {
  StoredSettings::StopWritingThrough(settings_writes_);
  // The files forget themselves here, while what they are forgotten by still exists.
  writer_.reset();
  // sent_ holds plain pointers to the files. Emptied first, it leaves Forget nothing to wait for
  // as each file goes.
  sent_.clear();
  files_.clear();
}

void StorageManager::SaveOutOfReach(const std::string& file_name, const std::string& why,
                                    std::error_code error) {
  // One unreadable file stops the writing of all of them, since Send and the settings writes both
  // check this flag.
  writes_stopped_ = true;
  const std::string folder = PersistentFileUtility::FullPath("").parent_path().string();
  const bool refused = error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
  DebugUtility::LogError(kTag,
                         "The save file " + file_name +
                             " cannot be read, so nothing is saved this run; it is " +
                             (refused ? "all there once the player may read the files of " + folder +
                                            " again (chown -R the player '" + folder + "')"
                                      : "left as it is, and all there once it reads again"),
                         why);
  ProgressNotSaved();
}

void StorageManager::AddStorageFile(std::shared_ptr<StorageFile> file) {
  const std::string name = file->fileName();
  if (!files_.TryAdd(name, std::move(file)))
    DebugUtility::LogError(kTag, "StorageFile already exists: " + name);
}

void StorageManager::ClearAllStorage(std::string_view file_name) {
  if (StorageFile* file = Require(file_name)) file->ClearAllStorage();
}

void StorageManager::ClearAllFile() {
  // With A and B pending and C not, clearing A sends the emptied A together with B as it still
  // stands; B and C then each go alone.
  for (const auto& [name, file] : files_) file->ClearAllStorage();
}

StorageFile* StorageManager::Require(std::string_view file_name) {
  StorageFile* file = files_.ValueOr(file_name).get();
  if (!file) DebugUtility::LogError(kTag, Format("StorageFile not found: {0}", file_name));
  return file;
}

void StorageManager::Touch(StorageFile& file) {
  if (std::ranges::find(touched_, &file) == touched_.end()) touched_.push_back(&file);
}

void StorageManager::WriteNow(StorageFile& file) {
  // A file of a failed set does not go alone, or it would reach the disk without the others'
  // contents; the whole pending set goes with it.
  if (std::ranges::find(pending_, &file) == pending_.end()) return Send({}, {&file});
  WriteSet({});
}

void StorageManager::WriteSet(std::vector<StorageFile*> set) {
  // Given A and B while B and C are pending, one set of A, B and C is sent. Should it fail,
  // TakeOutcomes or WriteHere puts them back into pending_.
  for (StorageFile* file : pending_) {
    if (std::ranges::find(set, file) == set.end()) set.push_back(file);
  }
  pending_.clear();
  Send(std::move(set), {});
}

void StorageManager::Send(std::vector<StorageFile*> together, std::vector<StorageFile*> alone) {
  if (writes_stopped_) return;
  // A single file needs no journal to be replaced whole, so a set of one is sent as a lone file.
  if (together.size() == 1) alone.push_back(std::exchange(together, {}).front());
  if (together.empty() && alone.empty()) return;
  if (!writer_) return WriteHere(together, alone);
  SaveWriter::Batch batch{.journal = PersistentFileUtility::JournalPath()};
  Sent sent;
  const auto take = [&](StorageFile* file, std::vector<SaveWriter::File>& files) {
    files.push_back({PersistentFileUtility::FullPath(file->fileName()), file->Text()});
    if (!Exists(files.back().path)) sent.created.push_back(files.back().path.string());
    // Clears the dirty flag before the outcome is known. A change made while the writer works sets
    // it again for the next batch, and so does WriteFailed.
    file->Sending();
  };
  for (StorageFile* file : together) take(file, batch.together);
  for (StorageFile* file : alone) take(file, batch.alone);
  sent.together = std::move(together);
  sent.alone = std::move(alone);
  writer_->Write(std::move(batch));
  // Kept in step with the writer's queue: each batch needs exactly one entry here, or later
  // outcomes would be credited to the wrong files.
  sent_.push_back(std::move(sent));
}

// Before start-up and after shutdown.
void StorageManager::WriteHere(const std::vector<StorageFile*>& together,
                               const std::vector<StorageFile*>& alone) {
  for (StorageFile* file : alone) file->CheckDirty();
  if (together.empty()) return;
  std::vector<std::pair<std::string, std::string>> contents;
  for (const StorageFile* file : together) contents.emplace_back(file->fileName(), file->Text());
  try {
    PersistentFileUtility::SaveFilesTogether(contents);
    for (StorageFile* file : together) {
      // Both calls are needed: Sending clears the dirty flag, Written the failing one.
      file->Sending();
      file->Written();
    }
  } catch (const std::exception& error) {
    for (StorageFile* file : together) file->WriteFailed(error.what());
    JoinPending(together);
  }
}

void StorageManager::TakeOutcomes(bool wait) {
  if (!writer_ || sent_.empty()) return;
  for (const SaveWriter::Outcome& outcome : writer_->TakeOutcomes(wait)) {
    const Sent sent = std::move(sent_.front());
    sent_.pop_front();
    ReportSetAside(outcome.set_aside);
    if (!sent.settings.empty()) {
      for (const auto& [path, error] : outcome.alone_errors) StoredSettings::WriteFailed(path, error);
      if (!outcome.alone_errors.empty()) {
        settings_failed_ = true;
      } else {
        StoredSettings::Written(sent.settings);
      }
      continue;
    }
    for (StorageFile* file : sent.together) {
      if (outcome.together_error.empty()) {
        file->Written();
      } else {
        file->WriteFailed(outcome.together_error.c_str());
      }
    }
    // The dirty flag alone would let Flush send these files one by one; in pending_ they go again
    // as a set.
    if (!outcome.together_error.empty()) JoinPending(sent.together);
    for (StorageFile* file : sent.alone) {
      // Looked up by the same full path that Send gave the writer. A lone file that the writer
      // drew into a failed set is found here too.
      const auto failed =
          std::ranges::find(outcome.alone_errors, PersistentFileUtility::FullPath(file->fileName()),
                            &std::pair<std::filesystem::path, std::string>::first);
      if (failed == outcome.alone_errors.end()) {
        file->Written();
      } else {
        file->WriteFailed(failed->second.c_str());
      }
    }
    for (const std::string& path : sent.created) {
      if (Exists(path)) DebugUtility::Log("PersistentFileUtility", "SaveFile create file:" + path);
    }
  }
}

void StorageManager::JoinPending(const std::vector<StorageFile*>& set) {
  for (StorageFile* file : set) {
    if (std::ranges::find(pending_, file) == pending_.end()) pending_.push_back(file);
  }
}

void StorageManager::Forget(StorageFile& file) {
  // What is on its way refers to it until its outcome is taken.
  if (IsOnItsWay([&](const StorageFile& sent) { return &sent == &file; })) WaitForWrites();
  // Erased only after the wait, as a failed outcome taken there may have put the file into
  // pending_.
  std::erase(pending_, &file);
  std::erase(touched_, &file);
}

void StorageManager::ReportSetAside(const std::string& set_aside) {
  if (!set_aside.empty())
    DebugUtility::LogError(kTag, "A save that was cut short cannot be finished", set_aside);
}

void StorageManager::ProgressNotSaved() {
  if (!std::exchange(told_not_saved_, true)) FrameworkHooks::Current().progress_not_saved();
}

void StorageManager::WaitForWrites() { TakeOutcomes(true); }

void StorageManager::WaitForWritesOf(std::string_view file_name) {
  // A journal on the disk means that some set is not fully in place yet. If nothing has been sent,
  // the wait returns at once even though the journal remains.
  if (IsOnItsWay([&](const StorageFile& file) { return file.fileName() == file_name; }) ||
      Exists(PersistentFileUtility::JournalPath()))
    WaitForWrites();
}

// Three states rule it out: changed since it was last sent, held back in a failed set, or still
// with the writer, when the dirty flag is already down. An unknown name gives false.
bool StorageManager::IsOnDisk(std::string_view file_name) const {
  const std::shared_ptr<StorageFile>* file = files_.Find(file_name);
  return file && !(*file)->IsDirty() && std::ranges::find(pending_, file->get()) == pending_.end() &&
         !IsOnItsWay([&](const StorageFile& sent) { return &sent == file->get(); });
}

bool StorageManager::IsOnItsWay(const std::function<bool(const StorageFile&)>& which) const {
  const auto one = [&](const StorageFile* file) { return which(*file); };
  return std::ranges::any_of(sent_, [&](const Sent& sent) {
    return std::ranges::any_of(sent.together, one) || std::ranges::any_of(sent.alone, one);
  });
}

void StorageManager::StopWrites() {
  // What is already queued is written and answered for first; Send drops whatever comes after.
  WaitForWrites();
  writes_stopped_ = true;
}

void StorageManager::Flush() {
  // Finished outcomes are taken first, so that files they mark as failed are sent again below.
  TakeOutcomes(false);
  std::vector<StorageFile*> alone;
  for (const auto& [name, file] : files_) {
    if (file->IsDirty() && std::ranges::find(pending_, file.get()) == pending_.end())
      alone.push_back(file.get());
  }
  Send(std::exchange(pending_, {}), std::move(alone));
  // Like a save file, settings the disk refused are tried again every frame, whether or not anyone saves
  // them again.
  if (std::exchange(settings_failed_, false)) StoredSettings::Save();
}

void StorageManager::OnRelease() {
  // Nothing later would make again a write that failed in the last frames: each is made once more, once the
  // failures are in.
  for (int round = 0; round < 2; ++round) {
    // The first round sends what is left and learns what failed, the second sends that again. A
    // second failure is not retried here.
    Flush();
    WaitForWrites();
  }
  StoredSettings::StopWritingThrough(settings_writes_);
  writer_.reset();
}

// Not part of a set, so no set cut short has to be finished before it: as when it was written alone.
bool StorageManager::SettingsWrites::Write(std::filesystem::path file, std::string contents) {
  if (storage_.writes_stopped_ || !storage_.writer_) return false;
  // A file of its own, which no save refers to: it joins no refused set.
  SaveWriter::Batch batch{.apart = true};
  batch.alone.push_back({file, std::move(contents)});
  storage_.writer_->Write(std::move(batch));
  storage_.sent_.push_back({.settings = std::move(file)});
  return true;
}

void StorageManager::SettingsWrites::WaitForWrites() {
  // Waits only when settings are on their way, but then for every batch queued.
  if (std::ranges::any_of(storage_.sent_, [](const Sent& sent) { return !sent.settings.empty(); }))
    storage_.WaitForWrites();
}

SaveTogether::SaveTogether() : storage_(StorageManager::InstanceOrNull()) {
  // Counted so that scopes can nest: with two open, the inner end takes together_ from 2 to 1 and
  // writes nothing, and the outer end reaches 0 and writes.
  if (storage_) ++storage_->together_;
}

SaveTogether::~SaveTogether() {
  // The instance is compared before the count is touched, since a manager destroyed within the
  // scope must not be reached through storage_.
  if (!storage_ || StorageManager::InstanceOrNull() != storage_ || --storage_->together_ > 0) return;
  if (!storage_->touched_.empty() || !storage_->pending_.empty())
    storage_->WriteSet(std::exchange(storage_->touched_, {}));
}

}  // namespace purlwick
