// Which missions a new day gets, and the lookups in the order table of the character set. Stateless: every
// call reads the loaded tables and the player's state at that moment. Draws use the global random source.
#pragma once

#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "config/missions.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

// The pickers and unlock conditions of the mission pool.
class MissionPool {
 public:
  using Row = cfg::Activity::MissionData;
  using Rows = std::vector<const Row*>;

  static constexpr int RequiredTotalPoints = 80;  // The picked points must exceed it.
  static constexpr int MinMissionCount = 8;
  static constexpr int TestRequiredMissionCount = 8;
  static constexpr int LinkedExcluded = 1;
  static constexpr int MaxDuplicatePickGuard = 64;
  static constexpr std::string_view JourneyCondition = "journey";
  static constexpr std::string_view AutoHintCondition = "autohint";
  static constexpr std::string_view SpinwheelCondition = "spinwheel";

  // The normal day: by group, weighted, until at least 8 missions worth more than 80 points. Repeats only
  // when the eligible pool cannot reach that otherwise.
  static Rows GetRefreshMissionData(const cfg::Activity::TbMissionData& pool);
  // The character day: at most 8 distinct rows, the first one carrying the character's role.
  static Rows GetRefreshMissionDataTest(const cfg::Activity::TbMissionData& pool);

  // True for no row or no condition.
  static bool IsMissionUnlocked(const Row* row);
  static bool IsMissionInPlatform(const Row* row);
  static bool IsEligible(const Row* row) { return row && IsMissionUnlocked(row) && IsMissionInPlatform(row); }

  static Rows GetEverydayMissions(const Rows& group);
  // Over a non-empty list; uniform when no row has weight.
  static const Row* GetRandomMissionByWeight(const Rows& rows);
  static Rows GetUnselectedMissions(const Rows& group, const std::set<int>& selected);
  static bool NeedMoreMissions(int selected_count, int total_points);
  static int SumMissionPoints(std::span<const Row* const> rows);
};

// The order table: eight items a character group, with their points and prerequisites.
class MissionOrders {
 public:
  using Row = cfg::Activity::mission_order;

  // 0 for a negative role or when no row lists it.
  static int FindGroupByRole(const cfg::Activity::Tbmission_order& orders, int role);
  static bool ColorContainsRole(std::string_view color, int role);
  // Sorted by Item; stable, so equal items keep table order.
  static std::vector<const Row*> GetOrdersByGroup(const cfg::Activity::Tbmission_order& orders, int group);
  static const Row* GetOrder(const cfg::Activity::Tbmission_order& orders, int group, int item);
  static std::vector<int> ParseColorRoles(std::string_view color);
  // A value below 1 empties the list: "0" means no prerequisite.
  static std::vector<int> ParseBeforeItems(std::string_view before);
};

// The ten character colours by id.
struct DailyMissionBallColorMap {
  static bool TryGetElementColor(int color_id, ElementColor& color);
  // 0 when the order's first colour is the role's, 1 when it differs, -1 when either is no colour.
  static int ResolveBallSlot(int role_color_id, std::string_view order_color);
};

}  // namespace purlwick
