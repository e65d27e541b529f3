/*
 * Draws the day's missions from the configured pool and reads the order table that goes with them.
 * Both draws first drop the rows that are not eligible, group the rest and pick by weight in
 * phases, each looser than the one before, logging every phase. The normal draw runs until both a
 * mission count and a points total are reached and may repeat a mission at the end; the other
 * starts from a mission with a role, aims at a count alone and never repeats an id. The rows
 * returned are pointers into the table, so the table must outlive them.
 */
#include "features/missions/model/mission_selection.h"

#include <algorithm>
#include <numeric>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/random.h"
#include "base/stable_sort.h"
#include "base/strings.h"
#include "features/missions/model/mission_hooks.h"
#include "platform/ab/game_ab_data.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/levels/asset_utility.h"

namespace purlwick {
namespace {

using Row = MissionPool::Row;
using Rows = MissionPool::Rows;
constexpr const char* kTag = "DailyMission";
constexpr int kDefaultSpinLevel = 18;
constexpr int kDefaultJourneyLevel = 28;

// Rows by group, groups in order of their first row.
struct Groups {
  // Keeps the table's order, which the map would lose by sorting: rows of groups 3, 1, 3 give the
  // ids 3, 1.
  std::vector<int> ids;
  std::map<int, Rows> rows;

  // `added` is true for the first row of a group only, so an id enters the list once however many
  // rows follow.
  void Add(const Row* row) {
    auto [at, added] = rows.try_emplace(row->Group);
    if (added) ids.push_back(row->Group);
    at->second.push_back(row);
  }
};

int PlayerLevel() { return UserLevelDataModelManager::CurrentLevelOrFirst(); }

bool IsJourneyUnlocked() {
  if (const auto& hook = MissionHooks::Current().is_journey_unlocked) {
    // An empty optional means that the journey cannot answer yet. It must not be read as locked,
    // so it falls through to the level test below.
    if (const std::optional<bool> answer = hook()) return *answer;
  }
  // Until the journey's record is loaded, judge from the level alone and touch nothing of the journey's.
  return GameAbData::IsOpenJourney() &&
         PlayerLevel() >= ConfigHelper::GetConstTabValueByKey("journey_level", kDefaultJourneyLevel);
}

std::string Picks(std::span<const Row* const> picks) {
  std::vector<std::string> entries;
  for (size_t i = 0; i < picks.size(); ++i) {
    const Row& row = *picks[i];
    entries.push_back("#" + std::to_string(i + 1) + ":id=" + std::to_string(row.Id) +
                      ",group=" + std::to_string(row.Group) + ",weight=" + std::to_string(row.Weight) +
                      ",points=" + std::to_string(row.Points) +
                      ",everyday=" + (row.Everyday ? "True" : "False"));
  }
  return Join(entries, " | ");
}

void LogSelectionPhase(std::string_view phase, std::span<const Row* const> phase_picks, int total_count,
                       int total_points) {
  const std::string totals = Format("累计count={0}, totalPoints={1}, ", total_count, total_points) +
                             Format("needMore={0}", MissionPool::NeedMoreMissions(total_count, total_points));
  // A phase without picks is still logged, with the running totals, so the log shows which phase
  // filled the day.
  if (phase_picks.empty()) {
    DebugUtility::Log(kTag, "随机任务" + std::string(phase) + "：本轮无新增" + totals);
    return;
  }
  DebugUtility::Log(kTag, Format("随机任务{0}：本轮count={1}, 本轮points={2}, ", phase, phase_picks.size(),
                                 MissionPool::SumMissionPoints(phase_picks)) +
                              totals + Picks(phase_picks));
}

// The running state of the normal picker.
struct Selection {
  // The picks in the order they were made. A repeated pick is listed again, so it adds to the
  // count and to the points once more.
  Rows result;
  std::set<int> ids;
  std::set<int> groups;
  int points = 0;

