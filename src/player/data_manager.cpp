/*
 * Holds the list that owns the managers in order of creation, and registers a save file the
 * storage manager does not know yet.
 */
#include "player/data_manager.h"

namespace purlwick {
namespace {

// Allocated once and never deleted, so no static destructor destroys the managers at exit.
std::vector<std::unique_ptr<DataManager>>& Managers() {
  static auto& managers = *new std::vector<std::unique_ptr<DataManager>>;
  return managers;
}

}  // namespace

void DataManager::ReleaseAll() {
  while (!Managers().empty()) {
    // Moved out first, so the entry has left the list by the time the manager's destructor runs.
    const std::unique_ptr<DataManager> newest = std::move(Managers().back());
    Managers().pop_back();
  }
}

void DataManager::Own(std::unique_ptr<DataManager> manager) { Managers().push_back(std::move(manager)); }

void DataManager::OpenFile(const std::string& file_name) {
  StorageManager& storage = StorageManager::Instance();
  if (!storage.IsStorageFileExist(file_name))
    storage.AddStorageFile(std::make_shared<StorageFile>(file_name));
}

}  // namespace purlwick
