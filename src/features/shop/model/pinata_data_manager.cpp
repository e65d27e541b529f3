/*
 * Decides which coming level carries a pinata, and draws and grants the pinata's rewards. Wins
 * raise CompletedLevelCount; once it reaches GetLevelStage, OnLevelCompleted marks the next level
 * as pending if it qualifies, and ShouldGeneratePinata then answers yes for that level. Winning
 * the pending level restarts the count, while a pending level that is dropped puts the count back
 * at the stage so that a following win can choose again. Init must run first, since it loads
 * m_Data and repairs what was saved. For the rewards, SaveLevelRewards draws and grants the free
 * part, and SaveAllLevelRewards grants the rest later.
 */
#include "features/shop/model/pinata_data_manager.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/random.h"
#include "base/strings.h"
#include "features/shop/model/pinata_placement.h"
#include "framework/assets/asset_manager.h"
#include "framework/config/config_load_manager.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/app_events.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/rules/piece_lock_rules.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "Pinata";
using Source = analyze::PropertyChange::SourceEnum;

int PlayerLevel() { return UserLevelDataModelManager::CurrentLevelOrFirst(); }

std::string FormatAwardItems(const std::vector<cfg::AwardItem>& items) {
  if (items.empty()) return "empty";
  std::string text;
  for (const cfg::AwardItem& item : items) {
    if (!text.empty()) text += "|";
    text += Format("{0}x{1}", item.ItemID, item.ItemCnt);
  }
  return text;
}

// Leaves out entries without a positive id and count, so a drawn row may yield fewer rewards than
// it lists, or none.
std::vector<RewardData> UsableRewards(const cfg::Game::pinata_reward& row) {
  std::vector<RewardData> rewards;
  for (const cfg::AwardItem& item : row.Reward) {
    if (item.ItemID > 0 && item.ItemCnt > 0) rewards.push_back({item.ItemID, item.ItemCnt});
  }
  return rewards;
}

}  // namespace

// One shared set of hooks into the journey line. A hook may be empty, so the code here tests it
// before calling.
PinataJourneyAccess& PinataDataManager::Journey() {
  static PinataJourneyAccess access;
  return access;
}

void PinataDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  InitCompletedLevelCountIfNeeded();
  NormalizeDataOnInit();
  validation_running_ = false;
  // Read after NormalizeDataOnInit, which may have dropped the pending level; with none left there
  // is nothing to validate.
  validation_finished_ = !m_Data->HasPendingPinataLevel;
  ValidatePendingPlacementOnInit();
}

int PinataDataManager::GetLevelStage() const {
  // Zero is a valid override and makes every count high enough; a negative value means no
  // override.
  if (stage_override_ >= 0) return stage_override_;
  return std::max(0, ConfigHelper::GetConstTabValueByKey("pinata_level_stage", 5));
}

int PinataDataManager::GetOpenLevel() const {
  return ConfigHelper::GetConstTabValueByKey("pinata_level", 31);
}
// Strictly above: with an open level of 31, the player has to be at level 32.
bool PinataDataManager::IsPlayerAboveOpenLevel() const { return GetOpenLevel() < PlayerLevel(); }
bool PinataDataManager::IsOpen() const { return IsPlayerAboveOpenLevel() && GameAbData::IsOpenPinata(); }

// With a stage of 5, a player above the open level starts at 4, so the next win reaches the stage.
// Below it the count rests at 5, a value InitCompletedLevelCountIfNeeded recognises later and
// turns into 4.
int PinataDataManager::GetInitialCompletedLevelCount() const {
  return IsPlayerAboveOpenLevel() ? std::max(0, GetLevelStage() - 1) : GetLevelStage();
}

void PinataDataManager::InitCompletedLevelCountIfNeeded() {
  PinataData& data = *m_Data;
  const bool above = IsPlayerAboveOpenLevel();
  // Runs once the player has passed the open level and the count is still the resting value given
  // below it. A count that differs from the stage is real progress and is kept.
  if (above && data.HasInitCompletedLevelCount && !data.HasInitCompletedLevelCountAfterOpenLevel &&
      !data.HasPendingPinataLevel && data.CompletedLevelCount == GetLevelStage()) {
    data.CompletedLevelCount = GetInitialCompletedLevelCount();
  } else if (data.HasInitCompletedLevelCount) {
    return;
  } else {
    data.HasInitCompletedLevelCount = true;
    // A first run keeps a positive count already in the record and fills in the starting value
    // otherwise.
    if (!data.HasPendingPinataLevel && data.CompletedLevelCount < 1)
      data.CompletedLevelCount = GetInitialCompletedLevelCount();
  }
  data.HasInitCompletedLevelCountAfterOpenLevel = above;
  Save();
}

