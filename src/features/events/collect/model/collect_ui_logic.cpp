/*
 * Carries the collect event through a level and its aftermath: chips are assigned to a new level,
 * counted as cats are consumed and handed to CollectDataManager at the end, and the settlement is
 * then read back to build reward popups. Progress lives in the manager and the level's config; the
 * logic object itself keeps just an input blocker. Reward popups are chained through their
 * Callback, so running one popup's Callback starts the next step. Queued tasks hand their task
 * item to the panel, or finish it when there is nothing to show.
 */
#include "features/events/collect/model/collect_ui_logic.h"

#include <algorithm>

#include "app/flow/scene_singletons.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "base/json.h"
#include "base/names.h"
#include "base/random.h"
#include "base/record.h"
#include "config/tables.h"
#include "engine/text/localization.h"
#include "features/events/collect/model/collect_hooks.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/module_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/timers/timer_module.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "platform/hooks.h"
#include "player/config_helper.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"
#include "player/task_names.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/rules/level_runtime.h"

namespace purlwick {
namespace {

constexpr const char* kTag = CollectConst::LogTag;
using Panels = UIStringConfig;

// May return null. Callbacks that run later call this again instead of capturing the pointer, so
// they see the manager bound at that moment.
CollectDataManager* Collect() { return CollectDataManager::BoundOrNull(); }

// The few fields read back from a saved board, just enough to tell which chip it carries. The size
// is read as well, because a board below 1 by 1 is treated as no board.
struct SavedCollectChipTypeSnapshot {
  int width = 0;
  int height = 0;
  CollectChipType collectChipType = CollectChipType::NONE;
  PURLWICK_FIELDS(SavedCollectChipTypeSnapshot, width, height, collectChipType)
};

// Accepts a null or already finished task, so exit paths can call it without checking first.
void Finish(const TaskItemPtr& task) {
  if (task && !task->CheckTaskFinish()) task->SetAsFinish();
}

}  // namespace

// Dropping the functions also releases what they captured, such as the remaining steps of a popup
// chain. The base clean-up runs last, after this class's own fields are emptied.
void CollectRewardUIData::OnDelete() {
  Rewards.clear();
  OnRewardGranted = nullptr;
  OnClaimed = nullptr;
  Callback = nullptr;
  UIDataBase::OnDelete();
}

// False without a bound manager, so a true result, here or from IsResourceReady, also means that
// Collect() is not null at that moment.
bool CollectUILogic::IsAbOpen() { return Collect() && CollectDataManager::AbIsOpen(); }

bool CollectUILogic::IsResourceReady() {
  return IsAbOpen() && CollectHooks::CanOpenFeature(HotUpdateFeatureId);
}

// ---- The level

void CollectUILogic::ClearLevelCollectConfig(MvpLevelConfig* config) {
  if (!config) return;
  // NONE is the mark of a level without collecting: counting, the fly animation and the time tips
  // all test this field first or refuse because of it.
  config->collectChipType = CollectChipType::NONE;
  config->collectChipNum = 0;
  config->collectChipAssignedCount = 0;
  config->collectTimerMode = 0;
  config->collectTimerTotalSeconds = 0;
  config->collectTimerRemainingSeconds = 0;
  config->collectTimerTimedOut = false;
  config->collectChipPositions.clear();
}

// With the defaults 2 and 4 the result is 2 or 3. A configured pair of 5 and 5, or a reversed pair
// of 5 and 3, gives 5, so Range is never called with an empty interval.
int CollectUILogic::GetRandomCollectCount() {
  int min = 2;
  int max = 4;
  if (AbTestManager::HasInstance()) {
    const auto ab = AbTestManager::Data();
    min = ab->CollectItemMin();
    max = ab->CollectItemMax();
  }
  // The upper bound is exclusive; equal bounds give the lower one.
  return max <= min ? min : Random::Global().Range(min, max);
}

// Looks up the disappear time by the id of the loaded level JSON, not by the player's level
// number. Returns 0 when there is no page, report, table or row, and a negative time in the row
// also becomes 0.
int CollectUILogic::ResolveCollectJsonDisappearSeconds() {
  const auto& page = PlatformHooks::Current().level_page;
  const LevelPageReport* report = page ? page() : nullptr;
  const int level_json = report ? report->CurrentLoadedJsonLevelId() : 0;
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (level_json <= 0 || !tables) return 0;
  const auto* row = tables->TbcollectJsonTime.GetOrDefault(level_json);
  return row ? std::max(0, row->TimeDisappear) : 0;
}

void CollectUILogic::InitializeCollectTimerConfig(MvpLevelConfig* config) {
  if (!config) return;
  const CollectDataManager* collect = Collect();
  const CollectLevelTimerMode mode =
      collect ? collect->PeriodCollectTimerMode() : CollectLevelTimerMode::None;
  const int configured = ResolveCollectJsonDisappearSeconds();
  // The duration is first set from the table alone, whatever the period's mode is. The policy call
  // below then receives the mode, the same table value and the "collect_time" constant.
  config->collectChipDurationSeconds = configured;
  CollectLevelTimerPolicy::ApplyPeriodTimerToLevel(
      config, mode, configured,
      ConfigHelper::GetConstTabValueByKey("collect_time", CollectLevelTimerPolicy::FixedDurationSeconds));
}

// Decides once, at the start of a fresh level, whether it carries chips. A level continued from a
// save returns at once, so the chip type, count and timer already in its config are left as they
// are.
void CollectUILogic::InitializeLevel(MvpLevelRuntime* runtime, bool can_initialize_collect,
                                     bool continued_from_save, bool is_element_guide_json) {
  if (!runtime || continued_from_save || !can_initialize_collect) return;
  MvpLevelConfig& config = runtime->Config();
  if (is_element_guide_json) return ClearLevelCollectConfig(&config);
  const CollectHooks& hooks = CollectHooks::Current();
  // While an intro is pending nothing is assigned and nothing is cleared; the config keeps what it
  // held. An unset hook counts as no intro pending.
  if ((hooks.hasBoosterIntroPending && hooks.hasBoosterIntroPending()) ||
      (hooks.hasObstacleIntroPending && hooks.hasObstacleIntroPending(*runtime)))
    return;
  CollectDataManager* collect = Collect();
  // Chips wait for the welcome: as long as the manager still needs it, the level falls through to
  // the clearing at the end.
  if (collect && CanAssignCollectChipsToNewLevel(IsResourceReady(), !collect->NeedWelcome())) {
    const CollectChipType type = collect->GetLevelChipType();
    DebugUtility::Log(Format("InitializeLevel  chipType = {0}", EnumName(type)));
    if (type != CollectChipType::NONE && runtime->HasCollectChipCandidate()) {
      const int placed = runtime->AssignRandomCollectChips(type, GetRandomCollectCount());
      // The config is filled in only after chips are really on the board, and it stores the number
      // returned by the runtime, not the number asked for. If 3 were asked for and 2 placed, the
      // assigned count is 2. The collected count starts from 0 because TryAddConsumedCollect adds
      // to it.
      if (placed > 0) {
        config.collectChipAssignedCount = placed;
        config.collectChipType = type;
        config.collectChipNum = 0;
        runtime->FillCollectChipPositions(config.collectChipPositions);
        InitializeCollectTimerConfig(&config);
        return;
      }
    }
  }
  // Reached when the event is not ready, the welcome is still due, there is no chip type or
  // candidate, or no chip was placed. Clearing here keeps a partly set up config from looking like
  // a collect level.
  ClearLevelCollectConfig(&config);
}

// Adds one to the level's count for a cat that carries the level's own chip type. It does not
// remember which cats were counted, so the caller must call it once per consumed cat; a second
// call for the same cat would count it twice.
bool CollectUILogic::TryAddConsumedCollect(MvpLevelRuntime* runtime, const CatModel* cat) {
  if (!runtime || !cat) return false;
  MvpLevelConfig& config = runtime->Config();
  if (config.collectChipType == CollectChipType::NONE) return false;
  // Nothing is counted once the level's timer has run out, and cats with a bomb and pinatas do not
  // count even when they carry a matching chip.
  if (config.collectTimerTimedOut || cat->HasBomb() || cat->IsPinata()) return false;
  if (cat->CollectChipType() != config.collectChipType) return false;
  ++config.collectChipNum;
  if (const auto& refresh = CollectHooks::Current().refreshDebugChipInfo) refresh(*runtime);
  return true;
}

void CollectUILogic::PlayCollectFly(const MvpLevelRuntime* runtime, std::optional<Vec2> start_world_position,
                                    bool accepted_before_timeout, std::function<void()> on_arrived) {
  const auto& fly = CollectHooks::Current().flyChipToBar;
  // A fly hook that returns true takes over on_arrived and has to run it. One that returns false
  // must not have run it, because the call below would then run it a second time.
  if (runtime &&
      CanPlayCollectFly(runtime->Config().collectChipType != CollectChipType::NONE,
                        runtime->Config().collectTimerTimedOut, accepted_before_timeout) &&
      fly && fly(*runtime, start_world_position, on_arrived))
    return;
  // Without an animation the arrival is reported at once, so a caller waiting for it still goes
  // on.
  if (on_arrived) on_arrived();
}

void CollectUILogic::CompleteLevel(CollectChipType collect_chip_type, int collect_chip_num, int level_id) {
  CollectDataManager* collect = Collect();
  if (!collect) return;
  // When the event is ready the result is settled in two steps, OnGameComplete and then
  // FinishSettle. Otherwise the manager is given the chip type and count as display data and
  // neither settling step is called.
  if (IsResourceReady()) {
    collect->OnGameComplete(collect_chip_type, collect_chip_num, level_id);
    collect->FinishSettle();
  } else {
    collect->SetDisplayOnlySettleData(collect_chip_type, collect_chip_num);
  }
}

bool CollectUILogic::HasGudieFirst() const {
  const CollectDataManager* collect = Collect();
  return collect && collect->HasGuideFirst();
}

void CollectUILogic::OnGudieFirst() {
  if (CollectDataManager* collect = Collect()) collect->SetHasGuideFirst(true);
}

// ---- Queued tasks

namespace {
// Without a task queue the task is dropped: neither the check nor the action will run, and the
// caller is not told.
void Insert(BaseLogic* owner, const char* name, int priority, std::function<bool()> check,
            TaskItemBase::Action action) {
  auto* queue = TaskLinkManager::InstanceOrNull();
  if (!queue) return;
  queue->InsertTask(
      std::make_shared<TaskItemBase>(owner, name, priority, std::move(check), std::move(action)));
}
}  // namespace

bool CollectUILogic::CanShowWelcome() const {
  const CollectDataManager* collect = Collect();
  return IsResourceReady() && collect && collect->NeedWelcome();
}

void CollectUILogic::EnqueueWelcomeTask(const std::string& view_from) {
  if (!IsResourceReady()) return;
  Insert(
      this, TaskNameStringConfig::TASK_COLLECT_WELCOME_GUIDE,
      TaskNamePriorityConfig::TASK_COLLECT_WELCOME_GUIDE, [] { return true; },
      [this, view_from](const TaskItemPtr& task) {
        // Conditions are tested again when the task gets its turn, since the welcome may have been
        // shown or its panel opened while it waited. On this path no panel receives the task, so
        // it has to be finished here.
        if (!CanShowWelcome() || CollectHooks::IsPanelOpen(Panels::COLLECT_WELCOME_UI)) return Finish(task);
        auto data = std::make_shared<CollectWelcomeData>();
        data->m_TaskItem = task;
        data->ViewFrom = view_from;
        OpenWelcomeUI(std::move(data));
      });
}

void CollectUILogic::AddShowGrandPrizeRewardTask() {
  if (!IsResourceReady()) return;
  Insert(
      this, TaskNameStringConfig::TASK_COLLECT_GRAND_PRIZE, TaskNamePriorityConfig::TASK_COLLECT_GRAND_PRIZE,
      [] { return true; },
      [this](const TaskItemPtr& task) {
        // The grand prize may have been claimed through the settlement popups before this task
        // runs, so eligibility is checked again and not just at queueing time.
        if (!CanShowGrandPrizeReward() || CollectHooks::IsPanelOpen(Panels::COLLECT_REWARD_UI))
          return Finish(task);
        std::shared_ptr<CollectRewardUIData> data = BuildGrandPrizeRewardUIData(nullptr);
        data->m_TaskItem = task;
        OpenCollectRewardUI(std::move(data));
      });
}

void CollectUILogic::AddGuideTipTask() {
  if (!IsResourceReady()) return;
  Insert(
      this, TaskNameStringConfig::TASK_COLLECT_GUIDE_TIP, TaskNamePriorityConfig::TASK_COLLECT_GUIDE_TIP,
      [] { return true; },
      [this](const TaskItemPtr& task) {
        const auto& show = CollectHooks::Current().showGuideTip;
        // The hook returns true when it has taken the task, and it is then responsible for
        // finishing it. If the guide was already seen, the test stops before the hook is called
        // and the task ends at once.
        if (HasGudieFirst() || !show || !show(Localization::Get("collect_event_guide"), task)) Finish(task);
      });
}

// Needs both a timed period and a level whose own timer mode is set. For a timed period with a
// level that has chips but timer mode 0, level_timed is false and so is the result. A missing
// manager counts as a timed period here, but readiness requires a manager, so the answer is still
// false.
bool CollectUILogic::CanShowCollectTimeTipsForRuntime(const MvpLevelRuntime* runtime) const {
  const CollectDataManager* collect = Collect();
  const bool period_timed = !collect || collect->PeriodCollectTimerMode() != CollectLevelTimerMode::None;
  const bool level_timed = runtime && runtime->Config().collectChipType != CollectChipType::NONE &&
                           runtime->Config().collectTimerMode != 0;
  return CanShowCollectTimeTips(period_timed && level_timed, IsResourceReady(), level_timed,
                                collect && collect->HasShownCollectTimeTips());
}

void CollectUILogic::AddCollectTimeTipsTask(const MvpLevelRuntime* runtime) {
  if (!CanShowCollectTimeTipsForRuntime(runtime)) return;
  // Dereferencing runtime needs no check of its own, because the test above already fails for
  // null. The chip type is captured now, while the eligibility test is repeated on the level when
  // the task runs.
  const CollectChipType type = runtime->Config().collectChipType;
  const Ref<const MvpLevelRuntime> level(runtime);
  Insert(
      this, TaskNameStringConfig::TASK_COLLECT_TIME_TIPS, TaskNamePriorityConfig::TASK_COLLECT_TIME_TIPS,
      [] { return true; },
      [this, level, type](const TaskItemPtr& task) {
        if (!CanExecuteCollectTimeTips(CanShowCollectTimeTipsForRuntime(level.Get()),
                                       CollectHooks::IsPanelOpen(Panels::COLLECT_TIME_TIPS_UI)))
          return Finish(task);
        auto data = std::make_shared<CollectTimeTipsUIData>();
        data->m_TaskItem = task;
        data->ChipType = type;
        CollectHooks::ShowPanel(Panels::COLLECT_TIME_TIPS_UI, std::move(data));
      });
}

// Values other than 1 and 2 give an empty key, which means there is no text for them.
std::string CollectUILogic::ResolveCollectTimeTipsLocalizationKey(int ab_value) {
  if (ab_value == 1) return "collect_timer_tips_1";
  if (ab_value == 2) return "collect_timer_tips_2";
  return {};
}

std::string CollectUILogic::ResolveCollectTimeTipsIconName(CollectChipType chip_type) {
  switch (chip_type) {
    case CollectChipType::CAKE: return "CollectNew_icon_Cake";
    case CollectChipType::BRUSH: return "CollectNew_icon_Pen";
    case CollectChipType::HAT: return "CollectNew_icon_Hat";
    case CollectChipType::JIGSAW: return "CollectNew_icon_Puzzle";
    default: return {};
  }
}

// ---- Home and the settings

CollectChipType CollectUILogic::GetCurrentLevelCollectChipType() const {
  const LevelData* record = UserLevelDataModelManager::RecordOrNull();
  // The saved board counts only if it belongs to the level the player is on. With a board saved on
  // level 11 and the player on 12, the result is NONE; a negative saved level is refused even if
  // both numbers match.
  if (!record || record->PurlwickSavedProgressLevel < 0 ||
      record->PurlwickSavedProgressLevel != record->PurlwickCurrentLevel)
    return CollectChipType::NONE;
  const std::string& text = record->PurlwickSavedProgressJson;
  // This test is also true for an empty string, so an empty or blank save returns NONE quietly and
  // the warning below is kept for text that is really malformed.
  if (std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c); }))
    return CollectChipType::NONE;
  const std::optional<Json> json = Json::TryParse(text);
  if (!json || !json->IsObject()) {
    DebugUtility::LogWarning(kTag, "读取当前关收集物快照失败：", "the saved board is not a JSON object");
    return CollectChipType::NONE;
  }
  const auto snapshot = FromJson<SavedCollectChipTypeSnapshot>(*json);
  if (snapshot.width < 1 || snapshot.height < 1) return CollectChipType::NONE;
  return snapshot.collectChipType;
}

