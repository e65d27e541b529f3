// A thread with a GL context of its own, in the device's share group, that sets up the storage of PNG
// pages and uploads their levels. In a software driver setting up a page's storage means clearing it, 10 to
// 20 ms a page; here that lands on no frame. The device's textures own one, when the window could make its
// context.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/texture.h"

namespace purlwick {

// How the loader's thread takes and leaves its context. Given by the window.
struct GlLoaderContext {
  // Makes the context current on the calling thread; false when it cannot.
  std::function<bool()> make_current;
  // Called last on the thread, whether or not the context was made current.
  std::function<void()> release;
};

class GlLoader {
 public:
  // One page on its way. The device reads `name` and `fence` once `done`. A job without levels makes
  // the storage alone, ahead of the page's levels.
  struct Job {
    std::vector<Bitmap> levels;
    Int2 size;
    bool repeats = false;
    // The storage to upload into, or 0 to make it.
    unsigned name = 0;
    // Or the job that makes it, begun before this one was added, whose name and fence this one takes.
    std::shared_ptr<Job> storage;
    // Signalled once the driver has the levels: until then the device's own context must not bind `name`.
    void* fence = nullptr;
    // Other work for the loader's context, run in place of an upload (linking programs ahead of the frame
    // that first draws with them); the fence follows it all the same.
    std::function<void()> run;
    bool done = false;
  };

  // Null when the context cannot be made current on a thread of its own.
  static std::unique_ptr<GlLoader> Start(GlLoaderContext context);
  // Ends after the job under way; those still queued are left undone.
  ~GlLoader();
  GlLoader(const GlLoader&) = delete;
  GlLoader& operator=(const GlLoader&) = delete;

  // An urgent job goes before the others; adding a queued job again as urgent moves it up, and adding one
  // under way or done does nothing.
  void Add(const std::shared_ptr<Job>& job, bool urgent);
  bool IsDone(const Job& job);
  // Takes back a job that the thread has not begun; false once it has.
  bool Withdraw(const std::shared_ptr<Job>& job);
  // Moves the job up and waits for it to be done.
  void Wait(const std::shared_ptr<Job>& job);
  // Whether the job under way makes storage ahead of its levels, which a job added now waits behind.
  bool IsMakingStorageAhead();
  // Whether the job under way is other work than a page's (linking programs), which may be long.
  bool IsRunningWork();

  // Makes storage for exactly a PNG page's levels, on whichever thread's context is current.
  static unsigned MakeStorage(Int2 size);
  static int LevelsFor(Int2 size);
  static void SetWrap(bool repeats);

 private:
  explicit GlLoader(GlLoaderContext context);
  void Work();
  void Serve();
  static void Upload(Job& job);

  GlLoaderContext context_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::shared_ptr<Job> under_way_;
  // Set by the thread once it has tried its context.
  bool started_ = false;
  bool current_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace purlwick
