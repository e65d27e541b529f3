#include "engine/render/texture.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "base/console.h"
#include "base/freed_memory.h"
#include "engine/render/mipmaps.h"

namespace purlwick {

// One texture's levels: made once, by a decoding thread or by whoever needs them first.
struct TextureLevels {
  TextureLevels(std::shared_ptr<const std::string> png, size_t pixels)
      : png(std::move(png)), pixels(pixels) {}

  // Makes the levels unless another thread has begun; answers whether this call made them.
  bool Make() {
    if (started.exchange(true)) return false;
    std::vector<Bitmap> made;
    OpaqueBlocks made_blocks;
    std::string failure;
    try {
      made = MakeLevels(*png, Texture::kMipmapLevels, made_blocks);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    {
      const std::lock_guard hold(mutex);
      levels = std::move(made);
      error = std::move(failure);
      if (!levels.empty()) blocks = std::make_shared<const OpaqueBlocks>(std::move(made_blocks));
      ready = true;
    }
    made_.notify_all();
    return true;
  }

  // Throws what making them threw.
  std::vector<Bitmap> Take() {
    if (!Make()) {
      std::unique_lock hold(mutex);
      made_.wait(hold, [this] { return ready.load(); });
    }
    const std::lock_guard hold(mutex);
    if (!error.empty()) throw std::runtime_error(error);
    return std::move(levels);
  }

  const std::shared_ptr<const std::string> png;
  // Of level 0, for the decoding threads to order their queue by.
  const size_t pixels;
  std::atomic<bool> started = false;
  std::atomic<bool> ready = false;
  // Set before `ready`.
  std::shared_ptr<const OpaqueBlocks> blocks;
  std::mutex mutex;
  std::vector<Bitmap> levels;
  std::string error;

 private:
  std::condition_variable made_;
};

namespace {

constexpr int kLargestSide = 8192;

// A PNG opens with its signature and its header chunk, whose first fields are the size.
Int2 PngSize(std::string_view bytes) {
  if (bytes.size() < 24 || !Texture::IsPng(bytes)) throw std::runtime_error("not a PNG file");
  const auto side = [&](size_t at) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(at, 4)) value = value << 8 | static_cast<std::uint8_t>(byte);
    if (value == 0 || value > kLargestSide) throw std::runtime_error("a PNG file of unusable size");
    return static_cast<int>(value);
  };
  return {side(16), side(20)};
}

// Threads of their own for decoding pictures, a few side by side, so that drawing never waits for a
// picture that could have been decoded in time. Urgent pictures go before the others, and of pictures
// alike the largest first: the pictures that a frame waits for are all ready soonest when the longest to
// make begin first. A picture is queued once, and made by whichever thread takes it first.
class DecodingThreads {
 public:
  static DecodingThreads& Instance() {
    static DecodingThreads threads;
    return threads;
  }

  void Add(std::shared_ptr<TextureLevels> levels, bool urgent) {
    {
      const std::lock_guard hold(mutex_);
      if (threads_.empty()) {
        const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kThreads);
        for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
      }
      const auto queued = std::ranges::find(queue_, levels, &Queued::levels);
      if (queued != queue_.end()) {
        if (!urgent || queued->urgent) return;
        queue_.erase(queued);
      }
      const auto before = std::ranges::find_if(queue_, [&](const Queued& other) {
        return urgent != other.urgent ? urgent : other.levels->pixels < levels->pixels;
      });
      queue_.insert(before, {std::move(levels), urgent});
    }
    wake_.notify_one();
  }

