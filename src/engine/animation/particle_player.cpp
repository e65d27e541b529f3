/*
 * Simulates and draws the particles of an effect, with one stream for each emitter at the same
 * index. Play arms the streams; AdvanceFrame then drives Advance, which moves live particles,
 * spawns those that are due and drops the expired, and DrawParticles turns what is left into
 * sprites without changing it. Stop ends only the spawning, so particles can outlast it. The
 * streams belong to effect_, the effect last played, which differs from `particles` between a
 * change of effect and the next Play.
 */
#include "engine/animation/particle_player.h"

#include <ranges>

#include "base/time.h"
#include "engine/animation/ambient_hold.h"
#include "engine/animation/sprite_batch.h"
#include "engine/scene/component.h"

namespace purlwick {
namespace {

constexpr size_t kMostPerEmitter = 2000;
constexpr float kPrewarmStep = 1.f / 20;

// One turn is a full swing: 0.25 gives 1 and 0.75 gives -1.
float Swing(float turns) { return std::sin(2 * kPi * turns); }

// What drag leaves of a particle's speed after so long.
float Slowing(const Emitter& emitter, float seconds) { return std::exp(-emitter.drag * seconds); }

Color ColorAt(const Emitter& emitter, float progress) {
  // Channels start at 1, so an emitter without colour curves keeps its colour, and three curves
  // leave the fade to the alpha curve alone.
  std::array<float, 4> channels{1, 1, 1, 1};
  for (size_t i = 0; const Curve& curve : emitter.colorOverLife) channels[i++] = curve.Sample(progress);
  return {channels[0], channels[1], channels[2],
          Clamp01(channels[3] * emitter.alphaOverLife[0].Sample(progress))};
}

}  // namespace

void ParticlePlayer::Play() {
  // This comes before the test for emitting: fresh streams do not emit, so a changed effect starts
  // at once, while the same effect still emitting is left alone.
  if (effect_ != particles) {
    effect_ = particles;
    streams_.assign(effect_ ? effect_->emitters.size() : 0, {});
  }
  if (IsEmitting()) return;
  // The counter is shared by all players, so each play gets a seed of its own.
  static uint64_t plays = 0;
  random_ = Random(Random(++plays).Next());
  // Advance takes an empty last_origin_ for the first step after Play, which allows prewarming and
  // avoids a trail from the old place.
  last_origin_.reset();
  for (size_t i = 0; i < streams_.size(); ++i) {
    streams_[i].emitting = true;
    // Time 0 is where emission begins, so a delay of 0.5 starts the clock at -0.5.
    streams_[i].time = -effect_->emitters[i].delay;
  }
}

void ParticlePlayer::Stop() {
  for (Stream& stream : streams_) stream.emitting = false;
}

void ParticlePlayer::Clear() {
  for (Stream& stream : streams_) stream.live.clear();
}

void ParticlePlayer::Restart() {
  // Play would return early if a stream were still emitting.
  SwitchOff();
  Play();
}

void ParticlePlayer::SwitchOn() {
  if (playOnEnable) Play();
}

void ParticlePlayer::SwitchOff() {
  Stop();
  Clear();
}

bool ParticlePlayer::IsEmitting() const { return std::ranges::any_of(streams_, &Stream::emitting); }

int ParticlePlayer::ParticleCount() const {
  size_t count = 0;
  for (const Stream& stream : streams_) count += stream.live.size();
  return static_cast<int>(count);
}

// Counts spawning only; the last particles may live on for up to MaxLifetime. Both work from
// `particles`, so they can be asked before Play.
float ParticlePlayer::Duration() const {
  float longest = 0;
  if (!particles) return longest;
  for (const Emitter& emitter : particles->emitters)
    longest = std::max(longest, emitter.delay + emitter.duration);
  return longest;
}

float ParticlePlayer::MaxLifetime() const {
  float longest = 0;
  if (!particles) return longest;
  for (const Emitter& emitter : particles->emitters) {
    longest = std::max({longest, emitter.life.least, emitter.life.most});
  }
  return longest;
}

std::vector<ParticlePlayer*> ParticlePlayer::Under(Node& root) {
  return root.GetComponentsInChildren<ParticlePlayer>(true);
}

void ParticlePlayer::RestartAll(Node& root) {
  for (ParticlePlayer* player : Under(root)) player->Restart();
}

void ParticlePlayer::StopAll(Node& root) {
  for (ParticlePlayer* player : Under(root)) player->Stop();
}

void ParticlePlayer::AdvanceFrame(Node& node) {
  if (!IsPlaying()) return;
  const auto endless = [this](size_t stream) { return Endless(stream); };
  // Beneath is asked last, and only if there is an endless stream to hold.
  const bool covered = AmbientHold::Covering() &&
                       std::ranges::any_of(std::views::iota(size_t{0}, streams_.size()), endless) &&
                       AmbientHold::Beneath(node);
  Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime(), node.Position(), covered);
}

