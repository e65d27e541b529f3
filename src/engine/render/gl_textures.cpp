#include "engine/render/gl_textures.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>

namespace purlwick {
namespace {

// How long the storage of a page that has gone is kept for another of its size, and how many are kept.
constexpr int64_t kSpareFrames = 180;
constexpr size_t kMostSpares = 6;
constexpr size_t kEverything = std::numeric_limits<size_t>::max();
// A page that no frame has listed for this long leaves the device, and levels decoded ahead that no frame
// has listed within the shorter time go: the art of a screen that has closed, or of a template loaded for
// later. Either is decoded again when a frame lists it. Seconds on the frame clock.
constexpr double kIdleSeconds = 5;
constexpr double kUnlistedSeconds = 0.3;

// A spare name goes to the loader only once the frames that may still read it are done: the device waits
// for the frame before the one it ends.
constexpr int64_t kFramesInFlight = 2;
// A frame held back this many times in a row uploads what it waits for itself, as a device without a loader
// does, rather than leave the screen standing while the loader works through its queue. Not sooner: such a
// frame sets up a page's storage and uploads it, 10 to 30 ms in software, where a frame held back costs
// the game nothing but the picture, and the loader is at most one page away from what the frame needs.
constexpr int kMostFramesHeld = 8;
constexpr GLuint64 kLongestWaitNanoseconds = 1'000'000'000;
// A page this small that a frame waits for is uploaded by the frame itself, in well under a millisecond,
// while the loader makes storage ahead for another page, which can take it 20 ms.
constexpr int kSmallPagePixels = 512 * 512;
// The frames in which a launch may still show only its splash.
constexpr int64_t kLaunchFrames = 10;
// Storage made ahead for pages still being decoded holds memory alongside their levels: at most about this
// much at a time, a large page's.
constexpr size_t kMostBytesAhead = 24u << 20;

std::atomic<int> pages_set_up_here{0};
std::atomic<int> coverage_set_up_when_bound{0};

void SetWrap(bool repeats) { GlLoader::SetWrap(repeats); }

// Sets up the texture bound as a coverage texture of that size, from its bytes.
void SetUpCoverage(Int2 size, bool repeats, const void* bytes) {
  SetWrap(repeats);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, bytes);
}

void UploadPremultiplied(std::string_view bytes, int width, int height) {
  std::vector<Rgba8> pixels(bytes.size() / sizeof(Rgba8));
  std::memcpy(pixels.data(), bytes.data(), bytes.size());
  for (Rgba8& pixel : pixels) {
    pixel.r = static_cast<std::uint8_t>((pixel.r * pixel.a + 127) / 255);
    pixel.g = static_cast<std::uint8_t>((pixel.g * pixel.a + 127) / 255);
    pixel.b = static_cast<std::uint8_t>((pixel.b * pixel.a + 127) / 255);
  }
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

// The bytes of a page's levels, level 0 of this size.
size_t PageBytes(Int2 size, int levels) {
  size_t bytes = 0;
  for (int level = 0; level < levels; ++level) {
    bytes += static_cast<size_t>(std::max(1, size.x >> level)) * std::max(1, size.y >> level) * 4;
  }
  return bytes;
}

}  // namespace

GlTextures::Memory GlTextures::Measure() const {
  Memory memory;
  for (const auto& [identity, copy] : copies_) {
    if (!copy.png) {
      ++memory.others;
      memory.other_bytes += static_cast<size_t>(copy.size.x) * copy.size.y * copy.texel_bytes;
      continue;
    }
    ++memory.pages;
    memory.page_bytes += PageBytes(copy.size, GlLoader::LevelsFor(copy.size));
    memory.first_level_bytes += PageBytes(copy.size, 1);
  }
  for (const Spare& spare : spares_) {
    ++memory.spares;
    memory.spare_bytes += PageBytes(spare.size, GlLoader::LevelsFor(spare.size));
  }
  for (const Loading& prepared : prepared_) {
    if (!loader_->IsDone(*prepared.job)) continue;
    ++memory.prepared;
    memory.prepared_bytes += PageBytes(prepared.job->size, GlLoader::LevelsFor(prepared.job->size));
  }
  // Those with the loader are its thread's until done.
  for (const Upload& upload : uploads_) {
    for (const Bitmap& level : upload.levels) memory.pending_bytes += level.pixels.size() * sizeof(Rgba8);
  }
  for (const Unlisted& unlisted : unlisted_) {
    const std::shared_ptr<const Texture> texture = unlisted.texture.lock();
    if (texture) memory.pending_bytes += texture->UntakenBytes();
  }
  return memory;
}

std::vector<GlTextures::PageUse> GlTextures::Pages() const {
  std::vector<PageUse> pages;
  for (const auto& [identity, copy] : copies_) {
    if (!copy.png || identity.expired()) continue;
    pages.push_back({copy.texture->address, copy.size, PageBytes(copy.size, GlLoader::LevelsFor(copy.size)),
                     now_ - std::max(copy.texture->listed_, copy.since)});
  }
  return pages;
}

GlTextures::GlTextures(std::unique_ptr<GlLoader> loader) : loader_(std::move(loader)) {}

GlTextures::~GlTextures() {
  for (const auto& [kind, name] : alike_) glDeleteTextures(1, &name);
  // Its thread ends after the page under way, so every page begun is done.
  loader_.reset();
  // A job left queued may still hold the storage made ahead for it.
  const auto free_job = [](const GlLoader::Job& job) {
    if (job.fence) glDeleteSync(static_cast<GLsync>(job.fence));
    if (job.name != 0) glDeleteTextures(1, &job.name);
  };
  for (const std::deque<Loading>* jobs : {&loading_, &prepared_, &coverage_ahead_}) {
    for (const Loading& loading : *jobs) {
      free_job(*loading.job);
      if (loading.job->storage) free_job(*loading.job->storage);
    }
  }
  for (const auto& [identity, copy] : copies_) glDeleteTextures(1, &copy.name);
  for (const Upload& upload : uploads_) {
    if (upload.name != 0) glDeleteTextures(1, &upload.name);
    if (upload.storage && upload.storage->fence) glDeleteSync(static_cast<GLsync>(upload.storage->fence));
    if (upload.storage && upload.storage->name != 0) glDeleteTextures(1, &upload.storage->name);
  }
  for (const Spare& spare : spares_) glDeleteTextures(1, &spare.name);
}

bool GlTextures::Ready(const DrawList& list, size_t ahead_pixels, size_t needed_pixels) {
  bool needs = false;
  std::vector<const Texture*> to_prepare;
  const auto each_new_png = [&](auto&& visit) {
    const Texture* last = nullptr;
    for (const DrawList::Batch& batch : list.ShownBatches()) {
      const Texture* texture = batch.state.texture;
      if (texture == std::exchange(last, texture) || texture->format_ != Texture::Format::Png ||
          copies_.contains(texture->identity_)) {
        continue;
      }
      visit(*texture);
    }
  };
  // Before anything has been shown, a frame held back keeps nothing on the screen: what it waits for goes
  // to the loader, and is waited for, unless the loader is busy with other work (the programs of a first
  // launch with this driver), where it would be no quicker than uploading here.
  const bool upload_here = !loader_ || held_ >= kMostFramesHeld || (!shown_ && loader_->IsRunningWork());
  // Those this frame draws go first, to the decoder or to the device.
  each_new_png([&](const Texture& texture) {
    needs = true;
    if (const auto loading = FindLoading(texture); loading != loading_.end()) {
      const bool small = loading->job->size.x * loading->job->size.y <= kSmallPagePixels;
      if ((upload_here || (small && loader_->IsMakingStorageAhead())) && loader_->Withdraw(loading->job)) {
        GlLoader::Job& job = *loading->job;
        uploads_.push_front({loading->identity, job.repeats, job.size, std::move(job.levels), job.name,
                             std::move(job.storage), 0, 0, loading->texture});
        loading_.erase(loading);
      } else if (!shown_) {
        // The loader has begun it, and the first frame has nothing on the screen to keep.
        Collect(*loading, true);
        loading_.erase(loading);
      } else {
        loader_->Add(loading->job, true);
      }
    } else if (const auto upload = FindUpload(texture); upload != uploads_.end()) {
      if (upload == uploads_.begin()) return;
      Upload moved = std::move(*upload);
      uploads_.erase(upload);
      uploads_.push_front(std::move(moved));
    } else if (texture.PrepareAhead(true), texture.IsReadyToUpload()) {
      if (upload_here) {
        uploads_.push_front(Start(texture));
      } else {
        Load(Start(texture), true);
        // With nothing on the screen to keep, the frame waits for the loader, which takes it next.
        if (!shown_) {
          Collect(loading_.back(), true);
          loading_.pop_back();
        }
      }
    } else if (const auto prepared = FindPrepared(texture.identity_); prepared != prepared_.end()) {
      loader_->Add(prepared->job, true);
    } else if (loader_ && shown_) {
      // Its storage is made while it is decoded. Only for a page that a frame waits for: one beneath a
      // sheet or out of sight holds nothing back, and its storage would only hold memory longer. Until a
      // frame is shown the frames make their own storage, and would only wait for the loader's.
      to_prepare.push_back(&texture);
    }
  });
  // At launch the first frame shown is the splash, a sheet over the whole screen, and what is listed beneath
  // it is what the frames wait for once it goes: until a frame is first held back, in the launch's first
  // frames, such a page's storage is made while it is decoded too.
  if (loader_ && shown_ && !held_back_ && frame_ <= kLaunchFrames) {
    const std::span<const DrawList::Batch> batches = list.Batches();
    const Texture* last = nullptr;
    for (const DrawList::Batch& batch : batches.first(batches.size() - list.ShownBatches().size())) {
      const Texture* texture = batch.state.texture;
      if (texture == std::exchange(last, texture) || texture->format_ != Texture::Format::Png ||
          copies_.contains(texture->identity_) || texture->IsReadyToUpload() ||
          FindLoading(*texture) != loading_.end() || FindUpload(*texture) != uploads_.end()) {
        continue;
      }
      to_prepare.push_back(texture);
    }
  }
  // The largest first: they take longest to decode, so the loader has the time to make their storage, and
  // the storage held ahead goes where it saves the most. A small page's is made with its levels.
  std::ranges::sort(to_prepare, std::greater{}, [](const Texture* texture) {
    return static_cast<size_t>(texture->width_) * texture->height_;
  });
  for (const Texture* texture : to_prepare) Prepare(*texture);
  UploadAhead(needs ? needed_pixels : ahead_pixels);
  DropUnwantedSpares();
  bool ready = true;
  each_new_png([&](const Texture&) { ready = false; });
  held_back_ = held_back_ || (shown_ && !ready);
  shown_ = shown_ || ready;
  held_ = ready ? 0 : held_ + 1;
  return ready;
}

void GlTextures::MarkListed(const DrawList& list, bool hidden_too) {
  wanted_sizes_.clear();
  const Texture* last = nullptr;
  const auto batches = hidden_too ? list.Batches() : list.ShownBatches();
  const auto unseen = hidden_too ? list.Unseen() : list.ShownUnseen();
  for (size_t i = 0; i < batches.size() + unseen.size(); ++i) {
    const Texture* texture = i < batches.size() ? batches[i].state.texture : unseen[i - batches.size()];
    if (texture == std::exchange(last, texture) || texture->format_ != Texture::Format::Png) continue;
    const bool batched = i < batches.size();
    texture->wanted_ = now_;
    if (const Int2 size{texture->width_, texture->height_};
        !copies_.contains(texture->identity_) &&
        std::ranges::find(wanted_sizes_, size) == wanted_sizes_.end()) {
      wanted_sizes_.push_back(size);
    }
    if (batched) texture->listed_ = now_;
    if (batched) texture->comes_unseen_ = true;
    // Decoded ahead of the frame that shows it, also beneath a sheet, or while it is clear or out of the
    // clip; but a page that stayed unseen for all its last time on the device comes back only for a batch.
    if (!texture->taken_ && !texture->levels_ && (batched || texture->comes_unseen_)) {
      if (const std::shared_ptr<const Texture> shared = texture->weak_from_this().lock()) {
        Texture::DecodeAhead(shared);
      }
    }
  }
  std::erase_if(unlisted_, [&](const Unlisted& unlisted) {
    const std::shared_ptr<const Texture> texture = unlisted.texture.lock();
    if (!texture || texture->taken_) return true;
    if (texture->wanted_ != now_) return false;
    SendAhead(*texture);
    return true;
  });
}

void GlTextures::SendAhead(const Texture& texture) {
  if (loader_) {
    Load(Start(texture), false);
  } else {
    uploads_.push_back(Start(texture));
  }
}

void GlTextures::UploadAhead(size_t pixels) {
  for (const std::shared_ptr<const Texture>& texture : Texture::TakeDecodedAhead()) {
    if (now_ - texture->wanted_ <= kIdleSeconds) {
      SendAhead(*texture);
    } else {
      unlisted_.push_back({texture, now_});
    }
  }
  CollectLoaded();
  while (pixels > 0 && !uploads_.empty()) {
    Upload& upload = uploads_.front();
    if (upload.identity.expired()) {
      if (upload.name != 0) spares_.push_back({upload.name, upload.size, frame_});
      if (upload.storage) prepared_.push_back({upload.identity, std::move(upload.storage), nullptr});
      uploads_.pop_front();
      continue;
    }
    pixels = Continue(upload, pixels);
    if (!IsDone(upload)) break;
    Finish(upload);
    uploads_.pop_front();
  }
}

int GlTextures::PagesSetUpHere() { return pages_set_up_here.load(std::memory_order_relaxed); }

void GlTextures::Bind(const Texture& texture) {
  auto found = copies_.find(texture.identity_);
  if (found == copies_.end()) {
    UploadNow(texture);
    found = copies_.find(texture.identity_);
    // Uploaded as it is now, changes and all.
    texture.dirty_begin_ = texture.dirty_end_ = 0;
  }
  Copy& copy = found->second;
  glBindTexture(GL_TEXTURE_2D, copy.name);
  if (copy.repeats != texture.repeats) {
    copy.repeats = texture.repeats;
    SetWrap(copy.repeats);
  }
  if (texture.dirty_begin_ < texture.dirty_end_) UploadChanges(texture);
  texture.dirty_begin_ = texture.dirty_end_ = 0;
}

void GlTextures::DropUnused(const DrawList& list, double now, bool hidden_too) {
  now_ = now;
  ++frame_;
  MarkListed(list, hidden_too);
  const int deleted_before = deleted_;
  std::erase_if(copies_, [&](const auto& entry) {
    if (!entry.first.expired()) return false;
    const Copy& copy = entry.second;
    if (copy.png) {
      spares_.push_back({copy.name, copy.size, frame_});
    } else {
      Delete(copy.name);
    }
    return true;
  });
  DropIdle();
  if (loader_) DropUnprepared();
  // Storage made ahead for a coverage texture that went before a frame drew it.
  std::erase_if(coverage_ahead_, [&](Loading& ahead) {
    if (!ahead.identity.expired()) return false;
    if (loader_->Withdraw(ahead.job)) return true;
    if (!loader_->IsDone(*ahead.job)) return false;
    const unsigned name = TakeStorage(*ahead.job);
    glDeleteTextures(1, &name);
    return true;
  });
  while (!spares_.empty() &&
         (spares_.size() > kMostSpares || frame_ - spares_.front().since > kSpareFrames)) {
    Delete(spares_.front().name);
    spares_.erase(spares_.begin());
  }
  idle_let_go_ = idle_let_go_ || deleted_ != deleted_before;
}

void GlTextures::Delete(unsigned name) {
  glDeleteTextures(1, &name);
  ++deleted_;
}

void GlTextures::DropUnwantedSpares() {
  if (!std::exchange(storage_made_, false)) return;
  std::erase_if(spares_, [&](const Spare& spare) {
    if (std::ranges::find(wanted_sizes_, spare.size) != wanted_sizes_.end()) return false;
    Delete(spare.name);
    return true;
  });
}

void GlTextures::DropIdle() {
  std::erase_if(copies_, [&](const auto& entry) {
    const Copy& copy = entry.second;
    if (!copy.png || entry.first.expired() ||
        now_ - std::max(copy.texture->listed_, copy.since) <= kIdleSeconds)
      return false;
    copy.texture->taken_ = false;
    copy.texture->comes_unseen_ = copy.texture->listed_ >= copy.since;
    Delete(copy.name);
    return true;
  });
  std::erase_if(unlisted_, [&](const Unlisted& unlisted) {
    const std::shared_ptr<const Texture> texture = unlisted.texture.lock();
    if (!texture || texture->taken_) return true;
    if (now_ - unlisted.since <= kUnlistedSeconds) return false;
    texture->DropLevels();
    idle_let_go_ = true;
    return true;
  });
}

void GlTextures::UploadNow(const Texture& texture) {
  if (texture.format_ == Texture::Format::Png) {
    if (const auto loading = FindLoading(texture); loading != loading_.end()) {
      Collect(*loading, true);
      loading_.erase(loading);
      return;
    }
    auto upload = FindUpload(texture);
    if (upload == uploads_.end()) {
      uploads_.push_front(Start(texture));
      upload = uploads_.begin();
    }
    Continue(*upload, kEverything);
    Finish(*upload);
    uploads_.erase(upload);
    return;
  }
  if (texture.format_ == Texture::Format::Coverage) {
    if (TakeCoverageAhead(texture)) return;
    coverage_set_up_when_bound.fetch_add(1, std::memory_order_relaxed);
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  copies_.emplace(texture.identity_, Copy{name,
                                          false,
                                          {texture.width_, texture.height_},
                                          texture.repeats,
                                          texture.format_ == Texture::Format::Coverage ? 1 : 4});
  glBindTexture(GL_TEXTURE_2D, name);
  if (texture.format_ == Texture::Format::Color) {
    SetWrap(texture.repeats);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    UploadPremultiplied(texture.bytes_, texture.width_, texture.height_);
  } else {
    SetUpCoverage({texture.width_, texture.height_}, texture.repeats, texture.bytes_.data());
  }
}

int GlTextures::CoverageSetUpWhenBound() {
  return coverage_set_up_when_bound.load(std::memory_order_relaxed);
}

// Setting up a glyph page's 4 MB in a software driver takes the thread 3 to 5 ms, most of it the driver
// clearing and filling storage new to it; the loader does that much before the page is first drawn.
void GlTextures::MakeStorageAhead(const Texture& texture) {
  if (!loader_ || texture.format_ != Texture::Format::Coverage || copies_.contains(texture.identity_) ||
      std::ranges::any_of(coverage_ahead_, [&](const Loading& ahead) {
        return !ahead.identity.owner_before(texture.identity_) &&
               !texture.identity_.owner_before(ahead.identity);
      })) {
    return;
  }
  auto job = std::make_shared<GlLoader::Job>();
  job->size = {texture.width_, texture.height_};
  job->repeats = texture.repeats;
  // The loader holds the job while it runs.
  job->run = [storage = job.get()] {
    glGenTextures(1, &storage->name);
    glBindTexture(GL_TEXTURE_2D, storage->name);
    const std::vector<std::uint8_t> zeros(static_cast<size_t>(storage->size.x) * storage->size.y);
    SetUpCoverage(storage->size, storage->repeats, zeros.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  };
  loader_->Add(job, false);
  coverage_ahead_.push_back({texture.identity_, std::move(job), &texture});
}

bool GlTextures::TakeCoverageAhead(const Texture& texture) {
  const auto ahead = std::ranges::find_if(coverage_ahead_, [&](const Loading& ahead) {
    return !ahead.identity.owner_before(texture.identity_) && !texture.identity_.owner_before(ahead.identity);
  });
  if (ahead == coverage_ahead_.end()) return false;
  const std::shared_ptr<GlLoader::Job> job = std::move(ahead->job);
  coverage_ahead_.erase(ahead);
  if (loader_->Withdraw(job)) return false;
  loader_->Wait(job);
  const unsigned name = TakeStorage(*job);
  copies_.emplace(texture.identity_, Copy{name, false, job->size, job->repeats, 1});
  glBindTexture(GL_TEXTURE_2D, name);
  // Every other row is zero, as the storage is.
  if (texture.filled_begin_ < texture.filled_end_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.filled_begin_, texture.width_,
                    texture.filled_end_ - texture.filled_begin_, GL_RED, GL_UNSIGNED_BYTE,
                    &texture.bytes_[static_cast<size_t>(texture.filled_begin_) * texture.width_]);
  }
  return true;
}

unsigned GlTextures::KindOf(const Texture& texture) {
  const auto power_of_two = [](int side) { return std::has_single_bit(static_cast<unsigned>(side)); };
  const bool levels =
      texture.format_ == Texture::Format::Png && GlLoader::LevelsFor({texture.width_, texture.height_}) > 1;
  return static_cast<unsigned>(texture.format_) << 4 | levels << 3 | texture.repeats << 2 |
         power_of_two(texture.width_) << 1 | power_of_two(texture.height_);
}

void GlTextures::BindAlike(const Texture& texture) {
  const unsigned kind = KindOf(texture);
  if (const auto made = alike_.find(kind); made != alike_.end()) {
    glBindTexture(GL_TEXTURE_2D, made->second);
    return;
  }
  // Two pixels a side for a power of two, three otherwise: set up as the texture's own copy is.
  const int width = kind & 2 ? 2 : 3, height = kind & 1 ? 2 : 3;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  SetWrap(texture.repeats);
  if (texture.format_ == Texture::Format::Png) {
    const int levels = kind & 8 ? 2 : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    const bool coverage = texture.format_ == Texture::Format::Coverage;
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, width, height, 0, coverage ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  }
  alike_.emplace(kind, name);
}

void GlTextures::UploadChanges(const Texture& texture) {
  if (texture.format_ == Texture::Format::Color) {
    return UploadPremultiplied(texture.bytes_, texture.width_, texture.height_);
  }
  if (texture.format_ != Texture::Format::Coverage) return;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.dirty_begin_, texture.width_,
                  texture.dirty_end_ - texture.dirty_begin_, GL_RED, GL_UNSIGNED_BYTE,
                  &texture.bytes_[static_cast<size_t>(texture.dirty_begin_) * texture.width_]);
}

GlTextures::Upload GlTextures::Start(const Texture& texture) {
  Upload upload{texture.identity_, texture.repeats, {}, texture.TakeLevels()};
  upload.texture = &texture;
  upload.size = {upload.levels[0].width, upload.levels[0].height};
  // A picture that could not be decoded has as many levels as the others, each of one texel.
  upload.levels.resize(std::min<size_t>(upload.levels.size(), GlLoader::LevelsFor(upload.size)));
  if (const auto prepared = FindPrepared(upload.identity); prepared != prepared_.end()) {
    if (loader_->Withdraw(prepared->job)) {
      // Not begun: the storage is made with the levels.
      prepared_.erase(prepared);
    } else if (prepared->job->size == upload.size) {
      upload.storage = std::move(prepared->job);
      prepared_.erase(prepared);
    }
    // Begun at another size, for a picture that could not be decoded, it goes once the page is on the
    // device.
  }
  return upload;
}

void GlTextures::Prepare(const Texture& texture) {
  const Int2 size{texture.width_, texture.height_};
  // A spare of its size will do, and costs nothing to make.
  if (std::ranges::any_of(spares_, [&](const Spare& spare) { return spare.size == size; })) return;
  if (FindPrepared(texture.identity_) != prepared_.end()) return;
  // Past the most, the page asks again in the next frame held back for it, once storage made ahead for
  // another has been taken.
  size_t ahead = PageBytes(size, GlLoader::LevelsFor(size));
  for (const Loading& prepared : prepared_)
    ahead += PageBytes(prepared.job->size, GlLoader::LevelsFor(prepared.job->size));
  if (ahead > kMostBytesAhead && !prepared_.empty()) return;
  auto job = std::make_shared<GlLoader::Job>();
  job->size = size;
  job->repeats = texture.repeats;
  storage_made_ = true;
  prepared_.push_back({texture.identity_, job, &texture});
  loader_->Add(job, false);
}

std::deque<GlTextures::Loading>::iterator GlTextures::FindPrepared(
    const std::weak_ptr<const char>& identity) {
  return std::ranges::find_if(prepared_, [&](const Loading& prepared) {
    return !prepared.identity.owner_before(identity) && !identity.owner_before(prepared.identity);
  });
}

void GlTextures::DropUnprepared() {
  // A page that went while the loader still had it in its queue goes with its levels; its storage,
  // made ahead or spare, is let go below or kept as a spare.
  std::erase_if(loading_, [&](Loading& loading) {
    if (!loading.identity.expired() || !loader_->Withdraw(loading.job)) return false;
    GlLoader::Job& job = *loading.job;
    if (job.name != 0) spares_.push_back({job.name, job.size, frame_});
    if (job.storage) prepared_.push_back({loading.identity, std::move(job.storage), nullptr});
    return true;
  });
  std::erase_if(prepared_, [&](const Loading& prepared) {
    // On its way while its texture lives and the levels are being made or waiting to be taken.
    const bool on_its_way = !prepared.identity.expired() && !copies_.contains(prepared.identity) &&
                            prepared.texture && (prepared.texture->levels_ || prepared.texture->taken_);
    if (on_its_way) return false;
    if (loader_->Withdraw(prepared.job)) return true;
    GlLoader::Job& job = *prepared.job;
    if (!loader_->IsDone(job) ||
        glClientWaitSync(static_cast<GLsync>(job.fence), 0, 0) == GL_TIMEOUT_EXPIRED) {
      return false;
    }
    glDeleteSync(static_cast<GLsync>(std::exchange(job.fence, nullptr)));
    Delete(std::exchange(job.name, 0));
    return true;
  });
}

unsigned GlTextures::TakeStorage(GlLoader::Job& storage) {
  glClientWaitSync(static_cast<GLsync>(storage.fence), 0, kLongestWaitNanoseconds);
  glDeleteSync(static_cast<GLsync>(std::exchange(storage.fence, nullptr)));
  return std::exchange(storage.name, 0);
}

size_t GlTextures::Continue(Upload& upload, size_t pixels) {
  if (upload.name == 0 && upload.storage) {
    const std::shared_ptr<GlLoader::Job> storage = std::move(upload.storage);
    loader_->Wait(storage);
    upload.name = TakeStorage(*storage);
  }
  if (upload.name == 0) upload.name = PngStorage(upload.size);
  glBindTexture(GL_TEXTURE_2D, upload.name);
  while (pixels > 0 && !IsDone(upload)) {
    Bitmap& level = upload.levels[upload.level];
    const size_t width = static_cast<size_t>(level.width);
    const int rows = static_cast<int>(std::clamp<size_t>(pixels / width, 1, level.height - upload.row));
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(upload.level), 0, upload.row, level.width, rows,
                    GL_RGBA, GL_UNSIGNED_BYTE, &level.pixels[upload.row * width]);
    upload.row += rows;
    pixels -= std::min(pixels, rows * width);
    if (upload.row < level.height) continue;
    level = {};
    ++upload.level;
    upload.row = 0;
  }
  return pixels;
}

