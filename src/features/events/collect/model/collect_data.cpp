#include "features/events/collect/model/collect_data.h"

#include <algorithm>
#include <cstdlib>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/names.h"
#include "config/tables.h"
#include "engine/text/localization.h"
#include "framework/config/config_load_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "platform/hooks.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr const char* kTag = CollectConst::LogTag;

int64_t Now() { return TimeUtility::LocalTimeStamp(); }

const GameAbData* Ab() {
  if (!AbTestManager::HasInstance()) return nullptr;
  return AbTestManager::Data().get();
}

std::vector<ActivityCollectConfig> ReadStages(const cfg::Activity::TbCollectStage& table) {
  std::vector<ActivityCollectConfig> out;
  for (const auto& row : table.DataList())
    out.push_back({row.Id, row.CollectNum, row.RewardId, row.RewardNum});
  return out;
}

}  // namespace

int64_t CollectLifecyclePolicy::GetEndTime(int64_t start_time, int period_days, int lifecycle_version) {
  if (start_time < 1) return 0;
  const int days = std::max(1, period_days);
  if (lifecycle_version >= 1) return start_time + days * SecondsPerDay;
  // A legacy period ends at a local midnight.
  const DateTime start_day = TimeUtility::TimeStampToDateTime(start_time).Date();
  return TimeUtility::DateTimeToTimeStamp(start_day.AddDays(days));
}

CollectPeriodActivationDecision CollectLifecyclePolicy::ResolveActivation(bool has_started, bool is_expired,
                                                                          bool resources_ready) {
  using D = CollectPeriodActivationDecision;
  if (has_started && !is_expired) return D::KeepCurrent;
  if (!resources_ready) return D::WaitForResources;
  return has_started ? D::StartNext : D::StartInitial;
}

CollectPeriodTransition CollectLifecyclePolicy::CreateInitialPeriod(int current_act_index, int64_t now) {
  return {std::max(1, current_act_index), now, CollectConst::PeriodDays,
          CollectConst::CurrentLifecycleVersion};
}

CollectPeriodTransition CollectLifecyclePolicy::CreateNextPeriod(int current_act_index, int64_t now) {
  return {std::max(1, current_act_index) + 1, now, CollectConst::PeriodDays,
          CollectConst::CurrentLifecycleVersion};
}

CollectPeriodTransition CollectLifecyclePolicy::CreatePeriod(int act_index, int64_t start_time) {
  return {act_index, start_time, CollectConst::PeriodDays, CollectConst::CurrentLifecycleVersion};
}

void CollectDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  if (EnsureStartedPeriodCompatibilityData()) Save();
}

int CollectDataManager::UnlockLevel() {
  const GameAbData* ab = Ab();
  return ab ? ab->CollectUnlockLevel() : 13;
}
int CollectDataManager::IconUnlockLevel() {
  const GameAbData* ab = Ab();
  return ab ? ab->CollectAppearLevel() : 5;
}
int CollectDataManager::GrandPrizeCount() {
  const GameAbData* ab = Ab();
  return ab ? ab->CollectGrandPrize() : 300;
}
bool CollectDataManager::AbIsOpen() {
  const GameAbData* ab = Ab();
  return ab && ab->IsOpenCollect();
}
bool CollectDataManager::IsCollectSwitch2() { return Ab() && GameAbData::IsCollectSwitch2(); }

int CollectDataManager::GetPeriodDays() const {
  if (m_Data->PeriodDays > 0) return m_Data->PeriodDays;
  return m_Data->StartTime < 1 ? CollectConst::PeriodDays : CollectConst::LegacyPeriodDays;
}

void CollectDataManager::SetHasGuideFirst(bool shown) {
  m_Data->HasGuideFirst = shown;
  Save();
}

void CollectDataManager::MarkCollectTimeTipsShown() {
  if (m_Data->HasShownCollectTimeTips) return;
  m_Data->HasShownCollectTimeTips = true;
  Save();
}