// Brings the loaded record into a consistent state: no negative count, no leftover level data
// without the pending flag, and no pending level that is unsuitable or already passed. Each branch
// saves only when it changed something.
void PinataDataManager::NormalizeDataOnInit() {
  PinataData& data = *m_Data;
  if (data.CompletedLevelCount < 0) {
    data.CompletedLevelCount = 0;
    Save();
  }
  if (!IsOpen()) {
    if (ResetPendingForClosedActivity()) Save();
    return;
  }
  if (!data.HasPendingPinataLevel) {
    if (data.PendingPinataIsJourney || data.PendingPinataLevelId != 0) {
      ClearPendingPinata();
      Save();
    }
  } else if (!CanPendingLevelPassBasicFilters(data.PendingPinataIsJourney, data.PendingPinataLevelId)) {
    ClearPendingForDefer();
    Save();
  } else if (ClearExpiredPendingPinataIfNeeded()) {
    Save();
  }
}

// Both steps alter the config they are given, so they run on a copy and the loaded one stays as it
// was.
MvpLevelConfig PinataDataManager::BuildPlacementCheckConfig(const MvpLevelConfig& loaded) {
  MvpLevelConfig copy = loaded;
  MvpPieceLockRules::StampMapHoleFromAbIfNeeded(copy);
  MvpPieceLockRules::ApplyMapHoleBoardShapeIfNeeded(copy);
  return copy;
}

// Checks that the pending level's board really has room for a pinata, which needs the level asset
// and may finish later. Without an AssetManager it returns with the check still open, and
// ShouldGeneratePinata starts it again.
void PinataDataManager::ValidatePendingPlacementOnInit() {
  if (!IsOpen() || !m_Data->HasPendingPinataLevel) {
    validation_finished_ = true;
    return;
  }
  if (validation_finished_ || validation_running_ || !AssetManager::HasInstance()) return;

  validation_running_ = true;
  const bool is_journey = m_Data->PendingPinataIsJourney;
  const int level_id = m_Data->PendingPinataLevelId;
  auto checked = [this, is_journey, level_id](const std::optional<MvpLevelConfig>& loaded) {
    validation_running_ = false;
    // A level that failed to load counts as one without room.
    const bool placeable = loaded && PinataController::CanPlacePinata(BuildPlacementCheckConfig(*loaded));
    // The pending level may have changed while the asset was loading, so the result is applied
    // only if the same level is still pending.
    if (IsPendingPinataLevel(is_journey, level_id) && !placeable) {
      ClearPendingForDefer();
      Save();
    }
    validation_finished_ = true;
  };
  if (!is_journey) {
    PurlwickAssetUtility::LoadMainLevelAsset(this, PurlwickAssetUtility::GetLevelConfigId(level_id),
                                             [checked](LoadedLevel level) { checked(level.config); });
    return;
  }
  const std::optional<int> file = Journey().level_json_id ? Journey().level_json_id(level_id) : std::nullopt;
  // A journey level without a file goes through the same callback, which resets the flags and
  // drops the level.
  if (!file) return checked(std::nullopt);
  PurlwickAssetUtility::LoadJourneyLevelAsset(this, *file, checked);
}

// A journey level qualifies if its file can be found. A main line level must not introduce an
// element and must have a difficulty below 1.
bool PinataDataManager::CanPendingLevelPassBasicFilters(bool is_journey, int level_id) {
  if (level_id < 1) return false;
  if (is_journey) return Journey().level_json_id && Journey().level_json_id(level_id).has_value();
  return !PurlwickAssetUtility::IsMainLineElementLevelJson(level_id) &&
         PurlwickAssetUtility::GetLevelDifficulty(level_id) < 1;
}

bool PinataDataManager::CanNextLevelPassBasicFilters(bool next_is_journey, bool next_is_element_unlock_level,
                                                     int next_level_difficulty) {
  return next_is_journey || (!next_is_element_unlock_level && next_level_difficulty < 1);
}

