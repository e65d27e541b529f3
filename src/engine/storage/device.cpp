#include "engine/storage/device.h"

#include "engine/storage/application.h"

namespace purlwick {

DeviceFacts& Device::Facts() {
  static DeviceFacts facts;
  return facts;
}

std::int64_t Device::FreeStorageBytes() {
  if (Facts().free_storage_bytes) return *Facts().free_storage_bytes;
  // The data folder does not exist before the first save.
  std::filesystem::path folder = std::filesystem::absolute(Application::PersistentDataPath());
  while (!std::filesystem::exists(folder) && folder.has_relative_path()) folder = folder.parent_path();
  return static_cast<std::int64_t>(std::filesystem::space(folder).available);
}

}  // namespace purlwick
