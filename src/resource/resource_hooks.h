// What the resource layer needs from the layers above it. Start-up plugs the answers in; an empty
// hook is skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace purlwick {

// The values of the analytics event "hot_update_result".
struct HotUpdateOutcome {
  std::string result;  // "success" or "fail"
  std::string reason;  // "no_net", "time_out" or empty
  int kilobytes = 0;
  int seconds = 0;

  bool operator==(const HotUpdateOutcome&) const = default;
};

// A row of the table of hot-update resources. Lower priorities download first.
struct DownloadPriorityRow {
  std::string functionName;
  int priority = 0;
};

struct ResourceHooks {
  // Background downloads wait until this is true.
  std::function<bool()> tables_loaded;
  // Empty while the tables are not loaded.
  std::function<std::vector<DownloadPriorityRow>()> download_priorities;
  std::function<void(const HotUpdateOutcome&)> track_hot_update_result;

  static ResourceHooks& Current() {
    static ResourceHooks hooks;
    return hooks;
  }
};

}  // namespace purlwick