bool PinataDataManager::IsPendingPinataLevel(bool is_journey, int level_id) const {
  const PinataData& data = *m_Data;
  // OnLevelCompleted stores ids raised to at least 1, so the id asked about is raised in the same
  // way: 0 matches a stored 1.
  return data.HasPendingPinataLevel && data.PendingPinataIsJourney == is_journey &&
         data.PendingPinataLevelId == std::max(level_id, 1);
}

// Leaves the count alone and does not save; both are up to the caller. With nothing pending,
// validation counts as finished.
void PinataDataManager::ClearPendingPinata() {
  m_Data->HasPendingPinataLevel = false;
  m_Data->PendingPinataIsJourney = false;
  m_Data->PendingPinataLevelId = 0;
  validation_finished_ = true;
  validation_running_ = false;
}

void PinataDataManager::ClearPendingForDefer() {
  ClearPendingPinata();
  // Marking a level as pending had set the count to 0. Lifting it back to the stage spares the
  // player a second full wait: with a stage of 5 the next win makes 6, which is enough. A higher
  // count is kept.
  m_Data->CompletedLevelCount = std::max(std::max(m_Data->CompletedLevelCount, 0), GetLevelStage());
}

int PinataDataManager::CurrentLevelOfLine(bool is_journey) {
  if (!is_journey) return std::max(1, PlayerLevel());
  return std::max(1, Journey().level_id ? Journey().level_id() : 1);
}

// A pending level has expired once its line has moved past it: 40 is dropped when the current
// level is 41, but kept at 40. The caller must save when this returns true.
bool PinataDataManager::ClearExpiredPendingPinataIfNeeded() {
  const PinataData& data = *m_Data;
  if (!data.HasPendingPinataLevel ||
      data.PendingPinataLevelId >= CurrentLevelOfLine(data.PendingPinataIsJourney))
    return false;
  ClearPendingForDefer();
  return true;
}

void PinataDataManager::DeferPendingPinataIfStillCurrent(bool is_journey, int level_id) {
  if (!IsPendingPinataLevel(is_journey, level_id)) return;
  ClearPendingForDefer();
  Save();
}

bool PinataDataManager::ResetPendingForClosedActivity() {
  PinataData& data = *m_Data;
  const bool above = IsPlayerAboveOpenLevel();
  const int initial = GetInitialCompletedLevelCount();
  // Compared before anything is overwritten, so callers can skip saving when the record already
  // holds the closed state.
  const bool changed = data.HasPendingPinataLevel || data.PendingPinataIsJourney ||
                       data.PendingPinataLevelId != 0 || !data.HasInitCompletedLevelCount ||
                       data.HasInitCompletedLevelCountAfterOpenLevel != above ||
                       data.CompletedLevelCount != initial;
  ClearPendingPinata();
  data.HasInitCompletedLevelCount = true;
  data.HasInitCompletedLevelCountAfterOpenLevel = above;
  data.CompletedLevelCount = initial;
  return changed;
}

// More than a query: it can reset, drop and save the pending level on the way to its answer.
bool PinataDataManager::ShouldGeneratePinata(bool is_journey, int level_id) {
  if (!IsOpen()) {
    if (ResetPendingForClosedActivity()) Save();
    return false;
  }
  if (ClearExpiredPendingPinataIfNeeded()) {
    Save();
    return false;
  }
  if (!IsPendingPinataLevel(is_journey, level_id)) return false;
  if (CanPendingLevelPassBasicFilters(m_Data->PendingPinataIsJourney, m_Data->PendingPinataLevelId)) {
    // The answer does not wait for the placement check, whose callback may still drop the level
    // afterwards.
    if (!validation_finished_) ValidatePendingPlacementOnInit();
    return true;
  }
  ClearPendingForDefer();
  Save();
  return false;
}

bool PinataDataManager::ShouldShowMainLinePinataButton(int level_id) {
  // Saved progress is asked first; if it already has a pinata, ShouldGeneratePinata and its
  // changes to the record are skipped.
  return HasSavedMainLinePinata(level_id) || ShouldGeneratePinata(false, level_id);
}