  bool Enough() const { return !MissionPool::NeedMoreMissions(static_cast<int>(result.size()), points); }
  // The one place that changes the selection, which keeps the list, both sets and the points in
  // step. A null row, the answer of a draw from no rows, is ignored. `phase` collects the same
  // picks for the log, and the caller clears it between phases.
  void Add(const Row* row, Rows& phase) {
    if (!row) return;
    result.push_back(row);
    phase.push_back(row);
    ids.insert(row->Id);
    groups.insert(row->Group);
    points += row->Points;
  }
  void Log(std::string_view phase, const Rows& picks) const {
    LogSelectionPhase(phase, picks, static_cast<int>(result.size()), points);
  }
};

}  // namespace

bool MissionPool::IsMissionInPlatform(const Row* row) { return row && (row->Os == 0 || row->Os == 2); }

// A row without a condition is open. The three named conditions are matched regardless of case,
// and other text is taken as the name of a puzzle element.
bool MissionPool::IsMissionUnlocked(const Row* row) {
  if (!row || row->Condition.empty()) return true;
  const std::string_view condition = row->Condition;
  if (EqualsIgnoreCase(condition, JourneyCondition)) return IsJourneyUnlocked();
  if (EqualsIgnoreCase(condition, AutoHintCondition)) {
    const auto& hook = MissionHooks::Current().is_light_booster_unlocked;
    // Without a hook the mission stays locked, unlike the journey, which has a level test to fall
    // back on.
    return hook && hook();
  }
  if (EqualsIgnoreCase(condition, SpinwheelCondition)) {
    return PlayerLevel() >= ConfigHelper::GetConstTabValueByKey("spin", kDefaultSpinLevel);
  }
  return PurlwickAssetUtility::IsElementUnlocked(condition);
}

Rows MissionPool::GetEverydayMissions(const Rows& group) {
  Rows rows;
  std::ranges::copy_if(group, std::back_inserter(rows), [](const Row* row) { return row->Everyday; });
  return rows;
}

// Subtracts the weights from one draw until it drops below zero. With weights 3, 0 and 5 the total
// is 8: draws 0 to 2 take the first row, 3 to 7 the third, and the second is not picked. Negative
// weights count as 0.
const Row* MissionPool::GetRandomMissionByWeight(const Rows& rows) {
  if (rows.empty()) return nullptr;
  int total = 0;
  for (const Row* row : rows) total += std::max(0, row->Weight);
  // With no positive weight there is nothing to share out, so the rows get equal chances.
  if (total < 1) return rows[Random::Global().Range(0, static_cast<int>(rows.size()))];
  int draw = Random::Global().Range(0, total);
  for (const Row* row : rows) {
    draw -= std::max(0, row->Weight);
    if (draw < 0) return row;
  }
  return rows.back();
}

// Compares ids and not pointers, so a second row with an id already picked is left out as well.
Rows MissionPool::GetUnselectedMissions(const Rows& group, const std::set<int>& selected) {
  Rows rows;
  std::ranges::copy_if(group, std::back_inserter(rows),
                       [&](const Row* row) { return !selected.contains(row->Id); });
  return rows;
}

// Both goals must be met, and the points have to pass the required total: a sum equal to
// `RequiredTotalPoints` still asks for another mission.
bool MissionPool::NeedMoreMissions(int selected_count, int total_points) {
  return selected_count < MinMissionCount || total_points <= RequiredTotalPoints;
}

int MissionPool::SumMissionPoints(std::span<const Row* const> rows) {
  return std::accumulate(rows.begin(), rows.end(), 0,
                         [](int sum, const Row* row) { return sum + row->Points; });
}

// Runs four phases over one shared selection; the later three stop as soon as it is enough. An
// empty table or no eligible row gives an empty list.
Rows MissionPool::GetRefreshMissionData(const cfg::Activity::TbMissionData& pool) {
  if (pool.DataList().empty()) return {};
  Groups groups;
  for (const Row& row : pool.DataList()) {
    if (IsEligible(&row)) groups.Add(&row);
  }
  if (groups.ids.empty()) {
    DebugUtility::Log(kTag, "随机任务：无可用解锁任务。");
    return {};
  }

  Selection picked;
  Rows phase;
  // Each group with everyday rows gives one mission, and `Enough` is not asked here. The day can
  // thus exceed the minimum before the other phases begin.
  for (int group : groups.ids) {
    const Rows daily = GetEverydayMissions(groups.rows[group]);
    if (!daily.empty()) picked.Add(GetRandomMissionByWeight(daily), phase);
  }
  picked.Log("第1次(Everyday组)", phase);

  phase.clear();
  std::vector<int> left;
  // Groups that already gave a mission sit out this phase, which spreads the picks over different
  // groups.
  std::ranges::copy_if(groups.ids, std::back_inserter(left),
                       [&](int group) { return !picked.groups.contains(group); });
  while (!picked.Enough() && !left.empty()) {
    const auto at = left.begin() + Random::Global().Range(0, static_cast<int>(left.size()));
    const int group = *at;
    // The group leaves the list whether or not it yields a pick, so the loop ends after at most
    // one turn per group.
    left.erase(at);
    const Rows open = GetUnselectedMissions(groups.rows[group], picked.ids);
    if (!open.empty()) picked.Add(GetRandomMissionByWeight(open), phase);
  }
  picked.Log("第2次(未选取组)", phase);

  phase.clear();
  // Every unpicked row of all groups now competes in one draw, so a group may give a second
  // mission. The list is rebuilt each turn because the last pick has to drop out.
  while (!picked.Enough()) {
    Rows open;
    for (int group : groups.ids) {
      const Rows rows = GetUnselectedMissions(groups.rows[group], picked.ids);
      open.insert(open.end(), rows.begin(), rows.end());
    }
    // All missions are used up while the goals are still open; the last phase takes over.
    if (open.empty()) break;
    picked.Add(GetRandomMissionByWeight(open), phase);
  }
  picked.Log("第3次(未选取任务)", phase);

  phase.clear();
  if (!picked.Enough()) {
    Rows all;
    for (int group : groups.ids) all.insert(all.end(), groups.rows[group].begin(), groups.rows[group].end());
    // Picks may repeat here, so the rows never run out, and rows worth no points might never reach
    // the total. The guard bounds the loop, which means that the result can still fall short of
    // the goals.
    for (int i = 0; i < MaxDuplicatePickGuard && !picked.Enough(); ++i) {
      picked.Add(GetRandomMissionByWeight(all), phase);
    }
  }
  picked.Log("第4次(允许重复)", phase);
  return picked.result;
}

Rows MissionPool::GetRefreshMissionDataTest(const cfg::Activity::TbMissionData& pool) {
  Rows eligible;
  for (const Row& row : pool.DataList()) {
    if (IsEligible(&row)) eligible.push_back(&row);
  }
  Rows roles;
  // The opening mission needs a role, and rows marked `LinkedExcluded` are kept out of this and
  // both later phases.
  std::ranges::copy_if(eligible, std::back_inserter(roles),
                       [](const Row* row) { return row->Role != -1 && row->Linked != LinkedExcluded; });
  if (roles.empty()) {
    DebugUtility::Log(kTag, "新AB刷新：无可用立绘任务。");
    return {};
  }

  Rows result;
  std::set<int> ids;
  const auto add = [&](const Row* row) {
    // Refuses an id already in the list, so a refused row leaves the count as it was.
    if (!row || ids.contains(row->Id)) return false;
    result.push_back(row);
    ids.insert(row->Id);
    return true;
  };
  // An even draw: the weights play no part in choosing the opening mission.
  const Row* character = roles[Random::Global().Range(0, static_cast<int>(roles.size()))];
  add(character);
  const auto log = [&](std::string_view phase, size_t from) {
    const std::span<const Row* const> picks(result.begin() + static_cast<std::ptrdiff_t>(from), result.end());
    LogSelectionPhase(phase, picks, static_cast<int>(result.size()), SumMissionPoints(result));
  };
  log("新AB(立绘)", 0);

  Groups groups;
  for (const Row* row : eligible) {
    // Leaves out the opening mission's whole group, so this phase brings in other groups first.
    if (row->Linked != LinkedExcluded && row->Group != character->Group && !ids.contains(row->Id))
      groups.Add(row);
  }
  std::vector<int> order = groups.ids;
  // Shuffles the groups from the back; the upper bound `i + 1` lets an entry stay in its place.
  // Without the shuffle, the groups first in the table would win whenever there are more groups
  // than places.
  for (int i = static_cast<int>(order.size()) - 1; i >= 1; --i) {
    std::swap(order[i], order[Random::Global().Range(0, i + 1)]);
  }
  const size_t group_start = result.size();
  for (int group : order) {
    if (static_cast<int>(result.size()) >= TestRequiredMissionCount) break;
    add(GetRandomMissionByWeight(groups.rows[group]));
  }
  log("新AB(按组)", group_start);

  const size_t fill_start = result.size();
  // Too few groups leave places open. They are filled from all remaining rows, the opening
  // mission's group included.
  if (static_cast<int>(result.size()) < TestRequiredMissionCount) {
    Rows open;
    std::ranges::copy_if(eligible, std::back_inserter(open), [&](const Row* row) {
      return row->Linked != LinkedExcluded && !ids.contains(row->Id);
    });
    while (static_cast<int>(result.size()) < TestRequiredMissionCount && !open.empty()) {
      const Row* row = GetRandomMissionByWeight(open);
      // The row is removed before `add` may refuse it, so the list shrinks each turn and the loop
      // ends. When it runs dry, the result stays shorter than the required count.
      open.erase(std::ranges::find(open, row));
      add(row);
    }
  }
  log("新AB(补齐)", fill_start);
  return result;
}

// The first row in table order that lists the role wins. 0 means no group, and the two lookups
// below answer it with an empty list or null.
int MissionOrders::FindGroupByRole(const cfg::Activity::Tbmission_order& orders, int role) {
  if (role < 0) return 0;
  for (const Row& row : orders.DataList()) {
    if (ColorContainsRole(row.Color, role)) return row.Group;
  }
  return 0;
}

// Compares whole numbers, so role 1 is not found in "11,2", as a text search would have it.
bool MissionOrders::ColorContainsRole(std::string_view color, int role) {
  const std::vector<int> roles = ParseColorRoles(color);
  return std::ranges::find(roles, role) != roles.end();
}

std::vector<const MissionOrders::Row*> MissionOrders::GetOrdersByGroup(
    const cfg::Activity::Tbmission_order& orders, int group) {
  std::vector<const Row*> rows;
  if (group <= 0) return rows;
  for (const Row& row : orders.DataList()) {
    if (row.Group == group) rows.push_back(&row);
  }
  // Rows with the same item keep their table order.
  StableSort(rows, std::less<>(), [](const Row* row) { return row->Item; });
  return rows;
}

const MissionOrders::Row* MissionOrders::GetOrder(const cfg::Activity::Tbmission_order& orders, int group,
                                                  int item) {
  if (group <= 0 || item <= 0) return nullptr;
  for (const Row& row : orders.DataList()) {
    if (row.Group == group && row.Item == item) return &row;
  }
  return nullptr;
}

// Skips blank, unreadable and negative parts and keeps the rest in order: "2,x,-1,5" gives 2 and
// 5.
std::vector<int> MissionOrders::ParseColorRoles(std::string_view color) {
  std::vector<int> roles;
  for (const std::string& part : Split(color, ',')) {
    if (Trim(part).empty()) continue;
    const std::optional<int> role = ParseInt(part);
    if (role && *role >= 0) roles.push_back(*role);
  }
  return roles;
}

std::vector<int> MissionOrders::ParseBeforeItems(std::string_view before) {
  std::vector<int> items;
  for (const std::string& part : Split(before, ',')) {
    if (part.empty()) continue;
    const std::optional<int> item = ParseInt(part);
    if (!item) continue;
    // A number below 1 empties the whole list, even after valid items: "1,2,0" gives nothing,
    // while an unreadable part is merely skipped, so "3,x,4" gives 3 and 4.
    if (*item < 1) return {};
    items.push_back(*item);
  }
  return items;
}

// Tests the range before the cast, so an id outside the enum does not become a colour. On failure
// `color` is still written, with the zero value, so callers must go by the returned flag.
bool DailyMissionBallColorMap::TryGetElementColor(int color_id, ElementColor& color) {
  const bool valid = color_id >= 0 && color_id < kElementColorCount;
  color = valid ? static_cast<ElementColor>(color_id) : ElementColor{};
  return valid;
}

// Only the first colour of the list decides. For role colour 2, "2,5" gives slot 0 and "5,2" gives
// slot 1, as long as both are valid colours. An empty list or an invalid colour on either side
// gives -1, which callers must test before using it as an index.
int DailyMissionBallColorMap::ResolveBallSlot(int role_color_id, std::string_view order_color) {
  ElementColor role{};
  ElementColor first{};
  const std::vector<int> colors = MissionOrders::ParseColorRoles(order_color);
  if (!TryGetElementColor(role_color_id, role) || colors.empty() ||
      !TryGetElementColor(colors.front(), first)) {
    return -1;
  }
  return role == first ? 0 : 1;
}

}  // namespace purlwick