void CollectUILogic::OpenLevelQuit(std::function<void()> action, int collect_num, CollectChipType chip_type) {
  // Leaving the level must not depend on the event's content: if the panel cannot be shown, the
  // quit action runs directly. Otherwise it travels in the panel's Callback and is not run here.
  if (!IsResourceReady()) {
    DebugUtility::LogWarning(kTag, "CollectHat 资源未准备好，跳过关卡退出弹窗并直接执行退出流程。");
    if (action) action();
    return;
  }
  auto data = std::make_shared<CollectQuitLevelUIData>();
  data->Callback = std::move(action);
  data->CollectNum = collect_num;
  data->ChipType = chip_type;
  CollectHooks::ShowPanel(Panels::COLLECT_LEVEL_QUIT, std::move(data));
}

// ---- The views

void CollectUILogic::OpenCollectUI() {
  if (!IsAbOpen()) return;
  if (CollectHooks::CanOpenFeature(HotUpdateFeatureId)) {
    CollectHooks::ShowPanel(Panels::COLLECT_UI, std::make_shared<UIDataBase>());
  } else {
    // This call only asks for the content to be prepared and shows no panel; the view needs
    // another call once the feature can open.
    CollectHooks::PrepareFeature(HotUpdateFeatureId);
  }
}

void CollectUILogic::CloseCollectUI() { CollectHooks::ClosePanel(Panels::COLLECT_UI); }
void CollectUILogic::OpenWelcomeUI(std::shared_ptr<CollectWelcomeData> data) {
  CollectHooks::ShowPanel(Panels::COLLECT_WELCOME_UI, std::move(data));
}
void CollectUILogic::CloseWelcomeUI() { CollectHooks::ClosePanel(Panels::COLLECT_WELCOME_UI); }
void CollectUILogic::OpenCollectRewardUI(UIDataPtr data) {
  CollectHooks::ShowPanel(Panels::COLLECT_REWARD_UI, std::move(data));
}
void CollectUILogic::CloseGrandPrizeUI() { CollectHooks::ClosePanel(Panels::COLLECT_REWARD_UI); }
void CollectUILogic::CloseLevelQuit() { CollectHooks::ClosePanel(Panels::COLLECT_LEVEL_QUIT); }

