/*
 * Asks a file's addresses in turn, one request at a time, yielding a frame while each runs, and
 * returns the first body that passes the plan's check.
 */
#include "engine/packages/remote.h"

#include <optional>

#include "base/format.h"
#include "base/scheduler.h"

namespace purlwick {

// Any status below 400 counts as retryable, as does 503; 404 does not.
bool DownloadRetryPolicy::IsRetryableError(const std::string&, int status, const std::string&) const {
  constexpr int kRequestTimeout = 408, kRangeNotSatisfiable = 416, kTooManyRequests = 429;
  return status < 400 || status >= 500 || status == kRequestTimeout || status == kRangeNotSatisfiable ||
         status == kTooManyRequests;
}

Task<std::string> FetchChecked(FetchPlan plan) {
  std::optional<FetchError> first_failure;
  for (const std::string& url : plan.urls) {
    HttpRequest request(url, plan.http);
    while (!request.IsDone()) {
      if (plan.on_progress) plan.on_progress(request.ReceivedBytes());
      co_await NextFrame();
    }
    std::string error = request.Error();
    if (request.Succeeded()) {
      // A response can succeed and still be rejected here, which moves on to the next address.
      const std::string problem = plan.check(request);
      if (problem.empty()) co_return request.Text();
      error = Format("HttpCode={0}, {1}", request.StatusCode(), problem);
    }
    if (!first_failure) first_failure.emplace(url, request.StatusCode(), error);
  }
  // The fallback is thrown only when the plan has no addresses.
  throw first_failure.value_or(FetchError("", 0, "there is no server to ask"));
}

}  // namespace purlwick
