/*
 * Turns play into six saved counters, derives a level from each, and queues level-ups until they
 * have been shown. Init builds the rules from the config table and fills in missing records.
 * Entering the main state then refreshes the switch, settles starting points and counts the day,
 * while RecordLevelCompleted feeds in finished levels. Increases go through SetProgress, which
 * compares the reached level with the saved one and queues the difference. The helpers that change
 * progress only report whether something changed; their callers save once at the end.
 */
#include "features/missions/model/achievement_data_manager.h"

#include <algorithm>
#include <limits>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/stable_sort.h"
#include "framework/config/config_load_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/ab_test_manager.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = AchievementDataManager::LogTag;
constexpr int64_t kMaxProgress = std::numeric_limits<int64_t>::max();

// Needs b to be zero or more, since kMaxProgress - b would itself overflow otherwise; callers pass
// increments of at least 1. With a three below the maximum and b = 5 the result is the maximum,
// not a negative number.
int64_t SaturatingAdd(int64_t a, int64_t b) { return a > kMaxProgress - b ? kMaxProgress : a + b; }
int TypeNumber(AchievementType type) { return static_cast<int>(type); }
const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

void AchievementDataManager::Init(const std::string& file_name) {
  DebugUtility::Log(kTag, "[Init] 开始初始化 fileName=" + file_name);
  DataManagerSingleton::Init(file_name);
  BuildRules();
  const bool changed = EnsureProgressData();
  // Holds a reference to the record's own list, so it can only be made once the record is loaded,
  // and it must be made anew if the record object is ever replaced.
  if (m_Data) TempData = std::make_unique<AchievementTempData>(m_Data->PendingLevelUps);
  if (changed) SaveData(true);
}

void AchievementDataManager::OnMainStateEnter() {
  AchievementDataManager* manager = InstanceOrNull();
  if (!manager || !manager->IsBound()) return;
  // The order matters: the switch decides whether the next two calls do anything, and the starting
  // points are captured before today is counted.
  manager->CheckActive();
  manager->InitializeEntryData();
  manager->RecordActiveDay();
}

// Rules

void AchievementDataManager::BuildRules() {
  // Emptied before the table is checked, so a failed build leaves no rules. Counters can still
  // move then, but ResolveReachedLevel gives 0 and nothing levels up.
  rules.clear();
  speedMasterMaxSeconds = DefaultSpeedMasterMaxSeconds;
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables || tables->TbachiTarget.DataList().empty()) {
    DebugUtility::LogWarning(kTag, "[BuildRules] 构建失败：achi_target 配置表为空");
    return;
  }
  struct ConfiguredTarget {
    int Target = 0;
    std::string AchievementId;
  };
  // The map iterates by type number; this list keeps the types in the order the table first names
  // them.
  std::vector<int> order;
  std::map<int, std::vector<const cfg::Activity::achi_target*>> by_type;
  for (const cfg::Activity::achi_target& row : tables->TbachiTarget.DataList()) {
    auto [at, added] = by_type.try_emplace(row.AchievementType);
    if (added) order.push_back(row.AchievementType);
    at->second.push_back(&row);
  }
  for (const int type : order) {
    AchievementRule rule;
    std::vector<ConfiguredTarget> levels;
    for (const cfg::Activity::achi_target* row : by_type[type]) {
      // Rows of one type share these fields: the lowest sequence wins, and for the type-wide keys
      // the last row with a non-empty key wins.
      rule.DisplaySequence = std::min(rule.DisplaySequence, row->AchievementSequence);
      if (!row->TitleKey.empty()) rule.TitleKey = row->TitleKey;
      if (!row->MessageKey.empty()) rule.MessageKey = row->MessageKey;
      // Keys are also kept by achievement id, so that GetDisplayKeys can prefer the text of one
      // level over the type's. One of the two may be empty here.
      if (!row->AchievementId.empty() && (!row->TitleKey.empty() || !row->MessageKey.empty())) {
        rule.DisplayKeysByAchievementId[row->AchievementId] = {row->TitleKey, row->MessageKey};
      }
      // IsTarget 0 makes the row a level of its own; IsTarget 1, below, makes its Target the step
      // between the levels past the last configured one.
      if (row->Target > 0 && row->IsTarget == 0) {
        int target = row->Target;
        // For this type the column holds a time limit in seconds, not a count. A row with 60 sets
        // the limit to 60 and becomes a level with target 1, which the counter reaches when
        // RecordLevelCompleted sets it to 1.
        if (type == TypeNumber(AchievementType::SpeedMaster)) {
          speedMasterMaxSeconds = row->Target;
          target = 1;
        }
        levels.push_back({target, row->AchievementId});
      } else if (row->Target > 0 && row->IsTarget == 1) {
        // The first step row stands; later ones are logged and ignored.
        if (rule.EndlessStep < 1) {
          rule.EndlessStep = row->Target;
          rule.EndlessIdTemplate = row->AchievementId;
        } else {
          DebugUtility::LogError(kTag, Format("同一成就类型配置了多个增量行: type={0}", type));
        }
      } else {
        DebugUtility::LogError(kTag, Format("成就配置非法: id={0}, type={1}, ", row->AchievementId, type) +
                                         Format("target={0}, isTarget={1}", row->Target, row->IsTarget));
      }
    }
    // Equal targets keep table order.
    StableSort(levels, std::less<>(), &ConfiguredTarget::Target);
    // Split into two parallel lists only after sorting, so index n - 1 names the same level in
    // both. The ascending order is also what the binary search in ResolveReachedLevel relies on.
    for (const ConfiguredTarget& level : levels) {
      rule.Targets.push_back(level.Target);
      rule.AchievementIds.push_back(level.AchievementId);
    }
    // A type with only a step row gets no rule, because the endless levels are counted from the
    // last configured target.
    if (!rule.Targets.empty()) rules[static_cast<AchievementType>(type)] = std::move(rule);
  }
  DebugUtility::Log(kTag, Format("[BuildRules] 构建完成 ruleCount={0}, speedMasterMaxSeconds={1}",
                                 rules.size(), speedMasterMaxSeconds));
}

