/*
 * Drives node properties from clips. TakeOver binds a clip's tracks to shared Driven entries and
 * claims its layer; Apply then samples the curves and writes the values, while entries the clip
 * left out return to rest. Apply needs a TakeOver of the same clip first. Setting a property can
 * run components that call back into the rig, which is why the loops and flags here allow for
 * changes midway.
 */
#include "engine/animation/clip_rig.h"

#include "base/console.h"
#include "engine/animation/animator.h"
#include "engine/animation/missing.h"
#include "engine/animation/particle_player.h"
#include "engine/animation/skeleton_player.h"

namespace purlwick {
namespace {

// The first name of a path may lie at any depth, as popups wrap their content at run time.
Node* FindTarget(Node& root, const ClipTarget& target) {
  const std::string_view path = target.path;
  if (path.empty()) return &root;
  Node* node = root.Find(path);
  if (!node) {
    const size_t slash = path.find('/');
    // For "Panel/Icon", "Panel" is sought at any depth and "Icon" from there. Without a slash the
    // whole path is the first name.
    node = root.FindDeep(path.substr(0, slash));
    if (node && slash != path.npos) node = node->Find(path.substr(slash + 1));
  }
  if (!node && !target.optional) {
    Console::Error("A clip names \"" + target.path + "\", which is not under " + root.Path());
  }
  return node;
}

// A skeleton that has the animation comes before an Animator on the same node.
void PlayClipOn(Node& node, const std::string& name) {
  if (auto* player = node.GetComponent<SkeletonPlayer>(); player && player->HasAnimation(name)) {
    player->SetAnimation(name, player->skeleton->FindAnimation(name)->clip->loop);
  } else if (auto* animator = node.GetComponent<Animator>()) {
    animator->Play(name);
  } else {
    ReportMissingClip(name, node.Path());
  }
}

}  // namespace

// Tracks of different clips that drive the same property of a node share one Driven, and with it
// the layer and the start of a blend.
ClipRig::Driven* ClipRig::Resolve(Node& root, const ClipTrack& track) {
  Node* node = FindTarget(root, track.target);
  if (!node) return nullptr;
  for (Driven& known : driven_) {
    if (known.channel.Is(*node, track)) return &known;
  }
  const NodeChannel channel(*node, track);
  if (!channel.Alive()) {
    if (!track.target.optional)
      Console::Error("A clip drives a property that " + node->Path() + " does not have");
    return nullptr;
  }
  const auto vacant =
      std::ranges::find_if(driven_, [](const Driven& known) { return !known.channel.Alive(); });
  if (vacant == driven_.end()) return &driven_.emplace_back(channel);
  // The slot of a dead channel is reused, so bindings that still point to it must let go, or their
  // tracks would drive the new property.
  for (auto& [clip, binding] : bindings_) std::ranges::replace(binding.driven, &*vacant, nullptr);
  return &(*vacant = {channel});
}

ClipRig::Binding& ClipRig::Bind(Node& root, const std::shared_ptr<const Clip>& clip) {
  Binding& binding = bindings_[clip.get()];
  // Holding the clip keeps its address, the map's key, from being reused by another clip.
  binding.clip = clip;
  binding.driven.resize(clip->tracks.size());
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    const Driven* known = binding.driven[i];
    // Targets that were missing or have died are looked up again at each takeover, so nodes
    // created since are found.
    if (binding.stale || !known || !known->channel.Alive())
      binding.driven[i] = Resolve(root, clip->tracks[i]);
  }
  binding.stale = false;
  return binding;
}

void ClipRig::TakeOver(Node& root, const std::shared_ptr<const Clip>& clip, bool keep) {
  ++takeovers_;
  const Binding& binding = Bind(root, clip);
  for (Driven& driven : driven_) {
    if (driven.layer != clip->layer || !driven.channel.Alive()) continue;
    // An entry already leaving goes on leaving even with `keep`. Those this clip drives are
    // reclaimed in the second loop.
    driven.leaving |= !keep;
    driven.blendFrom = driven.channel.Get();
    any_leaving_ |= driven.leaving;
  }
  for (Driven* driven : binding.driven) {
    if (!driven) continue;
    driven->layer = clip->layer;
    driven->leaving = false;
    driven->blendFrom = driven->channel.Get();
  }
}

void ClipRig::Apply(const Clip& clip, float time, float weight) {
  // If a value set below leads to another TakeOver, the count differs and the track loop stops, so
  // this clip does not write over the newer one.
  const unsigned takeovers = takeovers_;
  const auto show = [weight](Driven& driven, float value) {
    const bool blends = weight < 1 && !IsDiscrete(driven.channel.GetProperty());
    driven.channel.Set(blends ? LerpUnclamped(driven.blendFrom, value, weight) : value);
  };

  // Cleared before the loop and gathered again with |=, so a TakeOver in the middle can raise it
  // without being overwritten.
  if (std::exchange(any_leaving_, false)) {
    // By index, because a nested Resolve may append to the deque, which invalidates iterators but
    // not references.
    for (size_t i = 0; i < driven_.size(); ++i) {
      Driven& driven = driven_[i];
      if (driven.leaving && driven.layer == clip.layer) {
        if (weight >= 1) {
          // Released before the last write, so a takeover set off by that write finds the entry
          // free.
          driven.leaving = false;
          driven.layer = kNoLayer;
        }
        // From 10 to a rest of 0, a weight of 0.25 shows 7.5.
        show(driven, driven.channel.Rest());
      }
      any_leaving_ |= driven.leaving;
    }
  }

  const Binding& binding = bindings_.at(&clip);
  for (size_t i = 0; i < clip.tracks.size() && takeovers == takeovers_; ++i) {
    Driven* driven = binding.driven[i];
    if (!driven) continue;
    const float value = clip.tracks[i].curve->Sample(time);
    if (clip.tracks[i].property == Property::Sprite) {
      // Sprites bypass the blend, and their ids must be in the clip's map, or `at` throws.
      driven->channel.SetSprite(clip.sprites.at(static_cast<int>(value)));
    } else {
      show(*driven, value);
    }
  }
}

void ClipRig::Reset() {
  for (auto& [clip, binding] : bindings_) binding.stale = true;
  for (size_t i = 0; i < driven_.size(); ++i) {
    Driven& driven = driven_[i];
    driven.leaving = false;
    // Only entries that a layer holds are written; the others keep their present value.
    if (std::exchange(driven.layer, kNoLayer) != kNoLayer) driven.channel.Set(driven.channel.Rest());
  }
}

void ClipRig::Perform(Node& root, const ClipCue& cue) {
  Node* node = FindTarget(root, cue.target);
  if (!node) return;
  switch (cue.kind) {
    case ClipCue::Kind::PlayClip: return PlayClipOn(*node, cue.name);
    case ClipCue::Kind::StartParticles: return ParticlePlayer::RestartAll(*node);
    case ClipCue::Kind::StopParticles: return ParticlePlayer::StopAll(*node);
    case ClipCue::Kind::Event: return;
  }
}

}  // namespace purlwick
