/*
 * Serves a queue of jobs on a thread that has a GL context of its own. Callers add, move up or
 * take back jobs under `mutex_`; the thread takes the front one, does its GL work with the mutex
 * free, then marks it done and wakes those waiting. A job's fields belong to the thread from the
 * moment it is taken until `done` is set. Its fence then tells the other context when the driver
 * has finished too.
 */
#include "engine/render/gl_loader.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

namespace purlwick {

std::unique_ptr<GlLoader> GlLoader::Start(GlLoaderContext context) {
  std::unique_ptr<GlLoader> loader(new GlLoader(std::move(context)));
  std::unique_lock hold(loader->mutex_);
  loader->done_.wait(hold, [&] { return loader->started_; });
  if (loader->current_) return loader;
  // A loader that failed is destroyed on return, and its destructor takes this mutex to stop and
  // join the thread.
  hold.unlock();
  return nullptr;
}

// The thread member is declared last, so the mutex, queue and flags exist before Work touches
// them.
GlLoader::GlLoader(GlLoaderContext context) : context_(std::move(context)), thread_([this] { Work(); }) {}

GlLoader::~GlLoader() {
  {
    const std::lock_guard hold(mutex_);
    // Set under the mutex, so that the thread cannot check the flag, miss the change and then
    // sleep through the wake.
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void GlLoader::Add(const std::shared_ptr<Job>& job, bool urgent) {
  {
    const std::lock_guard hold(mutex_);
    // Queued again while under way, a job would be uploaded twice, and could be withdrawn and its levels
    // taken while the thread still reads them.
    if (job->done || job == under_way_) return;
    const auto queued = std::ranges::find(queue_, job);
    if (queued != queue_.end()) {
      if (!urgent || queued == queue_.begin()) return;
      queue_.erase(queued);
    }
    if (urgent) {
      queue_.push_front(job);
    } else if (!job->levels.empty()) {
      // Levels waiting in memory go before storage made for levels still being decoded.
      queue_.insert(std::ranges::find_if(queue_,
                                         [](const std::shared_ptr<Job>& queued) {
                                           // Skips jobs with levels or other work: with levels A,
                                           // work B and storage C queued, new levels D go between
                                           // B and C.
                                           return queued->levels.empty() && !queued->run;
                                         }),
                    job);
    } else {
      queue_.push_back(job);
    }
  }
  wake_.notify_one();
}

bool GlLoader::IsDone(const Job& job) {
  const std::lock_guard hold(mutex_);
  return job.done;
}

// False also for a job that is done or was never added. After true the thread holds no reference
// to it, so the caller may change its fields.
bool GlLoader::Withdraw(const std::shared_ptr<Job>& job) {
  const std::lock_guard hold(mutex_);
  const auto queued = std::ranges::find(queue_, job);
  if (queued == queue_.end()) return false;
  queue_.erase(queued);
  return true;
}

void GlLoader::Wait(const std::shared_ptr<Job>& job) {
  Add(job, true);
  std::unique_lock hold(mutex_);
  done_.wait(hold, [&] { return job->done; });
}

bool GlLoader::IsMakingStorageAhead() {
  const std::lock_guard hold(mutex_);
  return under_way_ && under_way_->levels.empty() && !under_way_->run;
}

bool GlLoader::IsRunningWork() {
  const std::lock_guard hold(mutex_);
  return under_way_ && under_way_->run;
}

void GlLoader::Work() {
  const bool current = context_.make_current();
  {
    const std::lock_guard hold(mutex_);
    started_ = true;
    current_ = current;
  }
  done_.notify_all();
  if (current) Serve();
  context_.release();
}

void GlLoader::Serve() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  while (true) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock hold(mutex_);
      wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) break;
      job = std::move(queue_.front());
      queue_.pop_front();
      // Set in the same hold as the pop, so that Add never finds the job in neither place and
      // queues it twice.
      under_way_ = job;
    }
    if (job->run) {
      job->run();
      job->fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
      // Without the flush the fence might stay in this context's command buffer, and a wait in the
      // other context would not send it.
      glFlush();
    } else {
      Upload(*job);
    }
    {
      const std::lock_guard hold(mutex_);
      job->done = true;
      under_way_ = nullptr;
    }
    done_.notify_all();
  }
}

void GlLoader::Upload(Job& job) {
  if (const std::shared_ptr<Job> storage = std::move(job.storage)) {
    // Done before this job, on this context: its fence is not needed.
    job.name = std::exchange(storage->name, 0);
    glDeleteSync(static_cast<GLsync>(std::exchange(storage->fence, nullptr)));
  }
  // A job that makes storage alone has no levels, so after this only the wrap and the fence remain
  // to be done.
  if (job.name == 0) job.name = MakeStorage(job.size);
  glBindTexture(GL_TEXTURE_2D, job.name);
  for (size_t level = 0; level < job.levels.size(); ++level) {
    const Bitmap& bitmap = job.levels[level];
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, bitmap.width, bitmap.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, bitmap.pixels.data());
  }
  SetWrap(job.repeats);
  glBindTexture(GL_TEXTURE_2D, 0);
  job.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  // GL copied the pixels during the calls above, so the bitmaps can go before the job is marked
  // done.
  job.levels = {};
}

int GlLoader::LevelsFor(Int2 size) {
  // The levels down to a single pixel: a longer side of 1000 gives 10 (1000, 500, 250 and so on to
  // 1). glTexStorage2D refuses more than that.
  const int whole = std::bit_width(static_cast<unsigned>(std::max(size.x, size.y)));
  return std::min(Texture::kMipmapLevels, whole);
}

unsigned GlLoader::MakeStorage(Int2 size) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const int levels = LevelsFor(size);
  // Storage for exactly these levels, made once: a driver that is given level 0 alone may allot it for one
  // level and move everything when the next comes.
  glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, size.x, size.y);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
  // Blending two levels would double the cost of a pixel drawn in software.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  return name;
}

// Sets the texture bound at the time, so the caller binds it first.
void GlLoader::SetWrap(bool repeats) {
  const GLint wrap = repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace purlwick