const AchievementRule* AchievementDataManager::Rule(AchievementType type) const {
  const auto found = rules.find(type);
  // Null means that the type has no configured levels; the resolvers below turn that into -1, 0 or
  // an empty id.
  return found == rules.end() ? nullptr : &found->second;
}

int64_t AchievementDataManager::ResolveTarget(AchievementType type, int level) const {
  const AchievementRule* rule = Rule(type);
  return rule ? AchievementConfigPolicy::ResolveTarget(rule->Targets, rule->EndlessStep, level) : -1;
}

int AchievementDataManager::ResolveReachedLevel(AchievementType type, int64_t progress) const {
  const AchievementRule* rule = Rule(type);
  return rule ? AchievementConfigPolicy::ResolveReachedLevel(rule->Targets, rule->EndlessStep, progress) : 0;
}

std::string AchievementDataManager::ResolveAchievementId(AchievementType type, int level) const {
  const AchievementRule* rule = Rule(type);
  return rule ? AchievementConfigPolicy::ResolveAchievementId(rule->AchievementIds, rule->EndlessIdTemplate,
                                                              level)
              : std::string();
}

// Records

bool AchievementDataManager::EnsureProgressData() {
  if (!m_Data) {
    DebugUtility::LogWarning(kTag, "[EnsureProgressData] 初始化失败：存档数据为空");
    return false;
  }
  bool changed = false;
  for (const AchievementType type : kAchievementTypes) {
    // Only adds what is missing, so running it again is harmless to saved progress. An append can
    // move the list's storage, so pointers from FindProgressData must be fetched after this call,
    // not before.
    if (!FindProgressData(type)) {
      m_Data->ProgressList.push_back({.Type = type});
      changed = true;
    }
  }
  return changed;
}

AchievementProgressData* AchievementDataManager::FindProgressData(AchievementType type) {
  if (!m_Data) return nullptr;
  const auto found = std::ranges::find(m_Data->ProgressList, type, &AchievementProgressData::Type);
  // Points into the saved list itself: writes through it change the record, and it stays valid
  // only until the list grows or is cleared.
  return found == m_Data->ProgressList.end() ? nullptr : &*found;
}