// ---- The settlement's presentation

void CollectUILogic::GetRewardItemIconAndName(std::string& icon_name, int& num_count) const {
  const CollectDataManager* collect = Collect();
  const CollectSettleData* settle = collect ? collect->LastSettleData() : nullptr;
  if (settle && settle->ChipType != CollectChipType::NONE && settle->AddChip > 0) {
    icon_name = CollectDataManager::GetCollectBigChipName(settle->ChipType);
    num_count = settle->AddChip;
    return;
  }
  icon_name.clear();
  num_count = 0;
}

// Applies the same filter as AddRewardItem, a positive id and a positive count, so the answer
// agrees with whether TryShowSmallReward would find anything to list. TryShowSettleRewards relies
// on that when it decides on a pause.
bool CollectUILogic::HasSettleSmallReward() const {
  const CollectDataManager* collect = Collect();
  const CollectSettleData* settle = collect ? collect->LastSettleData() : nullptr;
  if (!settle) return false;
  return std::ranges::any_of(settle->Rewards, [](const CollectRewardData& reward) {
    return !reward.IsEndless && std::ranges::any_of(reward.Items, [](const CollectRewardItemData& item) {
      return item.ItemId > 0 && item.Count > 0;
    });
  });
}

// Looks at the flag alone and not at the items. A chest without valid items still makes this true;
// TryShowEndlessChestRewards passes over it later.
bool CollectUILogic::HasSettleEndlessChestReward() const {
  const CollectDataManager* collect = Collect();
  const CollectSettleData* settle = collect ? collect->LastSettleData() : nullptr;
  return settle && std::ranges::any_of(settle->Rewards, &CollectRewardData::IsEndless);
}

