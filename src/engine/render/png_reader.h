// The first level of a PNG texture as a device takes it, read in one pass: the whole stream inflated at
// once into the bitmap's own storage, each row unfiltered, premultiplied and looked over for its opaque
// blocks where it lies. Made for the pages that the packer writes (8-bit RGBA, not interlaced, no colour
// space but sRGB); any other PNG, and any that is damaged, is answered with nothing and left to libpng,
// whose reading this gives byte for byte. Free of shared state, for the decoding threads.
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/mipmaps.h"

namespace purlwick {

struct PremultipliedPng {
  Bitmap bitmap;
  OpaqueBlocks blocks;
};

std::optional<PremultipliedPng> ReadPremultipliedPng(std::string_view png);

}  // namespace purlwick
