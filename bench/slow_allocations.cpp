// Preloaded into the game (LD_PRELOAD), times each malloc, free, calloc and realloc of the main thread and,
// at exit, prints to standard error those that took over 0.2 ms, with when they began on the steady clock:
// what the frames' thread waited for in the heap, a lock held by another thread among it.
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <ctime>

extern "C" {
void* __libc_malloc(std::size_t size);
void __libc_free(void* block);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {

constexpr double kSlow = 0.0002;

struct Slow {
  double at;
  double seconds;
};
std::array<Slow, 4096> slow;
std::size_t slow_count = 0;
thread_local bool inside = false;

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool OnMainThread() { return syscall(SYS_gettid) == getpid(); }

// Runs `call` and keeps its time when it is the main thread's and slow.
template <class Call>
auto Timed(Call call) {
  if (inside || !OnMainThread()) return call();
  inside = true;
  const double start = Now();
  struct Done {
    double start;
    ~Done() {
      const double seconds = Now() - start;
      if (seconds > kSlow && slow_count < slow.size()) slow[slow_count++] = {start, seconds};
      inside = false;
    }
  } done{start};
  return call();
}

__attribute__((destructor)) void Report() {
  if (!OnMainThread()) return;
  double total = 0;
  for (std::size_t i = 0; i < slow_count; ++i) {
    std::fprintf(stderr, "slow allocation at %.4f: %.3f ms\n", slow[i].at, slow[i].seconds * 1e3);
    total += slow[i].seconds;
  }
  std::fprintf(stderr, "slow allocations: %zu, %.1f ms in all\n", slow_count, total * 1e3);
}

}  // namespace

extern "C" {
void* malloc(std::size_t size) {
  return Timed([&] { return __libc_malloc(size); });
}
void free(void* block) {
  Timed([&] { __libc_free(block); });
}
void* calloc(std::size_t count, std::size_t size) {
  return Timed([&] { return __libc_calloc(count, size); });
}
void* realloc(void* block, std::size_t size) {
  return Timed([&] { return __libc_realloc(block, size); });
}
}
