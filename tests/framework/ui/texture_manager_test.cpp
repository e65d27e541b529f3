/*
 * Checks how sprites reach images through shared, fallback and scope-bound asset loads. The
 * fixture's loader only queues requests, so a test decides when the oldest load ends and with
 * what. Watchers add letters to one shared string, which shows which requests ended and in what
 * order. A test makes requests, delivers assets for them, then reads the letters and the images.
 */
#include "engine/ui/image.h"
#include "resource/asset_scope.h"
#include "support/ui_fixture.h"

namespace purlwick {
namespace {

class TextureManagerTest : public test::UiFixture {
 protected:
  TextureManagerTest() {
    sprite->size = {10, 10};
    atlas->sprites["coin"] = sprite;
    AssetManager::Instance().SetLoader([this](AssetManager::Request request) { loads.push_back(request); });
  }

  static TextureManager& Textures() { return TextureManager::Instance(); }
  Ref<Image> NewImage() { return canvas->CreateChild("Image").AddComponent<Image>(); }
  SpriteWatcher Noting(char letter, std::function<bool()> isWanted = nullptr) {
    return {canvas, [this, letter] { heard += letter; }, std::move(isWanted)};
  }
  // Ends the oldest load, and answers its path.
  std::string Deliver(std::shared_ptr<Asset> asset) {
    // The request is copied and taken off the queue before its callback runs, because that
    // callback may queue another load, as the fallback from atlas to picture does.
    const AssetManager::Request request = loads.at(0);
    loads.erase(loads.begin());
    request.done(std::move(asset));
    return request.path;
  }

  std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
  std::shared_ptr<SpriteAtlas> atlas = std::make_shared<SpriteAtlas>();
  std::vector<AssetManager::Request> loads;
  std::string heard;
};

TEST_F(TextureManagerTest, RequestsShareOneAtlasLoadAndApplyOnlyWhereStillWanted) {
  const Ref<Image> wanted = NewImage(), moved_on = NewImage(), gone = NewImage(), later = NewImage();
  const std::string_view path = TextureManager::CommonSpritePath;
  Textures().SetTargetSprite(path, "coin", wanted, true, Noting('a'));
  Textures().SetTargetSprite(path, "coin", moved_on, true, Noting('b', [] { return false; }));
  Textures().SetTargetSprite(path, "coin", gone, false, Noting('c'));
  Textures().SetTargetSprite(path, "nothing", later, false, Noting('d'));
  gone->GetNode().DestroyImmediate();
  EXPECT_FALSE(wanted->GetNode().ActiveSelf());

  EXPECT_EQ(Deliver(atlas), TextureManager::CommonSpriteAtlasAssetPath);
  Textures().SetTargetSprite(path, "coin", later, true, Noting('e'));
  EXPECT_TRUE(loads.empty());
  // b ends although its image no longer wants the sprite. c is silent because its image was
  // destroyed, and d because the atlas lacks its sprite, which is logged instead. e is answered
  // from the kept atlas without a new load.
  EXPECT_EQ(heard, "abe");
  EXPECT_TRUE(wanted->sprite == sprite && wanted->GetNode().ActiveSelf() && later->sprite == sprite);
  EXPECT_FALSE(moved_on->sprite || moved_on->GetNode().ActiveSelf());
  EXPECT_EQ(Logged("图集找不到子图"), 1);
}

TEST_F(TextureManagerTest, AMissingAtlasFallsBackToAPictureAndFailuresAreNotCached) {
  const Ref<Image> image = NewImage();
  Textures().SetTargetSprite("Icons/coin", "coin", image, false, Noting('a'));
  Deliver(nullptr);
  EXPECT_EQ(Deliver(sprite), "Assets/BundleData/Icons/coin.png");
  EXPECT_EQ(image->sprite, sprite);

  for (int i = 0; i < 2; ++i) {
    Textures().SetTargetSprite("Assets/Big.PNG", image, false, Noting('b'));
    // Deliver throws on an empty queue, so the second round passes only if the first failure was
    // forgotten and a new load began.
    EXPECT_EQ(Deliver(nullptr), "Assets/Big.PNG");
  }
  EXPECT_EQ(heard, "abb");
  EXPECT_EQ(image->sprite, sprite);
}

TEST_F(TextureManagerTest, AScopedRequestAlwaysEndsAndItsAtlasGoesWithTheScope) {
  const auto first = AssetScope::Create("first"), second = AssetScope::Create("second");
  const Ref<Image> image = NewImage(), late = NewImage();
  const std::string_view path = TextureManager::ShopAtlasPath;
  Textures().SetScopedSprite(path, "coin", image, first, false, Noting('a'));
  Deliver(atlas);
  // Unlike an unscoped request for a missing sprite, this one still reports its end, and the image
  // keeps what it had.
  Textures().SetScopedSprite(path, "nothing", image, first, false, Noting('b'));
  EXPECT_EQ(image->sprite, sprite);

  Textures().SetScopedSprite(path, "coin", late, second, false, Noting('c'));
  Textures().SetScopedTargetSprite("Big", late, second, false, Noting('d'));
  first->Close();
  second->Close();
  Deliver(atlas);
  Deliver(sprite);
  Textures().SetScopedSprite(path, "coin", late, first, false, Noting('e'));
  EXPECT_EQ(heard, "abcde");
  EXPECT_FALSE(late->sprite);
  // A count of one means only the fixture still owns the atlas; neither the closed scopes nor the
  // late deliveries hold on to it.
  EXPECT_EQ(atlas.use_count(), 1);
}

}  // namespace
}  // namespace purlwick
