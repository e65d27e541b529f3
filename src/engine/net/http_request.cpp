#include "engine/net/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "base/files.h"
#include "engine/loop/shared_library.h"

namespace purlwick {
namespace {

constexpr int kPartialContent = 206;

// libcurl is opened with the first request rather than linked: it brings two dozen libraries (TLS, name
// look-ups, directories, compression), which a launch that fetches nothing never needs, and which would
// lengthen every look-up that the loader and the GL driver make as they load.
constexpr char kCurlLibrary[] = "libcurl.so.4";

#define PURLWICK_CURL_FUNCTIONS(X) \
  X(easy_cleanup)                  \
  X(easy_getinfo)                  \
  X(easy_init)                     \
  X(easy_setopt)                   \
  X(easy_strerror)                 \
  X(global_init)                   \
  X(multi_add_handle)              \
  X(multi_info_read)               \
  X(multi_init)                    \
  X(multi_perform)                 \
  X(multi_remove_handle)

struct CurlFunctions {
#define PURLWICK_DECLARE(name) decltype(&curl_##name) name = nullptr;
  PURLWICK_CURL_FUNCTIONS(PURLWICK_DECLARE)
#undef PURLWICK_DECLARE
};

// Set by the first request, and so before any call below: a request made without the library fails before
// it calls any.
const CurlFunctions* curl = nullptr;

// One multi handle for the process, so that requests to one server share connections. It is never
// cleaned up: requests held by other statics may outlive any owner we could give it. Null without libcurl.
CURLM* Multi() {
  static CURLM* const multi = []() -> CURLM* {
    static SharedLibrary library(kCurlLibrary);
    static CurlFunctions functions;
#define PURLWICK_FIND(name) library.Find(functions.name, "curl_" #name);
    PURLWICK_CURL_FUNCTIONS(PURLWICK_FIND)
#undef PURLWICK_FIND
    if (!library.Usable()) return nullptr;
    curl = &functions;
    curl->global_init(CURL_GLOBAL_DEFAULT);
    return curl->multi_init();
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
      curl->multi_remove_handle(Multi(), easy);
      curl->easy_cleanup(std::exchange(easy, nullptr));
    }
    return !file || std::fclose(std::exchange(file, nullptr)) == 0;
  }

  void ReadStatus() {
    long code = 0;
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    status = static_cast<int>(code);
  }

  bool OpenFile() {
    const bool append = status == kPartialContent && received > 0;
    if (!append) received = 0;
    // Never through a link: what is in the file's place and is no plain file is moved aside.
    file = OpenToWrite(options.file, append);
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
      Fail(curl->easy_strerror(result));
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
      curl->multi_perform(Multi(), &running);
      if (received == before) break;
    }
    int queued = 0;
    while (CURLMsg* message = curl->multi_info_read(Multi(), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* finished = nullptr;
      curl->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &finished);
      finished->Finish(message->data.result);
    }
  }
};

HttpRequest::HttpRequest(const std::string& url, HttpOptions options)
    : transfer_(std::make_unique<Transfer>()) {
  Transfer& transfer = *transfer_;
  transfer.options = std::move(options);
  CURLM* multi = Multi();
  CURL* easy = transfer.easy = multi ? curl->easy_init() : nullptr;
  if (!easy) {
    transfer.Fail("cannot start the request");
    return;
  }
  curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
  curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Otherwise aborting a request waits for its name look-up.
  curl->easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  curl->easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
  curl->easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::lround(transfer.options.timeout_seconds * 1000));
  if (const double stall = transfer.options.stall_seconds; stall > 0) {
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::lround(stall * 1000));
    curl->easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl->easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, std::lround(stall)));
  }
  if (transfer.options.resume) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(transfer.options.file, missing);
    if (!missing && size > 0) {
      transfer.received = static_cast<std::int64_t>(size);
      curl->easy_setopt(easy, CURLOPT_RANGE, (std::to_string(size) + "-").c_str());
    }
  }
  if (curl->multi_add_handle(multi, easy) != CURLM_OK) transfer.Fail("cannot start the request");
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
