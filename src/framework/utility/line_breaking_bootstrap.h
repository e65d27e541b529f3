// Keeps the game's own characters together across line ends: those that may not end a line and those
// that may not begin one (Japanese and Chinese need them), read from two text resources of the app's
// content. Start-up runs it once the asset manager is there; texts laid out before are laid out again.
#pragma once

#include <string_view>

namespace purlwick {

class LineBreakingBootstrap {
 public:
  static constexpr std::string_view kLeadingCharacters = "LineBreaking Leading Characters";
  static constexpr std::string_view kFollowingCharacters = "LineBreaking Following Characters";

  // Before the first screen is built.
  static void EnsureLineBreakingTextAssetsBeforeScene() { ApplyLineBreakingFix("BeforeSceneLoad"); }

  // Loads both resources and, once both have come, puts them in place of the characters in use. When
  // either is missing it logs which, and changes nothing. Running it again repeats it harmlessly.
  static void ApplyLineBreakingFix(std::string_view phase);
};

}  // namespace purlwick
