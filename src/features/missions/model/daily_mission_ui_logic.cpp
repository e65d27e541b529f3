/*
 * Stands between the mission pages and DailyMissionDataManager: queries turn the manager's
 * snapshots and the config tables into view models, while actions go on to the manager, the UI
 * manager or the functions in MissionHooks. Managers, tables and hooks are looked up at the moment
 * of use and may be absent, in which case a query gives an empty or negative answer and an action
 * does nothing or logs a warning. Level events feed progress in, and the snapshot asked for at
 * level start later decides which mission the settlement may show. The first-unlock guide runs as
 * queued tasks that test their conditions again when they run.
 */
#include "features/missions/model/daily_mission_ui_logic.h"

#include <algorithm>
#include <limits>

#include "app/flow/main_game_base.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "base/random.h"
#include "base/stable_sort.h"
#include "features/missions/model/mission_checkers.h"
#include "features/missions/model/mission_hooks.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_item.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "platform/ads/ad_manager.h"
#include "player/message_ids.h"
#include "player/mission_progress.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = "DailyMission";
constexpr const char* kOpen = "come";
constexpr const char* kClose = "out";
using Panels = UIStringConfig;

UGUIManager* Ui() { return UGUIManager::HasInstance() ? &UGUIManager::Instance() : nullptr; }

void Send(int message) {
  if (MessageManager::HasInstance()) MessageManager::Instance().SendMessage(message);
}

}  // namespace

// One shared instance, built on the first call. A hook that nobody has set is an empty function,
// so callers test it before calling.
MissionHooks& MissionHooks::Current() {
  static MissionHooks hooks;
  return hooks;
}

// Rows

DailyMissionItemViewModel::DailyMissionItemViewModel(int mission_id, std::string language_key, int current,
                                                     int target, int points, int role, int jump_function,
                                                     int order_item, int order_group, bool confirmed,
                                                     bool unlocked)
    : MissionId(mission_id),
      LanguageKey(std::move(language_key)),
      CurrentProgress(std::max(0, current)),
      TargetProgress(std::max(0, target)),
      RewardPoints(std::max(0, points)),
      Role(role),
      JumpFunction(jump_function),
      OrderItem(std::max(0, order_item)),
      OrderGroup(std::max(0, order_group)),
      IsConfirmed(confirmed),
      IsUnlocked(unlocked) {}

// The order of the tests matters: a confirmed mission stays Confirmed even if it would now count
// as locked, and a locked one is not Claimable however far its progress has come.
DailyMissionItemState DailyMissionItemViewModel::State() const {
  if (IsConfirmed) return DailyMissionItemState::Confirmed;
  if (!IsUnlocked) return DailyMissionItemState::Locked;
  // The test on the target keeps a mission with target 0 from being claimable at once, since 0 >=
  // 0 would hold.
  if (TargetProgress >= 1 && CurrentProgress >= TargetProgress) return DailyMissionItemState::Claimable;
  return DailyMissionItemState::InProgress;
}

std::string DailyMissionItemViewModel::ProgressText() const {
  return Format("{0}/{1}", ShownProgress(), TargetProgress);
}

// Both numbers count from 1, and 0 means that no order is bound, which gives no sprite name. Group
// 2 with item 7 gives Missions_Icon2_07.
std::string DailyMissionItemViewModel::GetIconSpriteName(int order_group, int order_item) {
  if (order_group < 1 || order_item < 1) return {};
  return Format("Missions_Icon{0}_{1:D2}", order_group, order_item);
}

DailyMissionDataManager* DailyMissionUILogic::Manager() { return DailyMissionDataManager::BoundOrNull(); }

// Entries

void DailyMissionUILogic::AddMissionProgress(MissionType type, int progress, MissionArgs args) {
  DebugUtility::Log(Format("###########type = {0} progress: {1} args: {2} ", MissionTypeName(type), progress,
                           DescribeMissionArgs(args)));
  if (DailyMissionDataManager* manager = Manager()) manager->AddMissionProgress(type, progress, args);
}

