// A score as finished sound.
#pragma once

#include "sound/score.h"
#include "sound/signal.h"

namespace purlwick::pack {

// The parts balanced, in their room, at the loudness of the score's role. A loop is exactly as long as
// its score; any other sound lasts until it has died away. Throws ContentError for silence or clipping.
Stereo MixDown(const Score& score);

// An Ogg Vorbis file. It decodes to the very same number of samples, so a loop stays seamless.
std::string EncodeVorbis(const Stereo& sound);

}  // namespace purlwick::pack
