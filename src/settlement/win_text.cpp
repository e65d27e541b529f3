/*
 * Picks the win text from one of two tables. The first gathers every row whose condition the level
 * meets and draws one by weight. The second settles on a single situation, the most pressing, and
 * draws among its rows alone. In both, the arguments found for a row are put into its localised
 * text. An empty optional means that no line was found.
 */
#include "settlement/win_text.h"

#include <algorithm>
#include <vector>

#include "base/debug_utility.h"
#include "base/random.h"
#include "config/tables.h"
#include "engine/text/localization.h"
#include "framework/config/config_load_manager.h"
#include "player/level_restart_record.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/rules/level_config.h"
#include "screens/chest_progress.h"
#include "settlement/level_complete_logic.h"
#include "settlement/situations.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "WinText";
// These two rows share the obstacle type and are told apart by id: one names a random obstacle of
// the level, the other the last in table order.
constexpr int kRandomObstacleRowId = 7;
constexpr int kLatestObstacleRowId = 8;
constexpr size_t kBigPieceCells = 5;
constexpr int kHighSkillLookback = 3;

using Arguments = std::vector<FormatArg>;

// The Type column of the first table.
enum class Praise { TenthLevel = 1, FirstOfDay, Hard, BigPiece, Obstacle, Slow, Quick, Booster, Always };
// That of the second, most pressing first.
enum class Moment { Restart = 1, Hundred, NearHundred, Hard, HighSkill, NoviceOrLowSkill, Chest, Collect };

std::string FormatWinText(const std::string& key, const Arguments& arguments) {
  // A text without arguments is returned as it stands and never goes through the formatter.
  if (key.empty()) return {};
  const std::string text = Localization::Get(key);
  return arguments.empty() ? text : FormatList(text, arguments);
}

// An empty optional says that the row does not fit, while an empty list says that it fits and
// needs no arguments. The two must not be confused.
std::optional<Arguments> When(bool fits, Arguments arguments = {}) {
  return fits ? std::optional(std::move(arguments)) : std::nullopt;
}

std::optional<Arguments> Naming(const std::string& key) {
  const std::string name = Localization::Get(key);
  // A name with no localised text makes the row unfit, rather than leaving a gap in the sentence.
  return When(!name.empty(), {name});
}

// An element name that is not in this list counts as not held, so a new table element needs an
// entry here before it can be praised.
bool HeldElement(const CompleteLevelConfig& level, std::string_view element) {
  const std::pair<std::string_view, int> counts[] = {
      {"layer", level.LayersCount},      {"gate", level.GatesPieceCount},
      {"frozen", level.IcePieceCount},   {"combine", level.CombinedHolesCount},
      {"rope", level.HasRopes},          {"secret", level.MysteryPieceCount},
      {"arrow", level.ArrowPiecesCount}, {"floor", level.HasColorFloor},
      {"stone", level.StonePieceCount},  {"lock", level.LockedHolesCount},
      {"crates", level.CreatPieceCount}};
  return std::ranges::any_of(counts,
                             [&](const auto& count) { return count.first == element && count.second > 0; });
}

// Collects the level's elements in table order. If the table lists gate, rope and frozen and the
// level holds gate and rope, row 8 names the rope and row 7 either of the two. Any other row id
// does not fit.
std::optional<Arguments> ObstacleName(const cfg::Tables& tables, const CompleteLevelConfig& level,
                                      int row_id) {
  if (row_id != kRandomObstacleRowId && row_id != kLatestObstacleRowId) return std::nullopt;
  std::vector<std::string> held;
  for (const cfg::Pack::ElementLevel& row : tables.TbElementLevel.DataList()) {
    if (HeldElement(level, row.Elements)) held.push_back(row.Elements);
  }
  if (held.empty()) return std::nullopt;
  return Naming("level_element_" +
                (row_id == kLatestObstacleRowId ? held.back() : Random::Global().Pick(held)));
}

// Each kind of booster is listed once however often it was used: three magnets and one claw give
// two names to pick from.
std::optional<Arguments> BoosterName(const CompleteLevelConfig& level) {
  std::vector<std::string> used;
  if (level.UseMagCount > 0) used.emplace_back("item_magnet");
  if (level.UseClawCount > 0) used.emplace_back("item_claw");
  if (level.UseLightCount > 0) used.emplace_back("item_hint");
  if (level.UseShrUsedCount > 0) used.emplace_back("item_shrinker");
  return used.empty() ? std::nullopt : Naming(Random::Global().Pick(used));
}

bool HasBigPiece(const MvpLevelConfig* level) {
  return level && std::ranges::any_of(level->pieces, [](const MvpPieceConfig& piece) {
           // Exactly five cells: a piece of six does not count.
           return piece.footprint.size() == kBigPieceCells;
         });
}

