// What a booster was aimed at. The numbers are stored in session replays.
#pragma once

#include <cstdint>

namespace purlwick {

enum class PurlwickSessionToolTargetKind : uint8_t { None, Piece, Cat, Dispenser };

}  // namespace purlwick
