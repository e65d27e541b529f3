#include "engine/storage/device.h"

#include <SDL.h>

#include "engine/storage/application.h"

namespace purlwick {

bool Device::EnableGyroscope() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    // Left open: it stays on until the process ends.
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO && SDL_SensorOpen(i)) return true;
  }
  SDL_QuitSubSystem(SDL_INIT_SENSOR);
  return false;
}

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
