/*
 * Picks a performance tier from the system memory and turns it into a target frame rate. The
 * decisions live in one file-level state: Initialize fills it once, and low-memory signals, AB
 * updates and debug calls then change it. Each path settles the current tier and its reason before
 * calling Apply, because Apply and the diagnostic report read them from that state. The memory
 * tier is kept apart from the applied one, so switching the experiment on or off needs no new
 * measurement.
 */
#include "app/device/device_performance.h"

#include "base/console.h"
#include "base/format.h"
#include "engine/loop/engine.h"
#include "engine/storage/device.h"
#include "platform/ab/ab_test_manager.h"

namespace purlwick {
namespace {

using Level = DevicePerformanceLevel;
using Manager = DevicePerformanceManager;

constexpr char kTag[] = "[DevicePerformance]";
constexpr int kMedium = Manager::AndroidMediumMemoryThresholdMb;
constexpr int kHigh = Manager::AndroidHighMemoryThresholdMb;

struct State {
  bool initialized = false;
  int memory_mb = 0;
  // Lowered for good by a low-memory warning.
  Level memory_level = Level::Low;
  Level current = Level::High;
  // Empty lets the AB data decide; a held false still overrides it.
  std::optional<bool> experiment_override;
  std::optional<Level> forced;
  std::string reason = "Not initialized";
  Connection low_memory;
  Connection ab_updated;
} state;

std::string TextOr(const auto& optional, const char* absent) { return optional ? ToText(*optional) : absent; }

Level ResolveAppliedLevel() {
  // A forced tier wins, then the experiment decides. With 3000 MB and nothing forced, the result
  // is Low with the experiment on and High with it off.
  return state.forced.value_or(Manager::IsExperimentEnabled() ? state.memory_level : Level::High);
}

// Sets the size and its tier together. A low-memory warning later lowers the tier alone, so
// memory_mb keeps the measured size and the two may then differ.
void SetMemory(int memory_mb) {
  state.memory_mb = memory_mb;
  state.memory_level = Manager::EvaluateLevel(memory_mb);
}

// The engine has no quality profiles: a tier sets only the frame rate.
void Apply(std::string_view source) {
  Engine::SetVsync(false);
  // Medium and High both run at 60, so a step between those two changes what IsAtLeast answers but
  // not the frame rate.
  Engine::SetTargetFrameRate(state.current == Level::Low ? 30 : 60);
  Console::Log(
      Format("{0} Profile applied. source={1}, level={2}, qualityName=none, qualityIndex=0, "
             "renderPipeline=<BuiltIn>, targetFrameRate={3}, vSyncCount=0",
             kTag, source, state.current, Engine::TargetFrameRate()));
}

// Reads the size and tier that SetMemory stored, so it must run after it. A size below 1 counts as
// unknown, and EvaluateLevel maps it to Low.
std::string InitialReason() {
  if (state.memory_mb < 1) return "System memory size is unavailable; conservatively falling back to Low";
  return Format(
      Manager::IsExperimentEnabled()
          ? "low_device_opt experiment; memoryMb={0} mapped to {1} by android [{2},{3}) thresholds"
          : "low_device_opt control; memoryMb={0} would map to {1} by android [{2},{3}), applied High",
      state.memory_mb, state.memory_level, kMedium, kHigh);
}

void OnLowMemory() {
  // With the experiment off the tier doesn't follow memory, so the warning leaves both the applied
  // and the memory tier alone.
  if (!Manager::IsExperimentEnabled()) return;
  const Level previous = state.current;
  // Steps down from the applied tier: High becomes Medium, and Medium or Low becomes Low. Storing
  // the result in memory_level as well keeps a later AB refresh from raising the tier again.
  state.current = state.memory_level = previous == Level::High ? Level::Medium : Level::Low;
  state.reason =
      Format("Low-memory warning received; one-way downgrade from {0} to {1}", previous, state.current);
  // Comes before the warning below, whose report reads the frame rate back from the engine.
  Apply("low-memory");
  Console::Warning(Format("{0} Low-memory signal handled. previousLevel={1}, currentLevel={2}. {3}", kTag,
                          previous, state.current, Manager::GetDiagnosticReport()));
}

void OnAbUpdated() {
  // The new tier is worked out from the stored memory level, without measuring again, and the old
  // one is kept for the comparison.
  const Level previous = std::exchange(state.current, ResolveAppliedLevel());
  state.reason = Format("low_device_opt refreshed; experimentEnabled={0}, memoryLevel={1}, applied={2}",
                        Manager::IsExperimentEnabled(), state.memory_level, state.current);
  // An unchanged tier skips Apply, but the reason above has already been renewed.
  if (previous == state.current) {
    return Console::Log(
        Format("{0} AB refresh kept level={1}. {2}", kTag, previous, Manager::GetDiagnosticReport()));
  }
  Apply("ab-refresh");
  Console::Log(Format("{0} AB refresh changed level {1} -> {2}. {3}", kTag, previous, state.current,
                      Manager::GetDiagnosticReport()));
}

// The shared path of the debug setters: change an input, resolve the tier again, then apply and
// log it. Unlike an AB refresh, it applies the profile even when the tier stays the same.
void DebugChange(std::string_view source, auto change) {
  // Must come before the change. A first Initialize running afterwards would measure the device
  // and overwrite a memory size just set by DebugEvaluateMemory.
  Manager::EnsureInitialized();
  change();
  const Level previous = std::exchange(state.current, ResolveAppliedLevel());
  state.reason =
      Format("{0}; experimentEnabled={1}, memoryLevel={2}, forced={3}, applied={4}", source,
             Manager::IsExperimentEnabled(), state.memory_level, TextOr(state.forced, "none"), state.current);
  Apply(source);
  Console::Log(Format("{0} Debug reapply {1} -> {2}. {3}", kTag, previous, state.current,
                      Manager::GetDiagnosticReport()));
}

}  // namespace

void DevicePerformanceManager::Initialize() {
  if (state.initialized) {
    return Console::Log(
        Format("{0} Initialize skipped; cached result is in use. {1}", kTag, GetDiagnosticReport()));
  }
  const DeviceFacts& device = Device::Facts();
  SetMemory(device.system_memory_mb);
  // The order matters from here: the tier needs the memory level, the reason needs the size, and
  // the startup log needs all of them.
  state.current = ResolveAppliedLevel();
  state.reason = InitialReason();
  state.initialized = true;
  state.low_memory = Device::LowMemory().Connect(OnLowMemory);
  // Without an AB manager at this moment no refresh is listened for, since later calls to
  // Initialize return early.
  if (auto* ab = AbTestManager::InstanceOrNull()) state.ab_updated = ab->AbUpdated.Connect(OnAbUpdated);
  Apply("startup");
  Console::Log(Format(
      "{0} Initialized. deviceModel=\"{1}\", platform={2}, memoryTable=android, operatingSystem=\"{3}\", "
      "memoryMb={4}, thresholdsMb=[medium:{5},high:{6}], experimentEnabled={7}, memoryLevel={8}, "
      "level={9}, reason=\"{10}\"",
      kTag, device.model, device.platform, device.operating_system, state.memory_mb, kMedium, kHigh,
      IsExperimentEnabled(), state.memory_level, state.current, state.reason));
}

void DevicePerformanceManager::EnsureInitialized() {
  if (!state.initialized) Initialize();
}

// Puts every field back to its default, overrides included, so that the next Initialize measures
// and decides afresh.
void DevicePerformanceManager::Reset() { state = {}; }

Level DevicePerformanceManager::CurrentLevel() { return state.current; }

bool DevicePerformanceManager::IsAtLeast(Level level) {
  EnsureInitialized();
  // Relies on the enum being declared from Low up to High.
  return state.current >= level;
}

Level DevicePerformanceManager::EvaluateLevel(int memory_mb) {
  // Each threshold belongs to the tier above it: 4499 is Low, 4500 and 8999 are Medium, and 9000
  // is High.
  return memory_mb < kMedium ? Level::Low : memory_mb < kHigh ? Level::Medium : Level::High;
}

bool DevicePerformanceManager::IsExperimentEnabled() {
  // The argument of value_or is evaluated even when an override is set, so the AB data is read on
  // each call.
  return state.experiment_override.value_or(AbTestManager::Data()->IsOpenLowDeviceOpt());
}

Level DevicePerformanceManager::MemoryLevel() {
  EnsureInitialized();
  return state.memory_level;
}

// These getters don't initialize, unlike IsAtLeast and MemoryLevel. Before Initialize the size
// reads 0 and the reason "Not initialized".
bool DevicePerformanceManager::IsInitialized() { return state.initialized; }
int DevicePerformanceManager::DetectedMemoryMb() { return state.memory_mb; }
bool DevicePerformanceManager::HasDebugExperimentOverride() { return state.experiment_override.has_value(); }
bool DevicePerformanceManager::HasDebugForcedLevel() { return state.forced.has_value(); }
// Returns a reference into the shared state, so a later decision changes the text that the caller
// sees.
const std::string& DevicePerformanceManager::LastDecisionReason() { return state.reason; }

std::string DevicePerformanceManager::GetDiagnosticReport() {
  return Format(
      "initialized={0}, level={1}, memoryMb={2}, memoryTable=android, experimentEnabled={3}, "
      "debugExperiment={4}, memoryLevel={5}, debugForce={6}, thresholdsMb=[medium:{7},high:{8}], "
      "quality=none, qualityIndex=0, renderPipeline=<BuiltIn>, targetFrameRate={9}, reason=\"{10}\"",
      state.initialized, state.current, state.memory_mb, IsExperimentEnabled(),
      TextOr(state.experiment_override, "none"), state.memory_level, TextOr(state.forced, "none"), kMedium,
      kHigh, Engine::TargetFrameRate(), state.reason);
}

std::string DevicePerformanceManager::GetDebugStatusText() {
  EnsureInitialized();
  // Three cases: no override, forced on and forced off.
  const char* override_text = !state.experiment_override ? "无" : *state.experiment_override ? "开" : "关";
  return Format("low_device_opt={0} 实验生效={1} Debug覆盖={2}\n", AbTestManager::Data()->low_device_opt,
                IsExperimentEnabled(), override_text) +
         Format("内存={0}MB 表={1} 阈值=[{2},{3}]\n", state.memory_mb, "android", kMedium, kHigh) +
         Format("内存映射档={0} 强制档={1} 应用档={2}\n", state.memory_level, TextOr(state.forced, "无"),
                state.current) +
         Format("FPS={0} Quality={1}\n", Engine::TargetFrameRate(), "none") +
         Format("glow={0} ambientSkeleton={1} Skeleton降频={2}\n", "全开",
                BoardEffectQualityPolicy::AllowsAmbientIdleSkeleton(),
                BoardEffectQualityPolicy::ThrottlesCatSkeletonMesh()) +
         "原因=" + state.reason;
}

void DevicePerformanceManager::DebugSetExperimentEnabled(bool enabled) {
  DebugChange("debug-experiment", [&] {
    state.experiment_override = enabled;
    // Also written to the AB data, so the raw low_device_opt value in the status text agrees with
    // the override.
    if (AbTestManager::HasInstance()) AbTestManager::Data()->low_device_opt = enabled;
  });
}

void DevicePerformanceManager::DebugForceLevel(Level level) {
  DebugChange("debug-force", [&] { state.forced = level; });
}

void DevicePerformanceManager::DebugClearForcedLevel() {
  DebugChange("debug-clear-force", [] { state.forced.reset(); });
}

void DevicePerformanceManager::DebugEvaluateMemory(int memory_mb) {
  DebugChange("debug-memory", [&] { SetMemory(memory_mb); });
}

void DevicePerformanceManager::DebugSimulateLowMemory() {
  EnsureInitialized();
  // A tier still forced would win again at the next resolve and undo the downgrade.
  state.forced.reset();
  OnLowMemory();
}

void DevicePerformanceManager::DebugClearOverrides() {
  DebugChange("debug-clear", [] {
    state.experiment_override.reset();
    state.forced.reset();
    // Measures again, which also takes back any downgrade made by a low-memory warning.
    SetMemory(Device::Facts().system_memory_mb);
  });
}

}  // namespace purlwick