void GlTextures::Finish(Upload& upload) {
  if (loader_) pages_set_up_here.fetch_add(1, std::memory_order_relaxed);
  glBindTexture(GL_TEXTURE_2D, upload.name);
  SetWrap(upload.repeats);
  copies_.emplace(upload.identity, Copy{std::exchange(upload.name, 0), true, upload.size, upload.repeats, 4,
                                        upload.texture, now_});
}

std::deque<GlTextures::Upload>::iterator GlTextures::FindUpload(const Texture& texture) {
  return std::ranges::find_if(uploads_, [&](const Upload& upload) {
    return !upload.identity.owner_before(texture.identity_) &&
           !texture.identity_.owner_before(upload.identity);
  });
}

unsigned GlTextures::PngStorage(Int2 size) {
  if (const auto spare =
          std::ranges::find_if(spares_, [&](const Spare& spare) { return spare.size == size; });
      spare != spares_.end()) {
    const unsigned name = spare->name;
    spares_.erase(spare);
    return name;
  }
  storage_made_ = true;
  return GlLoader::MakeStorage(size);
}

void GlTextures::Load(Upload upload, bool urgent) {
  auto job = std::make_shared<GlLoader::Job>();
  job->levels = std::move(upload.levels);
  job->size = upload.size;
  job->repeats = upload.repeats;
  job->storage = std::move(upload.storage);
  if (const auto spare = std::ranges::find_if(spares_,
                                              [&](const Spare& spare) {
                                                return spare.size == upload.size &&
                                                       frame_ - spare.since >= kFramesInFlight;
                                              });
      !job->storage && spare != spares_.end()) {
    job->name = spare->name;
    spares_.erase(spare);
  }
  if (!job->storage && job->name == 0) storage_made_ = true;
  loading_.push_back({upload.identity, job, upload.texture});
  loader_->Add(job, urgent);
}

