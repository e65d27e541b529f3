// The character layout of the daily mission page: the day's character with its eight slots, each showing its
// item once the slot's mission is claimed, and the two balls that tell whether the role's colour is the
// order's. DailyMissionCharacterClaimFx plays the moment of a claim: the row's icon flies into its slot,
// shrinks away, and the slot's item dissolves into view with a glow. The page drives both; they read the day
// from DailyMissionDataManager and the order table, and change nothing.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/tween.h"

namespace purlwick {

class Image;
class Node;
class Template;

// The page's character art is designed 1440 wide and 1122 high, and grows on screens wider than that.
struct DailyMissionWideScreenLayout {
  static constexpr float DesignWidth = 1440;
  static constexpr float DesignHeight = 1122;
  static float ResolveVisibleWidth(const Node* space);
  static float ResolveScale(const Node* space);
};

// Loads the named template of the missions' folder; the answer comes later, null after a failure.
using MissionTemplateLoader =
    std::function<void(std::string folder, std::string name, std::function<void(std::shared_ptr<Template>)>)>;

class DailyMissionCharacterBoard : public Tracked {
 public:
  static constexpr int SlotCount = 8;
  static constexpr char CharacterPrefix[] = "MissionsMainNewCharater";
  static constexpr char TemplateFolder[] = "DailyMissions";

  DailyMissionCharacterBoard(Node& root, MissionTemplateLoader loader);
  ~DailyMissionCharacterBoard() { Dispose(); }

  void Refresh();
  // The slot's item picture of the character shown.
  bool TryGetSlotItem(int order_item, Ref<Node>& item, Ref<Image>& image) const;
  void Dispose();

  // For tests: the character shown, or null.
  Node* Character() const { return loaded_.Get(); }

 private:
  struct DesignRect {
    Ref<Node> rect;
    Vec2 anchored_position;
    Vec2 size;
    float font_size = 0;
  };

  Node* EnsureCharacter(int group);
  void OnLoaded(int group, int token, const std::shared_ptr<Template>& source);
  void RemoveLoaded();
  void HidePlaced(int keep_group);
  void CacheDesign(Node& character);
  void Layout(Node& character);
  void ShowBalls(Node& character, int group, int role) const;
  void ShowSlots(Node& character) const;
  static Ref<Node> SlotItem(const Node& character, int slot);

  Ref<Node> root_;
  MissionTemplateLoader loader_;
  std::vector<DesignRect> design_;
  int loaded_group_ = 0;
  Ref<Node> loaded_;
  bool owns_loaded_ = false;
  int load_token_ = 0;
  int design_cache_id_ = 0;
};

class DailyMissionCharacterClaimFx : public Tracked {
 public:
  static constexpr float IconFlyDuration = 0.3f;
  static constexpr float IconDisappearDuration = 0.15f;
  static constexpr float RevealDuration = 0.5f;
  static constexpr float GlowDestroyDelay = 1.2f;
  static constexpr char ImageEffectName[] = "ImageEffectTest";
  static constexpr char GlowName[] = "Effect_Charater_glow01";

  DailyMissionCharacterClaimFx(Node& overlay, MissionTemplateLoader loader);
  ~DailyMissionCharacterClaimFx() { Dispose(); }

  // `on_complete` runs once, when the item has appeared, or at once when nothing can play.
  void Play(Ref<Node> source_icon, Ref<Node> target_item, Ref<Image> target_image,
            std::function<void()> on_complete);
  void Dispose();

 private:
  void EndRunning();
  void Reveal(Ref<Node> target, Ref<Image> target_image, std::function<void()> on_complete);
  void StartGlow(const Node& target);
  Node* RentImageEffect(const Node& target, const Image* target_image);
  void ReturnImageEffect(Ref<Node> effect);
  Tween Track(Tween tween);

  Ref<Node> overlay_;
  MissionTemplateLoader loader_;
  std::deque<Ref<Node>> pool_;
  std::vector<Ref<Node>> all_effects_;
  std::vector<Tween> tweens_;
  std::vector<Ref<Node>> glows_;
  std::shared_ptr<Template> effect_template_, glow_template_;
  Tween sequence_;
  Ref<Node> flying_icon_;
  bool playing_ = false;
};

}  // namespace purlwick