  ~DecodingThreads() {
    {
      const std::lock_guard hold(mutex_);
      stopping_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  static constexpr int kThreads = 3;

  DecodingThreads() = default;

  void Work() {
    while (true) {
      std::shared_ptr<TextureLevels> levels;
      bool first = false;
      {
        std::unique_lock hold(mutex_);
        wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        levels = std::move(queue_.front().levels);
        queue_.pop_front();
        first = working_++ == 0;
      }
      // Pictures come in bursts, a screen's pages at once, each with new mapped memory for its levels and
      // then for the driver's copy; what the screens before them freed in the heap goes back first, here
      // rather than on a frame.
      if (first && !levels->started) ReturnFreedMemory();
      levels->Make();
      const std::lock_guard hold(mutex_);
      --working_;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  struct Queued {
    std::shared_ptr<TextureLevels> levels;
    bool urgent;
  };
  std::deque<Queued> queue_;
  std::vector<std::thread> threads_;
  // Threads making levels now.
  int working_ = 0;
  bool stopping_ = false;
};

// The textures decoded ahead and not yet handed to a device.
std::mutex ahead_mutex;
std::vector<std::weak_ptr<const Texture>> decoded_ahead;

}  // namespace

Rgba8 Rgba8::From(Color color) {
  const auto byte = [](float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// Straight into the bitmap with libpng's own reader, which keeps no state between pictures, so that
// pictures decode side by side.
Bitmap Bitmap::FromPng(std::string_view bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    throw std::runtime_error(std::string("A PNG file cannot be decoded: ") + image.message);
  }
  if (image.width == 0 || image.height == 0 || image.width > kLargestSide || image.height > kLargestSide) {
    png_image_free(&image);
    throw std::runtime_error("A PNG file of unusable size");
  }
  image.format = PNG_FORMAT_RGBA;
  Bitmap bitmap{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  bitmap.pixels.resize(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("A PNG file cannot be decoded: ") + image.message);
  }
  return bitmap;
}

void Bitmap::SavePng(const std::string& path) const {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), width * 4, nullptr);
  const std::string message = image.message;
  png_image_free(&image);
  if (!written) throw std::runtime_error("Cannot write " + path + ": " + message);
}

bool Texture::IsPng(std::string_view bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n"); }

// A page's file is most of a megabyte: kept as read, not copied.
std::shared_ptr<Texture> Texture::Decode(const AssetData& data) {
  return data.owned ? FromPng(std::move(*data.owned)) : FromPng(data.bytes);
}

std::shared_ptr<Texture> Texture::FromPng(std::string_view bytes) { return FromPng(std::string(bytes)); }

std::shared_ptr<Texture> Texture::FromPng(std::string bytes) {
  const Int2 size = PngSize(bytes);
  return std::make_shared<Texture>(Format::Png, size.x, size.y, std::move(bytes));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const Rgba8> pixels) {
  auto texture = std::make_shared<Texture>(Format::Color, width, height, "");
  texture->SetPixels(pixels);
  return texture;
}

std::shared_ptr<Texture> Texture::Coverage(int width, int height) {
  return std::make_shared<Texture>(Format::Coverage, width, height,
                                   std::string(static_cast<size_t>(width) * height, 0));
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white = FromPixels(1, 1, std::vector<Rgba8>(1));
  return white;
}

Texture::Texture(Format format, int width, int height, std::string bytes)
    : format_(format), width_(width), height_(height) {
  if (format == Format::Png) {
    png_ = std::make_shared<const std::string>(std::move(bytes));
  } else {
    bytes_ = std::move(bytes);
  }
}

Texture::~Texture() {
  if (levels_) levels_->started = true;
}

bool Texture::PrepareAhead(bool urgent) const {
  if (format_ != Format::Png || taken_) return false;
  if (levels_ && (!urgent || levels_->started)) return false;
  if (!levels_) levels_ = std::make_shared<TextureLevels>(png_, static_cast<size_t>(width_) * height_);
  DecodingThreads::Instance().Add(levels_, urgent);
  return true;
}

bool Texture::IsOpaqueWithin(Vec2 low, Vec2 high) const {
  if (format_ != Format::Png) return opaque_;
  const OpaqueBlocks* blocks = KnownBlocks();
  if (!blocks) return false;
  const Vec2 size = ToVec2({width_, height_});
  const Vec2 from = Min(low, high) * size, to = Max(low, high) * size;
  return blocks->Within(static_cast<int>(std::floor(from.x)), static_cast<int>(std::floor(from.y)),
                        static_cast<int>(std::ceil(to.x)), static_cast<int>(std::ceil(to.y)));
}

namespace {

// A picture's pixels never change, so what is asked of a rectangle of it is kept; a screen asks of a few
// hundred rectangles at most, unless its sprites are cut anew every frame.
template <class Answer, class Make>
Answer KeptAnswer(std::map<std::array<float, 5>, Answer>& kept, Vec2 from_uv, Vec2 to_uv, int reach,
                  const Make& make) {
  constexpr size_t kMostKept = 256;
  const std::array key{from_uv.x, from_uv.y, to_uv.x, to_uv.y, static_cast<float>(reach)};
  if (const auto found = kept.find(key); found != kept.end()) return found->second;
  if (kept.size() >= kMostKept) kept.clear();
  return kept[key] = make();
}

}  // namespace

std::optional<std::pair<Vec2, Vec2>> Texture::OpaquePartWithin(Vec2 low, Vec2 high, int reach) const {
  const Vec2 from_uv = Min(low, high), to_uv = Max(low, high);
  if (from_uv.x < 0 || from_uv.y < 0 || to_uv.x > 1 || to_uv.y > 1) return std::nullopt;
  if (format_ != Format::Png) {
    if (!opaque_) return std::nullopt;
    return std::pair(from_uv, to_uv);
  }
  const OpaqueBlocks* blocks = KnownBlocks();
  if (!blocks) return std::nullopt;
  return KeptAnswer(opaque_parts_, from_uv, to_uv, reach,
                    [&] { return OpaquePartOf(*blocks, from_uv, to_uv, reach); });
}

std::optional<std::pair<Vec2, Vec2>> Texture::OpaquePartOf(const OpaqueBlocks& blocks, Vec2 from_uv,
                                                           Vec2 to_uv, int reach) const {
  // The opaque pixels around the rectangle count too, as a point near its edge may read them, as far as
  // a whole block more.
  const Vec2 size = ToVec2({width_, height_});
  const Vec2 from = from_uv * size, to = to_uv * size;
  const auto around = static_cast<float>(reach + OpaqueBlocks::kSide);
  const auto [left, top, right, bottom] = blocks.LargestWithin(
      static_cast<int>(std::floor(from.x - around)), static_cast<int>(std::floor(from.y - around)),
      static_cast<int>(std::ceil(to.x + around)), static_cast<int>(std::ceil(to.y + around)));
  const Vec2 inside_from = Max(from, ToVec2({left + reach, top + reach}));
  const Vec2 inside_to = Min(to, ToVec2({right - reach, bottom - reach}));
  if (inside_from.x >= inside_to.x || inside_from.y >= inside_to.y) return std::nullopt;
  // A side that did not move keeps its very coordinate, so that the caller can tell it is the rectangle's
  // own.
  const auto back = [](float texels, float inside, float uv, float side) {
    return inside == texels ? uv : inside / side;
  };
  return std::pair(
      Vec2{back(from.x, inside_from.x, from_uv.x, size.x), back(from.y, inside_from.y, from_uv.y, size.y)},
      Vec2{back(to.x, inside_to.x, to_uv.x, size.x), back(to.y, inside_to.y, to_uv.y, size.y)});
}

std::optional<Texture::VisiblePart> Texture::VisiblePartWithin(Vec2 low, Vec2 high, int reach) const {
  const Vec2 from_uv = Min(low, high), to_uv = Max(low, high);
  if (format_ != Format::Png || repeats || from_uv.x < 0 || from_uv.y < 0 || to_uv.x > 1 || to_uv.y > 1 ||
      from_uv.x == to_uv.x || from_uv.y == to_uv.y) {
    return std::nullopt;
  }
  const OpaqueBlocks* blocks = KnownBlocks();
  if (!blocks) return std::nullopt;
  // A turning or moving sprite asks of the same rectangle frame after frame.
  return KeptAnswer(visible_parts_, from_uv, to_uv, reach,
                    [&] { return VisiblePartOf(*blocks, from_uv, to_uv, reach); });
}

const OpaqueBlocks* Texture::KnownBlocks() const {
  return (levels_ && levels_->ready ? levels_->blocks : opaque_blocks_).get();
}

Texture::VisiblePart Texture::VisiblePartOf(const OpaqueBlocks& blocks, Vec2 from_uv, Vec2 to_uv,
                                            int reach) const {
  // Every block that is not clear, as far as a filter reading inside the rectangle reaches it from
  // there, widened by that reach and cut to the rectangle.
  const Vec2 size = ToVec2({width_, height_});
  const Vec2 from = from_uv * size, to = to_uv * size;
  const Vec2 middle = (from + to) * 0.5f, half = (to - from) * 0.5f;
  const auto reached = static_cast<float>(reach);
  constexpr int kSide = OpaqueBlocks::kSide;
  const int first_column = static_cast<int>(std::floor((from.x - reached) / kSide));
  const int end_column = static_cast<int>(std::ceil((to.x + reached) / kSide));
  const int first_row = static_cast<int>(std::floor((from.y - reached) / kSide));
  const int end_row = static_cast<int>(std::ceil((to.y + reached) / kSide));
  VisiblePart part;
  float farthest = 0;
  for (int row = first_row; row < end_row; ++row) {
    for (int column = first_column; column < end_column; ++column) {
      if (!blocks.Shows(column, row)) continue;
      const Vec2 low = Max(from, ToVec2({column * kSide, row * kSide}) - Vec2{reached, reached});
      const Vec2 high = Min(to, ToVec2({(column + 1) * kSide, (row + 1) * kSide}) + Vec2{reached, reached});
      if (low.x >= high.x || low.y >= high.y) continue;
      const Vec2 a = (low - middle) / half, b = (high - middle) / half;
      part.low = part.any ? Min(part.low, a) : a;
      part.high = part.any ? Max(part.high, b) : b;
      part.any = true;
      const float x = std::max(std::abs(a.x), std::abs(b.x)), y = std::max(std::abs(a.y), std::abs(b.y));
      farthest = std::max(farthest, x * x + y * y);
    }
  }
  part.radius = std::sqrt(farthest);
  return part;
}

bool Texture::IsReadyToUpload() const {
  return format_ != Format::Png || taken_ || (levels_ && levels_->ready);
}

void Texture::DecodeAhead(const std::shared_ptr<const Texture>& texture) {
  if (!texture->PrepareAhead()) return;
  const std::lock_guard hold(ahead_mutex);
  decoded_ahead.push_back(texture);
}

std::vector<std::shared_ptr<const Texture>> Texture::TakeDecodedAhead() {
  std::vector<std::shared_ptr<const Texture>> ready;
  const std::lock_guard hold(ahead_mutex);
  std::erase_if(decoded_ahead, [&](const std::weak_ptr<const Texture>& entry) {
    const std::shared_ptr<const Texture> texture = entry.lock();
    // A device took it, or took it and then let its levels go.
    if (!texture || texture->taken_ || !texture->levels_) return true;
    if (!texture->levels_->ready) return false;
    ready.push_back(texture);
    return true;
  });
  return ready;
}

std::vector<Bitmap> Texture::TakeLevels() const {
  taken_ = true;
  try {
    const std::shared_ptr<TextureLevels> levels = std::exchange(levels_, nullptr);
    if (levels) {
      std::vector<Bitmap> made = levels->Take();
      opaque_blocks_ = levels->blocks;
      return made;
    }
    OpaqueBlocks blocks;
    std::vector<Bitmap> made = MakeLevels(*png_, kMipmapLevels, blocks);
    opaque_blocks_ = std::make_shared<const OpaqueBlocks>(std::move(blocks));
    return made;
  } catch (const std::exception& error) {
    Console::Error(error.what());
    return std::vector<Bitmap>(kMipmapLevels, Bitmap{1, 1, {{255, 0, 255, 255}}});
  }
}

size_t Texture::UntakenBytes() const {
  if (taken_ || !levels_ || !levels_->ready) return 0;
  size_t bytes = 0;
  for (const Bitmap& level : levels_->levels) bytes += level.pixels.size() * sizeof(Rgba8);
  return bytes;
}

void Texture::DropLevels() const {
  if (taken_ || !levels_ || !levels_->ready) return;
  opaque_blocks_ = levels_->blocks;
  levels_ = nullptr;
}

void Texture::SetPixels(std::span<const Rgba8> pixels) {
  if (format_ != Format::Color || pixels.size() != static_cast<size_t>(width_) * height_) {
    throw std::invalid_argument("the pixels do not fit the texture");
  }
  bytes_.assign(reinterpret_cast<const char*>(pixels.data()), pixels.size_bytes());
  opaque_ = std::ranges::all_of(pixels, [](const Rgba8& pixel) { return pixel.a == 255; });
  dirty_begin_ = 0;
  dirty_end_ = height_;
}

void Texture::SetCoverage(int x, int y, int width, std::span<const std::uint8_t> values) {
  const int height = static_cast<int>(values.size()) / width;
  if (format_ != Format::Coverage || x < 0 || y < 0 || x + width > width_ || y + height > height_) {
    throw std::invalid_argument("the block does not fit the texture");
  }
  for (int row = 0; row < height; ++row) {
    std::copy_n(&values[static_cast<size_t>(row) * width], width,
                &bytes_[static_cast<size_t>(y + row) * width_ + x]);
  }
  dirty_begin_ = dirty_begin_ < dirty_end_ ? std::min(dirty_begin_, y) : y;
  dirty_end_ = std::max(dirty_end_, y + height);
  filled_begin_ = filled_begin_ < filled_end_ ? std::min(filled_begin_, y) : y;
  filled_end_ = std::max(filled_end_, y + height);
}

}  // namespace purlwick
