// How a package reaches its content server: the two hooks the game supplies, and a fetch that goes
// through a file's addresses until one of them gives the right bytes.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/task.h"
#include "engine/net/http_request.h"

namespace purlwick {

class RemoteService {
 public:
  virtual ~RemoteService() = default;
  // In order of preference.
  virtual std::vector<std::string> GetRemoteUrls(const std::string& fileName) const = 0;
};

class DownloadRetryPolicy {
 public:
  virtual ~DownloadRetryPolicy() = default;
  // By default everything but a refusal (4xx) that waiting will not change.
  virtual bool IsRetryableError(const std::string& url, int status, const std::string& error) const;
  // In seconds. `retryCount` is 1 before the first retry.
  virtual double CalculateRetryDelay(int retryCount, double previousDelay) const = 0;
};

struct RemoteOptions {
  std::shared_ptr<const RemoteService> service;
  std::shared_ptr<const DownloadRetryPolicy> retry_policy;
  int max_transfers = 4;
  int max_requests_per_frame = 4;
  // How long a transfer may receive nothing: of a version, hash or manifest file, and of a bundle.
  double watchdog_seconds = 60;
  double bundle_watchdog_seconds = 20;
  // An interrupted bundle of at least this size goes on where it stopped.
  std::int64_t resume_minimum_bytes = 1 << 20;
  // A manifest that is not the built-in one becomes active only with this tag's bundles at hand.
  std::string required_tag;
};

class FetchError : public std::runtime_error {
 public:
  FetchError(std::string url, int status, const std::string& error)
      : std::runtime_error(error), url(std::move(url)), status(status) {}

  std::string url;
  int status;
};

struct FetchPlan {
  std::vector<std::string> urls;
  HttpOptions http;
  // Says what is wrong with a complete response, or nothing.
  std::function<std::string(const HttpRequest&)> check;
  // Optional; called every frame with the bytes received.
  std::function<void(std::int64_t)> on_progress;
};

// Gives the body. When every address fails it throws the FetchError of the first, since a spare
// server's "not found" says nothing about what is published.
Task<std::string> FetchChecked(FetchPlan plan);

}  // namespace purlwick
