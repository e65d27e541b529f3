// One running particle effect. ParticleSystem (world) and ParticleGraphic (UI) are both ParticlePlayers.
// It has its own source of chance, so that effects never disturb the game's.
#pragma once

#include "base/random.h"
#include "engine/animation/particle_effect.h"

namespace purlwick {

class DrawList;
class Node;

class ParticlePlayer {
 public:
  virtual ~ParticlePlayer() = default;

  // Starts emitting from the beginning, unless it is emitting already. Live particles stay.
  void Play();
  // Stops emitting; live particles run their course.
  void Stop();
  void Clear();
  void Restart();

  bool IsEmitting() const;
  bool IsPlaying() const { return IsEmitting() || ParticleCount() > 0; }
  int ParticleCount() const;
  // The longest time an emitter runs for (one pass, with its delay), and the longest a particle lives.
  float Duration() const;
  float MaxLifetime() const;

  // Those on a node and below it, inactive ones included.
  static std::vector<ParticlePlayer*> Under(Node& root);
  static void RestartAll(Node& root);
  static void StopAll(Node& root);

  // `origin` is where the node now is in the world. Each frame the component advances it, holding still
  // beneath a sheet the emitters that loop and are emitting, with their particles (AmbientHold).
  void Advance(float seconds, Vec2 origin) { Advance(seconds, origin, false); }

  std::shared_ptr<ParticleEffect> particles;
  bool playOnEnable = true;
  bool unscaledTime = false;

  static void Fields(auto&& field) {
    field("particles", &ParticlePlayer::particles);
    field("playOnEnable", &ParticlePlayer::playOnEnable);
    field("unscaledTime", &ParticlePlayer::unscaledTime);
  }

 protected:
  void SwitchOn();
  void SwitchOff();
  void AdvanceFrame(Node& node);
  // In the UI a pixel of the effect is one unit; in the world the emitter says how many make one.
  void DrawParticles(DrawList& list, const Node& node, bool inWorld, Color tint) const;

 private:
  struct Particle {
    const Sprite* sprite;
    Color color;
    Vec2 origin;  // of the node, at birth
    Vec2 position;
    Vec2 velocity;
    Vec2 size;
    float age;
    float life;
    float rotation;
    float spin;
    float flutter;
    float phase;
  };
  struct Stream {
    std::vector<Particle> live;
    bool emitting = false;
    double time = 0;  // since the delay ended
  };

  void Advance(float seconds, Vec2 origin, bool covered);
  bool Endless(size_t stream) const { return streams_[stream].emitting && effect_->emitters[stream].loop; }
  void SpawnDue(const Emitter& emitter, Stream& stream, float seconds, Vec2 origin);
  // `share` is the particle's place in its burst, from 0 to 1.
  void Spawn(const Emitter& emitter, Stream& stream, float share, float age, Vec2 origin);
  static void Move(const Emitter& emitter, Particle& particle, float seconds, float slowing);
  float Pick(Emitter::Range range) { return random_.Range(range.least, range.most); }

  std::shared_ptr<ParticleEffect> effect_;
  std::vector<Stream> streams_;  // one for each emitter
  std::optional<Vec2> last_origin_;
  Random random_;
};

}  // namespace purlwick
