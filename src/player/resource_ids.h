// The ids of inventory items.
#pragma once

namespace purlwick {

struct ResourceIdConfig {
  static constexpr int Coin = 1001;
  static constexpr int ColorCube = 100009;
  static constexpr int PurlwickMagnet = 1011;
  static constexpr int PurlwickClaw = 1012;
  static constexpr int PurlwickShrinker = 1013;
  static constexpr int PurlwickLight = 1016;
};

}  // namespace purlwick
