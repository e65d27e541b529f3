/*
 * Loads two character lists and swaps them into the engine's line breaker as a pair. Each run
 * makes one shared `Fix`, which both load callbacks hold, so it lives until the later answer
 * whichever comes first. The second answer triggers the check, the replacement and the log lines.
 * Without an asset manager the same check runs at once and reports both lists as missing.
 */
#include "framework/utility/line_breaking_bootstrap.h"

#include <memory>
#include <optional>

#include "base/debug_utility.h"
#include "base/strings.h"
#include "engine/text/line_breaker.h"
#include "framework/assets/asset_manager.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "LineBreakingBootstrap";

int runs = 0;

std::string Address(std::string_view resource) { return Format("Text/{0}.txt", resource); }

// The resources may be written in lines; only the characters count.
std::u32string Characters(std::string_view text) {
  // Decoded before filtering, so that a character of several UTF-8 bytes counts as one. Everything
  // up to the blank goes, line ends and tabs included; the wide blank U+3000 lies above that and
  // stays.
  std::u32string characters = DecodeUtf8(text);
  std::erase_if(characters, [](char32_t character) { return character <= U' '; });
  return characters;
}

struct Fix {
  std::string phase;
  // Empty means not found. A resource that exists but holds no text is still found, and puts an
  // empty list in use.
  std::optional<std::string> leading, following;
  int answers = 0;

  void Answer(std::optional<std::string>& slot, const std::shared_ptr<TextAsset>& asset) {
    if (asset) slot = asset->text;
    // A null asset counts as an answer too; otherwise one failed load would keep `Apply` from
    // running and its error from being logged.
    if (++answers == 2) Apply();
  }

  void Apply() const {
    if (!leading || !following) {
      return DebugUtility::LogError(
          kTag, Format("{0}: the line-breaking resources are incomplete", phase),
          Format("{0} {1}", LineBreakingBootstrap::kLeadingCharacters, leading ? "found" : "missing"),
          Format("{0} {1}", LineBreakingBootstrap::kFollowingCharacters, following ? "found" : "missing"));
    }
    DebugUtility::Log(kTag, Format("{0}: {1} ({2} bytes), {3} ({4} bytes)", phase,
                                   LineBreakingBootstrap::kLeadingCharacters, leading->size(),
                                   LineBreakingBootstrap::kFollowingCharacters, following->size()));
    // Bound by reference, so the old counts are logged ahead of the replacement, not after it.
    const LineBreakingCharacters& before = GetLineBreakingCharacters();
    DebugUtility::Log(kTag, Format("{0}: before, {1} leading and {2} following characters", phase,
                                   before.leading.size(), before.following.size()));
    SetLineBreakingCharacters({Characters(*leading), Characters(*following)});
    const LineBreakingCharacters& after = GetLineBreakingCharacters();
    DebugUtility::Log(kTag, Format("{0}: line breaking now keeps {1} leading and {2} following characters",
                                   phase, after.leading.size(), after.following.size()));
  }
};

}  // namespace

void LineBreakingBootstrap::ApplyLineBreakingFix(std::string_view phase) {
  DebugUtility::Log(kTag, Format("{0}: run {1} begins", phase, ++runs));
  const auto fix = std::make_shared<Fix>(Fix{std::string(phase)});
  AssetManager* assets = AssetManager::InstanceOrNull();
  if (!assets) return fix->Apply();
  assets->LoadAsset<TextAsset>(Owner::Forever(), Address(kLeadingCharacters),
                               [fix](std::shared_ptr<TextAsset> text) { fix->Answer(fix->leading, text); });
  assets->LoadAsset<TextAsset>(Owner::Forever(), Address(kFollowingCharacters),
                               [fix](std::shared_ptr<TextAsset> text) { fix->Answer(fix->following, text); });
}

}  // namespace purlwick
