#include "framework/storage/storage_manager.h"

#include "base/debug_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "StorageManager";

}  // namespace

void StorageManager::OnInit() { files_.Set("default", std::make_shared<StorageFile>("default.storage")); }

void StorageManager::AddStorageFile(std::shared_ptr<StorageFile> file) {
  const std::string name = file->fileName();
  if (!files_.TryAdd(name, std::move(file)))
    DebugUtility::LogError(kTag, "StorageFile already exists: " + name);
}

void StorageManager::ClearAllStorage(std::string_view file_name) {
  if (StorageFile* file = Require(file_name)) file->ClearAllStorage();
}

void StorageManager::ClearAllFile() {
  for (const auto& [name, file] : files_) file->ClearAllStorage();
}

StorageFile* StorageManager::Require(std::string_view file_name) {
  StorageFile* file = files_.ValueOr(file_name).get();
  if (!file) DebugUtility::LogError(kTag, Format("StorageFile not found: {0}", file_name));
  return file;
}

void StorageManager::Flush() {
  for (const auto& [name, file] : files_) file->CheckDirty();
}

}  // namespace purlwick