int64_t AchievementDataManager::GetProgress(AchievementType type) {
  // A read may therefore add an empty record in memory; it reaches the disk with whichever save
  // comes next.
  EnsureProgressData();
  const AchievementProgressData* data = FindProgressData(type);
  return data ? data->Progress : 0;
}

int AchievementDataManager::GetLevel(AchievementType type) {
  EnsureProgressData();
  const AchievementProgressData* data = FindProgressData(type);
  return data ? data->Level : 0;
}

int64_t AchievementDataManager::GetNextTarget(AchievementType type) {
  EnsureProgressData();
  const AchievementProgressData* data = FindProgressData(type);
  // -1 once the last configured level is reached and the type has no endless step.
  return data ? ResolveTarget(type, data->Level + 1) : -1;
}

const AchievementProgressData* AchievementDataManager::GetProgressData(AchievementType type) {
  EnsureProgressData();
  return FindProgressData(type);
}

// The clock and the switch

std::string AchievementDataManager::GetTodayKey() {
  // Taken from the local time stamp, so the day turns at local midnight. Keys are only compared
  // for equality.
  return TimeUtility::TimeStampToDateTime(TimeUtility::LocalTimeStamp()).ToString("yyyyMMdd");
}

int AchievementDataManager::GetCurrentMainLineLevel() {
  return UserLevelDataModelManager::InstanceOrNull()
             ? std::max(1, UserLevelDataModelManager::Instance().GetLevelId())
             : 1;
}

bool AchievementDataManager::IsAbOpen() {
  return AbTestManager::HasInstance() && AbTestManager::Data()->IsOpenAchievement();
}

void AchievementDataManager::CheckActive() {
  const AchievementRuntimeState before = RuntimeState;
  // Evaluated anew on each call, so the state can go back to Closed as well; it is not part of the
  // saved record.
  RuntimeState = IsAbOpen() ? AchievementRuntimeState::Running : AchievementRuntimeState::Closed;
  DebugUtility::Log(kTag, Format("[CheckActive] AB开关={0}, runtimeState={1}->{2}", Bool(IsAbOpen()),
                                 static_cast<int>(before), static_cast<int>(RuntimeState)));
}

// Baselines

void AchievementDataManager::MarkBaseInitialized(AchievementType type) {
  AchievementProgressData* data = FindProgressData(type);
  if (!data || data->IsBaseInitialized) return;
  // One way: once settled, SetHistoricalBaseRequirement can no longer ask for an estimate, and the
  // first increment adds just its own amount.
  data->IsBaseInitialized = true;
  data->NeedsHistoricalBase = false;
}

void AchievementDataManager::SetHistoricalBaseRequirement(AchievementType type, bool needs_historical_base) {
  AchievementProgressData* data = FindProgressData(type);
  if (data && !data->IsBaseInitialized) data->NeedsHistoricalBase = needs_historical_base;
}

bool AchievementDataManager::CaptureActivationBaseline() {
  // Runs once per record. Later the player's level would include clears made since the counters
  // began, which must not be estimated a second time.
  if (!m_Data || m_Data->HasCapturedActivationBaseline) return false;
  const int cleared = std::max(0, GetCurrentMainLineLevel() - 1);
  // Only notes that an estimate is due; the amount is worked out and added at the first increment,
  // in AddProgressWithHistoricalBase. A player still at level 1 has cleared nothing and starts
  // from zero.
  SetHistoricalBaseRequirement(AchievementType::FennowRescue, cleared > 0);
  SetHistoricalBaseRequirement(AchievementType::HardLevelClear, cleared > 0);
  // Past active days cannot be derived from the level, so this counter starts without an estimate.
  MarkBaseInitialized(AchievementType::ActiveDays);
  m_Data->HasCapturedActivationBaseline = true;
  DebugUtility::Log(kTag, Format("[CaptureActivationBaseline] clearedLevel={0}", cleared));
  return true;
}

