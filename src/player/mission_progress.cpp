/*
 * Turns mission types and report arguments into text for the log, and holds the single slot
 * through which progress reports travel. ReportMissionProgress fetches that slot through Current
 * and calls its function if one is set; the two text helpers take no part in that path.
 */
#include "player/mission_progress.h"

namespace purlwick {

std::string MissionTypeName(MissionType type) {
  switch (type) {
    case MissionType::MainLevelComplete: return "MainLevelComplete";
    case MissionType::CleanBlock: return "CleanBlock";
    case MissionType::JourneyLevelComplete: return "JourneyLevelComplete";
    case MissionType::CleanCat: return "CleanCat";
    case MissionType::PlayJourney: return "PlayJourney";
    case MissionType::OtherDailyMission: return "OtherDailyMission";
    case MissionType::WatchRewardAd: return "WatchRewardAd";
    case MissionType::UseItem: return "UseItem";
    case MissionType::UnlockObstacles: return "UnlockObstacles";
    case MissionType::OpenShop: return "OpenShop";
    case MissionType::PlaySpin: return "PlaySpin";
  }
  // The switch has no default, so a value without a name, such as 8, falls through to here and
  // gives "8".
  return std::to_string(static_cast<int>(type));
}

std::string DescribeMissionArgs(MissionArgs args) {
  std::string text = "[";
  for (const MissionArg& arg : args) {
    // Before the first argument the text is just the bracket, so a comma goes in front of the
    // later ones only; an empty span gives "[]".
    if (text.size() > 1) text += ", ";
    // Pointers are named by type and not followed, so a null one prints the same.
    text += std::visit(
        []<class T>(const T& value) -> std::string {
          if constexpr (std::is_same_v<T, int>)
            return std::to_string(value);
          else if constexpr (std::is_same_v<T, PurlwickToolKind>)
            return "Tool" + std::to_string(static_cast<int>(value));
          else if constexpr (std::is_same_v<T, const PieceModel*>)
            return "PieceModel";
          else if constexpr (std::is_same_v<T, const CatModel*>)
            return "CatModel";
          else if constexpr (std::is_same_v<T, const RopeModel*>)
            return "RopeModel";
          else
            return "CompleteLevelConfig";
        },
        arg);
  }
  return text + "]";
}

MissionReports& MissionReports::Current() {
  // Built on the first call, so the order of static initialisers does not matter.
  static MissionReports reports;
  return reports;
}

}  // namespace purlwick
