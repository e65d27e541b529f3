/*
 * Finds a sprite for an image in its own caches or through AssetManager, then applies it if the
 * image still wants it. A request without a scope goes through SetTargetSprite, which takes either
 * a single picture or an atlas entry and keeps what it finds by path. A scoped request keeps its
 * atlas under the scope, and drops it once the scope has closed. Loads may answer long after the
 * call, so each callback checks again that the image, the owner or the scope is still there.
 */
#include "framework/ui/texture_manager.h"

#include "base/debug_utility.h"
#include "base/signal.h"
#include "base/strings.h"
#include "engine/ui/image.h"
#include "framework/assets/asset_manager.h"
#include "resource/asset_service_runtime.h"

namespace purlwick {
namespace {

constexpr int kSpritePriority = 80;
constexpr std::string_view kAtlasExtension = ".spriteatlas";

std::string FullPath(std::string_view path) {
  return std::string(path.starts_with("Assets/") ? "" : AssetUtility::kRoot).append(path);
}

bool HasExtension(std::string_view path, std::string_view extension) {
  return ToLower(path).ends_with(extension);
}

// The comparison ignores case, so "icon.PNG" is left as it is and "icon" becomes "icon.png".
std::string WithExtension(std::string path, std::string_view extension) {
  return HasExtension(path, extension) ? path : path.append(extension);
}

// The owner is tested first, because the function may use things that went with it.
void Finish(const SpriteWatcher& watcher) {
  if (watcher.owner && watcher.done) watcher.done();
}

void Fail(const std::string& text, const SpriteWatcher& watcher) {
  DebugUtility::LogError("[TextureManager] " + text);
  Finish(watcher);
}

std::string NoEntryText(const std::string& atlas, const std::string& name) {
  return "图集找不到子图: " + atlas + ", imageName=" + name;
}

}  // namespace

void TextureManager::ApplySpriteToImage(Ref<Image> image, std::shared_ptr<Sprite> sprite,
                                        const SpriteWatcher& watcher) {
  if (!image) return;
  // With a test set, a missing owner counts as not wanted, so the test is not run on state that
  // has gone. A sprite turned down here still ends the request.
  if (!watcher.isWanted || (watcher.owner && watcher.isWanted())) {
    // The sprite first: an image that wakes without a size takes the sprite's.
    image->SetSprite(std::move(sprite));
    image->GetNode().SetActive(true);
  }
  Finish(watcher);
}

void TextureManager::SetTargetSprite(std::string_view path, std::string_view imageName, Ref<Image> image,
                                     bool hide, SpriteWatcher watcher) {
  if (!image || path.empty()) return;
  // An entry is cached under a key such as "Assets/x.spriteatlas:icon_coin", so the same entry
  // name in two atlases does not clash.
  const std::string full = FullPath(path), name(imageName), key = full + ":" + name;
  if (name.empty() && !HasExtension(full, kAtlasExtension)) {
    return SetSingleSprite(WithExtension(full, ".png"), image, hide, std::move(watcher));
  }
  if (const auto cached = sprites_.find(key); cached != sprites_.end()) {
    return ApplySpriteToImage(image, cached->second, watcher);
  }
  // Set before the load begins, so that a load answering at once can still turn the node back on.
  // Without hide, this also wakes a node that was off.
  image->GetNode().SetActive(!hide);
  const std::string fallback = std::string(AssetUtility::kRoot).append(path) + ".png";
  LoadSpriteAtlas(full, image, [=, this](std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) return SetSingleSprite(fallback, image, hide, watcher);
    const std::shared_ptr<Sprite> sprite = atlas->GetSprite(name);
    if (!sprite) return Fail(NoEntryText(full, name), {});
    ApplySpriteToImage(image, sprites_[key] = sprite, watcher);
  });
}

// The image must be alive on entry, since it is used unchecked. SetTargetSprite tests it first,
// and its atlas callback is dropped when the image has gone.
void TextureManager::SetSingleSprite(const std::string& fullPath, Ref<Image> image, bool hide,
                                     SpriteWatcher watcher) {
  if (const auto cached = sprites_.find(fullPath); cached != sprites_.end()) {
    return ApplySpriteToImage(image, cached->second, watcher);
  }
  image->GetNode().SetActive(!hide);
  LoadSpriteAsset(fullPath, image, [=, this](std::shared_ptr<Sprite> sprite) {
    if (!sprite) return Fail("加载奖励图标失败: " + fullPath, watcher);
    ApplySpriteToImage(image, sprites_[fullPath] = sprite, watcher);
  });
}

