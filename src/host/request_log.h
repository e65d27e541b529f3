// Everything that the game has asked of the host, one JSON line each, in the data folder. It stands for the
// servers that a phone would talk to: nothing leaves the machine. Runs append to it, and a full file replaces
// the previous full one, so it never takes more than twice its limit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.h"

namespace purlwick {

struct LoggedRequest {
  // An analytics event goes by its event name and parameters, anything else by its method and parameters.
  std::string name;
  Json params;

  using Expected = std::vector<std::pair<std::string, std::string>>;
  // Values are compared as text: 12 and "12" are both "12".
  bool Has(const Expected& expected) const;
};

class RequestLog {
 public:
  static constexpr std::uintmax_t kDefaultLimitBytes = 4 << 20;

  explicit RequestLog(const std::filesystem::path& data_folder,
                      std::uintmax_t limit_bytes = kDefaultLimitBytes);

  // On disk when this returns. A log that cannot be written is reported once, and the game goes on.
  void Append(std::string_view json_line);
  void Append(std::string_view method, Json params);

  // Oldest first.
  std::vector<LoggedRequest> Read() const;
  std::vector<LoggedRequest> Find(std::string_view name, const LoggedRequest::Expected& expected = {}) const;

 private:
  void Open();

  std::filesystem::path current_, previous_;
  std::uintmax_t limit_bytes_;
  std::uintmax_t size_ = 0;
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Close> stream_;
  bool failure_reported_ = false;
};

}  // namespace purlwick
