// The two files of clips for nodes: a `.clips`, which an Animator plays by name, and a `.timeline`, which
// is a single clip. The formats are in docs/engine/animation.md.
#pragma once

#include "engine/animation/clip.h"
#include "engine/scene/asset.h"

namespace purlwick {

class ClipSet : public Asset {
 public:
  struct Transition {
    std::string from;  // empty: any other clip
    std::string to;
    std::string parameter;
    bool whenZero = false;
    float fade = 0;
  };

  static std::shared_ptr<ClipSet> Decode(const AssetData& data);

  // Null for an unknown name.
  std::shared_ptr<const Clip> Find(std::string_view name) const;

  ClipMap clips;
  std::vector<std::string> defaults;
  std::vector<Transition> transitions;
};

class Timeline : public Asset {
 public:
  static std::shared_ptr<Timeline> Decode(const AssetData& data);

  std::shared_ptr<const Clip> clip;
};

}  // namespace purlwick
