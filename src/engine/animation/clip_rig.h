// Ties clips to the nodes below one root, and remembers where each property rests. Owned by an Animator
// or a TimelinePlayer.
#pragma once

#include <deque>
#include <map>

#include "engine/animation/clip.h"
#include "engine/animation/node_channel.h"

namespace purlwick {

class ClipRig {
 public:
  // Gives the clip's layer to it. What the layer drove before and this clip does not will return to rest,
  // unless it is to be kept.
  void TakeOver(Node& root, const std::shared_ptr<const Clip>& clip, bool keep);
  // Shows the clip at `time`. Below a weight of 1 it is blended with what TakeOver found.
  void Apply(const Clip& clip, float time, float weight = 1);
  // Returns everything to rest. Nodes are looked up again when next needed.
  void Reset();

  // Carries out a `play` key.
  static void Perform(Node& root, const ClipCue& cue);

 private:
  static constexpr int kNoLayer = -1;

  struct Driven {
    NodeChannel channel;
    int layer = kNoLayer;
    bool leaving = false;  // on its way back to rest
    float blendFrom = 0;
  };
  struct Binding {
    std::shared_ptr<const Clip> clip;
    std::vector<Driven*> driven;  // for each track; null where the node is missing
    bool stale = true;
  };

  Binding& Bind(Node& root, const std::shared_ptr<const Clip>& clip);
  Driven* Resolve(Node& root, const ClipTrack& track);

  // Showing a clip switches nodes on, whose components may play another. So neither container moves or
  // drops what it holds.
  std::deque<Driven> driven_;
  std::map<const Clip*, Binding> bindings_;
  unsigned takeovers_ = 0;
  bool any_leaving_ = false;
};

}  // namespace purlwick
