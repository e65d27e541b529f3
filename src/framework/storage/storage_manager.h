// Owns the open save files by key, and writes the dirty ones every frame and at shutdown.
#pragma once

#include "framework/core/singleton.h"
#include "framework/storage/storage_file.h"

namespace purlwick {

// A key that is not registered logs an error and does nothing.
class StorageManager : public Singleton<StorageManager> {
 public:
  // The first file registered under a name stays.
  void AddStorageFile(std::shared_ptr<StorageFile> file);
  bool IsStorageFileExist(std::string_view file_name) const { return files_.Contains(file_name); }

  template <Record T>
  std::shared_ptr<T> GetStorage(std::string_view file_name) {
    StorageFile* file = Require(file_name);
    return file ? file->GetStorage<T>() : nullptr;
  }
  template <Record T>
  void SetStorage(std::string_view file_name, bool immediate) {
    if (StorageFile* file = Require(file_name)) file->SetStorage<T>(immediate);
  }
  template <Record T>
  void ClearStorage(std::string_view file_name) {
    if (StorageFile* file = Require(file_name)) file->ClearStorage<T>();
  }
  void ClearAllStorage(std::string_view file_name);
  void ClearAllFile();

  void OnInit() override;
  bool NeedUpdate() const override { return true; }
  void OnUpdate() override { Flush(); }
  void OnRelease() override { Flush(); }

 private:
  StorageFile* Require(std::string_view file_name);
  void Flush();

  OrderedMap<std::string, std::shared_ptr<StorageFile>> files_;
};

}  // namespace purlwick
