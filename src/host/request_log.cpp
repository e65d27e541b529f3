#include "host/request_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/console.h"
#include "base/files.h"
#include "base/strings.h"

namespace purlwick {

namespace fs = std::filesystem;

namespace {

// Opens a plain file at the end, never through a link; -1 with errno set (EINVAL for no plain file).
int OpenForAppending(const fs::path& path) {
  const int file =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (file < 0) return -1;
  struct stat facts{};
  if (::fstat(file, &facts) == 0 && S_ISREG(facts.st_mode)) return file;
  ::close(file);
  errno = EINVAL;
  return -1;
}

bool WriteAll(int file, std::string_view text) {
  if (file < 0) return false;
  while (!text.empty()) {
    const ssize_t count = ::write(file, text.data(), text.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    text.remove_prefix(static_cast<size_t>(count));
  }
  return true;
}

}  // namespace

bool LoggedRequest::Has(const Expected& expected) const {
  return std::ranges::all_of(expected, [this](const auto& pair) {
    const Json* value = params.Find(pair.first);
    return value && (value->IsString() ? value->AsString() : value->Dump()) == pair.second;
  });
}

RequestLog::RequestLog(const fs::path& data_folder, std::uintmax_t limit_bytes)
    : current_(data_folder / "Host" / "requests.jsonl"),
      previous_(data_folder / "Host" / "requests.previous.jsonl"),
      limit_bytes_(limit_bytes) {
  Open();
}

RequestLog::~RequestLog() {
  if (file_ >= 0) ::close(file_);
}

void RequestLog::Open() {
  std::error_code error;
  fs::create_directories(current_.parent_path(), error);
  file_ = OpenForAppending(current_);
  // A link, a folder or a pipe at its name would write outside the folder, refuse every line or wait for a
  // reader for ever. It is kept aside, and the log begins anew.
  if (file_ < 0 && (errno == EINVAL || errno == ELOOP || errno == EISDIR || errno == ENXIO)) {
    if (const std::optional<fs::path> copy = MoveAside(current_)) {
      Console::Warning("What was in the place of the request log is kept as " + copy->string());
      file_ = OpenForAppending(current_);
    }
  }
  struct stat facts{};
  size_ = file_ >= 0 && ::fstat(file_, &facts) == 0 ? static_cast<std::uintmax_t>(facts.st_size) : 0;
}

void RequestLog::Append(std::string_view json_line) {
  if (size_ > 0 && size_ + json_line.size() >= limit_bytes_) {
    if (file_ >= 0) ::close(file_);
    std::error_code error;
    fs::rename(current_, previous_, error);
    if (error) fs::remove(current_, error);
    Open();
  }
  const std::string line = std::string(json_line) + '\n';
  if (WriteAll(file_, line)) {
    size_ += line.size();
  } else if (!std::exchange(failure_reported_, true)) {
    Console::Warning("The request log " + current_.string() + " cannot be written.");
  }
}

void RequestLog::Append(std::string_view method, Json params) {
  Append(Json::Object({{"method", method}, {"params", std::move(params)}}).Dump());
}

std::vector<LoggedRequest> RequestLog::Read() const {
  std::vector<LoggedRequest> requests;
  for (const fs::path& file : {previous_, current_}) {
    // A file is ended at its limit, past which only its last line may reach.
    for (const std::string& line : Split(ReadFile(file, 2 * limit_bytes_).value_or(""), '\n')) {
      // A run that was killed may have left half a line.
      const std::optional<Json> json = Json::TryParse(line);
      if (!json || !(*json)["method"].IsString()) continue;
      const Json& params = (*json)["params"];
      if (const Json& event = params["eventName"]; event.IsString()) {
        requests.push_back({event.AsString(), params["eventParams"]});
      } else {
        requests.push_back({(*json)["method"].AsString(), params});
      }
    }
  }
  return requests;
}

std::vector<LoggedRequest> RequestLog::Find(std::string_view name,
                                            const LoggedRequest::Expected& expected) const {
  std::vector<LoggedRequest> requests = Read();
  std::erase_if(requests,
                [&](const LoggedRequest& request) { return request.name != name || !request.Has(expected); });
  return requests;
}

}  // namespace purlwick