bool AchievementDataManager::ResetDailyProgressIfNeeded(const std::string& today) {
  if (!m_Data || m_Data->DailyProgressDate == today) return false;
  m_Data->DailyProgressDate = today;
  // Only the day's count restarts; Level stays. With targets 5 and 10, a player who reached level
  // 2 yesterday gets no new level-up for 5 clears today, because level 1 is not above the saved 2.
  if (AchievementProgressData* daily = FindProgressData(AchievementType::DailyMilestone)) daily->Progress = 0;
  DebugUtility::Log(kTag, "[ResetDailyProgressIfNeeded] today=" + today);
  return true;
}

bool AchievementDataManager::BackfillMainLineProgress() {
  const int cleared = std::max(0, GetCurrentMainLineLevel() - 1);
  const AchievementProgressData* main = FindProgressData(AchievementType::MainLineMilestone);
  if (!main) {
    DebugUtility::LogWarning(
        kTag, Format("[BackfillMainLineProgress] 回填失败：找不到主线进度数据 completedLevel={0}", cleared));
    return false;
  }
  MarkBaseInitialized(AchievementType::MainLineMilestone);
  // Catches up with clears made while the counters were not running: at level 31 with 12 recorded,
  // progress becomes 30. The comparison comes first because SetProgress writes an absolute value
  // and would otherwise lower a higher count.
  return main->Progress < cleared && SetProgress(AchievementType::MainLineMilestone, cleared, true);
}

// Changing progress

bool AchievementDataManager::SetProgress(AchievementType type, int64_t progress, bool notify_level_up) {
  AchievementProgressData* data = FindProgressData(type);
  if (!data) {
    DebugUtility::LogWarning(
        kTag, Format("[SetProgress] 写入失败：找不到进度数据 type={0}, inputProgress={1}", TypeNumber(type),
                     progress));
    return false;
  }
  const int64_t before = data->Progress;
  // Replaces the value rather than adding to it, and negative input becomes 0.
  data->Progress = std::max<int64_t>(0, progress);
  const int reached = ResolveReachedLevel(type, data->Progress);
  // The saved level never drops, even when progress does. The result then tells only whether the
  // number moved, so the caller knows if a save is needed.
  if (reached <= data->Level) return data->Progress != before;
  if (notify_level_up) {
    // A jump over several levels queues just the highest: with targets 10, 20, 50, going from 5 to
    // 22 queues level 2 with target 20, and level 1 is not announced.
    QueuePendingLevelUp(
        {type, reached, ResolveAchievementId(type, reached), data->Progress, ResolveTarget(type, reached)});
  }
  data->Level = reached;
  return true;
}

bool AchievementDataManager::AddProgress(AchievementType type, int64_t delta) {
  if (delta < 1) {
    DebugUtility::LogWarning(
        kTag, Format("[AddProgress] 跳过：增加值非正数 type={0}, delta={1}", TypeNumber(type), delta));
    return false;
  }
  const AchievementProgressData* data = FindProgressData(type);
  if (!data) {
    DebugUtility::LogWarning(
        kTag, Format("[AddProgress] 跳过：找不到进度数据 type={0}, delta={1}", TypeNumber(type), delta));
    return false;
  }
  // At the ceiling the sum equals the old value, so SetProgress reports no change unless a level
  // is newly reached.
  return SetProgress(type, SaturatingAdd(data->Progress, delta), true);
}

bool AchievementDataManager::AddProgressWithHistoricalBase(AchievementType type, int64_t delta,
                                                           int64_t historical_base) {
  if (delta < 1) {
    DebugUtility::LogWarning(kTag,
                             Format("[AddProgressWithHistoricalBase] 跳过：增加值非正数 type={0}, delta={1}",
                                    TypeNumber(type), delta));
    return false;
  }
  AchievementProgressData* data = FindProgressData(type);
  if (!data) {
    DebugUtility::LogWarning(
        kTag, Format("[AddProgressWithHistoricalBase] 跳过：找不到进度数据 type={0}, delta={1}",
                     TypeNumber(type), delta));
    return false;
  }
  int64_t base = data->Progress;
  if (!data->IsBaseInitialized) {
    // The larger of the two, so the estimate never takes away counted progress. With 3 recorded,
    // an estimate of 650 and a delta of 4, the counter becomes 654.
    if (data->NeedsHistoricalBase) base = std::max(data->Progress, historical_base);
    // Settled on the first increment whether or not an estimate was due, so it can be added only
    // once; the next call starts from the recorded progress.
    data->IsBaseInitialized = true;
    data->NeedsHistoricalBase = false;
  }
  return SetProgress(type, SaturatingAdd(base, delta), true);
}

