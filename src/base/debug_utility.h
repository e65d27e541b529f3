// The game's one logger: tagged lines for the console and for a ring of recent entries, each outlet
// with its own switch. With both off a call builds no text. Safe on any thread.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"

namespace purlwick {

enum class DebugLogLevel { Info, Warning, Error, Exception };

struct DebugLogEntry {
  int64_t Sequence = 0;
  DebugLogLevel Level = DebugLogLevel::Info;
  std::string TimeText;
  std::string Tag;
  std::string Message;
};

class DebugUtility {
 public:
  static constexpr int MaxBufferedLogCount = 500;

  // The console switch.
  static inline std::atomic<bool> OpenLog = true;

  // The message is each item followed by "; ".
  static void Log(std::string_view tag, const auto&... items) {
    if (IsOutputOrCaptureEnabled()) Write(DebugLogLevel::Info, tag, {FormatArg(items)...});
  }
  static void LogWarning(std::string_view tag, const auto&... items) {
    if (IsOutputOrCaptureEnabled()) Write(DebugLogLevel::Warning, tag, {FormatArg(items)...});
  }
  static void LogError(std::string_view tag, const auto&... items) {
    if (IsOutputOrCaptureEnabled()) Write(DebugLogLevel::Error, tag, {FormatArg(items)...});
  }
  static void LogException(const std::exception& error);

  static bool IsOutputOrCaptureEnabled() { return OpenLog || s_BufferedLogCaptureEnabled; }

  // While capture is on, the ring also takes the lines that others write to the console.
  static void ConfigureBufferedLogCapture(bool enabled, bool clearExisting);
  static bool BufferedLogCaptureEnabled() { return s_BufferedLogCaptureEnabled; }
  static void ClearBufferedLogs();
  static int BufferedLogCount();
  // Oldest first.
  static std::vector<DebugLogEntry> GetBufferedLogs();

 private:
  static void Write(DebugLogLevel level, std::string_view tag, std::initializer_list<FormatArg> items);

  static inline std::atomic<bool> s_BufferedLogCaptureEnabled = false;
};

}  // namespace purlwick
