/*
 * Hands batches of files to a worker thread and gives back one outcome per batch, in the same
 * order. Write queues a batch, Run takes them one at a time through WriteJoined or WriteNow, and
 * TakeOutcomes collects the results. mutex_ guards the queue, the outcomes and the two flags, and
 * is released while the disk works. The one condition variable wakes both the worker and a caller
 * waiting for it to finish.
 */
#include "framework/storage/save_writer.h"

#include <algorithm>
#include <utility>

#include "base/files.h"
#include "base/stop_points.h"

namespace purlwick {

// thread_ is the last member, so all that Run uses is constructed before the thread starts.
SaveWriter::SaveWriter() : thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void SaveWriter::Write(Batch batch) {
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(batch));
  }
  changed_.notify_all();
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeOutcomes(bool wait_for_all) {
  std::unique_lock lock(mutex_);
  // writing_ stands for the batch that has left queue_ but has no outcome yet; without it a caller
  // could come back one outcome short.
  if (wait_for_all) changed_.wait(lock, [this] { return queue_.empty() && !writing_; });
  return std::exchange(outcomes_, {});
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // The wait ends with an empty queue only when stopping, so batches queued before the
    // destructor ran are still written.
    if (queue_.empty()) return;
    Batch batch = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    Outcome outcome = batch.apart ? WriteNow(batch) : WriteJoined(std::move(batch));
    lock.lock();
    writing_ = false;
    outcomes_.push_back(std::move(outcome));
    changed_.notify_all();
  }
}

SaveWriter::Outcome SaveWriter::WriteJoined(Batch batch) {
  const auto failed = [this](const File& file) {
    return std::ranges::find(failed_set_, file.path, &File::path) != failed_set_.end();
  };
  std::vector<std::filesystem::path> joined;
  // With A and B in failed_set_, a batch giving A and C alone becomes the set of new A and old B,
  // with C still alone. A batch that names neither leaves failed_set_ as it is.
  if (std::ranges::any_of(batch.together, failed) || std::ranges::any_of(batch.alone, failed)) {
    // Written alone, a file of a failed set would hold its new content without the others'.
    std::vector<File> set = std::exchange(failed_set_, {});
    const auto join = [&](File file) {
      const auto same = std::ranges::find(set, file.path, &File::path);
      if (same == set.end()) return set.push_back(std::move(file));
      same->contents = std::move(file.contents);
    };
    for (File& file : batch.together) join(std::move(file));
    std::erase_if(batch.alone, [&](File& file) {
      if (std::ranges::find(set, file.path, &File::path) == set.end()) return false;
      joined.push_back(file.path);
      join(std::move(file));
      return true;
    });
    batch.together = std::move(set);
  }
  Outcome outcome = WriteNow(batch);
  if (outcome.together_error.empty()) return outcome;
  // If failed_set_ was joined above, it is empty by now. Otherwise it holds an unrelated set, and
  // the two are one from here on.
  for (File& file : batch.together) {
    if (std::ranges::find(failed_set_, file.path, &File::path) == failed_set_.end())
      failed_set_.push_back(std::move(file));
  }
  for (const std::filesystem::path& path : joined)
    outcome.alone_errors.emplace_back(path, outcome.together_error);
  return outcome;
}

SaveWriter::Outcome SaveWriter::WriteNow(const Batch& batch) const {
  Outcome outcome;
  // A set cut short comes first, so that its journal names no later file. One that cannot be finished is
  // set aside, and holds nothing up; only one that cannot even be set aside (a read-only folder) stays.
  // Gives why it stays.
  const auto finish_earlier_set = [&]() -> std::string {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(batch.journal, error))) return "";
    FinishedFileSet earlier = FinishFileSet(batch.journal);
    // Assigned only when there is something to tell, or a later call for the same batch would wipe
    // the report.
    if (!earlier.set_aside.empty()) outcome.set_aside = std::move(earlier.set_aside);
    return earlier.unfinished;
  };
  finish_earlier_set();
  if (!batch.together.empty()) {
    std::vector<FileWrite> writes;
    for (const File& file : batch.together) writes.push_back({file.path, file.contents});
    try {
      WriteFilesTogether(writes, batch.journal);
      StopPoint("save.written");
    } catch (const std::exception& error) {
      outcome.together_error = error.what();
    }
  }
  for (const File& file : batch.alone) {
    // Asked again for each file, because the set above may have failed with its journal still
    // there.
    if (const std::string unfinished = finish_earlier_set(); !unfinished.empty()) {
      outcome.alone_errors.emplace_back(file.path, "an earlier set cannot be finished: " + unfinished);
      continue;
    }
    try {
      WriteFileAtomically(file.path, file.contents);
      StopPoint("save.written");
    } catch (const std::exception& error) {
      outcome.alone_errors.emplace_back(file.path, error.what());
    }
  }
  return outcome;
}

}  // namespace purlwick