void AchievementDataManager::QueuePendingLevelUp(const AchievementLevelUpData& level_up) {
  if (!m_Data) {
    DebugUtility::LogWarning(
        kTag, Format("[QueuePendingLevelUp] 入队失败 levelUpNull={0}, pendingListNull={1}", "False", "True"));
    return;
  }
  std::vector<AchievementLevelUpData>& queue = m_Data->PendingLevelUps;
  // One entry per type. A higher level overwrites the waiting one in place and keeps its turn in
  // the queue; an equal or lower level is dropped.
  const auto queued = std::ranges::find(queue, level_up.Type, &AchievementLevelUpData::Type);
  if (queued == queue.end()) {
    queue.push_back(level_up);
  } else if (queued->Level < level_up.Level) {
    *queued = level_up;
  }
  DebugUtility::Log(kTag,
                    Format("[QueuePendingLevelUp] type={0}, level={1}, id={2}, pendingCount={3}",
                           TypeNumber(level_up.Type), level_up.Level, level_up.AchievementId, queue.size()));
}

// Entries

void AchievementDataManager::InitializeEntryData() {
  if (!IsUnlock()) {
    DebugUtility::Log(kTag,
                      Format("[InitializeEntryData] 跳过：runtimeState={0}", static_cast<int>(RuntimeState)));
    return;
  }
  const std::string today = GetTodayKey();
  // The starting points come first, before other steps touch the counters. Using |= rather than ||
  // makes all three steps run even after one has reported a change.
  bool changed = CaptureActivationBaseline();
  changed |= ResetDailyProgressIfNeeded(today);
  changed |= BackfillMainLineProgress();
  if (changed) SaveData(true);
}

void AchievementDataManager::RecordActiveDay() {
  if (!IsUnlock() || !m_Data) {
    DebugUtility::Log(kTag, Format("[RecordActiveDay] 跳过：runtimeState={0}, dataNull={1}",
                                   static_cast<int>(RuntimeState), Bool(!m_Data)));
    return;
  }
  const std::string today = GetTodayKey();
  // Returning to the main state on the same date changes nothing, so the counter grows by at most
  // one per date.
  if (m_Data->LastActiveDate == today) {
    DebugUtility::Log(kTag, "[RecordActiveDay] 当日已打卡，today=" + today);
    return;
  }
  // The date and the increment go out in the same save below, so a day is not stored as seen
  // without being counted.
  m_Data->LastActiveDate = today;
  MarkBaseInitialized(AchievementType::ActiveDays);
  AddProgress(AchievementType::ActiveDays, 1);
  SaveData(true);
}