// A journey win feeds only the journey mission type. A main-line win also updates the tenth-level
// mission and may prepare the first-unlock guide, both from the current level.
void DailyMissionUILogic::OnGameComplete(const CompleteLevelConfig& level) {
  const bool journey = MainGameBase::CurrentPlayType() == GamePlayType::Journey;
  const MissionArg args[] = {&level};
  AddMissionProgress(journey ? MissionType::JourneyLevelComplete : MissionType::MainLevelComplete, 1, args);
  DailyMissionDataManager* manager = Manager();
  if (!journey && manager) {
    const int current = UserLevelDataModelManager::CurrentLevelOrFirst();
    manager->UpdateTenthLevelMissionProgress(current);
    manager->TryPrepareFirstUnlockGuideAfterMainLevelComplete(current);
  }
  // The refresh comes last so that the win is credited to the set it was played under. Run
  // earlier, it could replace that set and the progress would land on the new one.
  if (manager) manager->TryRefreshDailyMission();
}

void DailyMissionUILogic::OnLevelGameplayStarted(bool is_fresh_level_start) {
  DailyMissionDataManager* manager = Manager();
  if (!manager || !DailyMissionDataManager::CanShowSettlementMissionItem()) return;
  // A resumed level keeps the snapshot it already has. Taking a new one midway would record
  // missions finished earlier in the same level as complete from the start, and the settlement
  // would then pass over them.
  if (is_fresh_level_start || !manager->HasLevelStartMissionSnapshot())
    manager->CaptureLevelStartMissionSnapshot();
}

std::optional<DailyMissionItemViewModel> DailyMissionUILogic::GetFirstClaimableMissionForSettlement() const {
  DailyMissionDataManager* manager = Manager();
  if (!manager || !DailyMissionDataManager::CanShowSettlementMissionItem()) return std::nullopt;
  // Asked for unsorted, so the first match follows the manager's order and not the page's display
  // order.
  for (const DailyMissionItemViewModel& row : GetCurrentMissionViewModels(false)) {
    // Only a mission that became claimable during this level qualifies; one that was already
    // complete at level start is skipped.
    if (row.State() == DailyMissionItemState::Claimable &&
        !manager->WasMissionCompletedAtLevelStart(row.MissionId)) {
      return row;
    }
  }
  return std::nullopt;
}

void DailyMissionUILogic::OpenDailyMissionUI(std::shared_ptr<TaskItemBase> task,
                                             DailyMissionOpenSource source, bool is_from_guide) {
  // Has to run before GetMainUiName below, because a refresh can switch the layout and with it the
  // window that must be opened.
  if (DailyMissionDataManager* manager = Manager()) manager->TryRefreshDailyMission();
  UGUIManager* ui = Ui();
  if (!ui) return;
  auto data = std::make_shared<DailyMissionUIData>();
  data->m_TaskItem = std::move(task);
  data->OpenSource = source;
  data->isFromGuide = is_from_guide;
  ui->ShowUI(GetMainUiName(), data, kOpen);
}

// Looks for both windows, since the page on screen may belong to a layout that a refresh has since
// replaced.
bool DailyMissionUILogic::IsMainUiOpen() {
  UGUIManager* ui = Ui();
  return ui && (ui->IsUIOpen(Panels::MISSIONS_MAIN) || ui->IsUIOpen(Panels::MISSIONS_MAIN_NEW));
}

std::string DailyMissionUILogic::GetMainUiName() {
  DailyMissionDataManager* manager = Manager();
  return manager && manager->IsCurrentDailyMissionTestSet() ? Panels::MISSIONS_MAIN_NEW
                                                            : Panels::MISSIONS_MAIN;
}

void DailyMissionUILogic::CloseDailyMissionUI() {
  UGUIManager* ui = Ui();
  if (!ui) return;
  // Goes by the window that is open and not by GetMainUiName, which follows the current set and
  // could name the other window after a refresh. With neither open, the close request goes to the
  // normal one.
  ui->CloseUI(ui->IsUIOpen(Panels::MISSIONS_MAIN_NEW) ? Panels::MISSIONS_MAIN_NEW : Panels::MISSIONS_MAIN,
              kClose);
}

// The page's rows and chests

