// One number as a function of time, and the notation for keys that every animation format uses.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ease.h"

namespace purlwick {

class Json;

// Exactly one of keys, wave and passages is in use.
struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;  // of the way from the key before
  };
  struct Wave {
    float centre = 0;
    float amplitude = 0;
    float cycles = 1;
    float phase = 0;
    float length = 0;  // of the clip, in seconds
  };
  // Another curve replayed from `start` until the next passage takes over.
  struct Passage {
    std::shared_ptr<const Curve> source;
    float length = 0;
    float start = 0;
    float speed = 1;
    float strength = 1;
    float neutral = 0;  // what strength 0 would give
    bool loop = false;
    bool reverse = false;
  };

  float Sample(float time) const;
  bool IsWave() const { return keys.empty() && passages.empty(); }

  std::vector<Key> keys;
  Wave wave;
  std::vector<Passage> passages;
};

// What a key holds after its time.
enum class KeyValue { Number, Pair, Colour, Switch, Name };

// One curve for each channel: two for a pair, three for a colour (four if any key gives an alpha), else
// one. A switch is 0 or 1 and a name is its NameId. A wave swings about `neutral`. Throws JsonError.
std::vector<Curve> ReadCurves(const Json& json, KeyValue kind, Ease ease, float neutral);
Ease ReadEase(const Json& json);

// Small numbers that stand for names, so that a curve can carry them. The empty name is 0.
int NameId(std::string_view name);
const std::string& NameOf(int id);

}  // namespace purlwick