CollectLevelTimerMode CollectDataManager::PeriodCollectTimerMode() const {
  return CollectLevelTimerPolicy::ResolveMode(m_Data->CollectTimerMode);
}

bool CollectDataManager::IsCurrentPeriodAvailable() const {
  if (AbIsOpen()) return true;
  return m_Data->StartTime >= 1 && !IsTimeOverNoCheck();
}

bool CollectDataManager::IsLevelEnough() {
  return UserLevelDataModelManager::CurrentLevelOrFirst() >= UnlockLevel();
}

bool CollectDataManager::IsActAvailable() const {
  return IsCurrentPeriodAvailable() && (m_Data->StartTime >= 1 || IsLevelEnough());
}

bool CollectDataManager::NeedWelcome() const {
  return IsActAvailable() && m_Data->StartTime > 0 && !m_Data->HasGuideWelcome;
}

void CollectDataManager::MarkWelcome() {
  if (m_Data->StartTime <= 0 || m_Data->HasGuideWelcome) return;
  m_Data->HasGuideWelcome = true;
  Save();
}

int64_t CollectDataManager::GetEndTime() const {
  return CollectLifecyclePolicy::GetEndTime(m_Data->StartTime, GetPeriodDays(), m_Data->LifecycleVersion);
}

bool CollectDataManager::IsTimeOverNoCheck() const {
  const int64_t end = GetEndTime();
  return end >= 1 && Now() >= end;
}

bool CollectDataManager::IsEndlessNoCheck() const {
  if (m_Data->RuleVersion <= 0) return false;
  const int stages = StageCount();
  return stages > 0 && m_Data->RewardIndex >= stages;
}

bool CollectDataManager::IsAllDoneNoCheck() const {
  if (m_Data->RuleVersion > 0) return false;
  const int stages = StageCount();
  return stages == 0 || m_Data->RewardIndex >= stages;
}

CollectChipType CollectDataManager::GetLevelChipType() const {
  if (IsActAvailable() && m_Data->StartTime > 0 && m_Data->HasGuideWelcome && !IsAllDone() &&
      !IsTimeOverNoCheck())
    return m_Data->ChipType;
  return CollectChipType::NONE;
}

CollectChipType CollectDataManager::GetChipType(int period_index) const {
  if (CollectChipTypeList.empty()) return CollectChipType::CAKE;
  const size_t index = static_cast<size_t>(std::abs(period_index - 1)) % CollectChipTypeList.size();
  return CollectChipTypeList[index];
}

CollectChipType CollectDataManager::GetEntryChipType() const {
  if (IsAllDone()) return GetNextChipType();
  return m_Data->ChipType == CollectChipType::NONE ? GetChipType(1) : m_Data->ChipType;
}

bool CollectDataManager::HasConfigSnapshot() const {
  return m_Data->ConfigSnapshot.has_value() && m_Data->ConfigVersion > 0;
}

std::vector<ActivityCollectConfig> CollectDataManager::GetConfigs() const {
  if (HasConfigSnapshot()) {
    std::vector<ActivityCollectConfig> out;
    int id = 0;
    for (const CollectRewardSnapshotItem& item : *m_Data->ConfigSnapshot)
      out.push_back({++id, item.CollectNum, item.RewardId, item.RewardNum});
    return out;
  }
  if (m_Data->StartTime < 1) return LoadCurrentSourceConfigs(GetRewardLayer()).Configs;
  DebugUtility::LogWarning(kTag, "收集活动已开始但缺少配置快照：临时读取旧表，调用方应先显式补齐快照");
  return LoadLegacySourceConfigs(GetRewardLayer()).Configs;
}

std::optional<ActivityCollectConfig> CollectDataManager::GetCurConfig() const {
  const std::vector<ActivityCollectConfig> configs = GetConfigs();
  const int index = m_Data->RewardIndex;
  if (index < 0 || index >= static_cast<int>(configs.size())) return std::nullopt;
  return configs[static_cast<size_t>(index)];
}

int CollectDataManager::GetNeedChip() const {
  const auto stage = GetCurConfig();
  return stage ? std::max(0, stage->CollectNum) : 0;
}

