// Writes save files on a thread of its own, so that putting them on the disk (which waits for the disk
// to confirm) takes no frame's time. The storage manager owns it and talks to it from the main thread.
//
// Batches are written in the order they come, each tried whatever became of the ones before it, so that a
// save queued after a failed one reaches the disk. The files of a set whose write failed are only ever
// written together: a later batch with one of them writes them all, with the newest contents given, as one
// set.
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
    // A file that no save refers to, which joins no set.
    bool apart = false;
  };
  struct Outcome {
    // Why the set was not written, empty when it was.
    std::string together_error;
    // The paths of `alone` that were not written, with why. A file of a failed set that it joined is
    // among them.
    std::vector<std::pair<std::filesystem::path, std::string>> alone_errors;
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
  // With the files of failed sets joined to it where it has one of them; keeps what failed of them.
  Outcome WriteJoined(Batch batch);
  Outcome WriteNow(const Batch& batch) const;

  std::mutex mutex_;
  std::condition_variable changed_;
  // In the order given.
  std::deque<Batch> queue_;
  std::vector<Outcome> outcomes_;
  bool writing_ = false;
  bool stopping_ = false;
  // The files of sets whose write failed, with their newest contents. Only the writer's thread uses it.
  std::vector<File> failed_set_;
  std::thread thread_;
};

}  // namespace purlwick