std::vector<DailyMissionItemViewModel> DailyMissionUILogic::GetCurrentMissionViewModels(bool sort) const {
  std::vector<DailyMissionItemViewModel> rows;
  DailyMissionDataManager* manager = Manager();
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!manager || !tables) return rows;
  for (const MissionSaveData& mission : manager->GetCurrentMissionSnapshots()) {
    const cfg::Activity::MissionData* row = tables->TbMissionData.GetOrDefault(mission.id);
    // A saved mission whose id is no longer in the table is left out of the page; its saved entry
    // is not touched.
    if (!row) continue;
    const bool unlocked = manager->IsMissionUnlocked(&mission);
    // A locked mission is hidden unless it was already confirmed, so no row returned here has the
    // state Locked.
    if (!unlocked && !mission.isConfirmed) continue;
    rows.emplace_back(mission.id, row->Language, mission.missionProgress, mission.targetMissionProgress,
                      manager->GetMissionRewardPoints(&mission, row), row->Role, row->JumpFunction,
                      mission.orderItem, manager->GetSelectedOrderGroup(), mission.isConfirmed, unlocked);
  }
  if (sort) {
    StableSort(rows, [](const auto& a, const auto& b) { return CompareMissionDisplayOrder(a, b) < 0; });
  }
  return rows;
}

// Returns the names from the most specific to the most general. A colour mission with Checkparam 3
// gives the type's name followed by 3, then the bare type name. The bare name is added for each
// mission found in the table; an unknown id gives an empty list.
std::vector<std::string> DailyMissionUILogic::GetMissionMarkNames(int mission_id) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  const cfg::Activity::MissionData* row = tables ? tables->TbMissionData.GetOrDefault(mission_id) : nullptr;
  if (!row) return {};
  const MissionType type = static_cast<MissionType>(row->Type);
  std::vector<std::string> names;
  // A booster's mission of the first sub-kind names the booster in its second parameter, and a colour's
  // mission the cats' colour; an obstacle's mission names the obstacle (lock, ice, crate, rope, mystery) in
  // its first, so that thawing ice does not show a padlock.
  const bool names_one =
      (type == MissionType::UseItem &&
       row->Param == static_cast<int>(UseItemChecker::UseItemType::UsePropItem)) ||
      (type == MissionType::CleanCat && row->Param == static_cast<int>(CleanCatType::CleanColorCat));
  if (names_one) names.push_back(Format("{0}{1}", MissionTypeName(type), row->Checkparam));
  if (type == MissionType::UnlockObstacles)
    names.push_back(Format("{0}{1}", MissionTypeName(type), row->Param));
  names.push_back(MissionTypeName(type));
  return names;
}

// Negative when left is to be shown first. State decides, then progress among missions still under
// way, then the smaller id. At 3 of 4 (0.75) a mission comes before one at 5 of 10 (0.5), whatever
// their ids.
int DailyMissionUILogic::CompareMissionDisplayOrder(const DailyMissionItemViewModel& left,
                                                    const DailyMissionItemViewModel& right) {
  const int by_state = GetMissionDisplayPriority(left.State()) - GetMissionDisplayPriority(right.State());
  if (by_state != 0) return by_state < 0 ? -1 : 1;
  // Testing left alone is enough, because the states have the same priority by this point.
  // Claimable and confirmed rows skip the ratio and are ordered by id.
  if (left.State() == DailyMissionItemState::InProgress) {
    const float a = GetMissionProgressRatio(&left);
    const float b = GetMissionProgressRatio(&right);
    if (a != b) return a > b ? -1 : 1;
  }
  return left.MissionId < right.MissionId ? -1 : left.MissionId > right.MissionId ? 1 : 0;
}

int DailyMissionUILogic::GetMissionDisplayPriority(DailyMissionItemState state) {
  switch (state) {
    case DailyMissionItemState::Claimable: return 0;
    case DailyMissionItemState::InProgress: return 1;
    case DailyMissionItemState::Confirmed: return 2;
    case DailyMissionItemState::Locked: return 3;
  }
  // Reached only by a value that no case names; such a row sorts behind all the others.
  return std::numeric_limits<int>::max();
}

float DailyMissionUILogic::GetMissionProgressRatio(const DailyMissionItemViewModel* view_model) {
  // Guards the division: a target of 0 gives ratio 0, which puts that mission last among those in
  // progress. The ratio is not capped, so 12 of 10 gives 1.2.
  if (!view_model || view_model->TargetProgress <= 0) return 0;
  return static_cast<float>(view_model->CurrentProgress) / static_cast<float>(view_model->TargetProgress);
}

