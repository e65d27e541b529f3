// Owns the open save files by key, and writes the dirty ones every frame and at shutdown. A write is
// handed to a thread that puts it on the disk; it counts as saved once it is there. The stored settings'
// file goes the same way while the manager lives, in order with the saves.
//
// One player action that changes several files, or one file several times (a win, a purchase, a claimed
// reward), runs inside a SaveTogether, so that all it saves is written as one set, and a kill at any
// moment leaves the next start with all of it or none:
//
//   const SaveTogether together;
//   props.UseProp(coin, price);
//   props.AddProp(booster, 1, source);
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/storage/stored_settings.h"
#include "framework/core/singleton.h"
#include "framework/storage/save_writer.h"
#include "framework/storage/storage_file.h"

namespace purlwick {

// A key that is not registered logs an error and does nothing.
class StorageManager : public Singleton<StorageManager> {
 public:
  ~StorageManager() override;

  // The first file registered under a name stays.
  void AddStorageFile(std::shared_ptr<StorageFile> file);
  bool IsStorageFileExist(std::string_view file_name) const { return files_.Contains(file_name); }

  template <Record T>
  std::shared_ptr<T> GetStorage(std::string_view file_name) {
    StorageFile* file = Require(file_name);
    return file ? file->GetStorage<T>() : nullptr;
  }
  // Inside a SaveTogether, `immediate` waits for its end.
  template <Record T>
  void SetStorage(std::string_view file_name, bool immediate) {
    StorageFile* file = Require(file_name);
    if (!file) return;
    file->SetStorage<T>(false);
    if (together_ > 0) return Touch(*file);
    if (immediate) WriteNow(*file);
  }
  template <Record T>
  void ClearStorage(std::string_view file_name) {
    if (StorageFile* file = Require(file_name)) file->ClearStorage<T>();
  }
  void ClearAllStorage(std::string_view file_name);
  void ClearAllFile();

  // Waits until what has been handed to the disk is on it, and takes in how that went.
  void WaitForWrites();
  // Reading a save file does this first: waits as WaitForWrites where a write of that file is on its way,
  // or a set of files that counts as written is not finished yet; does not otherwise, since the writer
  // waits for a busy disk (a second and more) and touches no other file.
  void WaitForWritesOf(std::string_view file_name);
  // Whether all that was saved of the file is on the disk: none of it waits for a write, is on its way or
  // was refused. False for a file that is not registered.
  bool IsOnDisk(std::string_view file_name) const;

  // Also finishes, or throws away, a set of files that a kill cut short.
  void OnInit() override;
  bool NeedUpdate() const override { return true; }
  void OnUpdate() override { Flush(); }
  // Writes what is dirty, and waits for it.
  void OnRelease() override;

  // For the rest of the run nothing more reaches the disk: for wiping the save folder, which the quit
  // that follows would otherwise refill. Waits for what is on its way first.
  void StopWrites();
  // A save folder that cannot be searched is neither read nor written this run: the game plays from
  // first-run values, and the player's files stay as they are.
  bool IsSaveFolderUnusable() const { return folder_unusable_; }
  // A save file that cannot be read for now (one that a run with other rights left, a failing disk, no
  // descriptor to spare) is not damaged: nothing is written for the rest of the run, as where the folder
  // cannot be searched, so that neither that file nor the others, which a win or a purchase changes together
  // with it, take in what the run did without it. The player is told, and the files are all there once that
  // one reads again.
  void SaveOutOfReach(const std::string& file_name, const std::string& why, std::error_code error);

 private:
  friend class SaveTogether;
  friend class StorageFile;
  // The files of one batch handed to the writer.
  struct Sent {
    std::vector<StorageFile*> together;
    std::vector<StorageFile*> alone;
    std::vector<std::string> created;
    // Or the stored settings' file alone.
    std::filesystem::path settings;
  };
  class SettingsWrites final : public StoredSettings::Writer {
   public:
    explicit SettingsWrites(StorageManager& storage) : storage_(storage) {}
    bool Write(std::filesystem::path file, std::string contents) override;
    void WaitForWrites() override;

   private:
    StorageManager& storage_;
  };

  StorageFile* Require(std::string_view file_name);
  void Touch(StorageFile& file);
  void WriteNow(StorageFile& file);
  void WriteSet(std::vector<StorageFile*> set);
  void Send(std::vector<StorageFile*> together, std::vector<StorageFile*> alone);
  void WriteHere(const std::vector<StorageFile*>& together, const std::vector<StorageFile*>& alone);
  void TakeOutcomes(bool wait);
  void JoinPending(const std::vector<StorageFile*>& set);
  // Whether a batch handed to the writer, whose outcome is not taken yet, holds such a file.
  bool IsOnItsWay(const std::function<bool(const StorageFile&)>& which) const;
  // Before a file that is not registered goes away.
  void Forget(StorageFile& file);
  void Flush();
  void ReportSetAside(const std::string& set_aside);
  // Tells the player, once a run.
  void ProgressNotSaved();

  OrderedMap<std::string, std::shared_ptr<StorageFile>> files_;
  bool writes_stopped_ = false;
  bool folder_unusable_ = false;
  bool told_not_saved_ = false;
  int together_ = 0;
  // What the open SaveTogether changed.
  std::vector<StorageFile*> touched_;
  // A set whose write failed. It is only ever written whole, with whatever joins it, so that it stays
  // one set however many frames the disk refuses it.
  std::vector<StorageFile*> pending_;
  // Created at OnInit. Writes on its own thread, so that waiting for the disk takes no frame.
  std::unique_ptr<SaveWriter> writer_;
  std::deque<Sent> sent_;
  SettingsWrites settings_writes_{*this};
  // A settings write failed since the last frame, and is made again.
  bool settings_failed_ = false;
};

// Saves made while one lives are written when the outermost one ends, all as one set. It must not be
// held across a wait: the per-frame flush would write what it holds so far. Without a storage manager
// it does nothing.
class [[nodiscard]] SaveTogether {
 public:
  SaveTogether();
  ~SaveTogether();
  SaveTogether(const SaveTogether&) = delete;
  SaveTogether& operator=(const SaveTogether&) = delete;

 private:
  StorageManager* storage_;
};

}  // namespace purlwick
