// The daily missions' feature logic: the one object the rest of the game talks to. Play reports progress
// through it; the level page tells it when a level starts and the win when a level is won; the win screen
// asks it for the mission row to offer; the home screen opens the missions page and queues the first-unlock
// guide through it. For the pages it builds the rows and chests, confirms missions, claims chests, picks
// notes and carries out a mission's Go button. Its rules and saves are DailyMissionDataManager's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/missions/model/daily_mission_data_manager.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/ui_data.h"

namespace purlwick {

class TaskItemBase;

enum class DailyMissionJumpFunction : int {
  None = -1,
  EnterMainGame = 0,
  Journey = 1,
  RewardAdCoin = 2,
  Shop = 3,
  LuckySpin = 4
};
enum class DailyMissionOpenSource : int { Default = 0, LevelComplete = 1 };
enum class DailyMissionItemState : int { InProgress = 0, Claimable = 1, Confirmed = 2, Locked = 3 };

class DailyMissionUIData : public UIDataBase {
 public:
  DailyMissionOpenSource OpenSource = DailyMissionOpenSource::Default;
  bool isFromGuide = false;
  bool HideIncompleteMissionButtons() const { return OpenSource == DailyMissionOpenSource::LevelComplete; }
};

class DailyMissionHelpUIData : public UIDataBase {
 public:
  bool IsFirstUnlockGuide = false;
};

class DailyMissionPaperUIData : public UIDataBase {
 public:
  std::string NoteLanguageKey;
};

// One mission row as the pages show it. Amounts are never below 0.
struct DailyMissionItemViewModel {
  DailyMissionItemViewModel() = default;
  DailyMissionItemViewModel(int mission_id, std::string language_key, int current, int target, int points,
                            int role, int jump_function, int order_item, int order_group, bool confirmed,
                            bool unlocked);

  int MissionId = 0;
  std::string LanguageKey;
  int CurrentProgress = 0;
  int TargetProgress = 0;
  int RewardPoints = 0;
  int Role = -1;
  int JumpFunction = -1;
  int OrderItem = 0;
  int OrderGroup = 0;
  bool IsConfirmed = false;
  bool IsUnlocked = false;

  DailyMissionItemState State() const;
  // Progress as the row shows it, never past the target: 12 of 10 reads "10/10".
  int ShownProgress() const { return TargetProgress >= 1 ? std::min(CurrentProgress, TargetProgress) : 0; }
  std::string ProgressText() const;
  // "Missions_Icon3_07"; empty when either is below 1.
  static std::string GetIconSpriteName(int order_group, int order_item);
};

struct DailyMissionChestViewModel {
  int RewardIndex = 0;
  int Price = 0;
  bool IsClaimed = false;
  bool CanClaim = false;
};

class DailyMissionUILogic : public BaseLogic {
 public:
  static constexpr int MissionNotePropId = 1401;
  static constexpr int RewardAdCoinAmount = 100;
  static constexpr const char* JumpRewardPropertyChangeSource = "daily_mission";
  static constexpr const char* RewardAdPlacement = "daily_missions";

  // The entries of the rest of the game.
  void AddMissionProgress(MissionType type, int progress, MissionArgs args);
  void OnGameComplete(const CompleteLevelConfig& level);
  void OnLevelGameplayStarted(bool is_fresh_level_start);
  std::optional<DailyMissionItemViewModel> GetFirstClaimableMissionForSettlement() const;
  void OpenDailyMissionUI(std::shared_ptr<TaskItemBase> task, DailyMissionOpenSource source,
                          bool is_from_guide);
  void OpenDailyMissionUIFromLevelComplete() {
    OpenDailyMissionUI(nullptr, DailyMissionOpenSource::LevelComplete, false);
  }
  static bool IsMainUiOpen();
  // `entrance_target` stands for the home screen's missions button; the hooks answer for it.
  void EnqueueFirstUnlockGuideTask(bool entrance_target);

  // For the pages.
  static std::string GetMainUiName();
  static void CloseDailyMissionUI();
  std::vector<DailyMissionItemViewModel> GetCurrentMissionViewModels(bool sort) const;
  // The names of the marks that stand for what a mission asks, the closest first: its kind followed by the
  // booster, the cats' colour or the obstacle of a mission that names one ("UseItem2", "CleanCat7",
  // "UnlockObstacles2"), then its kind alone ("CleanCat"). Empty for a mission that the tables do not know.
  static std::vector<std::string> GetMissionMarkNames(int mission_id);
  static int CompareMissionDisplayOrder(const DailyMissionItemViewModel& left,
                                        const DailyMissionItemViewModel& right);
  static int GetMissionDisplayPriority(DailyMissionItemState state);
  static float GetMissionProgressRatio(const DailyMissionItemViewModel* view_model);
  static int GetRewardProgress();
  static std::vector<DailyMissionChestViewModel> GetChestViewModels();
  static bool CanClaimProgressReward(int reward_index);
  bool ClaimProgressReward(int reward_index, Vec2 source_position);
  static std::vector<DailyMissionRewardItem> GetProgressRewardPreviewItems(int reward_index);
  static bool TryConfirmMission(int mission_id, DailyMissionConfirmResult& result, bool dispatch_events);
  static void ConfirmMission(int mission_id);
  static void DispatchMissionConfirmedEvents(int mission_id);
  void NavigateToMission(int mission_id);
  void ShowRewardAdCoinReward();
  static void GrantRewardAdCoinReward();
  static void OpenShopFromMission();
  static void OpenLuckySpinFromMission();
  static void OpenDailyMissionHelpUI();
  static void CloseDailyMissionHelpUI();
  static void OpenDailyMissionPaperUI(std::string note_language_key);
  static void CloseDailyMissionPaperUI();
  static void OpenMissionPaperAfterRewards() { OpenDailyMissionPaperUI({}); }
  static std::optional<std::string> PickRandomMissionNoteLanguageKey();
  static bool ContainsMissionNoteReward(const std::vector<int>& claimed_config_ids);
  static int GetDisplayMissionRole();

  // The first-unlock guide's tasks on the home screen.
  static bool CanShowFirstUnlockGuide();
  void EnqueueFirstUnlockHelpTask();
  void EnqueueFirstUnlockEntranceGuideTask();
  bool CanEnqueueFirstUnlockEntranceGuide() const;
  bool CanShowFirstUnlockEntranceGuide() const;

 private:
  static DailyMissionDataManager* Manager();
  bool has_entrance_target_ = false;
};

}  // namespace purlwick