void TextureManager::LoadSpriteAtlas(const std::string& fullPath, Owner owner, Callback<SpriteAtlas> done) {
  const std::string path = WithExtension(fullPath, kAtlasExtension);
  if (const auto cached = atlases_.find(path); cached != atlases_.end()) {
    if (owner) done(cached->second);
    return;
  }
  const auto [waiters, first] = atlas_waiters_.try_emplace(path);
  // Added before the load starts, so that an answer arriving within the call finds its waiter.
  waiters->second.push_back(Bound(owner, std::move(done)));
  if (!first) return;
  const auto arrived = [this, path](std::shared_ptr<SpriteAtlas> atlas) {
    if (atlas) atlases_[path] = atlas;
    // The list is taken out of the map before anyone is called, so a waiter that asks for the same
    // atlas cannot change the list being walked. After OnRelease there is no list, and nobody is
    // called.
    const auto waiting = atlas_waiters_.extract(path);
    if (!waiting) return;
    for (const auto& waiter : waiting.mapped()) Guarded([&] { waiter(atlas); });
  };
  AssetManager::Instance().LoadAsset<SpriteAtlas>(this, path, kSpritePriority, arrived);
}

void TextureManager::LoadSpriteAsset(const std::string& fullPath, Owner owner, Callback<Sprite> done) {
  AssetManager::Instance().LoadAsset<Sprite>(this, fullPath, [=](std::shared_ptr<Sprite> sprite) {
    if (sprite && (sprite->size.x <= 0 || sprite->size.y <= 0)) {
      Fail("纹理尺寸非法，无法创建 Sprite: " + fullPath, {});
      // A sprite without an area becomes null, so callers handle it like any failed load.
      sprite.reset();
    }
    if (owner) done(std::move(sprite));
  });
}

void TextureManager::SetScopedSprite(std::string_view atlasPath, std::string_view imageName, Ref<Image> image,
                                     Scope scope, bool hide, SpriteWatcher watcher) {
  if (!image || atlasPath.empty() || (scope && !scope->IsOpen())) return Finish(watcher);
  if (!scope) return SetTargetSprite(atlasPath, imageName, image, hide, std::move(watcher));

  const std::string path = WithExtension(FullPath(atlasPath), kAtlasExtension);
  // The name is copied into a string, because the characters behind the view may be gone when the
  // load answers.
  const auto apply = [=, name = std::string(imageName)](const SpriteAtlas& atlas) {
    const std::shared_ptr<Sprite> sprite = atlas.GetSprite(name);
    sprite ? ApplySpriteToImage(image, sprite, watcher) : Fail(NoEntryText(path, name), watcher);
  };
  if (const auto own = scoped_atlases_.find(scope);
      own != scoped_atlases_.end() && own->second.contains(path)) {
    return apply(*own->second[path]);
  }
  image->GetNode().SetActive(!hide);
  const auto arrived = [=, this](std::shared_ptr<SpriteAtlas> atlas) {
    // The map holds its scopes and atlases by shared pointer, so without this sweep a closed
    // scope's atlases would stay in memory.
    std::erase_if(scoped_atlases_, [](const auto& entry) { return !entry.first->IsOpen(); });
    // The image may go or the scope close during the load. The watcher is still told, and the
    // atlas is not stored under a closed scope.
    if (!image || !scope->IsOpen()) return Finish(watcher);
    if (!atlas) return Fail("加载图集失败: " + path, watcher);
    scoped_atlases_[scope][path] = atlas;
    apply(*atlas);
  };
  AssetManager::Instance().LoadAsset<SpriteAtlas>(this, path, scope, kSpritePriority, arrived);
}

// Unlike an atlas, a single picture is not remembered here, so each call asks AssetManager again.
void TextureManager::SetScopedTargetSprite(std::string_view spritePath, Ref<Image> image, Scope scope,
                                           bool hide, SpriteWatcher watcher) {
  if (!image || spritePath.empty() || (scope && !scope->IsOpen())) return Finish(watcher);
  if (!scope) return SetTargetSprite(spritePath, image, hide, std::move(watcher));

  const std::string path = WithExtension(FullPath(spritePath), ".png");
  image->GetNode().SetActive(!hide);
  const auto arrived = [=](std::shared_ptr<Sprite> sprite) {
    if (!image || !scope->IsOpen()) return Finish(watcher);
    sprite ? ApplySpriteToImage(image, sprite, watcher) : Fail("加载独立Sprite失败: " + path, watcher);
  };
  AssetManager::Instance().LoadAsset<Sprite>(this, path, scope, kSpritePriority, arrived);
}

void TextureManager::OnRelease() {
  sprites_.clear();
  atlases_.clear();
  atlas_waiters_.clear();
  scoped_atlases_.clear();
}

}  // namespace purlwick