void AchievementDataManager::RecordLevelCompleted(bool is_main_line, int level_id, int rescued_fennow_count,
                                                  int elapsed_seconds, int difficulty,
                                                  bool is_element_guide_level, bool is_first_clear) {
  DebugUtility::Log(kTag,
                    Format("[RecordLevelCompleted] isMainLine={0}, levelId={1}, rescuedFennowCount={2}, "
                           "elapsedSeconds={3}, difficulty={4}, isElementGuideLevel={5}, isFirstClear={6}",
                           Bool(is_main_line), level_id, rescued_fennow_count, elapsed_seconds, difficulty,
                           Bool(is_element_guide_level), Bool(is_first_clear)));
  // A level id of zero or less, a missing record or a closed feature skips all the counters, not
  // just the main-line ones.
  if (level_id <= 0 || !m_Data || !IsUnlock()) {
    DebugUtility::LogWarning(
        kTag,
        Format("[RecordLevelCompleted] 跳过全部成就统计 dataNull={0}, ", Bool(!m_Data)) +
            Format("validLevelId={0}, runtimeState={1}", Bool(level_id > 0), static_cast<int>(RuntimeState)));
    return;
  }
  const int main_line_level = GetCurrentMainLineLevel();
  // Before the counting, so the first win after midnight counts towards the new day instead of
  // being wiped by a later reset.
  bool changed = ResetDailyProgressIfNeeded(GetTodayKey());
  changed |= BackfillMainLineProgress();

  // Not limited to main-line levels or first clears: other modes and replays add here too. The
  // same holds for the speed check below.
  if (rescued_fennow_count >= 1) {
    changed |=
        AddProgressWithHistoricalBase(AchievementType::FennowRescue, rescued_fennow_count,
                                      AchievementConfigPolicy::ResolveFennowHistoricalBase(main_line_level));
  } else {
    DebugUtility::Log(kTag, Format("[RecordLevelCompleted] FennowRescue 未增加：rescuedFennowCount={0}",
                                   rescued_fennow_count));
  }

  // Asked separately because GetCurrentMainLineLevel answers 1 both for a new player and when
  // there is no level manager.
  const bool has_level = UserLevelDataModelManager::InstanceOrNull() != nullptr;
  // Zero seconds or less is not a valid time, and the limit itself still counts: with a limit of
  // 60, 60 passes and 61 does not.
  if (has_level && elapsed_seconds >= 1 && elapsed_seconds <= speedMasterMaxSeconds &&
      !is_element_guide_level && main_line_level >= SpeedMasterMinLevel) {
    MarkBaseInitialized(AchievementType::SpeedMaster);
    // Set to 1, not added to, so further fast wins leave the counter as it is and ask for no save.
    changed |= SetProgress(AchievementType::SpeedMaster, 1, true);
  } else {
    DebugUtility::Log(
        kTag, Format("[RecordLevelCompleted] SpeedMaster 未计入 mainLineLevel={0}, ", main_line_level) +
                  Format("minLevel={0}, isElementGuideLevel={1}, ", SpeedMasterMinLevel,
                         Bool(is_element_guide_level)) +
                  Format("elapsedSeconds={0}, maxSeconds={1}", elapsed_seconds, speedMasterMaxSeconds));
  }

  if (is_main_line && is_first_clear) {
    // The level id is the progress itself: first clearing level 31 stores 31. The daily counter
    // below adds one instead.
    changed |= SetProgress(AchievementType::MainLineMilestone, level_id, true);
    // A count of today's clears has no past to estimate.
    MarkBaseInitialized(AchievementType::DailyMilestone);
    changed |= AddProgress(AchievementType::DailyMilestone, 1);
    // Only these two difficulty values feed the hard counter; others still count for the two
    // counters above.
    if (difficulty == 1 || difficulty == 2) {
      changed |=
          AddProgressWithHistoricalBase(AchievementType::HardLevelClear, 1,
                                        AchievementConfigPolicy::ResolveHardHistoricalBase(main_line_level));
    }
  } else {
    DebugUtility::Log(
        kTag, Format("[RecordLevelCompleted] 主线/每日/高难成就未计入 isMainLine={0}, isFirstClear={1}",
                     Bool(is_main_line), Bool(is_first_clear)));
  }
  // One save covers all the counters and the queue entries they produced.
  if (changed) SaveData(true);
  DebugUtility::Log(kTag, Format("[RecordLevelCompleted] 完成 changed={0}, pendingCount={1}", Bool(changed),
                                 m_Data->PendingLevelUps.size()));
}

// The presentation

std::vector<AchievementLevelUpData> AchievementDataManager::GetPendingLevelUpsSnapshot() const {
  std::vector<AchievementLevelUpData> snapshot;
  if (m_Data) {
    // Copies, so the presentation can walk the snapshot while MarkLevelUpAsShown removes entries
    // from the live queue.
    for (const AchievementLevelUpData& item : m_Data->PendingLevelUps) snapshot.push_back(item.Clone());
  }
  return snapshot;
}

