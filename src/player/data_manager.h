// The pattern of all saved player state: one record, owned by one manager, bound to one save file.
//
//   class ShopDataManager : public DataManagerSingleton<ShopDataManager, ShopData> { ... };
//
// Operations change `m_Data` and call SaveData; queries never save. A manager with start-up work overrides
// Init and calls the base first. Start-up binds every manager (boot/data_models.cpp).
#pragma once

#include <memory>
#include <string>

#include "framework/storage/storage_manager.h"

namespace purlwick {

// Saved records are plain structs with a field list; this only says what one is for.
struct BaseData : BaseStorage {};

class DataManager : public Tracked {
 public:
  virtual ~DataManager() = default;

  // Destroys every manager, newest first. The next Instance starts afresh.
  static void ReleaseAll();

 protected:
  static void Own(std::unique_ptr<DataManager> manager);
  static void OpenFile(const std::string& file_name);
};

template <class Manager, class Data>
class DataManagerSingleton : public DataManager {
 public:
  // Created on first use, unbound: its record is null until Init.
  static Manager& Instance() {
    if (!instance_) {
      instance_ = new Manager();
      Own(std::unique_ptr<DataManager>(instance_));
    }
    return *InstanceOrNull();
  }
  static Manager* InstanceOrNull() { return static_cast<Manager*>(instance_); }
  // The manager once its record is bound, else null: for views and hooks, which may ask before start-up has
  // bound it or after a stop has released it.
  static Manager* BoundOrNull() {
    Manager* manager = InstanceOrNull();
    return manager && manager->IsBound() ? manager : nullptr;
  }
  ~DataManagerSingleton() override {
    if (instance_ == this) instance_ = nullptr;
  }

  virtual void Init(const std::string& file_name) {
    m_FileName = file_name;
    OpenFile(file_name);
    m_Data = StorageManager::Instance().GetStorage<Data>(file_name);
  }
  bool IsBound() const { return m_Data != nullptr; }

  // Writes the file now, or marks it for the storage manager's next update. Failures are logged there.
  void SaveData(bool immediate = true) {
    if (IsBound() && StorageManager::HasInstance())
      StorageManager::Instance().SetStorage<Data>(m_FileName, immediate);
  }
  // Whether all it has saved is on the disk; true without a storage manager.
  bool IsSaved() const {
    return !IsBound() || !StorageManager::HasInstance() || StorageManager::Instance().IsOnDisk(m_FileName);
  }

 protected:
  std::shared_ptr<Data> m_Data;

 private:
  std::string m_FileName;
  static inline DataManagerSingleton* instance_ = nullptr;
};

}  // namespace purlwick