int DailyMissionUILogic::GetRewardProgress() {
  const DailyMissionDataManager* manager = Manager();
  return manager ? manager->GetRewardProgress() : 0;
}

std::vector<DailyMissionChestViewModel> DailyMissionUILogic::GetChestViewModels() {
  std::vector<DailyMissionChestViewModel> chests;
  if (const DailyMissionDataManager* manager = Manager()) {
    for (const DailyMissionRewardSnapshot& chest : manager->GetRewardSnapshots()) {
      chests.push_back({chest.RewardIndex, chest.Price, chest.IsClaimed, chest.CanClaim});
    }
  }
  return chests;
}

bool DailyMissionUILogic::CanClaimProgressReward(int reward_index) {
  const DailyMissionDataManager* manager = Manager();
  return manager && manager->CanClaimProgressReward(reward_index);
}

bool DailyMissionUILogic::ClaimProgressReward(int reward_index, Vec2 source_position) {
  DailyMissionDataManager* manager = Manager();
  // The tapped chest only has to be claimable itself; the call below then goes for every claimable
  // chest, not just this one.
  if (!manager || !manager->CanClaimProgressReward(reward_index)) return false;
  std::vector<int> claimed;
  if (!manager->TryClaimAllClaimableProgressRewards(claimed)) return false;
  const bool note = ContainsMissionNoteReward(claimed);
  const auto& present = MissionHooks::Current().present_mission_rewards;
  // The claim has already succeeded here, so a missing presenter costs only the display and the
  // answer is still true.
  if (!present) return true;
  // The paper is handed over as a follow-up action instead of being opened here, so the presenter
  // decides when it appears. Without a note among the rewards the action is empty.
  present(claimed, source_position,
          note ? MissionHooks::Action(&OpenMissionPaperAfterRewards) : MissionHooks::Action());
  return true;
}

std::vector<DailyMissionRewardItem> DailyMissionUILogic::GetProgressRewardPreviewItems(int reward_index) {
  const DailyMissionDataManager* manager = Manager();
  return manager ? manager->GetProgressRewardPreviewItems(reward_index)
                 : std::vector<DailyMissionRewardItem>{};
}

bool DailyMissionUILogic::TryConfirmMission(int mission_id, DailyMissionConfirmResult& result,
                                            bool dispatch_events) {
  // Cleared before anything can fail, so without a manager the caller does not read values left
  // from an earlier confirmation.
  result = {};
  DailyMissionDataManager* manager = Manager();
  return manager && manager->TryConfirmMission(mission_id, result, dispatch_events);
}

void DailyMissionUILogic::ConfirmMission(int mission_id) {
  if (DailyMissionDataManager* manager = Manager()) manager->ConfirmMission(mission_id);
}

void DailyMissionUILogic::DispatchMissionConfirmedEvents(int mission_id) {
  if (const DailyMissionDataManager* manager = Manager()) manager->DispatchMissionConfirmedEvents(mission_id);
}

// Go buttons

void DailyMissionUILogic::NavigateToMission(int mission_id) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  const cfg::Activity::MissionData* row = tables ? tables->TbMissionData.GetOrDefault(mission_id) : nullptr;
  if (!row) {
    DebugUtility::LogWarning(kTag, Format("任务跳转失败：找不到配置 missionId={0}", mission_id));
    return;
  }
  const MissionHooks& hooks = MissionHooks::Current();
  // The table's number is cast unchecked and the switch has no default. Each known value returns
  // from its case, so an unknown one drops through to the warning at the end.
  switch (static_cast<DailyMissionJumpFunction>(row->JumpFunction)) {
    case DailyMissionJumpFunction::None: return;
    case DailyMissionJumpFunction::EnterMainGame:
      if (TaskLinkManager::HasInstance()) TaskLinkManager::Instance().StopAndResetQueue();
      CloseDailyMissionUI();
      Send(MessageIdConfig::ON_HOME_TO_MAIN_GAME);
      return;
    case DailyMissionJumpFunction::Journey:
      CloseDailyMissionUI();
      if (hooks.open_journey) hooks.open_journey();
      return;
    // Unlike the jumps that lead elsewhere, this one leaves the page open.
    case DailyMissionJumpFunction::RewardAdCoin: ShowRewardAdCoinReward(); return;
    case DailyMissionJumpFunction::Shop:
      CloseDailyMissionUI();
      OpenShopFromMission();
      return;
    case DailyMissionJumpFunction::LuckySpin:
      CloseDailyMissionUI();
      OpenLuckySpinFromMission();
      return;
  }
  DebugUtility::LogWarning(kTag,
                           Format("未知 JumpFunction={0}, missionId={1}", row->JumpFunction, mission_id));
}

