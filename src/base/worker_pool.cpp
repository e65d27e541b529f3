/*
 * Runs posted jobs on a few threads and hands their completions back to whoever calls
 * DeliverResults. A job stays in one list from Queued through Running to Finished, and is then
 * taken out and its `done` called. One mutex guards the list, and one condition variable announces
 * new jobs, finished jobs and shutdown.
 */
#include "base/worker_pool.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "base/guard.h"

namespace purlwick {
namespace {

// Enough for the hint, the dead-board check and a debug search at once, and one to spare.
constexpr size_t kMostThreads = 4;

struct Job {
  enum class State { Queued, Running, Finished };

  Owner owner;
  std::function<void()> work;
  std::function<void()> done;
  State state = State::Queued;
};

class Pool {
 public:
  ~Pool() { Shutdown(); }

  void Post(Job job) {
    const std::scoped_lock lock(lock_);
    jobs_.push_back(std::move(job));
    // Adds at most one thread per post; finished jobs not yet taken count in the list's size too.
    if (threads_.size() < std::min(jobs_.size(), kMostThreads)) threads_.emplace_back([this] { Work(); });
    changed_.notify_all();
  }

  std::list<Job> TakeFinished() {
    const std::scoped_lock lock(lock_);
    std::list<Job> finished;
    for (auto job = jobs_.begin(); job != jobs_.end();) {
      const auto current = job++;
      // Splicing keeps the list order and moves the node itself, so neither function is copied.
      if (current->state == Job::State::Finished) finished.splice(finished.end(), jobs_, current);
    }
    return finished;
  }

  void WaitUntilIdle() {
    std::unique_lock lock(lock_);
    changed_.wait(lock, [&] { return !Find(Job::State::Queued) && !Find(Job::State::Running); });
  }

  void Shutdown() {
    {
      const std::scoped_lock lock(lock_);
      stopping_ = true;
    }
    changed_.notify_all();
    // Joined without the lock, which a worker needs to mark its job finished and see `stopping_`.
    // Clearing the flag afterwards lets a later Post start threads again.
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    jobs_.clear();
    stopping_ = false;
  }

 private:
  Job* Find(Job::State state) {
    const auto job = std::ranges::find(jobs_, state, &Job::state);
    return job == jobs_.end() ? nullptr : &*job;
  }

  void Work() {
    std::unique_lock lock(lock_);
    while (true) {
      changed_.wait(lock, [&] { return stopping_ || Find(Job::State::Queued); });
      if (stopping_) return;
      // The reference outlives the unlock because list nodes stay put and TakeFinished removes
      // only Finished jobs.
      Job& job = *Find(Job::State::Queued);
      job.state = Job::State::Running;
      lock.unlock();
      Guarded(job.work);
      lock.lock();
      job.state = Job::State::Finished;
      changed_.notify_all();
    }
  }

  std::mutex lock_;
  std::condition_variable changed_;
  std::list<Job> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

Pool& Shared() {
  static Pool pool;
  return pool;
}

}  // namespace

void WorkerPool::Post(Owner owner, std::function<void()> work, std::function<void()> done) {
  Shared().Post({owner, std::move(work), std::move(done)});
}

void WorkerPool::DeliverResults() {
  // The jobs are already out of the pool and its lock is released, so a `done` may post another
  // job.
  for (const Job& job : Shared().TakeFinished()) {
    if (job.owner && job.done) Guarded(job.done);
  }
}

void WorkerPool::WaitUntilIdle() { Shared().WaitUntilIdle(); }

void WorkerPool::Shutdown() { Shared().Shutdown(); }

}  // namespace purlwick