CollectDataManager::ConfigSourceResult CollectDataManager::LoadCurrentSourceConfigs(
    int layer, CollectLevelTimerMode timer_mode) const {
  const int resolved = layer < 2 ? 1 : 2;
  const CollectRewardTableKind kind =
      CollectLevelTimerPolicy::ResolveRewardTable(timer_mode, resolved, IsCollectSwitch2());
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  ConfigSourceResult result{resolved, 0, {}};
  const cfg::Activity::TbCollectStage* table = nullptr;
  switch (kind) {
    case CollectRewardTableKind::StandardFirst:
      result.Version = CollectConst::CurrentConfigVersion;
      if (tables) table = &tables->TbActivityCollectNew;
      break;
    case CollectRewardTableKind::StandardLater:
      result.Version = CollectConst::CurrentConfigVersion;
      if (tables) table = &tables->TbActivityCollect2New;
      break;
    case CollectRewardTableKind::Switch2First:
      result.Version = CollectConst::CollectSwitch2ConfigVersion;
      if (tables) table = &tables->TbcollectReward5;
      break;
    case CollectRewardTableKind::Switch2Later:
      result.Version = CollectConst::CollectSwitch2ConfigVersion;
      if (tables) table = &tables->TbcollectReward6;
      break;
    case CollectRewardTableKind::TimedFirst:
      result.Version = CollectConst::TimedCollectConfigVersion;
      if (tables) table = &tables->TbcollectReward7;
      break;
    case CollectRewardTableKind::TimedLater:
      result.Version = CollectConst::TimedCollectConfigVersion;
      if (tables) table = &tables->TbcollectReward8;
      break;
  }
  if (table) result.Configs = ReadStages(*table);
  return result;
}

CollectDataManager::ConfigSourceResult CollectDataManager::LoadCurrentSourceConfigs(int layer) const {
  return LoadCurrentSourceConfigs(layer, PeriodCollectTimerMode());
}

CollectDataManager::ConfigSourceResult CollectDataManager::LoadLegacySourceConfigs(int layer) const {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  auto& cache = layer > 1 ? legacy_configs2_ : legacy_configs1_;
  if (!cache && tables)
    cache = ReadStages(layer > 1 ? tables->TbActivityCollect2 : tables->TbActivityCollect);
  return {layer > 1 ? 2 : 1, CollectConst::LegacyConfigVersion,
          cache.value_or(std::vector<ActivityCollectConfig>{})};
}

void CollectDataManager::SetConfigSnapshot(int layer, int version,
                                           const std::vector<ActivityCollectConfig>& configs) {
  m_Data->ConfigLayer = layer;
  m_Data->ConfigVersion = version;
  auto& snapshot = m_Data->ConfigSnapshot.emplace();
  for (const ActivityCollectConfig& stage : configs)
    snapshot.push_back({stage.CollectNum, stage.RewardId, stage.RewardNum});
  if (configs.empty()) {
    DebugUtility::LogError(kTag, "收集活动配置快照为空", Format("layer={0}", layer),
                           Format("version={0}", version), Format("start={0}", m_Data->StartTime),
                           Format("actIndex={0}", m_Data->ActIndex));
  }
}

void CollectDataManager::SetEndlessConfigSnapshot() {
  auto& snapshot = m_Data->EndlessConfigSnapshot.emplace();
  if (const cfg::Tables* tables = ConfigLoadManager::TablesOrNull()) {
    for (const auto& row : tables->TbcollectRewardEndless.DataList()) {
      CollectEndlessRewardSnapshotItem item{row.Id, row.CollectNum, {}};
      for (const cfg::AwardItem& award : row.Reward) item.Rewards.push_back({award.ItemID, award.ItemCnt});
      snapshot.push_back(std::move(item));
    }
  }
  if (snapshot.empty()) DebugUtility::LogError(kTag, "新周期开启失败：无尽宝箱配置表为空");
}