void DailyMissionUILogic::OpenShopFromMission() {
  const MissionHooks& hooks = MissionHooks::Current();
  // An unset unlock hook counts as a locked shop, so the jump stops with a warning in both cases.
  if (!hooks.is_shop_unlocked || !hooks.is_shop_unlocked() || !hooks.open_shop_from_mission) {
    DebugUtility::LogWarning(kTag, "商城未解锁，跳过跳转。");
    return;
  }
  hooks.open_shop_from_mission();
}

void DailyMissionUILogic::OpenLuckySpinFromMission() {
  const auto& open = MissionHooks::Current().open_lucky_spin;
  // Calling the hook is both the attempt and the test: false means that the wheel did not open,
  // and it is treated like an unset hook.
  if (!open || !open()) DebugUtility::LogWarning(kTag, "转盘活动未开启，跳过跳转。");
}

// Only the first callback pays. The failure callback logs and grants nothing, and without an ad
// manager neither is registered.
void DailyMissionUILogic::ShowRewardAdCoinReward() {
  if (!ADManager::HasInstance()) {
    DebugUtility::LogWarning(kTag, "激励广告不可用，跳过发奖。");
    return;
  }
  // The coins are the logic's to pay, so the ad's callbacks hold nothing of the page.
  ADManager::Instance().ShowRewardAd(RewardAdPlacement, &GrantRewardAdCoinReward, [] {
    DebugUtility::LogWarning(kTag, "激励广告播放失败，不发放金币。");
  });
}

void DailyMissionUILogic::GrantRewardAdCoinReward() {
  // Leaves before the presentation as well, so the player is not shown coins that were never
  // added.
  if (!UserPropDataManager::InstanceOrNull() || !UserPropDataManager::Instance().IsBound()) return;
  UserPropDataManager::Instance().AddProp(ResourceIdConfig::Coin, RewardAdCoinAmount,
                                          JumpRewardPropertyChangeSource, true);
  // Display only: the coins are already in the inventory, and an unset presenter does not take
  // them back.
  if (const auto& present = MissionHooks::Current().present_rewards) {
    present({ResourceIdConfig::Coin}, {RewardAdCoinAmount}, Vec2{});
  }
}

// Help and notes

void DailyMissionUILogic::OpenDailyMissionHelpUI() {
  UGUIManager* ui = Ui();
  // Does nothing while the help is already up, so repeated taps do not ask for the window again.
  if (!ui || ui->IsUIOpen(Panels::MISSIONS_HELP)) return;
  ui->ShowUI(Panels::MISSIONS_HELP, std::make_shared<DailyMissionHelpUIData>(), kOpen);
}

void DailyMissionUILogic::CloseDailyMissionHelpUI() {
  if (UGUIManager* ui = Ui()) ui->CloseUI(Panels::MISSIONS_HELP, kClose);
}

void DailyMissionUILogic::OpenDailyMissionPaperUI(std::string note_language_key) {
  UGUIManager* ui = Ui();
  if (!ui || ui->IsUIOpen(Panels::MISSIONS_PAPER)) return;
  // A caller without a key gets a random note. The second test catches a pick that found none, so
  // the window is not opened without a text.
  if (note_language_key.empty()) note_language_key = PickRandomMissionNoteLanguageKey().value_or("");
  if (note_language_key.empty()) {
    DebugUtility::LogWarning(kTag, "打开 Missionspaper 失败：未找到匹配的 MissionNote 文案。");
    return;
  }
  auto data = std::make_shared<DailyMissionPaperUIData>();
  data->NoteLanguageKey = std::move(note_language_key);
  ui->ShowUI(Panels::MISSIONS_PAPER, data, kOpen);
}

void DailyMissionUILogic::CloseDailyMissionPaperUI() {
  if (UGUIManager* ui = Ui()) ui->CloseUI(Panels::MISSIONS_PAPER, kClose);
}