bool PinataDataManager::HasSavedMainLinePinata(int level_id) {
  const LevelData* level = UserLevelDataModelManager::RecordOrNull();
  // The progress is saved under the level id less one, so level 40 looks for 39.
  if (!level || level->PurlwickSavedProgressLevel != std::max(level_id - 1, 0)) return false;
  if (Trim(level->PurlwickSavedProgressJson).empty()) return false;
  // A collected pinata is known from this flag, without searching the saved cats.
  if (level->PurlwickSavedProgressPinataCollected) return true;
  const std::optional<Json> saved = Json::TryParse(level->PurlwickSavedProgressJson);
  if (!saved || !saved->IsObject()) return false;
  const Json* cats = saved->Find("cats");
  if (!cats || !cats->IsArray()) return false;
  return std::ranges::any_of(cats->Items(), [](const Json& cat) {
    const Json* pinata = cat.IsObject() ? cat.Find("isPinata") : nullptr;
    return pinata && pinata->IsBool() && pinata->AsBool();
  });
}

// Tells the caller, before OnLevelCompleted, whether the next level's board needs checking. It
// works out the count this win would give without storing it: with a stage of 5, a stored 4 gives
// 5 and passes.
bool PinataDataManager::ShouldCheckNextLevelPlacement(bool next_is_journey, bool next_is_element_unlock_level,
                                                      int next_level_difficulty) {
  if (!IsOpen()) {
    if (ResetPendingForClosedActivity()) Save();
    return false;
  }
  InitCompletedLevelCountIfNeeded();
  if (ClearExpiredPendingPinataIfNeeded()) Save();
  if (m_Data->HasPendingPinataLevel) return false;
  const int count = m_Data->CompletedLevelCount;
  const int after_this_win = count < 0 ? 1 : count + 1;
  return after_this_win >= GetLevelStage() &&
         CanNextLevelPassBasicFilters(next_is_journey, next_is_element_unlock_level, next_level_difficulty);
}

void PinataDataManager::OnLevelCompleted(bool current_is_journey, int current_level_id, bool next_is_journey,
                                         int next_level_id, bool next_is_element_unlock_level,
                                         int next_level_difficulty, bool next_can_place_pinata) {
  PinataData& data = *m_Data;
  if (!IsOpen()) {
    ResetPendingForClosedActivity();
    return Save();
  }
  InitCompletedLevelCountIfNeeded();
  // The level just won was the pinata level, so the count restarts and this win is not counted. If
  // that was level 40 and the stage is 5, main line wins 41 to 45 bring the count to 5 and level
  // 46 can be next. With a stage of 0 the code goes on, so the very next level can be chosen.
  if (data.HasPendingPinataLevel && IsPendingPinataLevel(current_is_journey, current_level_id)) {
    ClearPendingPinata();
    data.CompletedLevelCount = 0;
    if (GetLevelStage() > 0) return Save();
  }
  if (data.HasPendingPinataLevel) {
    // Dropping an expired level lifts the count to the stage, so the win being recorded can choose
    // a new level straight away.
    if (ClearExpiredPendingPinataIfNeeded()) Save();
    // A level still waiting for its pinata holds the count back, whichever line it is on.
    if (data.HasPendingPinataLevel) return;
  }
  data.CompletedLevelCount = data.CompletedLevelCount < 0 ? 1 : data.CompletedLevelCount + 1;
  // When the next level does not qualify, the count stays and grows beyond the stage, so each
  // later win tries again.
  if (data.CompletedLevelCount >= GetLevelStage() && next_can_place_pinata &&
      CanNextLevelPassBasicFilters(next_is_journey, next_is_element_unlock_level, next_level_difficulty)) {
    data.HasPendingPinataLevel = true;
    data.PendingPinataIsJourney = next_is_journey;
    data.PendingPinataLevelId = std::max(next_level_id, 1);
    data.CompletedLevelCount = 0;
    // The caller has already vouched for the placement through next_can_place_pinata, so no asset
    // check is due for this level.
    validation_finished_ = true;
    validation_running_ = false;
  }
  Save();
}

// Candidates must not be empty. With weights 20, 30 and 50, a roll of 20 leaves 0 after the first
// row and -30 after the second, so index 1 is picked; rolls 0 to 19 pick index 0. Negative weights
// count as 0.
int PinataDataManager::PickWeightedIndex(const std::vector<const cfg::Game::pinata_reward*>& candidates) {
  int total = 0;
  for (const auto* row : candidates) total += std::max(0, row->Weight);
  last_total_weight_ = total;
  const int count = static_cast<int>(candidates.size());
  // Without any positive weight, every row is equally likely, and -1 is kept for the log as the
  // sign that no weight was rolled.
  if (total < 1) {
    last_random_weight_ = -1;
    return Random::Global().Range(0, count);
  }
  int left = Random::Global().Range(0, total);
  last_random_weight_ = left;
  for (int i = 0; i < count; ++i) {
    left -= std::max(0, candidates[i]->Weight);
    if (left < 0) return i;
  }
  return count - 1;
}

