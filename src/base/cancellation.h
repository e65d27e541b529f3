// A request to give up, which any thread may raise or test.
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>

namespace purlwick {

// Thrown at a wait that was given up. A routine that does not catch it ends in silence.
class OperationCancelled : public std::runtime_error {
 public:
  OperationCancelled() : std::runtime_error("The operation was cancelled.") {}
};

// By default a token that is never cancelled.
class CancellationToken {
 public:
  bool IsCancelled() const { return flag_ && flag_->load(std::memory_order_relaxed); }
  void ThrowIfCancelled() const {
    if (IsCancelled()) throw OperationCancelled();
  }

 private:
  friend class CancellationSource;
  std::shared_ptr<std::atomic<bool>> flag_;
};

class CancellationSource {
 public:
  CancellationSource() { token_.flag_ = std::make_shared<std::atomic<bool>>(false); }

  const CancellationToken& Token() const { return token_; }
  void Cancel() { token_.flag_->store(true); }
  bool IsCancelled() const { return token_.IsCancelled(); }

 private:
  CancellationToken token_;
};

}  // namespace purlwick