bool CollectUILogic::CanShowGrandPrizeReward() const {
  const CollectDataManager* collect = Collect();
  return IsResourceReady() && collect && collect->HasGrandPrize();
}

// Merges by id and keeps the order of first appearance: adding id 7 with count 2 and then id 7
// with count 3 leaves one entry with count 5. Entries with an id or count of 0 or less are
// ignored.
void CollectUILogic::AddRewardItem(std::vector<CommonRewardPopupItem>* list, int reward_id, int count) {
  if (!list || reward_id <= 0 || count <= 0) return;
  const auto same = std::ranges::find(*list, reward_id, &CommonRewardPopupItem::RewardId);
  if (same != list->end()) {
    same->Count += count;
  } else {
    list->push_back({reward_id, count});
  }
}

void CollectUILogic::TrackCollectReward(const CommonRewardPopupItem& reward, int reward_type,
                                        bool is_double_reward) {
  if (reward.RewardId < 1 || reward.Count < 1) return;
  const LevelData* record = UserLevelDataModelManager::RecordOrNull();
  const CollectDataManager* collect = Collect();
  // Without a player record the level is sent as 0; without a manager the layer is sent as 1 and
  // the season as 0.
  AnalyticsManager::Track512Commit(
      analyze::CollectReward{.Level = record ? record->PurlwickCurrentLevel : 0,
                             .RewardDouble = is_double_reward ? 1 : 0,
                             .RewardId = reward.RewardId,
                             .RewardLayer = collect ? collect->GetRewardLayer() : 1,
                             .RewardNum = reward.Count,
                             .RewardType = reward_type,
                             .Season = collect ? collect->Data().ActIndex : 0});
}

