/*
 * Computes the free space a download needs, reads what the device has, and spaces out retries.
 */
#include "resource/hot_update/hot_update_constants.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/device.h"
#include "resource/hot_update/hot_update_log.h"

namespace purlwick {

std::int64_t HotUpdateConstants::CalculateRequiredFreeBytes(std::int64_t downloadBytes) {
  if (downloadBytes < 0) throw std::out_of_range("downloadBytes");
  // Adds a fifth, rounded up, or the fixed reserve if larger: 300,000,000 bytes need 360,000,000.
  return downloadBytes + std::max(MinimumDiskReserveBytes, (downloadBytes + 4) / 5);
}

std::optional<std::int64_t> HotUpdateDiskSpace::TryGetAvailableBytes() {
  try {
    if (const std::int64_t bytes = Device::FreeStorageBytes(); bytes >= 0) return bytes;
  } catch (const std::exception& error) {
    HotUpdateLog::Warning("[HotUpdate] 无法读取磁盘剩余空间，本次不执行容量门禁：{0}", error.what());
  }
  return std::nullopt;
}

// Doubles with each retry and ignores the previous delay: retry 3 waits 8 seconds, and from retry
// 9 the cap of 300 applies.
double HotUpdateDownloadRetryPolicy::CalculateRetryDelay(int retryCount, double) const {
  return std::min<double>(std::exp2(retryCount), HotUpdateConstants::DownloadRetryMaximumDelaySeconds);
}

}  // namespace purlwick
