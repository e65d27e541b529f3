// Short-lived effects by id: where their templates are, a pool of idle copies, and the run of one effect.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "base/task.h"
#include "engine/scene/component.h"

namespace purlwick {

class Template;

enum class EffectID {
  None,
  ShuffleTaiJi,
  ShuffleBoom,
  CubeEliminate,
  ComboText,
  ComboParticle,
  ScoreText,
  MagicParticle,
  CubeBlocked,
  CacheCar,
  HighLight,
  FlyReward,
  ColorCollected,
  ColorCollectedParticle,
  Undo,
  WoodEliminate,
  LinkEliminate,
};

enum class EffectType { Particle, Animation, None };

class EffectRegistry {
 public:
  // Loads the template unless that was tried before, then calls back. Does neither for None.
  static void Register(EffectID id, Owner owner = {}, std::function<void()> callback = nullptr);
  // Null before the load and after a failed one.
  static std::shared_ptr<Template> GetTemplate(EffectID id);
  // Also after a failed load.
  static bool Exists(EffectID id);
  static void Clear();
};

class EffectPool : public Component {
 public:
  // The one created last.
  static EffectPool* Instance() { return instance_.Get(); }

  void CreateGo(EffectID id, int count, const Template& source, Node* parent);
  // An active copy, or null when the id has no template.
  Node* Get(EffectID id, Node* parent);
  void Release(EffectID id, Ref<Node> instance);
  // Forgets the idle copies without destroying them.
  void Clear() { idle_.clear(); }

 protected:
  void Awake() override { instance_ = this; }

 private:
  static inline Ref<EffectPool> instance_;
  std::map<EffectID, std::deque<Ref<Node>>> idle_;
};

class EffectController : public Component {
 public:
  // Hidden for `delayShow`, shown for `durationShow`, then pooled or destroyed. Starts over if running.
  void Play(EffectID id, float delayShow, float durationShow, bool inPool, EffectType type,
            std::string anim = {});

  EffectID effectId = EffectID::None;
  std::function<void(Node&)> OnEffectStart;
  // Called once, then cleared.
  std::function<void(Node&)> OnEffectFinished;

 protected:
  void OnDisable() override { run_.Stop(); }

 private:
  Task<> Run(float delay, float duration, bool inPool, EffectType type, std::string anim);

  Routine run_;
};

}  // namespace purlwick