void AchievementDataManager::MarkLevelUpAsShown(const AchievementLevelUpData* shown_item) {
  if (!shown_item || !m_Data) {
    DebugUtility::LogWarning(kTag,
                             Format("[MarkLevelUpAsShown] 消费失败 shownItemNull={0}, pendingListNull={1}",
                                    Bool(!shown_item), Bool(!m_Data)));
    return;
  }
  std::vector<AchievementLevelUpData>& queue = m_Data->PendingLevelUps;
  const auto match = std::ranges::find_if(queue, [&](const AchievementLevelUpData& item) {
    // The level must match too. If level 3 replaced level 2 in the queue while level 2 was on
    // screen, nothing matches and level 3 stays to be shown.
    return item.Type == shown_item->Type && item.Level == shown_item->Level;
  });
  if (match == queue.end()) {
    DebugUtility::LogWarning(
        kTag, Format("[MarkLevelUpAsShown] 未找到匹配的待展示记录 type={0}, level={1}, ",
                     TypeNumber(shown_item->Type), shown_item->Level) +
                  Format("achievementId={0}, pendingCount={1}", shown_item->AchievementId, queue.size()));
    return;
  }
  // The argument may point into this very queue, so it must not be read after the erase.
  queue.erase(match);
  SaveData(true);
}

std::string AchievementDataManager::GetDefaultTitleKey(AchievementType type) {
  switch (type) {
    case AchievementType::MainLineMilestone: return "main_clear_title";
    case AchievementType::DailyMilestone: return "daily_clear_title";
    case AchievementType::FennowRescue: return "fennow_save_title";
    case AchievementType::SpeedMaster: return "speed_clear_title";
    case AchievementType::ActiveDays: return "active_day_title";
    case AchievementType::HardLevelClear: return "hard_clear_title";
  }
  // Reached only by a number outside the enum, such as one from a table or a save.
  return {};
}

std::string AchievementDataManager::GetDefaultMessageKey(AchievementType type) {
  switch (type) {
    case AchievementType::MainLineMilestone: return "main_clear_message";
    case AchievementType::DailyMilestone: return "daily_clear_message";
    case AchievementType::FennowRescue: return "fennow_save_message";
    case AchievementType::SpeedMaster: return "speed_clear_message";
    case AchievementType::ActiveDays: return "active_day_message";
    case AchievementType::HardLevelClear: return "hard_clear_message";
  }
  return {};
}

AchievementDisplayKeys AchievementDataManager::GetDisplayKeys(const AchievementLevelUpData* item) const {
  const AchievementType type = item ? item->Type : AchievementType::MainLineMilestone;
  // Built from general to specific: the built-in keys, then the type's keys from the table, then
  // those of this achievement id. An empty key at one layer leaves the earlier one in place, so
  // title and message can come from different layers.
  AchievementDisplayKeys keys{GetDefaultTitleKey(type), GetDefaultMessageKey(type)};
  if (!item) return keys;
  bool per_id_message = false;
  if (const AchievementRule* rule = Rule(type)) {
    if (!rule->TitleKey.empty()) keys.TitleKey = rule->TitleKey;
    if (!rule->MessageKey.empty()) keys.MessageKey = rule->MessageKey;
    if (!item->AchievementId.empty()) {
      const auto found = rule->DisplayKeysByAchievementId.find(item->AchievementId);
      if (found != rule->DisplayKeysByAchievementId.end()) {
        if (!found->second.TitleKey.empty()) keys.TitleKey = found->second.TitleKey;
        if (!found->second.MessageKey.empty()) {
          keys.MessageKey = found->second.MessageKey;
          per_id_message = true;
        }
      }
    }
  }
  // The first hard clear has its own message. It overrides the type-wide key from the table, but
  // not a message configured for this exact id.
  if (type == AchievementType::HardLevelClear && item->Level == 1 && !per_id_message) {
    keys.MessageKey = "hard_clear_first_message";
  }
  return keys;
}

int AchievementDataManager::GetDisplaySequence(AchievementType type) const {
  const AchievementRule* rule = Rule(type);
  // Without a rule this is the same largest int that a rule starts with before its rows lower it.
  return rule ? rule->DisplaySequence : 2147483647;
}

// Debug