std::optional<std::string> DailyMissionUILogic::PickRandomMissionNoteLanguageKey() {
  const int role = GetDisplayMissionRole();
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  // A negative role means that there is no character to match, which is also the answer without a
  // manager. It is kept apart from the case below, where a role exists but has no note, because
  // only that one is worth a warning.
  if (role < 0 || !tables || tables->TbMissionNote.DataList().empty()) return std::nullopt;
  std::vector<const std::string*> keys;
  for (const cfg::Activity::MissionNote& note : tables->TbMissionNote.DataList()) {
    // Notes without a text key are dropped here, so the draw cannot return an empty key.
    if (note.Color == role && !note.Language.empty()) keys.push_back(&note.Language);
  }
  if (keys.empty()) {
    DebugUtility::LogWarning(kTag, Format("MissionNote 无匹配 Color={0} 的文案配置。", role));
    return std::nullopt;
  }
  // The list is not empty at this point. The draw relies on Range leaving out its upper bound:
  // with 3 keys, only indices 0 to 2 are valid. The chosen key is copied into the result.
  return *keys[Random::Global().Range(0, static_cast<int>(keys.size()))];
}

bool DailyMissionUILogic::ContainsMissionNoteReward(const std::vector<int>& claimed_config_ids) {
  const DailyMissionDataManager* manager = Manager();
  if (!manager) return false;
  // One note in one chest is enough, and the search stops there. An empty list of chests gives
  // false.
  return std::ranges::any_of(claimed_config_ids, [manager](int id) {
    return std::ranges::any_of(
        manager->GetMissionRewardItemsByConfigId(id),
        [](const DailyMissionRewardItem& item) { return item.PropId == MissionNotePropId; });
  });
}

int DailyMissionUILogic::GetDisplayMissionRole() {
  const DailyMissionDataManager* manager = Manager();
  return manager ? manager->GetDisplayCharacterRole() : -1;
}

// The first-unlock guide

void DailyMissionUILogic::EnqueueFirstUnlockGuideTask(bool entrance_target) {
  // Only ever raised here: a call with false leaves an earlier true in place, so the entrance
  // guide can still be queued.
  if (entrance_target) has_entrance_target_ = true;
  if (DailyMissionDataManager* manager = Manager()) {
    manager->EnsureFirstUnlockGuidePendingOnHomeEnter();
    // When the help is to be skipped, its guide is marked as shown and only the entrance guide is
    // queued. Otherwise both are tried, the help first.
    if (manager->ShouldSkipUnlockHelpAndShowEntrance()) {
      manager->MarkFirstUnlockGuideShown();
      EnqueueFirstUnlockEntranceGuideTask();
      return;
    }
  }
  if (CanShowFirstUnlockGuide()) EnqueueFirstUnlockHelpTask();
  EnqueueFirstUnlockEntranceGuideTask();
}

// Asked three times over: before queueing, as the queued task's own condition, and once more as
// the task runs. An unset home hook counts as home not being open, and a help window already on
// screen also blocks the guide.
bool DailyMissionUILogic::CanShowFirstUnlockGuide() {
  const auto& home_open = MissionHooks::Current().is_home_open;
  const DailyMissionDataManager* manager = Manager();
  UGUIManager* ui = Ui();
  return home_open && home_open() && manager && manager->CanShowFirstUnlockGuideOnHome() &&
         !(ui && ui->IsUIOpen(Panels::MISSIONS_HELP));
}

void DailyMissionUILogic::EnqueueFirstUnlockHelpTask() {
  if (!TaskLinkManager::HasInstance()) return;
  TaskLinkManager& queue = TaskLinkManager::Instance();
  // Entering home again before the task has run must not queue a second guide, so the task is
  // looked up by name.
  if (queue.HasTask(TaskNameStringConfig::TASK_DAILY_MISSION_UNLOCK_GUIDE)) return;
  queue.InsertTask(
      std::make_shared<TaskItemBase>(Owner(this), TaskNameStringConfig::TASK_DAILY_MISSION_UNLOCK_GUIDE,
                                     TaskNamePriorityConfig::TASK_DAILY_MISSION_UNLOCK_GUIDE,
                                     &CanShowFirstUnlockGuide, [](const std::shared_ptr<TaskItemBase>& task) {
                                       UGUIManager* ui = Ui();
                                       // The home page may have closed while the task waited.
                                       // Finishing it here matters, because no window opens that
                                       // could take the task over.
                                       if (!CanShowFirstUnlockGuide() || !ui) {
                                         task->SetAsFinish();
                                         return;
                                       }
                                       auto data = std::make_shared<DailyMissionHelpUIData>();
                                       // On this path the task is not finished here; it travels
                                       // with the window's data, so the window has to end it.
                                       data->m_TaskItem = task;
                                       data->IsFirstUnlockGuide = true;
                                       ui->ShowUI(Panels::MISSIONS_HELP, data, kOpen);
                                     }));
}

