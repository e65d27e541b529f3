/*
 * Appends requests to one file as JSON lines and reads them back from that file and the one before
 * it. Each append is flushed, and size_ follows the length of the current file so that Append
 * knows when to move it aside and call Open again. Read goes back to the disk on each call and
 * keeps nothing in memory; Find filters what it returns.
 */
#include "host/request_log.h"

#include <algorithm>

#include "base/console.h"
#include "base/files.h"
#include "base/strings.h"

namespace purlwick {

namespace fs = std::filesystem;

bool LoggedRequest::Has(const Expected& expected) const {
  return std::ranges::all_of(expected, [this](const auto& pair) {
    // A parameter that is absent fails the match, while an empty expectation matches any request.
    // Strings are compared without their JSON quotes.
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

void RequestLog::Open() {
  try {
    MakeFolder(current_.parent_path());
  } catch (const fs::filesystem_error&) {
    // Then the file cannot be opened either, which is reported once.
  }
  stream_.reset(OpenToWrite(current_, true));
  std::error_code error;
  // Earlier runs' lines count towards the limit too.
  size_ = fs::file_size(current_, error);
  if (error) size_ = 0;
}

void RequestLog::Append(std::string_view json_line) {
  // An empty file is never moved aside, so a line longer than the limit is still written. With a
  // limit of 100 and 90 bytes held, a line of 9 still goes in and one of 10 starts a new file.
  if (size_ > 0 && size_ + json_line.size() >= limit_bytes_) {
    stream_.reset();
    std::error_code error;
    MakeWayFor(previous_);
    fs::rename(current_, previous_, error);
    // Where the rename fails, the old lines are given up so that the file does not outgrow its
    // limit.
    if (error) fs::remove(current_, error);
    Open();
  }
  const bool written =
      stream_ && std::fwrite(json_line.data(), 1, json_line.size(), stream_.get()) == json_line.size() &&
      std::fputc('\n', stream_.get()) != EOF && std::fflush(stream_.get()) == 0;
  // Counted even when the write failed, so a stream that could not be opened is tried again once
  // the count reaches the limit.
  size_ += json_line.size() + 1;
  if (!written && !std::exchange(failure_reported_, true)) {
    Console::Warning("The request log " + current_.string() + " cannot be written.");
  }
}

void RequestLog::Append(std::string_view method, Json params) {
  Append(Json::Object({{"method", method}, {"params", std::move(params)}}).Dump());
}

std::vector<LoggedRequest> RequestLog::Read() const {
  std::vector<LoggedRequest> requests;
  // The previous file comes first, which makes the result run from oldest to newest.
  for (const fs::path& file : {previous_, current_}) {
    // A file is ended at its limit, past which only its last line may reach.
    for (const std::string& line : Split(ReadFile(file, 2 * limit_bytes_).value_or(""), '\n')) {
      // A run that was killed may have left half a line.
      const std::optional<Json> json = Json::TryParse(line);
      if (!json || !(*json)["method"].IsString()) continue;
      const Json& params = (*json)["params"];
      // Params of {"eventName":"win","eventParams":{"level":3}} read back as the name "win" with
      // {"level":3}, and the method is dropped.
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