void AchievementDataManager::ClearPendingLevelUps() {
  if (!m_Data || m_Data->PendingLevelUps.empty()) {
    DebugUtility::Log(kTag, "[ClearPendingLevelUps] 跳过：待展示队列为空");
    return;
  }
  const size_t count = m_Data->PendingLevelUps.size();
  // Levels and progress stay as they are, so the dropped entries do not come back; a type is
  // queued again only when it reaches a higher level.
  m_Data->PendingLevelUps.clear();
  SaveData(true);
  DebugUtility::Log(kTag, Format("[ClearPendingLevelUps] 已清空并立即保存 clearedCount={0}", count));
}

void AchievementDataManager::ClearAllDataForDebug() {
  if (!m_Data) {
    DebugUtility::LogWarning(kTag, "[ClearAllDataForDebug] 清理失败：存档数据为空");
    return;
  }
  m_Data->ProgressList.clear();
  m_Data->PendingLevelUps.clear();
  // With this cleared, the next InitializeEntryData captures the starting points again, as for a
  // new record.
  m_Data->HasCapturedActivationBaseline = false;
  m_Data->DailyProgressDate.clear();
  m_Data->LastActiveDate.clear();
  // Refills the list just emptied with a zeroed record per type before it is saved.
  EnsureProgressData();
  TempData = std::make_unique<AchievementTempData>(m_Data->PendingLevelUps);
  SaveData(true);
}

bool AchievementDataManager::AddPendingTargetForDebug(AchievementType type, int64_t target) {
  const bool has_rule = Rule(type) != nullptr;
  if (target <= 0 || !has_rule || !m_Data) {
    DebugUtility::LogWarning(
        kTag, Format("[AddPendingTargetForDebug] 添加失败 type={0}, target={1}, ", TypeNumber(type), target) +
                  Format("hasRule={0}, pendingListNull={1}", Bool(has_rule), Bool(!m_Data)));
    return false;
  }
  // A value below the first target still gives level 1: with targets 10 and 20, asking for 5
  // queues level 1.
  const int level = std::max(1, ResolveReachedLevel(type, target));
  const std::string id = ResolveAchievementId(type, level);
  if (id.empty()) {
    DebugUtility::LogWarning(
        kTag,
        Format("[AddPendingTargetForDebug] 添加失败：无法解析 AchievementId type={0}, target={1}, level={2}",
               TypeNumber(type), target, level));
    return false;
  }
  const AchievementLevelUpData item{type, level, id, target, target};
  std::vector<AchievementLevelUpData>& queue = m_Data->PendingLevelUps;
  // Replaces a waiting entry even with a lower level, unlike QueuePendingLevelUp. The type's
  // counter and saved level are left alone, so only the display is exercised.
  const auto queued = std::ranges::find(queue, type, &AchievementLevelUpData::Type);
  if (queued == queue.end()) {
    queue.push_back(item);
  } else {
    *queued = item;
  }
  SaveData(true);
  return true;
}

bool AchievementDataManager::AddProgressForDebug(AchievementType type, int64_t delta) {
  const bool has_rule = Rule(type) != nullptr;
  if (delta <= 0 || !has_rule || !m_Data) {
    DebugUtility::LogWarning(
        kTag, Format("[AddProgressForDebug] 增加失败 type={0}, delta={1}, ", TypeNumber(type), delta) +
                  Format("hasRule={0}, dataNull={1}", Bool(has_rule), Bool(!m_Data)));
    return false;
  }
  EnsureProgressData();
  const AchievementProgressData* data = FindProgressData(type);
  if (!data) {
    DebugUtility::LogWarning(
        kTag, Format("[AddProgressForDebug] 增加失败：进度数据不存在 type={0}, delta={1}", TypeNumber(type),
                     delta));
    return false;
  }
  // Settles the starting point first, so a later real increment adds only its own amount and not
  // the estimate on top of the debug value.
  MarkBaseInitialized(type);
  const int64_t before = data->Progress;
  if (AddProgress(type, delta)) {
    SaveData(true);
    return true;
  }
  // Reached when the counter already stands at its maximum and no new level follows from it.
  DebugUtility::LogWarning(
      kTag,
      Format("[AddProgressForDebug] 进度未变化 type={0}, currentProgress={1}, ", TypeNumber(type), before) +
          Format("addProgress={0}, targetProgress={1}", delta, ResolveTarget(type, data->Level + 1)));
  return false;
}

}  // namespace purlwick
