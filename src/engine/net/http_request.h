// An HTTP GET that never blocks. The transfer advances whenever it is polled, so a routine waits
// with `while (!request.IsDone()) co_await NextFrame();`. Destroying the request aborts it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace purlwick {

struct HttpOptions {
  double timeout_seconds = 0;  // for the whole transfer; 0 is none
  double stall_seconds = 0;    // gives up when nothing arrives for this long; 0 is never
  // A longer body fails the request, so that a server cannot fill the memory or the disk.
  std::int64_t max_bytes = 64 << 20;
  // Streams the body into this file instead of Text().
  std::filesystem::path file;
  // Asks only for what `file` lacks. A server that ignores the range sends it all again.
  bool resume = false;
};

class HttpRequest {
 public:
  // Starts at once. Only http and https are followed.
  explicit HttpRequest(const std::string& url, HttpOptions options = {});
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool IsDone();

  // Done, with a 2xx status and the whole body.
  bool Succeeded() const;
  // 0 when no response arrived.
  int StatusCode() const;
  // Empty unless the request failed; then it contains "HttpCode=<status>".
  const std::string& Error() const;
  const std::string& Text() const;
  // Includes what a resumed file already held.
  std::int64_t ReceivedBytes() const;

 private:
  struct Transfer;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace purlwick
