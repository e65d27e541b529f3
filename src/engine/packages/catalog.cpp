#include "engine/packages/catalog.h"

#include <algorithm>

#include "base/console.h"
#include "base/time.h"
#include "engine/packages/bundle_store.h"
#include "engine/scene/asset_faults.h"

namespace purlwick {
namespace {

constexpr double kDecodeSecondsPerFrame = 0.008;
// Screens, popups and their parts come and go in bursts, and each lets go of what it loaded before the
// next asks for it again: the kit's outlined label was decoded 37 times before home, and each time again
// the sprites and clips that it uses. So authored content stays this long after its last load. A picture
// page is dearest to make again (read, decoded, uploaded).
constexpr double kKeepSeconds = 3;
// What is kept: what is decoded from authored content and never changed. Texts and sounds go with their
// last holder, as a level's file goes once read.
constexpr std::string_view kKeptTypes[] = {"Texture", "Sprite",       "SpriteAtlas",    "Template",
                                           "ClipSet", "SkeletonData", "ParticleEffect", "Timeline"};
constexpr DownloadLimits kOnDemandLimits{.concurrency = 4, .retries = 1};

struct Form {
  std::string_view extension;
  std::string_view type;
};

// A type that is not listed, such as TextAsset, may be decoded from anything.
constexpr Form kForms[] = {
    {".png", "Sprite"},
    {".png", "Texture"},
    {".texture", "Texture"},
    {".spriteatlas", "SpriteAtlas"},
    {".template", "Template"},
    {".clips", "ClipSet"},
    {".skeleton", "SkeletonData"},
    {".particles", "ParticleEffect"},
    {".timeline", "Timeline"},
    {".material", "Material"},
    {".tiles", "SuperCell"},
    {".frag", "Shader"},
    {".ogg", "AudioClip"},
    {".wav", "AudioClip"},
    {".mp3", "AudioClip"},
};

bool CanHold(std::string_view address, const AssetType& type) {
  bool listed = false;
  for (const Form& form : kForms) {
    if (form.type != type.name) continue;
    if (address.ends_with(form.extension)) return true;
    listed = true;
  }
  return !listed;
}

}  // namespace

AssetHandle::~AssetHandle() {
  if (ahead_) ahead_->Cancel();
}

bool AssetHandle::Poll() {
  if (!IsDone()) catalog_->ServePending();
  return IsDone();
}

std::shared_ptr<Asset> Catalog::Load(const AssetType& type, std::string_view address) {
  const Key key(address, &type);
  const double now = Time::UnscaledNow();
  // Once a frame: a burst of loads within one would walk the whole list each time.
  if (std::exchange(swept_frame_, Time::FrameCount()) != Time::FrameCount()) {
    std::erase_if(kept_, [&](const auto& entry) { return entry.second.until < now; });
  }
  const auto keep = [&](const std::shared_ptr<Asset>& asset) {
    if (std::ranges::count(kKeptTypes, type.name) > 0) kept_[key] = {now + kKeepSeconds, asset};
    return asset;
  };
  if (const auto known = decoded_.find(key); known != decoded_.end()) {
    if (auto asset = known->second.lock()) return keep(asset);
  }
  const AssetInfo* info = manifest_->Find(key.first);
  if (!info) throw AssetDecodeError("there is no asset " + key.first);
  if (!CanHold(address, type)) throw AssetDecodeError(key.first + " is no " + type.name);
  if (std::ranges::count(decoding_, key) > 0) throw AssetDecodeError(key.first + " needs itself");

  decoding_.push_back(key);
  const Finally decoded([this] {
    decoding_.pop_back();
    if (decoding_.empty()) fault_reported_ = !reports_faults_;
  });
  std::optional<ReadAhead::File> ahead = serving_ ? serving_->Take(key.first) : std::nullopt;
  if (!ahead) ahead.emplace(store_->Read(manifest_->Bundles()[info->bundle], *info), std::nullopt);
  std::shared_ptr<Asset> asset;
  try {
    asset = type.DecodeOwned(address, std::move(ahead->bytes), *this,
                             ahead->document ? &*ahead->document : nullptr);
  } catch (const BundleReadError&) {
    throw;
  } catch (const std::exception& error) {
    // The bytes are the manifest's, checked against its hash: it is the content that is at fault, also where
    // it names an asset that the manifest does not hold. Said once, of the innermost: those that include it
    // fail with it.
    if (!std::exchange(fault_reported_, true)) AssetFaults().EmitGuarded(key.first, error.what());
    throw;
  }
  decoded_[key] = asset;
  return keep(asset);
}

std::shared_ptr<AssetHandle> Catalog::LoadAsync(const AssetType& type, std::string address,
                                                unsigned priority) {
  auto handle = std::make_shared<AssetHandle>();
  const AssetInfo* info = manifest_->Find(address);
  if (!info) {
    handle->Finish("the package has no asset at this address");
    return handle;
  }
  handle->catalog_ = shared_from_this();
  handle->type_ = &type;
  handle->address_ = std::move(address);
  if (store_->Remote()) {
    if (auto missing = store_->Missing(*manifest_, {&info->bundle, 1}); !missing.empty()) {
      handle->download_ = std::make_unique<Downloader>(store_, std::move(missing), kOnDemandLimits);
      handle->download_->Begin();
    }
  }
  pending_.emplace(priority, handle);
  StartReadAhead(*handle);
  return handle;
}

void Catalog::StartReadAhead(AssetHandle& handle) {
  if (std::ranges::count(kKeptTypes, handle.type_->name) == 0) return;
  if (const auto known = decoded_.find({handle.address_, handle.type_}); known != decoded_.end()) {
    if (!known->second.expired()) return;
  }
  // Once a frame: loads come in bursts, and within one frame little is decoded between them.
  if (std::exchange(known_frame_, Time::FrameCount()) != Time::FrameCount() || !known_) {
    auto known = std::make_shared<std::unordered_set<std::string>>();
    for (const auto& [key, asset] : decoded_) {
      if (!asset.expired()) known->insert(key.first);
    }
    known_ = std::move(known);
  }
  handle.ahead_ = ReadAhead::Start(manifest_, store_->BuiltinFolder(), handle.address_, known_);
}

void Catalog::ServePending() {
  if (std::exchange(served_frame_, Time::FrameCount()) == Time::FrameCount()) return;
  const double deadline = Time::Realtime() + kDecodeSecondsPerFrame;
  for (auto next = pending_.begin(); next != pending_.end();) {
    const auto handle = next->second.lock();
    if (handle && handle->download_ && !handle->download_->IsDone()) {
      handle->SetProgress(handle->download_->Progress());
      ++next;
      continue;
    }
    next = pending_.erase(next);
    if (handle) Serve(*handle);
    if (Time::Realtime() > deadline) break;
  }
}

// Callers take the word "type" in an error for a mismatch, so no address or decoder's text goes in one.
void Catalog::Serve(AssetHandle& handle) {
  if (const auto download = std::move(handle.download_); download && !download->Succeeded()) {
    return handle.Finish("the asset could not be downloaded: " + download->Error());
  }
  const std::shared_ptr<ReadAhead> ahead = std::move(handle.ahead_);
  const Finally served([&] {
    serving_ = nullptr;
    if (ahead) ahead->Cancel();
  });
  serving_ = ahead.get();
  try {
    if (CanHold(handle.address_, *handle.type_)) handle.object_ = Load(*handle.type_, handle.address_);
    handle.Finish();
  } catch (const std::exception& error) {
    Console::Error(std::string("Cannot load an asset: ") + error.what());
    handle.Finish("the asset cannot be read");
  }
}

}  // namespace purlwick
