#include "base/read_faults.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "base/strings.h"

namespace purlwick {
namespace {

struct Failed {
  std::mutex mutex;
  // By the variable's entry: how many opens it has failed.
  std::map<std::string, int> counts;
};

Failed& Counts() {
  static Failed& failed = *new Failed;
  return failed;
}

// The errors a disk or a busy system gives now and then.
int ErrorNamed(std::string_view name) {
  constexpr std::pair<std::string_view, int> kErrors[] = {
      {"EIO", EIO},       {"EMFILE", EMFILE},   {"ENFILE", ENFILE}, {"ENOMEM", ENOMEM}, {"EINTR", EINTR},
      {"EAGAIN", EAGAIN}, {"ENOBUFS", ENOBUFS}, {"EACCES", EACCES}, {"ESTALE", ESTALE}};
  for (const auto& [known, error] : kErrors) {
    if (known == name) return error;
  }
  return 0;
}

}  // namespace

int ReadFault(const std::filesystem::path& path) {
  // Read each time, so that a test may set it for one start of the game and not the next.
  const char* variable = std::getenv("PURLWICK_FAIL_READ");
  if (!variable) return 0;
  const std::string name = path.filename().string();
  for (const std::string& entry : Split(variable, ',')) {
    const size_t colon = entry.rfind(':');
    if (colon == std::string::npos || entry.substr(0, colon) != name) continue;
    std::string_view error = std::string_view(entry).substr(colon + 1);
    int most = 1;
    if (const size_t star = error.find('*'); star != std::string_view::npos) {
      const std::string_view digits = error.substr(star + 1);
      most = digits.empty() ? -1 : 0;
      if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), most);
      error = error.substr(0, star);
    }
    Failed& failed = Counts();
    const std::lock_guard lock(failed.mutex);
    int& count = failed.counts[entry];
    if (most >= 0 && count >= most) return 0;
    ++count;
    return ErrorNamed(error);
  }
  return 0;
}

void RestartReadFaults() {
  Failed& failed = Counts();
  const std::lock_guard lock(failed.mutex);
  failed.counts.clear();
}

}  // namespace purlwick
