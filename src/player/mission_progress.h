// The one door through which play reports progress toward the daily missions: wins, eaten cats, removed
// pieces, opened obstacles, boosters, rewarded ads, the shop and the spin. Any layer from here up may report;
// the missions feature plugs itself in at start-up, and until then a report goes nowhere.
//
//   ReportMissionProgress(MissionType::CleanCat, 1, {&cat});
//   ReportMissionProgress(MissionType::UseItem, 1, {PurlwickToolKind::Magnet, cells});
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace purlwick {

class PieceModel;
class CatModel;
class RopeModel;
struct CompleteLevelConfig;
enum class PurlwickToolKind : int;

// What a mission counts. 8 and 9 are not used.
enum class MissionType : int {
  MainLevelComplete = 0,
  CleanBlock = 1,
  JourneyLevelComplete = 2,
  CleanCat = 3,
  PlayJourney = 4,
  OtherDailyMission = 5,
  WatchRewardAd = 6,
  UseItem = 7,
  UnlockObstacles = 10,
  OpenShop = 11,
  PlaySpin = 12,
};
// "CleanCat"; the number for a value without a name.
std::string MissionTypeName(MissionType type);

// One argument of a report. The judges tell them apart by type, so a cat count is an int and a booster a
// PurlwickToolKind. The models belong to the board and are good for the call only.
using MissionArg = std::variant<int, PurlwickToolKind, const PieceModel*, const CatModel*, const RopeModel*,
                                const CompleteLevelConfig*>;
using MissionArgs = std::span<const MissionArg>;

// "[CatModel, 3]", for the log.
std::string DescribeMissionArgs(MissionArgs args);

struct MissionReports {
  // Runs synchronously: the missions' listeners have heard of the change when it returns.
  std::function<void(MissionType type, int amount, MissionArgs args)> add_progress;

  static MissionReports& Current();
};

inline void ReportMissionProgress(MissionType type, int amount = 1,
                                  std::initializer_list<MissionArg> args = {}) {
  if (const auto& report = MissionReports::Current().add_progress)
    report(type, amount, {args.begin(), args.size()});
}

}  // namespace purlwick
