// How much the device can take. The tier follows its memory only while the low-device experiment is on;
// otherwise every device is High. Nothing is saved: each launch decides again.
#pragma once

#include <string>

namespace purlwick {

enum class DevicePerformanceLevel { Low, Medium, High };

class DevicePerformanceManager {
 public:
  static constexpr int AndroidMediumMemoryThresholdMb = 4500;
  static constexpr int AndroidHighMemoryThresholdMb = 9000;

  static void Initialize();
  static void EnsureInitialized();
  // As in a fresh process.
  static void Reset();

  // The applied tier; High before Initialize.
  static DevicePerformanceLevel CurrentLevel();
  static bool IsAtLeast(DevicePerformanceLevel level);
  static DevicePerformanceLevel EvaluateLevel(int memory_mb);

  static bool IsExperimentEnabled();
  static bool IsInitialized();
  static DevicePerformanceLevel MemoryLevel();
  static int DetectedMemoryMb();
  static bool HasDebugExperimentOverride();
  static bool HasDebugForcedLevel();
  static const std::string& LastDecisionReason();
  static std::string GetDiagnosticReport();

  // For the debug tools, which can override every input.
  static std::string GetDebugStatusText();
  static void DebugSetExperimentEnabled(bool enabled);
  static void DebugForceLevel(DevicePerformanceLevel level);
  static void DebugClearForcedLevel();
  static void DebugEvaluateMemory(int memory_mb);
  static void DebugSimulateLowMemory();
  static void DebugClearOverrides();
};

// What the board's views may spend on this device. Glows and particles are not limited on any tier.
class BoardEffectQualityPolicy {
 public:
  // A throttled cat's skeleton moves only every so many frames.
  static constexpr int LowIdleSkeletonMeshIntervalFrames = 3;

  static bool AllowsAmbientIdleSkeleton() {
    return DevicePerformanceManager::IsAtLeast(DevicePerformanceLevel::High);
  }
  static bool ThrottlesCatSkeletonMesh() {
    return !DevicePerformanceManager::IsAtLeast(DevicePerformanceLevel::Medium);
  }
  static bool CanSpawnGlowFx(bool /*always_spawn*/) { return true; }
};

}  // namespace purlwick
