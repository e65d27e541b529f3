// The loader's queue, on a context of its own in the share group of one made here, as a window makes them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "base/time.h"
#include "engine/render/gl_loader.h"

namespace purlwick {
namespace {

constexpr int kSide = 2048;

class GlLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (Surface* surface : {&main_, &loader_}) {
      surface->window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
      ASSERT_NE(surface->window, nullptr) << SDL_GetError();
      SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, surface == &loader_);
      surface->context = SDL_GL_CreateContext(surface->window);
      ASSERT_NE(surface->context, nullptr) << SDL_GetError();
    }
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    ASSERT_EQ(SDL_GL_MakeCurrent(main_.window, main_.context), 0);
    [[maybe_unused]] static const int pinned = SDL_GL_LoadLibrary(nullptr);
    loader = GlLoader::Start(
        {.make_current = [this] { return SDL_GL_MakeCurrent(loader_.window, loader_.context) == 0; },
         .release =
             [this] {
               SDL_GL_MakeCurrent(loader_.window, nullptr);
               SDL_TLSCleanup();
             }});
    ASSERT_NE(loader, nullptr);
  }

  void TearDown() override {
    loader.reset();
    for (Surface* surface : {&loader_, &main_}) {
      if (surface->context) SDL_GL_DeleteContext(surface->context);
      if (surface->window) SDL_DestroyWindow(surface->window);
    }
    // The video system and the GL driver stay, as a window leaves them: drivers leak when unloaded.
  }

  // A large page, so that the thread is a while at it.
  static std::shared_ptr<GlLoader::Job> Page() {
    auto job = std::make_shared<GlLoader::Job>();
    job->size = {kSide, kSide};
    for (int side = kSide; job->levels.size() < 3; side /= 2) {
      job->levels.push_back(
          {side, side, std::vector<Rgba8>(static_cast<size_t>(side) * side, {9, 9, 9, 255})});
    }
    return job;
  }

  std::unique_ptr<GlLoader> loader;

 private:
  struct Surface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
  };
  Surface main_, loader_;
};

// A frame that waits for a page asks for it again, urgently, and may then try to take it back and upload it
// itself: a page that the thread has begun is neither queued a second time nor given back.
TEST_F(GlLoaderTest, APageUnderWayIsNeitherQueuedAgainNorWithdrawn) {
  bool caught = false;
  for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
    const std::shared_ptr<GlLoader::Job> job = Page();
    loader->Add(job, false);
    // Until the thread has taken it from the queue.
    while (loader->Withdraw(job)) loader->Add(job, false);
    if (loader->IsDone(*job)) continue;
    caught = true;
    loader->Add(job, true);
    EXPECT_FALSE(loader->Withdraw(job));
    loader->Wait(job);
    EXPECT_NE(job->fence, nullptr);
    EXPECT_NE(job->name, 0u);
    EXPECT_TRUE(job->levels.empty());

    // Nothing of it is left in the queue: the next page is the thread's next job.
    const std::shared_ptr<GlLoader::Job> next = Page();
    loader->Add(next, false);
    loader->Wait(next);
    EXPECT_TRUE(loader->IsDone(*next));
  }
  EXPECT_TRUE(caught) << "the thread was done with every page before it could be asked again";
}

// Storage made ahead for pages still being decoded waits behind the levels of pages already decoded, which
// hold memory until they are uploaded.
TEST_F(GlLoaderTest, DecodedPagesGoBeforeStorageMadeAhead) {
  bool caught = false;
  for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
    // Keeps the thread busy while the others are queued.
    std::promise<void> release;
    auto busy = std::make_shared<GlLoader::Job>();
    busy->run = [wait = release.get_future().share()] { wait.wait(); };
    loader->Add(busy, false);
    while (loader->Withdraw(busy)) loader->Add(busy, false);
    std::vector<std::shared_ptr<GlLoader::Job>> storage(2);
    for (std::shared_ptr<GlLoader::Job>& job : storage) {
      job = std::make_shared<GlLoader::Job>();
      job->size = {kSide, kSide};
      loader->Add(job, false);
    }
    const std::shared_ptr<GlLoader::Job> page = Page();
    loader->Add(page, false);
    release.set_value();
    // Not Wait, which would move it up.
    while (!loader->IsDone(*page)) std::this_thread::yield();
    // The first storage may have begun since; the second has not, unless the thread was quicker than this
    // one.
    caught = loader->Withdraw(storage[1]);
    loader->Wait(storage[0]);
    EXPECT_NE(storage[0]->name, 0u);
    EXPECT_TRUE(storage[0]->levels.empty());
    loader->Wait(busy);
  }
  EXPECT_TRUE(caught) << "storage made ahead was made before the decoded page";
}

}  // namespace
}  // namespace purlwick