bool CollectDataManager::EnsureFirstUnlockTime() {
  if (m_Data->FirstUnlockTime >= 1) return false;
  m_Data->FirstUnlockTime = m_Data->StartTime >= 1 ? m_Data->StartTime : Now();
  return true;
}

bool CollectDataManager::EnsurePeriodDays() {
  if (m_Data->PeriodDays >= 1) return false;
  m_Data->PeriodDays = GetPeriodDays();
  return true;
}

bool CollectDataManager::EnsureStartedPeriodCompatibilityData() {
  if (m_Data->StartTime < 1) return false;
  bool changed = EnsureFirstUnlockTime();
  if (m_Data->PeriodDays < 1) {
    m_Data->PeriodDays = CollectConst::LegacyPeriodDays;
    changed = true;
  }
  if (!HasConfigSnapshot()) {
    const ConfigSourceResult legacy = LoadLegacySourceConfigs(GetRewardLayer());
    SetConfigSnapshot(legacy.Layer, CollectConst::LegacyConfigVersion, legacy.Configs);
    if (!legacy.Configs.empty() && m_Data->RewardIndex >= static_cast<int>(legacy.Configs.size()))
      m_Data->HasClaimedGrandPrizeThisPeriod = true;
    changed = true;
  }
  return changed;
}

bool CollectDataManager::IsShowActEntrence() {
  int appear = IconUnlockLevel();
  if (UnlockLevel() < appear) {
    DebugUtility::LogError(kTag, Format("收集活动入口开启关卡不能大于活动解锁关卡: appear={0}, unlock={1}",
                                        appear, UnlockLevel()));
    appear = UnlockLevel();
  }
  if (!IsCurrentPeriodAvailable()) return false;
  if (m_Data->HasShowEntrance || m_Data->StartTime > 0) return true;
  if (UserLevelDataModelManager::CurrentLevelOrFirst() < appear) return false;
  m_Data->HasShowEntrance = true;
  Save();
  return true;
}

void CollectDataManager::CheckActive(bool resources_ready_for_new_period, CollectChipType level_chip_type) {
  const int level = UserLevelDataModelManager::CurrentLevelOrFirst();
  DebugUtility::Log(kTag, Format("检查收集活动开启: levelChipType={0}", EnumName(level_chip_type)),
                    Format("userLevel={0}", level), Format("unlockLevel={0}", UnlockLevel()),
                    Format("start={0}", m_Data->StartTime), Format("actIndex={0}", m_Data->ActIndex),
                    Format("period={0}", m_Data->PeriodIndex),
                    Format("resourcesReadyForNewPeriod={0}", resources_ready_for_new_period),
                    Format("waitSettleRefresh={0}", wait_settle_refresh_));
  if (EnsureStartedPeriodCompatibilityData()) Save();
  if (wait_settle_refresh_) {
    DebugUtility::Log(kTag, "收集活动检查中止：跨期结算快照已生成，等待 FinishSettle 释放刷新");
    return;
  }
  if (!AbIsOpen()) {
    DebugUtility::Log(kTag, "收集活动开启失败：AB 开关未开启");
    return;
  }
  if (m_Data->StartTime < 1 && !IsLevelEnough()) {
    DebugUtility::Log(kTag, "收集活动开启失败：用户等级未达到开启等级", Format("userLevel={0}", level),
                      Format("unlockLevel={0}", UnlockLevel()));
    return;
  }
  const auto decision = CollectLifecyclePolicy::ResolveActivation(m_Data->StartTime > 0, IsTimeOverNoCheck(),
                                                                  resources_ready_for_new_period);
  if (decision == CollectPeriodActivationDecision::WaitForResources) {
    DebugUtility::Log(kTag, "收集活动暂不创建新周期：热更资源未就绪", Format("start={0}", m_Data->StartTime),
                      Format("expired={0}", IsTimeOverNoCheck()));
    return;
  }
  bool changed = EnsureFirstUnlockTime();
  if (m_Data->PeriodDays < 1) {
    m_Data->PeriodDays = m_Data->StartTime < 1 ? CollectConst::PeriodDays : CollectConst::LegacyPeriodDays;
    changed = true;
  }
  if (decision == CollectPeriodActivationDecision::StartInitial) {
    StartAct();
  } else {
    CheckPeriod();
  }
  if (changed) Save();
}