// The order of the checks is the priority, and the first match ends the search. A restarted level
// 100 gives Restart, not Hundred. Moving a line changes which texts players see.
std::optional<Moment> MostPressingMoment(int level, int difficulty) {
  using Restarts = LevelRestartRecord;
  if (Restarts::HasRestarted(level)) return Moment::Restart;
  if (situation::IsHundred(level)) return Moment::Hundred;
  if (situation::IsNearHundred(level)) return Moment::NearHundred;
  if (situation::IsHard(difficulty)) return Moment::Hard;
  if (Restarts::AreRecentLevelsNeverRestarted(level, kHighSkillLookback, true)) return Moment::HighSkill;
  if (situation::IsNovice(level) || Restarts::HasRecentRestart(level, situation::kLowSkillLookback, 1, false))
    return Moment::NoviceOrLowSkill;
  if (LevelChestProgressResolver::IsChestLevel(level)) return Moment::Chest;
  return std::nullopt;
}

// A row gets arguments by its type or by its text key, because those particular texts contain
// placeholders even when they stand under another type.
Arguments MomentArguments(const cfg::Game::SituationText& row, int level) {
  const auto type = static_cast<Moment>(row.Type);
  if (type == Moment::NearHundred || row.Language == "win_text_19")
    return {situation::LevelsToNextHundred(level), situation::NextHundred(level)};
  if (type == Moment::Hundred || row.Language == "win_text_22") return {level};
  if (type == Moment::Hard || row.Language == "win_text_16") return {LevelCompleteUILogic::GetHardRank()};
  return {};
}

}  // namespace

std::optional<WinTextChoice> WinTextChooser::FromFirstTable() const {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables || tables->TbWinText.DataList().empty()) {
    DebugUtility::Log(kTag, "configs == null || configs.Count == 0 || _lastCompleteConfig == null");
    return std::nullopt;
  }
  const int level = UserLevelDataModelManager::Instance().GetLevelId();
  const int hard_rank = LevelCompleteUILogic::GetHardRank();
  const int seconds = counters_.ElapsedSeconds;
  // With a par of 61, half is 30 by integer division: 30 seconds is quick, 31 to 60 is neither,
  // and 61 is slow. A par of 0 turns both praises off.
  const int par = counters_.TimeNoBooster;
  const auto arguments_if_fitting = [&](const cfg::Pack::WinText& row) -> std::optional<Arguments> {
    switch (static_cast<Praise>(row.Type)) {
      case Praise::TenthLevel: return When(level % 10 == 0, {level});
      case Praise::FirstOfDay: return When(counters_.TodayLevelCount == 1);
      case Praise::Hard: return When(situation::IsHard(counters_.Difficulty), {hard_rank});
      case Praise::BigPiece: return When(HasBigPiece(level_));
      case Praise::Obstacle: return ObstacleName(*tables, counters_, row.Id);
      case Praise::Slow: return When(par > 0 && seconds >= par);
      case Praise::Quick: return When(par > 0 && seconds > 0 && seconds <= par / 2);
      case Praise::Booster: return BoosterName(counters_);
      case Praise::Always: return When(true);
    }
    // Reached for a type that the enum does not know: such a row is left out.
    return std::nullopt;
  };

  std::vector<std::pair<const cfg::Pack::WinText*, Arguments>> candidates;
  std::vector<int> ids, weights;
  int total = 0;
  for (const cfg::Pack::WinText& row : tables->TbWinText.DataList()) {
    // Rows with no weight are dropped before their condition is tried, so they add nothing to the
    // total.
    auto arguments = row.Weight > 0 ? arguments_if_fitting(row) : std::nullopt;
    if (!arguments) continue;
    candidates.emplace_back(&row, std::move(*arguments));
    ids.push_back(row.Id);
    weights.push_back(row.Weight);
    total += row.Weight;
  }

  // Walks the running sum until it reaches the draw. With weights 3, 5 and 2 the total is 10; a
  // draw of 4 passes the first row at 3 and stops at the second, which covers 4 to 8. With no
  // candidates the loop does not run and the answer is empty.
  const int draw = Random::Global().Range(1, total + 1);
  int reached = 0;
  for (const auto& [row, arguments] : candidates) {
    reached += row->Weight;
    if (reached < draw) continue;
    DebugUtility::Log(kTag, Format("weightValue = {0} totalWeight = {1} selectedId = {2} range = [{3},{4}] "
                                   "canShowIds = {5} showWeights = {6}",
                                   draw, total, row->Id, reached - row->Weight + 1, reached,
                                   JoinText(ids, ","), JoinText(weights, ",")));
    return WinTextChoice{row->Id, row->Type, row->Language, FormatWinText(row->Language, arguments)};
  }
  return std::nullopt;
}

std::optional<WinTextChoice> WinTextChooser::FromSecondTable() const {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  const auto* page = MvpGamePageController::InstanceOrNull();
  // Prefers the level on the open game page; the saved level serves only when there is no page.
  const int level = page ? page->CurrentLevelOneBased() : UserLevelDataModelManager::Instance().GetLevelId();
  const std::optional<Moment> moment = MostPressingMoment(level, counters_.Difficulty);
  if (!tables || !moment) return std::nullopt;

  const cfg::Game::SituationText* row = situation::DrawRow(tables->TbwinText2, static_cast<int>(*moment));
  if (!row) return std::nullopt;
  std::string text = FormatWinText(row->Language, MomentArguments(*row, level));
  // An empty text is refused here, so a choice from this table always has words to show.
  if (text.empty()) return std::nullopt;
  return WinTextChoice{row->Id, row->Type, row->Language, std::move(text), true};
}

}  // namespace purlwick