void PinataDataManager::SaveLevelRewards() {
  // Replaces the previous draw whole, including the flag that SaveAllLevelRewards sets. If there
  // are no reward rows, the lists stay empty.
  rewards_ = {};
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables || tables->TbpinataReward.DataList().empty()) return;

  std::vector<const cfg::Game::pinata_reward*> candidates;
  for (const auto& row : tables->TbpinataReward.DataList()) {
    if (!row.Reward.empty()) candidates.push_back(&row);
  }
  const int draws = std::min(RewardSlots, static_cast<int>(candidates.size()));
  for (int slot = 0; slot < draws; ++slot) {
    const int index = PickWeightedIndex(candidates);
    const cfg::Game::pinata_reward& row = *candidates[index];
    DebugUtility::Log(kTag, Format("random id {0}, slot={1}, isAdReward={2}, reward={3}, cfgWeight={4}, "
                                   "randomWeight={5}, totalWeight={6}",
                                   row.Id, slot, slot > 0, FormatAwardItems(row.Reward), row.Weight,
                                   last_random_weight_, last_total_weight_));
    std::vector<purlwick::RewardData>& list =
        slot == 0 ? rewards_.RandomRewardDataList : rewards_.RewardDataList;
    for (const purlwick::RewardData& reward : UsableRewards(row)) list.push_back(reward);
    // A drawn row leaves the pool, so one pinata cannot draw the same row twice, and the next pick
    // weighs only the rows that remain.
    candidates.erase(candidates.begin() + index);
  }
  for (const purlwick::RewardData& reward : rewards_.RandomRewardDataList)
    UserPropDataManager::Instance().AddProp(reward.RewardId, reward.RewardNum, Source::SourcePinataFree);
}

void PinataDataManager::SaveAllLevelRewards() {
  // The flag is set and tested in one step, so a repeated call grants nothing more until a new
  // draw.
  if (std::exchange(rewards_.HasSavedAllRewards, true)) return;
  for (const purlwick::RewardData& reward : rewards_.RewardDataList)
    UserPropDataManager::Instance().AddProp(reward.RewardId, reward.RewardNum, Source::SourcePinataRv);
}

bool PinataDataManager::CanShowPinataRewardAdButton() const {
  // The switch has one mode, 0, which offers the button on every popup.
  return true;
}

void PinataDataManager::RecordPinataRewardAdButtonShown() {
  int& shown = m_Data->PinataRewardAdButtonShowCount;
  // A negative stored count is treated as zero, so this showing becomes the first.
  shown = shown < 0 ? 1 : shown + 1;
  Save();
}

void PinataDataManager::RecordPinataRewardAdButtonClicked() {
  // Only the first click changes the record, so later ones need no save.
  if (std::exchange(m_Data->HasClickedPinataRewardAdButton, true)) return;
  Save();
}

void PinataDataManager::SetGuideFinish() {
  // True records that the guide is over, not that it should be shown.
  m_Data->IsShowGuide = true;
  Save();
}

std::string PinataDataManager::GetLevelStageDebugText() const {
  return Format("Pinata间隔={0} Source={1}", GetLevelStage(),
                HasLevelStageOverrideForDebug() ? "Debug" : "Config");
}

// Unlike the gameplay methods, the debug getters here accept a missing m_Data, so the count text
// can be built before Init.
int PinataDataManager::GetCompletedLevelCountForDebug() const {
  return m_Data ? std::max(0, m_Data->CompletedLevelCount) : 0;
}

bool PinataDataManager::IsCurrentPinataLevelForDebug() const {
  // Compares with the current level of the pending level's own line, so a journey pinata is not
  // measured against the main line.
  return m_Data && m_Data->HasPendingPinataLevel &&
         m_Data->PendingPinataLevelId == CurrentLevelOfLine(m_Data->PendingPinataIsJourney);
}

std::string PinataDataManager::GetLevelCountDebugText() const {
  if (IsCurrentPinataLevelForDebug()) return "当前正在挑战Pinata";
  return Format("距离上一次生成 Pinata 后已完成的关卡数：{0}", GetCompletedLevelCountForDebug());
}

}  // namespace purlwick