// A held stream is still warmed up when first seen, so that it stands as it would have come.
void ParticlePlayer::Advance(float seconds, Vec2 origin, bool covered) {
  const bool first = !last_origin_;
  if (first) last_origin_ = origin;
  for (size_t i = 0; i < streams_.size(); ++i) {
    const Emitter& emitter = effect_->emitters[i];
    Stream& stream = streams_[i];
    const auto step = [&](float length) {
      // The order matters: Spawn ages a newborn itself, so moving after spawning would age it
      // twice, and erasing last also drops one whose life ended within the step.
      const float slowing = Slowing(emitter, length);
      for (Particle& particle : stream.live) Move(emitter, particle, length, slowing);
      if (stream.emitting) SpawnDue(emitter, stream, length, origin);
      std::erase_if(stream.live, [](const Particle& particle) { return particle.age >= particle.life; });
    };
    if (first && emitter.prewarm && emitter.loop) {
      // Covers the delay and one longest life: a delay of 1 and a life of up to 2 run about 3
      // seconds in steps of 0.05.
      for (float warmed = 0; warmed < emitter.delay + emitter.life.most; warmed += kPrewarmStep)
        step(kPrewarmStep);
    }
    // SpawnDue divides by the length of the step, so a step of 0 must not reach it.
    if (seconds > 0 && !(covered && Endless(i))) step(seconds);
  }
  // Set after the loop, because every stream needs the old origin to place its births along the
  // way.
  last_origin_ = origin;
}

// Each particle is born at its own moment within the step, so a stream is even at any frame rate and a
// moving emitter leaves an unbroken trail.
void ParticlePlayer::SpawnDue(const Emitter& emitter, Stream& stream, float seconds, Vec2 origin) {
  // A step covers births from `from` up to but not including `to`, so one on the border belongs to
  // the next step alone.
  const double from = stream.time;
  const double to = stream.time += seconds;
  const auto spawn = [&](double birth, float share) {
    const auto age = static_cast<float>(to - birth);
    Spawn(emitter, stream, share, age, Lerp(origin, *last_origin_, age / seconds));
  };

  const double end = emitter.loop ? to : std::min<double>(to, emitter.duration);
  if (emitter.rate > 0) {
    // Births sit on a fixed grid of n / rate. At a rate of 10, a step from 0.25 to 0.45 spawns at
    // 0.3 and 0.4, already aged 0.15 and 0.05.
    for (double n = std::ceil(std::max(from, 0.0) * emitter.rate); n < end * emitter.rate; ++n) {
      spawn(n / emitter.rate, random_.Value());
    }
  }
  const int lastPass = emitter.loop ? static_cast<int>(to / emitter.duration) : 0;
  // Looks one pass back, since a burst timed at the very end of a pass falls on the first moment
  // of the next.
  for (int pass = std::max(emitter.loop ? static_cast<int>(from / emitter.duration) - 1 : 0, 0);
       pass <= lastPass; ++pass) {
    for (const Emitter::Burst& burst : emitter.bursts) {
      const double birth = static_cast<double>(pass) * emitter.duration + burst.time;
      if (birth < from || birth >= to) continue;
      for (int n = 0; n < burst.count; ++n) {
        // Four even particles get shares of 0.125, 0.375, 0.625 and 0.875, which over 0 to 360
        // degrees is 45, 135, 225 and 315.
        spawn(birth, emitter.even ? (static_cast<float>(n) + 0.5f) / static_cast<float>(burst.count)
                                  : random_.Value());
      }
    }
  }
  // Strictly greater, because a burst at exactly `duration` is spawned only once `to` has passed
  // it.
  if (!emitter.loop && to > emitter.duration) stream.emitting = false;
}