std::shared_ptr<CollectRewardUIData> CollectUILogic::BuildGrandPrizeRewardUIData(
    std::function<void()> callback) const {
  const CollectDataManager* collect = Collect();
  const CollectSettleData* settle = collect ? collect->LastSettleData() : nullptr;
  // The settlement's own count wins if it is at least 1; a count of 0, or no settlement, falls
  // back to the manager's general value. Title and message are not set here;
  // TryShowGrandPrizeReward fills them in.
  const int count = settle && settle->GrandPrizeCount >= 1 ? settle->GrandPrizeCount
                                                           : CollectDataManager::GrandPrizeCount();
  auto data = std::make_shared<CollectRewardUIData>();
  data->Rewards = {{ResourceIdConfig::Coin, count}};
  data->Callback = std::move(callback);
  // Claiming is what reports the prize back to the manager. The manager is looked up at claim
  // time, and without one the claim is not reported.
  data->OnClaimed = [] {
    if (CollectDataManager* manager = Collect()) manager->OnUIClaimBigReward();
  };
  data->ClaimRewardSource = data->DoubleRewardSource = "collect_activity";
  data->DlgName = "collect_grand_prize";
  data->DlgSource = "game_end_scr";
  data->ClaimBtnName = "collect_final_reward_get";
  data->DoubleBtnName = "collect_final_reward_double";
  data->ClaimBtnSource = data->DoubleBtnSource = "collect_grand_prize";
  data->OnRewardGranted = [](const CommonRewardPopupItem& reward, bool is_double) {
    TrackCollectReward(reward, 2, is_double);
  };
  data->DoubleRewardAdId = "collect_final_reward";
  return data;
}

