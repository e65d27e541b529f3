// Writes save files on a thread of its own, so that putting them on the disk (which waits for the disk
// to confirm) takes no frame's time. The storage manager owns it and talks to it from the main thread.
//
// Batches are written in the order they come. Once one fails, the batches given before its outcome was
// taken fail untried, so nothing is written out of order with a failed write; a batch apart (a file that
// no save refers to) is tried all the same, and its failure holds no other back.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace purlwick {

class SaveWriter {
 public:
  struct File {
    std::filesystem::path path;
    std::string contents;
  };
  struct Batch {
    // Replaced as one set, named by `journal` while it is.
    std::vector<File> together;
    // Each replaced alone.
    std::vector<File> alone;
    std::filesystem::path journal;
    // Neither held back by an earlier failure nor holding later batches back by its own.
    bool apart = false;
  };
  struct Outcome {
    // Why the set was not written, empty when it was.
    std::string together_error;
    // The paths of `alone` that were not written, with why.
    std::vector<std::pair<std::filesystem::path, std::string>> alone_errors;
    // Set when an earlier failure kept this batch from being tried.
    bool untried = false;
    // A set that a kill cut short and that could not be finished, which was set aside, with why.
    std::string set_aside;
  };

  SaveWriter();
  // Writes what it holds first.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  void Write(Batch batch);
  // The outcomes of the batches written since the last call, in their order.
  std::vector<Outcome> TakeOutcomes(bool wait_for_all);

 private:
  void Run();
  Outcome WriteNow(const Batch& batch) const;

  std::mutex mutex_;
  std::condition_variable changed_;
  // With their numbers, in the order given.
  std::deque<std::pair<int, Batch>> queue_;
  std::vector<Outcome> outcomes_;
  bool writing_ = false;
  bool failed_ = false;
  int next_ = 0;
  // The batches numbered below it were given before a failure was taken in.
  int untried_below_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace purlwick
