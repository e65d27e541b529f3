// The host file: how the phone and the remote service that the desktop stands in for behave.
// docs/host.md describes it.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "platform/device/debug_unlock_settings.h"

namespace purlwick {

// Enumerators are spelled as in the file.
enum class AdOutcome { completed, closed_early, display_failure, no_fill };
enum class HostRegion { other, eea, brazil };
enum class HostNetwork { wifi, carrier, offline };
enum class PermissionPolicy { ask, allow, deny, unavailable };
// How the sandbox store answers a purchase: `ask` shows its confirmation card.
enum class StoreAnswer { ask, paid, cancelled, failed };
// What becomes of a host file that does not read or is malformed, besides being left out.
enum class UnreadableFile { Logged, Ignored };

struct HostSettings {
  using AbValues = OrderedMap<std::string, Json>;

  struct Ads {
    AdOutcome rewarded = AdOutcome::completed;
    AdOutcome interstitial = AdOutcome::completed;
    bool banner = true;
    // At 0 an ad is over at once, without a card.
    double seconds = 3;
    double revenueUsd = 0.01;
    PURLWICK_FIELDS(Ads, rewarded, interstitial, banner, seconds, revenueUsd)
  };

  struct Store {
    StoreAnswer purchase = StoreAnswer::ask;
    PURLWICK_FIELDS(Store, purchase)
  };

  // What comes with a real SDK. The shipped file has none of it.
  struct Sdk {
    std::string nameKey;
    std::vector<std::vector<int>> names;
    int bootLetterShift = 0;
    PURLWICK_FIELDS(Sdk, nameKey, names, bootLetterShift)
  };

  bool debug = false;
  AbValues ab;
  // Laid over `ab` once the game has chosen the group.
  std::map<int, AbValues> abGroups;
  Ads ads;

  // Empty for the desktop's own.
  std::string language;
  std::string systemLanguage;
  HostRegion region = HostRegion::other;
  std::string mediaSource;

  int memoryMb = 12000;
  std::optional<double> lowMemoryAfterSeconds;
  std::optional<int> freeDiskMb;
  HostNetwork reachability = HostNetwork::wifi;
  // Pixels taken from the left, top, right and bottom.
  std::array<float, 4> safeArea{};

  PermissionPolicy notifications = PermissionPolicy::ask;
  // The payload of a notification whose tap opened the game.
  std::optional<std::string> openedFromNotification;

  std::string privacyPolicyUrl;
  std::string termsUrl;
  Store store;
  Sdk sdk;
  ReleaseDebugUnlockSettings debugUnlock;
  PURLWICK_FIELDS(HostSettings, debug, ab, abGroups, ads, language, systemLanguage, region, mediaSource,
                  memoryMb, lowMemoryAfterSeconds, freeDiskMb, reachability, safeArea, notifications,
                  openedFromNotification, privacyPolicyUrl, termsUrl, store, sdk, debugUnlock)

  // Lays JSON over these settings, member by member. Throws JsonError, and then changes nothing.
  void Overlay(const Json& json);
  // A file that does not read or is malformed is left out whole, and logged with the reason unless it is to
  // be ignored. No plain file (a pipe, a device, a folder) and none of more than 8 MiB reads: such a file is
  // passed over at once, never waited on or read whole.
  void OverlayFile(const std::filesystem::path& file, UnreadableFile unreadable = UnreadableFile::Logged);
};

}  // namespace purlwick
