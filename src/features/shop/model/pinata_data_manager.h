// Which level carries the pinata, and what the pinata gives. Above the open level every win counts toward an
// interval; when the count reaches it the next eligible level becomes the pending pinata level until it is
// won, deferred or passed. Winning it draws three rewards by weight without repetition: the first is
// granted at once, the other two wait for the reward popup's video and are lost when the game ends.
//
// Callers: the level preparation asks ShouldGeneratePinata (through PinataController), the level page asks
// ShouldCheckNextLevelPlacement and IsPendingPinataLevelForCompletion at each win and reports it through
// PinataUILogic::OnLevelCompleted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "config/game.h"
#include "player/data_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {

struct MvpLevelConfig;

struct PinataData : BaseData {
  bool IsShowGuide = false;
  // Wins since the last placement.
  int CompletedLevelCount = 0;
  bool HasPendingPinataLevel = false;
  bool PendingPinataIsJourney = false;
  // One-based: a main-line level or a journey level id.
  int PendingPinataLevelId = 0;
  bool HasInitCompletedLevelCount = false;
  // The last seed was taken above the open level.
  bool HasInitCompletedLevelCountAfterOpenLevel = false;
  int PinataRewardAdButtonShowCount = 0;
  bool HasClickedPinataRewardAdButton = false;
  PURLWICK_FIELDS(PinataData, IsShowGuide, CompletedLevelCount, HasPendingPinataLevel, PendingPinataIsJourney,
                  PendingPinataLevelId, HasInitCompletedLevelCount, HasInitCompletedLevelCountAfterOpenLevel,
                  PinataRewardAdButtonShowCount, HasClickedPinataRewardAdButton)
};

// The rewards of the last won pinata level. Never saved.
struct PinataRewardData {
  // The second and third draws, for the video.
  std::vector<RewardData> RewardDataList;
  // The first draw, granted at once.
  std::vector<RewardData> RandomRewardDataList;
  bool HasSavedAllRewards = false;
};

// What the pinata needs of the journey, which boot plugs in. Without it no journey level can carry a
// pinata, and one pending from an earlier run is deferred.
struct PinataJourneyAccess {
  // The journey's current level.
  std::function<int()> level_id;
  // The level file of a journey level, none when it has none.
  std::function<std::optional<int>(int level_id)> level_json_id;
};

class PinataDataManager : public DataManagerSingleton<PinataDataManager, PinataData> {
 public:
  static constexpr int RewardSlots = 3;

  static PinataJourneyAccess& Journey();

  void Init(const std::string& file_name) override;
  PinataData& Data() { return *m_Data; }
  void Save(bool immediate = true) { SaveData(immediate); }

  bool IsOpen() const;
  int GetOpenLevel() const;
  bool IsPlayerAboveOpenLevel() const;
  int GetLevelStage() const;
  int GetInitialCompletedLevelCount() const;

  bool ShouldGeneratePinata(bool is_journey, int level_id);
  void DeferPendingPinataIfStillCurrent(bool is_journey, int level_id);
  bool ShouldShowMainLinePinataButton(int level_id);
  static bool HasSavedMainLinePinata(int level_id);
  bool IsPendingPinataLevelForCompletion(bool is_journey, int level_id) const {
    return IsPendingPinataLevel(is_journey, level_id);
  }
  bool ShouldCheckNextLevelPlacement(bool next_is_journey, bool next_is_element_unlock_level,
                                     int next_level_difficulty);
  void OnLevelCompleted(bool current_is_journey, int current_level_id, bool next_is_journey,
                        int next_level_id, bool next_is_element_unlock_level, int next_level_difficulty,
                        bool next_can_place_pinata);

  void SaveLevelRewards();
  void SaveAllLevelRewards();
  const PinataRewardData& RewardData() const { return rewards_; }

  bool CanShowPinataRewardAdButton() const;
  void RecordPinataRewardAdButtonShown();
  void RecordPinataRewardAdButtonClicked();

  bool GetGuideFinish() const { return m_Data->IsShowGuide; }
  void SetGuideFinish();

  void ClearPendingPinata();
  static bool CanNextLevelPassBasicFilters(bool next_is_journey, bool next_is_element_unlock_level,
                                           int next_level_difficulty);

  // Debug page and overlay. The override lasts for the run.
  void SetLevelStageOverrideForDebug(int level_stage) { stage_override_ = std::max(level_stage, 0); }
  void ClearLevelStageOverrideForDebug() { stage_override_ = -1; }
  bool HasLevelStageOverrideForDebug() const { return stage_override_ >= 0; }
  int GetLevelStageForDebug() const { return GetLevelStage(); }
  std::string GetLevelStageDebugText() const;
  std::string GetLevelCountDebugText() const;
  int GetCompletedLevelCountForDebug() const;
  bool IsCurrentPinataLevelForDebug() const;

  // A copy of a loaded board with the lock-region shape it is played with, for the free-cell check.
  static MvpLevelConfig BuildPlacementCheckConfig(const MvpLevelConfig& loaded);

  bool IsPlacementValidationFinished() const { return validation_finished_; }

 private:
  void InitCompletedLevelCountIfNeeded();
  void NormalizeDataOnInit();
  void ValidatePendingPlacementOnInit();
  static bool CanPendingLevelPassBasicFilters(bool is_journey, int level_id);
  bool IsPendingPinataLevel(bool is_journey, int level_id) const;
  void ClearPendingForDefer();
  bool ClearExpiredPendingPinataIfNeeded();
  bool ResetPendingForClosedActivity();
  static int CurrentLevelOfLine(bool is_journey);
  // The draw; exposed to the log line only.
  int PickWeightedIndex(const std::vector<const cfg::Game::pinata_reward*>& candidates);

  PinataRewardData rewards_;
  bool validation_finished_ = true;
  bool validation_running_ = false;
  int stage_override_ = -1;
  int last_random_weight_ = -1;
  int last_total_weight_ = 0;
};

}  // namespace purlwick
