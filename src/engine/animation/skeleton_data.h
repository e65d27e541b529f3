// A cut-out skeleton as loaded from a `.skeleton`: bones with their sprites, skins and clips. Immutable,
// and shared by every SkeletonPlayer that shows it. The format is in docs/engine/animation.md.
#pragma once

#include "engine/animation/clip.h"
#include "engine/scene/asset.h"

namespace purlwick {

class SkeletonData : public Asset {
 public:
  // One named sprite of a bone, in each skin.
  struct Attachment {
    int name = 0;  // NameId
    std::shared_ptr<Sprite> plain;
    std::vector<std::shared_ptr<Sprite>> bySkin;
  };
  struct Bone {
    std::string name;
    int parent = -1;
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    Vec2 offset;
    bool additive = false;
    std::vector<Vec2> mask;  // convex, anticlockwise
    std::vector<Attachment> attachments;
  };
  // A clip aimed at this skeleton's bones. A pose is kBoneProperties numbers for each bone.
  struct Animation {
    struct Channel {
      int index = 0;  // in the pose
      const Curve* curve = nullptr;
    };
    std::string name;
    std::shared_ptr<const Clip> clip;
    std::vector<Channel> channels;
  };

  static std::shared_ptr<SkeletonData> Decode(const AssetData& data);

  // These answer -1 or null for an unknown name.
  int FindBone(std::string_view name) const;
  int FindSkin(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;

  std::vector<Bone> bones;  // in drawing order
  std::vector<int> parentsFirst;
  std::vector<float> restPose;
  std::vector<std::string> skins;
  std::vector<Animation> animations;
  std::string defaultSkin;
  std::string defaultAnimation;
  float mix = 0.1f;
  float pixelsPerUnit = 0;
  bool reorders = false;  // whether any clip changes the drawing order

 private:
  void ReadBones(const SpriteLoader& loadSprite);
  void ReadAttachments(Bone& bone, const Json& sprites, const SpriteLoader& loadSprite);
  void OrderBones();
  void AddAnimation(const std::string& name, std::shared_ptr<const Clip> clip);

  // The file without its clips, laid over those it includes: what a further include starts from.
  Json definition_;
};

}  // namespace purlwick