std::deque<GlTextures::Loading>::iterator GlTextures::FindLoading(const Texture& texture) {
  return std::ranges::find_if(loading_, [&](const Loading& loading) {
    return !loading.identity.owner_before(texture.identity_) &&
           !texture.identity_.owner_before(loading.identity);
  });
}

void GlTextures::CollectLoaded() {
  for (auto loading = loading_.begin(); loading != loading_.end();) {
    if (!loader_->IsDone(*loading->job) ||
        glClientWaitSync(static_cast<GLsync>(loading->job->fence), 0, 0) == GL_TIMEOUT_EXPIRED) {
      ++loading;
      continue;
    }
    Collect(*loading, false);
    loading = loading_.erase(loading);
  }
}

void GlTextures::Collect(Loading& loading, bool wait) {
  GlLoader::Job& job = *loading.job;
  if (wait) {
    loader_->Wait(loading.job);
    glClientWaitSync(static_cast<GLsync>(job.fence), 0, kLongestWaitNanoseconds);
  }
  glDeleteSync(static_cast<GLsync>(std::exchange(job.fence, nullptr)));
  const unsigned name = std::exchange(job.name, 0);
  if (loading.identity.expired()) {
    spares_.push_back({name, job.size, frame_});
  } else {
    copies_.emplace(loading.identity, Copy{name, true, job.size, job.repeats, 4, loading.texture, now_});
  }
}

}  // namespace purlwick
