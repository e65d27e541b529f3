// One-line performance samples on the console, each with the time since start, memory figures and
// the asset service's lease counts. Times passed in and out are Time::Realtime.
#pragma once

#include <cstdint>
#include <string>

namespace purlwick {

struct AssetScopeReport;

class ResourcePerformanceDiagnostics {
 public:
  static constexpr const char* LogTag = "[PerformanceBaseline]";

  // Makes now the start that samples count from.
  static void Reset();
  static void LogSample(std::string_view eventName, std::string_view fields = {});

  static std::int64_t ToMilliseconds(double seconds);
  // Makes a name one word.
  static std::string Sanitize(std::string_view value);

  static double MarkResourceInitializationStart();
  static void MarkResourceInitializationComplete(double startRealtime, bool succeeded);
  static double MarkUiOpenStart(std::string_view uiName, bool isPreloaded);
  static void MarkUiOpenComplete(std::string_view uiName, double startRealtime, bool succeeded,
                                 bool isPreloaded);
  static double MarkStartupStageStart(std::string_view stageName);
  static void MarkStartupStageComplete(std::string_view stageName, double startRealtime,
                                       std::string_view fields = {});
  static void MarkStartupFrameSample(double frameSeconds);
  static void MarkScopeClosed(const AssetScopeReport& report);
};

}  // namespace purlwick
