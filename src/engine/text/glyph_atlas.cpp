/*
 * Turns glyph outlines into 8-bit signed distance fields and packs them onto shared texture pages.
 * FieldOf looks a glyph or a joined run up in a map; on a miss the atlas measures the outline,
 * reserves a rectangle and queues a job, so the caller knows the field's place before its pixels
 * exist. The pixels are computed into the job, and FinishGlyphFields copies them to the pages. The
 * mutex guards the job queue alone: the atlas and the maps have no lock and need their callers on
 * one thread.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace purlwick {
namespace {

constexpr int kPageSize = 2048;
constexpr float kPixelsPerEm = 64;

// Where a horizontal line at `y` crosses a segment, and in which direction; 0 when it does not.
int Crossing(const Segment& segment, float y, float& x) {
  // The half-open test counts a corner shared by two segments once: at y = 3, a segment from 1 to
  // 3 gives 0 and the next, from 3 to 5, crosses. Horizontal segments give 0 too, so the division
  // below never meets a zero divisor.
  if ((segment.from.y <= y) == (segment.to.y <= y)) return 0;
  x = segment.from.x +
      (y - segment.from.y) / (segment.to.y - segment.from.y) * (segment.to.x - segment.from.x);
  return segment.to.y > segment.from.y ? 1 : -1;
}

bool IsInside(const std::vector<Segment>& outline, Vec2 point) {
  int winding = 0;
  for (const Segment& segment : outline) {
    float x = 0;
    if (const int direction = Crossing(segment, point.y, x); x < point.x) winding += direction;
  }
  // Strokes that overlap in the same direction add up to 2 and stay inside; a contour running the
  // other way brings the sum back to 0 and cuts a hole.
  return winding != 0;
}

// Strokes may overlap, and an edge buried in another stroke would show as a seam. In pixels.
std::vector<Segment> ExposedEdges(const std::vector<Segment>& outline) {
  constexpr float kStep = 0.5f;
  constexpr float kProbe = 0.05f;
  std::vector<Segment> edges;
  for (const Segment& segment : outline) {
    const Vec2 span = segment.to - segment.from;
    const float length = span.Length();
    if (length <= 0) continue;
    const Vec2 side = span.Perpendicular() * (kProbe / length);
    const int pieces = static_cast<int>(std::ceil(length / kStep));
    const Vec2 step = span / static_cast<float>(pieces);
    bool continues = false;
    for (int piece = 0; piece < pieces; ++piece) {
      const Vec2 from = segment.from + step * static_cast<float>(piece);
      const Vec2 middle = from + step * 0.5f;
      // A piece is buried when points a twentieth of a pixel to either side of its middle are both
      // inside. Exposed neighbours are merged into one edge, which keeps the list for
      // SquaredDistances short.
      const bool exposed = !IsInside(outline, middle + side) || !IsInside(outline, middle - side);
      if (exposed && !continues) edges.push_back({from, from});
      if (exposed) edges.back().to = from + step;
      continues = exposed;
    }
  }
  return edges;
}

// The squared distance from each pixel's centre to the nearest edge, up to `reach`.
std::vector<float> SquaredDistances(const std::vector<Segment>& edges, int width, int height, float reach) {
  std::vector<float> distances(static_cast<size_t>(width) * height, reach * reach);
  for (const auto& [from, to] : edges) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float inverse = 1 / std::max(dx * dx + dy * dy, 1e-9f);
    const int left = std::max(0, static_cast<int>(std::min(from.x, to.x) - reach));
    const int right = std::min(width, static_cast<int>(std::max(from.x, to.x) + reach) + 1);
    const int bottom = std::max(0, static_cast<int>(std::min(from.y, to.y) - reach));
    const int top = std::min(height, static_cast<int>(std::max(from.y, to.y) + reach) + 1);
    for (int y = bottom; y < top; ++y) {
      float* row = &distances[static_cast<size_t>(y) * width];
      const float py = static_cast<float>(y) + 0.5f - from.y;
      const float start = 0.5f - from.x;
      for (int x = left; x < right; ++x) {
        const float px = static_cast<float>(x) + start;
        float t = (px * dx + py * dy) * inverse;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const float squared = (px - t * dx) * (px - t * dx) + (py - t * dy) * (py - t * dy);
        row[x] = squared < row[x] ? squared : row[x];
      }
    }
  }
  return distances;
}

std::vector<std::uint8_t> Rasterise(const std::vector<Segment>& outline, int width, int height,
                                    float thickening) {
  // Beyond this distance outside the outline a sample is 0 whatever the exact value, so the search
  // can stop there.
  const float reach = (kFieldOutside + thickening) * kPixelsPerEm;
  const std::vector<float> distances = SquaredDistances(ExposedEdges(outline), width, height, reach);
  std::vector<std::uint8_t> field(distances.size());
  std::vector<int> turns(width);
  for (int y = 0; y < height; ++y) {
    std::ranges::fill(turns, 0);
    for (const Segment& segment : outline) {
      float x = 0;
      const int direction = Crossing(segment, static_cast<float>(y) + 0.5f, x);
      // Records the turn at the first pixel whose centre lies right of the crossing: 3.2 goes to
      // pixel 3, 3.7 to pixel 4. The running sum below then gives every centre's winding in one
      // pass.
      turns[std::clamp(static_cast<int>(x + 0.5f), 0, width - 1)] += direction;
    }
    int winding = 0;
    for (int x = 0; x < width; ++x) {
      winding += turns[x];
      const size_t pixel = static_cast<size_t>(y) * width + x;
      const float inside =
          std::sqrt(distances[pixel]) / kPixelsPerEm * (winding != 0 ? 1.0f : -1.0f) + thickening;
      // On the edge, where `inside` is 0, the sample is 0.34 / 0.44, stored as 197.
      const float sample = (inside + kFieldOutside) / (kFieldOutside + kFieldInside);
      field[pixel] = static_cast<std::uint8_t>(std::clamp(sample, 0.0f, 1.0f) * 255 + 0.5f);
    }
  }
  return field;
}

// A field is placed on its page when it is asked for, and rasterised on threads of its own, side by side,
// while the frame goes on building its draw list; the frame waits for them before its pages go to the device
// (FinishGlyphFields). Fields are written to their pages in the order they were asked for, so a page holds
// the same bytes however the threads took them.
class Rasterisers {
 public:
  // `outline` is in pixels from the corner of the job's own rectangle. The thread that claims a
  // job writes `field` and `error` without the lock; Finish reads them once no job is running.
  struct Job {
    Texture* page;
    int x, y, width, height;
    float thickening;
    std::vector<Segment> outline;
    std::vector<std::uint8_t> field;
    std::exception_ptr error;
  };

  ~Rasterisers() {
    {
      // Without the lock, a worker between testing its condition and going to sleep would miss the
      // wake-up. Jobs not yet begun are dropped.
      const std::lock_guard hold(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void Add(Job job) {
    {
      const std::lock_guard hold(mutex_);
      if (threads_.empty()) {
        // hardware_concurrency may return 0 when the count is unknown, which still gives one
        // thread; 2 gives 1 and 8 gives 3.
        const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kThreads);
        for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
      }
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

  // The calling thread rasterises what no thread has begun, then waits for the rest.
  void Finish() {
    std::unique_lock hold(mutex_);
    if (jobs_.empty()) return;
    while (next_ < jobs_.size()) RunNext(hold);
    done_.wait(hold, [this] { return running_ == 0; });
    std::deque<Job> finished = std::exchange(jobs_, {});
    next_ = 0;
    hold.unlock();
    for (Job& job : finished) {
      if (job.error) std::rethrow_exception(job.error);
      job.page->SetCoverage(job.x, job.y, job.width, job.field);
    }
  }

 private:
  static constexpr int kThreads = 3;

  void Work() {
    std::unique_lock hold(mutex_);
    while (true) {
      wake_.wait(hold, [this] { return stopping_ || next_ < jobs_.size(); });
      if (stopping_) return;
      RunNext(hold);
    }
  }

  // Jobs stay where they are until Finish takes them all, so a reference to one holds while it runs.
  void RunNext(std::unique_lock<std::mutex>& hold) {
    // Entered and left with the lock held, and only with a job left to claim. Advancing next_
    // before unlocking keeps two threads off the same job.
    Job& job = jobs_[next_++];
    ++running_;
    hold.unlock();
    try {
      job.field = Rasterise(job.outline, job.width, job.height, job.thickening);
    } catch (...) {
      // An exception leaving a worker thread would end the program, so Finish rethrows it on the
      // calling thread.
      job.error = std::current_exception();
    }
    hold.lock();
    if (--running_ == 0) done_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  // A deque because Add may append while a job runs: push_back leaves references to its elements
  // valid, where a vector might move them.
  std::deque<Job> jobs_;
  size_t next_ = 0;
  int running_ = 0;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

Rasterisers& TheRasterisers() {
  static Rasterisers rasterisers;
  return rasterisers;
}

// Fills pages shelf by shelf.
class Atlas {
 public:
  // Clearing a page's 4 MB takes a few milliseconds, most of it the system handing over the memory.
  void MakeFirstPageAhead() {
    if (pages_.empty() && !ahead_.valid()) {
      ahead_ = std::async(std::launch::async, [] { return Texture::Coverage(kPageSize, kPageSize); });
    }
  }

  const Texture& FirstPage() {
    if (pages_.empty()) MakeRoom(0, 0);
    return *pages_.front();
  }

  GlyphField Add(const FontFace& face, std::span<const JoinedGlyph> glyphs) {
    std::vector<Segment> outline;
    for (const JoinedGlyph& glyph : glyphs) {
      for (const Segment& segment : face.Outline(glyph.id)) {
        outline.push_back({segment.from + glyph.Offset(), segment.to + glyph.Offset()});
      }
    }
    if (outline.empty()) return {};
    GlyphField field{.low = outline[0].to, .high = outline[0].to};
    for (const Segment& segment : outline) {
      field.low = Min(field.low, segment.to);
      field.high = Max(field.high, segment.to);
    }
    field.low = field.low - Vec2{face.thickening, face.thickening};
    field.high = field.high + Vec2{face.thickening, face.thickening};

    // Room for the field to fall to 0 on each side, plus a pixel. Ink 0.5 em wide without
    // thickening takes 32 + 2 * 22.76 = 77.52 pixels, so 78.
    const float margin = kFieldOutside + 1 / kPixelsPerEm;
    const Vec2 corner = field.low - Vec2{margin, margin};
    const int width = static_cast<int>(std::ceil((field.high.x + margin - corner.x) * kPixelsPerEm));
    const int height = static_cast<int>(std::ceil((field.high.y + margin - corner.y) * kPixelsPerEm));
    for (Segment& segment : outline) {
      segment = {(segment.from - corner) * kPixelsPerEm, (segment.to - corner) * kPixelsPerEm};
    }

    // May move the cursor or open a page, so x_, y_ and pages_.back() are read only after it.
    MakeRoom(width, height);
    TheRasterisers().Add({.page = pages_.back().get(),
                          .x = x_,
                          .y = y_,
                          .width = width,
                          .height = height,
                          .thickening = face.thickening,
                          .outline = std::move(outline)});
    field.page = pages_.back().get();
    field.uv_per_em = Vec2{kPixelsPerEm, kPixelsPerEm} / kPageSize;
    field.uv_origin =
        (Vec2{static_cast<float>(x_), static_cast<float>(y_)} - corner * kPixelsPerEm) / kPageSize;
    x_ += width;
    shelf_height_ = std::max(shelf_height_, height);
    return field;
  }

 private:
  // With x_ at 2000, a field 78 wide would pass 2048, so it starts a new shelf beyond the tallest
  // field of the last one. Earlier pages are never returned to, even if they have room.
  void MakeRoom(int width, int height) {
    if (x_ + width > kPageSize) {
      x_ = 0;
      y_ += std::exchange(shelf_height_, 0);
    }
    if (pages_.empty() || y_ + height > kPageSize) {
      // get() waits if the page is still being made, and leaves the future invalid, so that page
      // is used once.
      pages_.push_back(ahead_.valid() ? ahead_.get() : Texture::Coverage(kPageSize, kPageSize));
      x_ = y_ = shelf_height_ = 0;
    }
  }

  // Pages are never removed, as fields and jobs hold plain pointers to them.
  std::vector<std::shared_ptr<Texture>> pages_;
  std::future<std::shared_ptr<Texture>> ahead_;
  int x_ = 0, y_ = 0, shelf_height_ = 0;
};

// Runs are found every frame, without a copy.
using Run = std::pair<const FontFace*, std::span<const JoinedGlyph>>;
using StoredRun = std::pair<const FontFace*, std::vector<JoinedGlyph>>;
// Orders runs by face, then by their glyphs' ids and offsets. is_transparent lets the map be
// searched with a Run, so only a new run is copied into a vector.
struct RunsBefore {
  using is_transparent = void;
  static Run Of(const Run& run) { return run; }
  static Run Of(const StoredRun& run) { return {run.first, run.second}; }
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    const Run x = Of(a), y = Of(b);
    if (x.first != y.first) return std::less<>{}(x.first, y.first);
    return std::lexicographical_compare(x.second.begin(), x.second.end(), y.second.begin(), y.second.end());
  }
};

Atlas& TheAtlas() {
  static Atlas atlas;
  return atlas;
}

}  // namespace

// The key holds the face's address, so a face must stay where it is. Map entries do not move, so
// the reference survives later additions.
const GlyphField& FieldOf(const FontFace& face, unsigned glyph) {
  static std::map<std::pair<const FontFace*, unsigned>, GlyphField> fields;
  auto found = fields.find({&face, glyph});
  if (found == fields.end()) {
    const JoinedGlyph alone{glyph};
    found = fields.emplace(std::pair(&face, glyph), TheAtlas().Add(face, {&alone, 1})).first;
  }
  return found->second;
}

const GlyphField& FieldOf(const FontFace& face, std::span<const JoinedGlyph> glyphs) {
  static std::map<StoredRun, GlyphField, RunsBefore> fields;
  auto found = fields.find(Run{&face, glyphs});
  if (found == fields.end()) {
    found = fields
                .emplace(std::pair(&face, std::vector(glyphs.begin(), glyphs.end())),
                         TheAtlas().Add(face, glyphs))
                .first;
  }
  return found->second;
}

void FinishGlyphFields() { TheRasterisers().Finish(); }

void MakeGlyphPageAhead() { TheAtlas().MakeFirstPageAhead(); }

const Texture& FirstGlyphPage() { return TheAtlas().FirstPage(); }

}  // namespace purlwick