void CollectUILogic::TryShowSmallReward(std::function<void()> callback) {
  const CollectDataManager* collect = Collect();
  const CollectSettleData* settle = collect ? collect->LastSettleData() : nullptr;
  std::vector<CommonRewardPopupItem> list;
  if (settle) {
    for (const CollectRewardData& reward : settle->Rewards) {
      // Endless chests are left out here because they get popups of their own in
      // TryShowEndlessChestRewards.
      if (reward.IsEndless) continue;
      for (const CollectRewardItemData& item : reward.Items) AddRewardItem(&list, item.ItemId, item.Count);
    }
  }
  // The callback runs immediately when there is nothing to list or the shared reward panel is
  // already open, so the chain goes on without this popup.
  if (list.empty() || CollectHooks::IsPanelOpen(Panels::COLLECT_REWARD_UI)) {
    if (callback) callback();
    return;
  }
  auto data = std::make_shared<CollectRewardUIData>();
  data->TitleStr = Localization::Get("common_rewards");
  data->MsgStr = Localization::Get("collect_stage_reward_des");
  data->Callback = std::move(callback);
  data->Rewards = std::move(list);
  data->DlgName = "collect_stage_reward";
  data->DlgSource = "game_end_scr";
  data->ClaimBtnName = "collect_stage_reward_get";
  data->DoubleBtnName = "collect_stage_reward_double";
  data->ClaimBtnSource = data->DoubleBtnSource = "collect_stage_reward_dlg";
  data->OnRewardGranted = [](const CommonRewardPopupItem& reward, bool is_double) {
    TrackCollectReward(reward, 1, is_double);
  };
  data->DoubleRewardAdId = "collect_stage_reward";
  OpenCollectRewardUI(std::move(data));
}