void DailyMissionUILogic::EnqueueFirstUnlockEntranceGuideTask() {
  // Without a known entrance there is nothing for the guide to point at, so nothing is queued.
  if (!TaskLinkManager::HasInstance() || !has_entrance_target_) return;
  TaskLinkManager& queue = TaskLinkManager::Instance();
  if (queue.HasTask(TaskNameStringConfig::TASK_DAILY_MISSION_ENTRANCE_GUIDE) ||
      !CanEnqueueFirstUnlockEntranceGuide()) {
    return;
  }
  // Captured together with the raw this pointer, so that a callback running later can test whether
  // the object still counts as alive before using it.
  const Owner owner(this);
  queue.InsertTask(std::make_shared<TaskItemBase>(
      owner, TaskNameStringConfig::TASK_DAILY_MISSION_ENTRANCE_GUIDE,
      TaskNamePriorityConfig::TASK_DAILY_MISSION_ENTRANCE_GUIDE,
      [this] { return CanShowFirstUnlockEntranceGuide(); },
      [this, owner](const std::shared_ptr<TaskItemBase>& task) {
        const auto& show = MissionHooks::Current().show_entrance_guide;
        // An unset hook ends the task just as a failed condition does, so the queue is not left
        // waiting for a guide that cannot appear.
        if (!CanShowFirstUnlockEntranceGuide() || !show) {
          task->SetAsFinish();
          return;
        }
        // The callbacks hold the task weakly, so a guide that keeps them does not keep the task
        // alive. If the task is gone, lock() gives null.
        const std::weak_ptr<TaskItemBase> weak = task;
        show(
            [this, owner, weak] {
              // Only this callback marks the guide as shown; the other one finishes the task and
              // leaves the flag as it was. Marking and sending do not need the object, so they
              // come before the owner test.
              if (DailyMissionDataManager* manager = Manager()) manager->MarkFirstUnlockEntranceGuideShown();
              Send(MessageIdConfig::ON_DAILY_MISSION_PROGRESS_UPDATE);
              // The task is passed on to the page instead of being finished here, and the last
              // argument tells the page that the guide opened it.
              if (owner) OpenDailyMissionUI(weak.lock(), DailyMissionOpenSource::Default, true);
            },
            [weak] {
              Send(MessageIdConfig::ON_DAILY_MISSION_PROGRESS_UPDATE);
              if (const auto task = weak.lock()) task->SetAsFinish();
            });
        Send(MessageIdConfig::ON_DAILY_MISSION_PROGRESS_UPDATE);
      }));
}

// Looser than the check for showing: it does not ask whether the entrance is active or a guide is
// already up, since both can change while the task waits in the queue.
bool DailyMissionUILogic::CanEnqueueFirstUnlockEntranceGuide() const {
  const auto& home_open = MissionHooks::Current().is_home_open;
  const DailyMissionDataManager* manager = Manager();
  return home_open && home_open() && has_entrance_target_ && manager &&
         manager->CanEnqueueFirstUnlockEntranceGuideOnHome();
}

bool DailyMissionUILogic::CanShowFirstUnlockEntranceGuide() const {
  const MissionHooks& hooks = MissionHooks::Current();
  const DailyMissionDataManager* manager = Manager();
  // Unset hooks do not all count alike: without the home or target hook the answer is no, while
  // without the showing hook no guide is taken to be on screen.
  return hooks.is_home_open && hooks.is_home_open() && has_entrance_target_ &&
         hooks.is_entrance_target_active && hooks.is_entrance_target_active() && manager &&
         manager->CanShowFirstUnlockEntranceGuideOnHome() &&
         !(hooks.is_entrance_guide_showing && hooks.is_entrance_guide_showing());
}

}  // namespace purlwick
