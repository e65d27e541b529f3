#include "engine/net/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace purlwick {
namespace {

constexpr int kPartialContent = 206;

// One multi handle for the process, so that requests to one server share connections. It is never
// cleaned up: requests held by other statics may outlive any owner we could give it.
CURLM* Multi() {
  static CURLM* const multi = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
  }();
  return multi;
}

bool IsSuccess(int status) { return status >= 200 && status < 300; }

}  // namespace

struct HttpRequest::Transfer {
  HttpOptions options;
  CURL* easy = nullptr;
  std::FILE* file = nullptr;
  std::string text;
  std::string error;
  std::string write_failure;
  std::int64_t received = 0;
  int status = 0;
  bool done = false;

  ~Transfer() { Close(); }

  bool Close() {
    if (easy) {
      curl_multi_remove_handle(Multi(), easy);
      curl_easy_cleanup(std::exchange(easy, nullptr));
    }
    return !file || std::fclose(std::exchange(file, nullptr)) == 0;
  }

  void ReadStatus() {
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    status = static_cast<int>(code);
  }

  bool OpenFile() {
    const bool append = status == kPartialContent && received > 0;
    if (!append) received = 0;
    file = std::fopen(options.file.c_str(), append ? "abe" : "wbe");
    return file != nullptr;
  }

  bool Refuse(std::string reason) {
    write_failure = std::move(reason);
    return false;
  }

  bool Accept(const char* data, std::size_t size) {
    ReadStatus();
    // An error page must not reach the file, which may hold the start of the real body.
    if (!IsSuccess(status)) return false;
    if (!options.file.empty() && !file && !OpenFile()) return Refuse("cannot create the file");
    if (received + static_cast<std::int64_t>(size) > options.max_bytes) return Refuse("the body is too long");
    if (!file) {
      text.append(data, size);
    } else if (std::fwrite(data, 1, size, file) != size) {
      return Refuse("cannot write the file");
    }
    received += static_cast<std::int64_t>(size);
    return true;
  }

  void Finish(CURLcode result) {
    ReadStatus();
    const bool complete = result == CURLE_OK && IsSuccess(status);
    if (complete && !options.file.empty() && !file && !OpenFile()) Refuse("cannot create the file");
    if (!Close()) Refuse("cannot write the file");
    done = true;
    if (!write_failure.empty()) {
      Fail(write_failure);
    } else if (status != 0 && !IsSuccess(status)) {
      Fail("the server refused the request");
    } else if (!complete) {
      Fail(curl_easy_strerror(result));
    }
  }

  void Fail(const std::string& reason) {
    done = true;
    error = "HttpCode=" + std::to_string(status) + ", " + reason;
  }

  static std::size_t OnData(char* data, std::size_t, std::size_t size, void* self) {
    return static_cast<Transfer*>(self)->Accept(data, size) ? size : 0;
  }

  // curl reads a bounded amount a call, so keep calling while data flows, or a frame rate of 60
  // would cap the bandwidth.
  void Pump() {
    constexpr int kMaxRounds = 16;
    for (int round = 0; round < kMaxRounds; ++round) {
      const std::int64_t before = received;
      int running = 0;
      curl_multi_perform(Multi(), &running);
      if (received == before) break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* finished = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &finished);
      finished->Finish(message->data.result);
    }
  }
};

HttpRequest::HttpRequest(const std::string& url, HttpOptions options)
    : transfer_(std::make_unique<Transfer>()) {
  Transfer& transfer = *transfer_;
  transfer.options = std::move(options);
  CURLM* multi = Multi();
  CURL* easy = transfer.easy = curl_easy_init();
  if (!easy) {
    transfer.Fail("cannot start the request");
    return;
  }
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Otherwise aborting a request waits for its name look-up.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::lround(transfer.options.timeout_seconds * 1000));
  if (const double stall = transfer.options.stall_seconds; stall > 0) {
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::lround(stall * 1000));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, std::lround(stall)));
  }
  if (transfer.options.resume) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(transfer.options.file, missing);
    if (!missing && size > 0) {
      transfer.received = static_cast<std::int64_t>(size);
      curl_easy_setopt(easy, CURLOPT_RANGE, (std::to_string(size) + "-").c_str());
    }
  }
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) transfer.Fail("cannot start the request");
}

HttpRequest::~HttpRequest() = default;

bool HttpRequest::IsDone() {
  if (!transfer_->done) transfer_->Pump();
  return transfer_->done;
}

bool HttpRequest::Succeeded() const { return transfer_->done && transfer_->error.empty(); }
int HttpRequest::StatusCode() const { return transfer_->status; }
const std::string& HttpRequest::Error() const { return transfer_->error; }
const std::string& HttpRequest::Text() const { return transfer_->text; }
std::int64_t HttpRequest::ReceivedBytes() const { return transfer_->received; }

}  // namespace purlwick
