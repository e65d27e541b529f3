// Puts sprites on images, by the path of a picture or of an atlas and an entry's name. What a scoped
// request loads is released with its scope; the rest stays cached for the run.
//
//   TextureManager::Instance().SetTargetSprite(TextureManager::CommonSpritePath, "icon_coin", image);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/singleton.h"

namespace purlwick {

class AssetScope;
class Image;
class Sprite;
class SpriteAtlas;

// The caller's side of a request. Once its owner has gone neither function is called, and a request
// that has a test no longer applies.
struct SpriteWatcher {
  Owner owner;
  // The request has ended.
  std::function<void()> done;
  // Whether the image still wants this sprite: a list cell may show another item by now.
  std::function<bool()> isWanted;
};

class TextureManager : public Singleton<TextureManager> {
 public:
  static constexpr char ObstacleSpritePath[] = "UITexture/Obstacle/Sprites/";
  static constexpr char GameUIAtlasPath[] = "UITexture/GameUI/Sprites/atlas_GameUI_Sprites.spriteatlas";
  static constexpr char LevelCompleteNewAtlasPath[] =
      "UITexture/LevelComplete/NewSprite/atlas_LevelCompleteNew_Sprites.spriteatlas";
  static constexpr char CoinSkeletonTemplatePath[] = "UITemplate/Common";
  static constexpr char RewardItemTemplatePath[] = "UITemplate/CollectHat";
  static constexpr char CommonSpritePath[] = "UITexture/Common/Sprites/atlas_Common_Sprites.spriteatlas";
  static constexpr char CommonSpriteAtlasAssetPath[] =
      "Assets/BundleData/UITexture/Common/Sprites/atlas_Common_Sprites.spriteatlas";
  static constexpr char CommonChipsSpriteAtlasPath[] =
      "UITexture/CommonChips/Sprites/atlas_CommonChips_Sprites.spriteatlas";
  static constexpr char CommonChipsBigSpritePath[] = "UITexture/CommonChips/BigSprites/";
  static constexpr char CollectHatSpriteAtlasPath[] =
      "UITexture/CollectHat/Sprites/atlas_CollectHat_Sprites.spriteatlas";
  static constexpr char CollectHatBigSpritePath[] = "UITexture/CollectHat/BigSprites/";
  static constexpr char DailyMissionCharacterSpritePath[] = "UITexture/DailyMissions/BigSprites/";
  static constexpr char DailyMissionSpriteAtlasPath[] =
      "UITexture/DailyMissions/Sprites/atlas_DailyMissions_Sprites.spriteatlas";
  static constexpr char MissionRewardCoinSpritePath[] = "UITexture/Common/Sprites/MissIons_Coin";
  static constexpr char UserProfileAvatarAtlasPath[] =
      "UITexture/Prolile/Sprites/atlas_Prolile_Sprites.spriteatlas";
  static constexpr char FennowCupSpriteAtlasPath[] =
      "UITexture/FennowCup/Sprites/atlas_FennowCuptUI_Sprites.spriteatlas";
  static constexpr char FennowFlightSpriteAtlasPath[] =
      "UITexture/FennowFlight/Sprites/atlas_FennowFlight_Sprites.spriteatlas";
  static constexpr char ShopAtlasPath[] = "UITexture/Shop/Sprites/atlas_Shop_Sprites.spriteatlas";

  using Scope = std::shared_ptr<AssetScope>;
  template <class T>
  using Callback = std::function<void(std::shared_ptr<T>)>;

  // With `hide`, the image's node is off until its sprite has come. The watcher hears nothing when
  // the image has gone or the atlas lacks the entry.
  void SetTargetSprite(std::string_view path, std::string_view imageName, Ref<Image> image, bool hide = false,
                       SpriteWatcher watcher = {});
  void SetTargetSprite(std::string_view path, Ref<Image> image, bool hide = false,
                       SpriteWatcher watcher = {}) {
    SetTargetSprite(path, "", image, hide, std::move(watcher));
  }
  // With a scope the watcher hears of every outcome, once. Without one these are SetTargetSprite.
  void SetScopedSprite(std::string_view atlasPath, std::string_view imageName, Ref<Image> image, Scope scope,
                       bool hide = false, SpriteWatcher watcher = {});
  void SetScopedTargetSprite(std::string_view spritePath, Ref<Image> image, Scope scope, bool hide = false,
                             SpriteWatcher watcher = {});

  // Both answer null on failure. Requests for one atlas share a load.
  void LoadSpriteAtlas(const std::string& fullPath, Owner owner, Callback<SpriteAtlas> done);
  void LoadSpriteAsset(const std::string& fullPath, Owner owner, Callback<Sprite> done);
  static void ApplySpriteToImage(Ref<Image> image, std::shared_ptr<Sprite> sprite,
                                 const SpriteWatcher& watcher = {});

  void OnRelease() override;

 private:
  using Atlases = std::map<std::string, std::shared_ptr<SpriteAtlas>>;

  void SetSingleSprite(const std::string& fullPath, Ref<Image> image, bool hide, SpriteWatcher watcher);

  // By path, or by an atlas's path, a colon and the entry's name.
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  Atlases atlases_;
  // A path is here while its load is in flight.
  std::map<std::string, std::vector<Callback<SpriteAtlas>>> atlas_waiters_;
  std::map<Scope, Atlases> scoped_atlases_;
};

}  // namespace purlwick