void ParticlePlayer::Spawn(const Emitter& emitter, Stream& stream, float share, float age, Vec2 origin) {
  // At the limit new births are dropped, and the live ones stay.
  if (stream.live.size() >= kMostPerEmitter) return;
  const Sprite& sprite = *random_.Pick(emitter.sprites);
  const float angle = Lerp(emitter.angle.least, emitter.angle.most, share) * kDegToRad;
  const Vec2 direction{std::cos(angle), std::sin(angle)};
  const Vec2 inBox = emitter.box * Vec2{random_.Value() - 0.5f, random_.Value() - 0.5f};
  const float width = Pick(emitter.size);
  // A given width keeps the sprite's proportions: a width of 50 makes a 200 by 100 sprite 50 by
  // 25.
  stream.live.push_back({
      .sprite = &sprite,
      .color = random_.Pick(emitter.colors),
      .origin = origin,
      .position = emitter.position + inBox + direction * Pick(emitter.radius),
      .velocity = direction * Pick(emitter.speed),
      .size = width > 0 ? sprite.size * (width / sprite.size.x) : sprite.size,
      .age = 0,
      .life = Pick(emitter.life),
      .rotation = Pick(emitter.rotation),
      .spin = Pick(emitter.spin),
      .flutter = Pick(emitter.flutter),
      .phase = random_.Value(),
  });
  // Carries the newborn from its birth to the end of the step.
  Move(emitter, stream.live.back(), age, Slowing(emitter, age));
}

void ParticlePlayer::Move(const Emitter& emitter, Particle& particle, float seconds, float slowing) {
  const Vec2 before = particle.velocity;
  particle.velocity = (before + emitter.acceleration * seconds) * slowing;
  // Moves by the mean of the old and new velocity. From rest, with an acceleration of 10 and no
  // drag, 0.1 seconds gives a speed of 1 and a distance of 0.05.
  particle.position += (before + particle.velocity) * (seconds / 2);
  particle.rotation += particle.spin * seconds;
  particle.age += seconds;
}

void ParticlePlayer::DrawParticles(DrawList& list, const Node& node, bool inWorld, Color tint) const {
  if (ParticleCount() == 0 || tint.a <= 0) return;
  const Affine worldToNode = node.WorldToLocal();
  SpriteBatch batch(list);
  for (size_t i = 0; i < streams_.size(); ++i) {
    const Emitter& emitter = effect_->emitters[i];
    // Emitter lengths are in pixels; in the world 100 of them make one unit at the default
    // pixelsPerUnit.
    const float unit = inWorld ? 1 / emitter.pixelsPerUnit : 1;
    for (const Particle& particle : streams_[i].live) {
      const float progress = particle.age / particle.life;
      Vec2 position = particle.position;
      if (emitter.sway.x != 0)
        position.x += emitter.sway.x * Swing(particle.age * emitter.sway.y + particle.phase);
      // A world emitter's particles stay about the place where the node stood at their birth;
      // others move along with the node.
      position = position * unit + (emitter.world ? worldToNode.Apply(particle.origin) : Vec2{});

      Vec2 size = particle.size * unit;
      for (int axis = 0; const Curve& curve : emitter.sizeOverLife) size[axis++] *= curve.Sample(progress);
      // The height swings through 0 to negative, which turns the sprite over like a falling leaf.
      if (particle.flutter != 0) size.y *= Swing(particle.age * particle.flutter + particle.phase);
      const float heading =
          emitter.align ? std::atan2(particle.velocity.y, particle.velocity.x) * kRadToDeg : 0;

      const Sprite& sprite = *particle.sprite;
      // Shifting the unit square by the pivot puts the pivot on the particle's position: a pivot
      // of 0.5 gives a square from -0.5 to 0.5.
      batch.Add(sprite, emitter.additive,
                SpriteBatch::Place(sprite, Affine::Trs(position, particle.rotation + heading, size),
                                   {-sprite.pivot.x, -sprite.pivot.y, 1, 1},
                                   particle.color * ColorAt(emitter, progress) * tint));
    }
  }
}

}  // namespace purlwick