void CollectUILogic::TryShowGrandPrizeReward(std::function<void()> callback) {
  if (!CanShowGrandPrizeReward() || CollectHooks::IsPanelOpen(Panels::COLLECT_REWARD_UI)) {
    if (callback) callback();
    return;
  }
  std::shared_ptr<CollectRewardUIData> data = BuildGrandPrizeRewardUIData(std::move(callback));
  data->TitleStr = Localization::Get("collect_grand_prize_title");
  data->MsgStr = Localization::Get("collect_grand_prize_desc");
  OpenCollectRewardUI(std::move(data));
}

// Shows one chest per call and continues from the next index through the popup's Callback. For
// rewards of stage, chest, empty chest, chest, a start at 0 shows index 1 and passes on 2; that
// call skips 2, shows 3 and passes on 4; the last call finds nothing and runs the final callback.
void CollectUILogic::TryShowEndlessChestRewards(int start_index, std::function<void()> callback) {
  const CollectDataManager* collect = Collect();
  const CollectSettleData* settle = collect ? collect->LastSettleData() : nullptr;
  const int count = settle ? static_cast<int>(settle->Rewards.size()) : 0;
  for (int i = std::max(0, start_index); i < count; ++i) {
    const CollectRewardData& chest = settle->Rewards[static_cast<size_t>(i)];
    if (!chest.IsEndless) continue;
    // An open reward panel ends the whole run, not just this chest: the loop stops and the final
    // callback runs.
    if (CollectHooks::IsPanelOpen(Panels::COLLECT_REWARD_UI)) break;
    std::vector<CommonRewardPopupItem> list;
    for (const CollectRewardItemData& item : chest.Items) AddRewardItem(&list, item.ItemId, item.Count);
    if (list.empty()) continue;
    auto data = std::make_shared<CollectRewardUIData>();
    data->TitleStr = Localization::Get("collect_grand_prize_title");
    data->MsgStr = Localization::Get("collect_grand_prize_desc");
    data->Rewards = std::move(list);
    data->DlgName = "collect_grand_prize";
    data->DlgSource = "game_end_scr";
    data->ClaimBtnName = "collect_final_reward_get";
    data->DoubleBtnName = "collect_final_reward_double";
    data->ClaimBtnSource = data->DoubleBtnSource = "collect_grand_prize";
    data->OnRewardGranted = [](const CommonRewardPopupItem& reward, bool is_double) {
      TrackCollectReward(reward, 1, is_double);
    };
    data->DoubleRewardAdId = "collect_final_reward";
    // Captures an index and not a reference to the chest, since the settlement is fetched anew on
    // each call. The final callback is copied into every step so that the last one can still run
    // it.
    data->Callback = [this, next = i + 1, callback] {
      DelayRewardPopupSwitch([this, next, callback] { TryShowEndlessChestRewards(next, callback); });
    };
    OpenCollectRewardUI(std::move(data));
    return;
  }
  if (callback) callback();
}