void CollectDataManager::StartAct() {
  m_Data->HasShowEntrance = true;
  BeginNewPeriod(CollectLifecyclePolicy::CreateInitialPeriod(m_Data->ActIndex, Now()));
  SendCollectStatus(0, 0, m_Data->ChipType, GetRewardLayer(), GetCurrentLevelId());
  Save();
  DebugUtility::Log(kTag, "收集活动首次开启成功", Format("start={0}", m_Data->StartTime),
                    Format("actIndex={0}", m_Data->ActIndex),
                    Format("chipType={0}", EnumName(m_Data->ChipType)));
}

void CollectDataManager::CheckPeriod() {
  if (!IsTimeOverNoCheck()) {
    DebugUtility::Log(kTag, "收集活动未跨期：保持当前周期", Format("actIndex={0}", m_Data->ActIndex),
                      Format("periodDays={0}", GetPeriodDays()), Format("end={0}", GetEndTime()));
    return;
  }
  const int old_index = m_Data->ActIndex;
  const CollectChipType old_type = m_Data->ChipType;
  if (m_Data->HasClaimedGrandPrizeThisPeriod) {
    ++m_Data->FinishActCount;
  } else {
    SendCollectStatus(2, GetCollectStatusNum(), old_type, GetRewardLayer(), GetCurrentLevelId());
  }
  BeginNewPeriod(CollectLifecyclePolicy::CreateNextPeriod(m_Data->ActIndex, Now()));
  SendCollectStatus(0, 0, m_Data->ChipType, GetRewardLayer(), GetCurrentLevelId());
  Save();
  DebugUtility::Log(kTag, "收集活动跨期刷新成功", Format("oldActIndex={0}", old_index),
                    Format("newActIndex={0}", m_Data->ActIndex),
                    Format("oldChipType={0}", EnumName(old_type)),
                    Format("newChipType={0}", EnumName(m_Data->ChipType)),
                    Format("periodDays={0}", GetPeriodDays()), Format("end={0}", GetEndTime()));
}

void CollectDataManager::BeginNewPeriod(const CollectPeriodTransition& period) {
  EnsureFirstUnlockTime();
  m_Data->ActIndex = m_Data->PeriodIndex = period.ActIndex;
  m_Data->PeriodDays = period.PeriodDays;
  m_Data->LifecycleVersion = period.LifecycleVersion;
  m_Data->StartTime = period.StartTime;
  ResetPeriod();
  const GameAbData* ab = Ab();
  const CollectLevelTimerMode mode = CollectLevelTimerPolicy::ResolveMode(ab ? ab->colletc_switch_3 : 0);
  m_Data->CollectTimerMode = static_cast<int>(mode);
  const ConfigSourceResult source = LoadCurrentSourceConfigs(GetRewardLayer(), mode);
  SetConfigSnapshot(source.Layer, source.Version, source.Configs);
  SetEndlessConfigSnapshot();
}

void CollectDataManager::ResetPeriod() {
  m_Data->ChipCount = 0;
  m_Data->RewardIndex = 0;
  m_Data->HasGuideWelcome = false;
  m_Data->ChipType = GetChipType(m_Data->ActIndex);
  m_Data->HasClaimedGrandPrizeThisPeriod = false;
  m_Data->ConfigLayer = 0;
  m_Data->ConfigVersion = 0;
  m_Data->ConfigSnapshot.reset();
  m_Data->EndlessConfigSnapshot.reset();
  m_Data->CollectTimerMode = 0;
  m_Data->RuleVersion = CollectConst::CurrentRuleVersion;
  m_Data->EndlessRewardIndex = 0;
  HasGrandPrize = false;
}

