/*
 * Deletes the SaveData folder under the persistent data path, logs the outcome and, through
 * WipeAndQuit, closes the application afterwards.
 */
#include "debug/save_wipe.h"

#include <filesystem>
#include <system_error>

#include "base/debug_utility.h"
#include "base/format.h"
#include "engine/storage/application.h"
#include "framework/storage/storage_manager.h"

namespace purlwick {

bool SaveWipe::Wipe() {
  if (StorageManager::HasInstance()) StorageManager::Instance().StopWrites();
  const std::filesystem::path folder = Application::PersistentDataPath() / "SaveData";
  std::error_code error;
  // Asked before the delete, which would change the answer that is logged and returned.
  const bool existed = std::filesystem::exists(folder, error);
  if (existed) std::filesystem::remove_all(folder, error);
  DebugUtility::Log("Storage", Format("清理存档完成。SaveData目录删除：{0}，目录路径：{1}",
                                      existed ? "True" : "False", folder.string()));
  return existed;
}

void SaveWipe::WipeAndQuit() {
  Wipe();
  Application::Quit();
}

}  // namespace purlwick
