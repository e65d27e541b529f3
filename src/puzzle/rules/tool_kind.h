// The four boosters. The numbers are stored in saves.
#pragma once

namespace purlwick {

enum class PurlwickToolKind : int { None, Magnet, Claw, Shrinker, Light };

}  // namespace purlwick