int CollectDataManager::GetCollectStatusNum() const {
  const std::vector<ActivityCollectConfig> configs = GetConfigs();
  const int end = std::min(std::max(m_Data->RewardIndex, 0), static_cast<int>(configs.size()));
  int sum = 0;
  for (int i = 0; i < end; ++i) sum += std::max(0, configs[static_cast<size_t>(i)].CollectNum);
  if (m_Data->ChipCount >= 0) sum += m_Data->ChipCount;
  return sum;
}

int CollectDataManager::GetCurrentLevelId() {
  if (auto& page = PlatformHooks::Current().level_page) {
    if (const LevelPageReport* report = page()) return report->CurrentLevelOneBased();
  }
  return UserLevelDataModelManager::CurrentLevelOrFirst();
}

void CollectDataManager::SendCollectStatus(int state, int collect_num, CollectChipType theme,
                                           int reward_layer, int level) const {
  using Event = analyze::CollectStatus;
  Event event;
  switch (state) {
    case 0: event.Status = Event::StatusEnum::StatusOpen; break;
    case 1: event.Status = Event::StatusEnum::StatusCompelete; break;
    case 2: event.Status = Event::StatusEnum::StatusTimeUp; break;
    default:
      DebugUtility::LogWarning(kTag, Format("收集活动状态打点失败：未知状态 state={0}", state));
      return;
  }
  switch (theme) {
    case CollectChipType::BRUSH: event.Theme = Event::ThemeEnum::ThemePen; break;
    case CollectChipType::HAT: event.Theme = Event::ThemeEnum::ThemeHat; break;
    case CollectChipType::JIGSAW: event.Theme = Event::ThemeEnum::ThemeJigsaw; break;
    default: event.Theme = Event::ThemeEnum::ThemeCake; break;
  }
  event.CollectNum = collect_num;
  event.Level = level;
  event.RewardLayer = reward_layer;
  event.Season = m_Data->ActIndex;
  AnalyticsManager::Track512Commit(event);
}

namespace {
std::string Pick(CollectChipType type, const char* cake, const char* brush, const char* hat,
                 const char* jigsaw, const char* other) {
  switch (type) {
    case CollectChipType::CAKE: return cake;
    case CollectChipType::BRUSH: return brush;
    case CollectChipType::HAT: return hat;
    case CollectChipType::JIGSAW: return jigsaw;
    default: return other;
  }
}
}  // namespace

std::string CollectDataManager::GetWecomeBgName(CollectChipType t) {
  return Pick(t, "Challage_Bg2_1", "Challage_Bg1_1", "Challage_Bg3_1", "Challage_Bg4_1", "Challage_Bg3_1");
}
std::string CollectDataManager::GetCollectViewBgName(CollectChipType t) {
  return Pick(t, "Challage_Bg2_2", "Challage_Bg1_2", "Challage_Bg3_2", "Challage_Bg4_2", "Challage_Bg2_2");
}
std::string CollectDataManager::GetCollectChipName(CollectChipType t) {
  return Pick(t, "Challage_Cake1", "Challage_Brush1", "Challage_Hat1", "Challage_Puzzle1", "Challage_Cake1");
}
std::string CollectDataManager::GetCollectBigChipName(CollectChipType t) {
  return Pick(t, "Challage_Cake1Big", "Challage_Brush1Big", "Challage_Hat1Big", "Challage_Puzzle1Big",
              "Challage_Cake1Big");
}
std::string CollectDataManager::GetWelcomeTitleKey(CollectChipType t) {
  return Pick(t, "cake_collect_title", "brush_collect_title", "hat_collect_title", "puzzle_collect_title",
              "hat_collect_title");
}
std::string CollectDataManager::GetWelcomeMsgKey(CollectChipType t) {
  return Pick(t, "cake_collect_desc", "brush_collect_desc", "hat_collect_desc", "puzzle_collect_desc",
              "cake_collect_desc");
}
std::string CollectDataManager::GetWelcomeTitle(CollectChipType t) {
  return Localization::Get(GetWelcomeTitleKey(t));
}
std::string CollectDataManager::GetWelcomeMsg(CollectChipType t) {
  return Localization::Get(GetWelcomeMsgKey(t));
}

}  // namespace purlwick