// Leaves a short gap between two popups and blocks input during it, so taps cannot reach the
// screen beneath. A blocker that is already held is kept rather than pushed again.
void CollectUILogic::DelayRewardPopupSwitch(std::function<void()> action) {
  if (!reward_popup_switch_blocker_.IsValid()) {
    if (GameManager* game = GameManager::InstanceOrNull(); game && game->BuiltinUI)
      reward_popup_switch_blocker_ = game->BuiltinUI->PushGlobalInputBlocker(0, "CollectRewardPopupSwitch");
  }
  auto run = [this, action = std::move(action)] {
    // The blocker goes first, so the popup opened by the action can receive input.
    reward_popup_switch_blocker_.Release();
    if (action) action();
  };
  TimerModule* timers =
      ModuleManager::InstanceOrNull() ? ModuleManager::Instance().GetModule<TimerModule>() : nullptr;
  // Without a timer module the switch happens at once, through the same function, so the blocker
  // is still released and the chain continues.
  if (!timers) return run();
  timers->SetDelay(this, RewardPopupSwitchDelay, std::move(run));
}

void CollectUILogic::TryShowSettleRewards(std::function<void()> callback) {
  CollectDataManager* collect = Collect();
  if (!IsResourceReady() || !collect) {
    if (callback) callback();
    return;
  }
  const CollectSettleData* settle = collect->LastSettleData();
  // The three flags are read when this step starts, after any top bar animation, and are then
  // carried by value. Claiming one reward therefore does not change which later steps were
  // planned.
  auto rewards = [this, callback] {
    const bool small = HasSettleSmallReward();
    const bool grand = CanShowGrandPrizeReward();
    const bool chests = HasSettleEndlessChestReward();
    auto after_small = [this, small, grand, chests, callback] {
      auto grand_then_chests = [this, grand, chests, callback] {
        // Without a grand prize the chests follow directly. With one, they wait for its callback
        // and a pause, or the final callback runs if there are no chests.
        if (!grand) return TryShowEndlessChestRewards(0, callback);
        TryShowGrandPrizeReward([this, chests, callback] {
          if (!chests) {
            if (callback) callback();
            return;
          }
          DelayRewardPopupSwitch([this, callback] { TryShowEndlessChestRewards(0, callback); });
        });
      };
      // The pause is used only between two popups. With a small reward and a chest there is one;
      // with a small reward alone, or no small reward, the next step runs at once.
      if (small && (grand || chests)) return DelayRewardPopupSwitch(grand_then_chests);
      grand_then_chests();
    };
    TryShowSmallReward(after_small);
  };
  const auto& top_bar = CollectHooks::Current().playChipTopBar;
  // The top bar plays only for a settlement that has not expired and really added chips. It
  // receives the reward chain as its continuation, so the popups start when the bar runs it.
  if (settle && !settle->IsExpired && settle->ChipType != CollectChipType::NONE && settle->AddChip > 0 &&
      top_bar)
    return top_bar(settle->AddChip, rewards);
  rewards();
}

void CollectUILogic::OnDelete() {
  // Deletion may fall into the gap between two popups; releasing here keeps input from staying
  // blocked.
  reward_popup_switch_blocker_.Release();
  BaseLogic::OnDelete();
}

}  // namespace purlwick
