// Work of the package manager that may take frames. Callers poll it; failure is a text, never an
// exception.
#pragma once

#include <string>

namespace purlwick {

class Operation {
 public:
  bool IsDone() const { return done_; }
  bool Succeeded() const { return done_ && error_.empty(); }
  const std::string& Error() const { return error_; }
  float Progress() const { return progress_; }

  // For whoever does the work. An empty error is success, and only the first finish counts.
  void SetProgress(float progress) { progress_ = progress; }
  void Finish(std::string error = {}) {
    if (done_) return;
    done_ = true;
    error_ = std::move(error);
    if (error_.empty()) progress_ = 1;
  }

 private:
  bool done_ = false;
  float progress_ = 0;
  std::string error_;
};

}  // namespace purlwick
