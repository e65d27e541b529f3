/*
 * Decides which hint a page's level button gets, in the order pinata, chest, rescue, and remembers
 * what was shown so that it is not repeated too soon. A page entry clears that page's cached
 * decision; TryResolveHomeHint or TryResolveSettlementHint then checks the gate, the block and a
 * pending retry before ranking the kinds. A fresh hint is stored as pending by MarkEligible until
 * NotifyBubbleShown replaces it with shown marks. Settlement prefers a level pair stored
 * beforehand to its argument. Marks and counters lie in m_Data and outlive the run; decisions and
 * the visible hint lie in memory.
 */
#include "screens/next_level_bubble/level_hint_data_manager.h"

#include <algorithm>

#include "app/flow/main_game_base.h"
#include "base/date_time.h"
#include "base/debug_utility.h"
#include "base/random.h"
#include "base/strings.h"
#include "framework/ui/ugui_manager.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/model_names.h"
#include "player/panel_names.h"
#include "player/user_level_data_model_manager.h"
#include "screens/chest_progress.h"

namespace purlwick {
namespace {

using Page = LevelHintPage;
using Type = LevelHintType;

// With next 20 and no completed level this gives 19; with next 1 it gives 1, not 0.
int CoerceCompleted(int completed, int next) { return completed >= 1 ? completed : std::max(next - 1, 1); }

// What the analytics call the kinds; -1 is never reported.
int AnalyticsKind(Type type) {
  switch (type) {
    case Type::Pinata: return 1;
    case Type::Chest: return 2;
    case Type::BallRescue: return 0;
    default: return -1;
  }
}

}  // namespace

std::string LevelHintDataManager::Today() { return WallClock::Today().ToString("yyyyMMdd"); }

// Zero or less means that the caller has no level, and the player's current one is used.
int LevelHintDataManager::CoerceNextLevelId(int next_level) {
  return next_level >= 1 ? next_level : UserLevelDataModelManager::CurrentLevelOrFirst();
}

// Binds the stored data at first need, once storage exists. On false m_Data must not be touched,
// so callers return early.
bool LevelHintDataManager::TryEnsureData() {
  if (!IsBound() && StorageManager::HasInstance()) Init(ModelStringConfig::LEVEL_HINT_DATA);
  return IsBound();
}

// ---- Days and stored marks

void LevelHintDataManager::RefreshDayIfNeeded() {
  if (!TryEnsureData()) return;
  LevelHintData& data = *m_Data;
  const std::string today = Today();
  if (data.DayKey == today) return;
  // The old day's figure is kept before it is zeroed, so that GenerateBallRescueCount can avoid
  // it. A day without a figure leaves the older one in place.
  if (data.BallRescueCount > 0) data.BallRescueLastRandomCount = data.BallRescueCount;
  data.DayKey = today;
  data.BallRescueCount = 0;
  // A pending retry and the count behind IsKillBlocked end with the day. The shown marks need no
  // clearing, as each holds its own day or level.
  data.KillRetryPendingNextLevelId = 0;
  data.KillBeforeDisplayCount = 0;
  data.KillRetryPendingType = Type::None;
  data.KillRetryPendingPage = Page::Home;
  data.EligibleWithoutDisplayOnExit = false;
  SaveData(true);
}

void LevelHintDataManager::SanitizeStalePersistedNextLevelIds() {
  if (!TryEnsureData()) return;
  LevelHintData& data = *m_Data;
  bool changed = false;
  // A level held in ChestHintConsumedNextLevelId counts as shown on both pages: 20 there becomes
  // 20 in both marks and 0 in the source. If either page has a mark of its own, nothing is moved.
  if (data.ChestHintConsumedNextLevelId >= 1 && data.ChestHomeShownNextLevelId <= 0 &&
      data.ChestSettlementShownNextLevelId <= 0) {
    data.ChestHomeShownNextLevelId = data.ChestSettlementShownNextLevelId = data.ChestHintConsumedNextLevelId;
    data.ChestHintConsumedNextLevelId = 0;
    changed = true;
  }
  for (int* mark : {&data.ChestHomeShownNextLevelId, &data.ChestSettlementShownNextLevelId}) {
    // MarkChestShown writes no level below MinLevelForAb, so a lower mark is cleared. A zero is
    // left alone and causes no save.
    if (*mark >= 1 && *mark < MinLevelForAb) {
      *mark = 0;
      changed = true;
    }
  }
  if (changed) SaveData(true);
}

std::string& LevelHintDataManager::PinataShownDay(Page page) const {
  return page == Page::Home ? m_Data->PinataHomeShownDayKey : m_Data->PinataSettlementShownDayKey;
}

int& LevelHintDataManager::ChestShownLevel(Page page) const {
  return page == Page::Home ? m_Data->ChestHomeShownNextLevelId : m_Data->ChestSettlementShownNextLevelId;
}

// Both day and level must match, so passing a level opens the home page to a new hint on the same
// day.
bool LevelHintDataManager::IsHomeConsumedToday(int next) const {
  return next >= MinLevelForAb && m_Data->HomeFinishedDayKey == Today() &&
         m_Data->HomeFinishedNextLevelId == next;
}

// ---- The tests of each kind

std::optional<std::string> LevelHintDataManager::ExplainCanEvaluateMainLineHint(int next) {
  // A text is the reason for the refusal, for the audit; nothing means that a hint may be
  // considered.
  const UGUIManager* ui = UGUIManager::InstanceOrNull();
  if (MainGameBase::InstanceOrNull() && MainGameBase::CurrentPlayType() == GamePlayType::Journey &&
      !(ui && ui->IsUIOpen(UIStringConfig::MAIN_UI))) {
    return "GamePlayType=Journey(非主页/仍在Journey关卡上下文)";
  }
  if (!AbTestManager::InstanceOrNull()) return "GameAbData=null";
  if (!AbTestManager::Data()->IsOpenLevelHint()) return "IsOpenLevelHint=false";
  const int current = UserLevelDataModelManager::CurrentLevelOrFirst();
  // The higher level counts: next 18 with the player at 20 is tested as 20, so a lagging argument
  // does not fail the gate.
  const int effective = next < 1 ? current : std::max(next, current);
  if (effective < MinLevelForAb)
    return Format("effectiveLevel={0}(getLevelId={1} next={2})<{3}", effective, current, next, MinLevelForAb);
  return std::nullopt;
}

bool LevelHintDataManager::HasPinataSnapshot(Page page, int next) const {
  // The stored answer holds for the settlement page and its exact level; home, or another level,
  // asks IsPinataLevel afresh.
  return page == Page::Settlement && m_Data->SettlementChainNextLevelId > 0 &&
         m_Data->SettlementChainNextLevelId == next;
}

bool LevelHintDataManager::IsPinataNext(Page page, int next) const {
  return HasPinataSnapshot(page, next) ? m_Data->SettlementChainIsPinataNext : IsPinataLevel(next);
}

bool LevelHintDataManager::CanShowPinata(Page page, int next) const {
  // Each page has its own day mark, so a pinata hint on the home page does not use up the one at
  // settlement.
  return IsPinataNext(page, next) && PinataShownDay(page) != Today();
}

bool LevelHintDataManager::IsChestNext(int completed, int next) {
  // With chests at 5 and 10, completed 9 leads to 10 and matches next 10, while completed 10
  // resolves to 10 itself and does not match next 11.
  const auto chest = LevelChestProgressResolver::Resolve(completed);
  return chest && chest->NextChestLevel == next;
}

bool LevelHintDataManager::CanShowChest(Page page, int next) const {
  return IsChestNext(next - 1, next) && !(next >= MinLevelForAb && ChestShownLevel(page) == next);
}

LevelHintType LevelHintDataManager::ResolveHintForPage(Page page, int next, int completed) const {
  if (CanShowPinata(page, next)) return Type::Pinata;
  if (IsChestNext(completed, next) && CanShowChest(page, next)) return Type::Chest;
  if (page == Page::Home && CanShowRescue()) return Type::BallRescue;
  return Type::None;
}

// ---- Decisions

void LevelHintDataManager::MarkEligible(Type type, Page page, int next) {
  // The A/B mark is set once for the stored data. The flag is saved ahead of the call, so a run
  // that ends in between does not set it again.
  if (!m_Data->HasStainedLevelHintAb) {
    m_Data->HasStainedLevelHintAb = true;
    SaveData(true);
    if (AbTestManager* ab = AbTestManager::InstanceOrNull()) ab->SetABTestDyeing(AbDyeingKey);
  }
  // Stored before anything is on screen: should the run end now, HasKillRetry finds the same hint
  // at a later start that day. NotifyBubbleShown clears it.
  m_Data->KillRetryPendingType = type;
  m_Data->KillRetryPendingPage = page;
  m_Data->KillRetryPendingNextLevelId = next;
  m_Data->EligibleWithoutDisplayOnExit = true;
  SaveData(true);
}

// The count goes up in OnApplicationBackground when a chosen hint was not displayed. From 2 on it
// blocks, except while a type is still pending, and it falls back to 0 with the new day.
bool LevelHintDataManager::IsKillBlocked() const {
  return m_Data->KillBeforeDisplayCount >= 2 && m_Data->KillRetryPendingType == Type::None;
}

// At a count of 2 or more the pending hint is no longer offered as a retry, and the kinds are
// ranked anew.
bool LevelHintDataManager::HasKillRetry(Page page) const {
  return m_Data->KillBeforeDisplayCount <= 1 && m_Data->KillRetryPendingType != Type::None &&
         m_Data->KillRetryPendingPage == page;
}

LevelHint LevelHintDataManager::TryResolveHomeHint() {
  RefreshDayIfNeeded();
  SanitizeStalePersistedNextLevelIds();
  const int next = UserLevelDataModelManager::CurrentLevelOrFirst();
  const int completed = std::max(next - 1, 1);
  // The audit reads m_Data, so unbound data must leave before the first one.
  if (!IsBound()) return {};
  const auto audit = [&](Type type, const std::string& summary) {
    LogPopupDetectionAudit(Page::Home, type, next, completed, summary);
  };
  // This refusal and the next are not cached, so a later call tests them again.
  if (const auto reason = ExplainCanEvaluateMainLineHint(next)) {
    audit(Type::None, "未弹出:全局门槛未通过(" + *reason + ")");
    return {};
  }
  if (IsKillBlocked()) {
    audit(Type::None, Format("未弹出:连续杀端未展示次数过多(killCount={0})", m_Data->KillBeforeDisplayCount));
    return {};
  }
  // A cached None counts as a decision too, so repeated calls give the same answer without another
  // audit.
  if (home_decision_) return *home_decision_;
  if (IsHomeConsumedToday(next)) {
    home_decision_ = LevelHint{Type::None, next};
    audit(Type::None, "未弹出:同日同关主页已展示过气泡");
    return {};
  }
  if (HasKillRetry(Page::Home)) {
    const LevelHint retry{m_Data->KillRetryPendingType,
                          CoerceNextLevelId(m_Data->KillRetryPendingNextLevelId)};
    // The retry may carry another level than next, so the day's mark is tested for that one as
    // well.
    if (IsHomeConsumedToday(retry.next_level)) {
      home_decision_ = LevelHint{Type::None, retry.next_level};
      return {};
    }
    audit(retry.type, Format("弹出:杀端重试补展示 type={0}", retry.type));
    // Not cached: the pending fields answer again until the bubble is shown.
    return retry;
  }
  const LevelHint hint{ResolveHintForPage(Page::Home, next, completed), next};
  home_decision_ = hint;
  if (hint) {
    MarkEligible(hint.type, Page::Home, next);
    audit(hint.type, Format("弹出:优先级命中 type={0}", hint.type));
  } else {
    audit(Type::None, "未弹出:皮纳塔/宝箱/小球拯救均未通过");
  }
  return hint;
}

LevelHint LevelHintDataManager::TryResolveSettlementHint(int completed_level) {
  RefreshDayIfNeeded();
  SanitizeStalePersistedNextLevelIds();
  if (!IsBound()) return {};
  const LevelHintData& data = *m_Data;
  const int given = completed_level >= 1 ? completed_level
                                         : std::max(UserLevelDataModelManager::CurrentLevelOrFirst() - 1, 1);
  // A stored chain wins over the argument: a chain of 19 and 20 gives completed 19 and next 20
  // whatever was passed. Without one, an argument of 19 gives the same pair.
  const int next =
      std::max(data.SettlementChainNextLevelId > 0 ? data.SettlementChainNextLevelId : given + 1, 1);
  const int completed = data.SettlementChainCompletedLevelId >= 1 ? data.SettlementChainCompletedLevelId
                                                                  : CoerceCompleted(completed_level, next);
  const auto audit = [&](Type type, const std::string& summary) {
    LogPopupDetectionAudit(Page::Settlement, type, next, completed, summary);
  };
  if (const auto reason = ExplainCanEvaluateMainLineHint(next)) {
    audit(Type::None, "未弹出:全局门槛未通过(" + *reason + ")");
    return {};
  }
  if (IsKillBlocked()) {
    audit(Type::None, Format("未弹出:连续杀端未展示次数过多(killCount={0})", data.KillBeforeDisplayCount));
    return {};
  }
  // Unlike on the home page the retry goes before the cache, so until the bubble is shown repeated
  // calls return the pending hint, at its recorded level.
  if (HasKillRetry(Page::Settlement)) {
    const LevelHint retry{data.KillRetryPendingType, CoerceNextLevelId(data.KillRetryPendingNextLevelId)};
    audit(retry.type, Format("弹出:杀端重试补展示 type={0}", retry.type));
    return retry;
  }
  if (settlement_decision_) return *settlement_decision_;
  const LevelHint hint{ResolveHintForPage(Page::Settlement, next, completed), next};
  settlement_decision_ = hint;
  if (hint) {
    MarkEligible(hint.type, Page::Settlement, next);
    audit(hint.type, Format("弹出:优先级命中 type={0}", hint.type));
  } else {
    audit(Type::None, "未弹出:皮纳塔/宝箱均未通过(结算不出小球拯救)");
  }
  return hint;
}

// ---- Home entry and the settlement chain

void LevelHintDataManager::OnBuildingStateEnter(EStartFrom from) {
  last_home_enter_from_ = from;
  // RefreshDayIfNeeded leaves the cached decision alone, so it is dropped here and the new visit
  // decides afresh.
  home_decision_.reset();
  RefreshDayIfNeeded();
}

void LevelHintDataManager::PrepareHomeHintDetectionAfterCrossDay() {
  RefreshDayIfNeeded();
  home_decision_.reset();
}

// Overwrites the chain without asking what it held, so the pinata answer is the one of this
// moment; BeginSettlementHintChain then leaves it alone for the same level.
void LevelHintDataManager::SnapshotSettlementHintBeforeOpen(int completed_level, int next_level) {
  RefreshDayIfNeeded();
  settlement_decision_.reset();
  if (!IsBound()) return;
  const int next = CoerceNextLevelId(next_level);
  StoreSettlementChain(CoerceCompleted(completed_level, next), next);
  m_Data->SettlementChainDayKey = Today();
  SaveData(true);
}

void LevelHintDataManager::BeginSettlementHintChain(int completed_level, int next_level) {
  RefreshDayIfNeeded();
  settlement_decision_.reset();
  if (!IsBound()) return;
  const int next = CoerceNextLevelId(next_level);
  m_Data->SettlementChainDayKey = Today();
  // A snapshot of this level, taken before the screen opened, keeps its pinata answer.
  if (next != m_Data->SettlementChainNextLevelId)
    StoreSettlementChain(CoerceCompleted(completed_level, next), next);
  SaveData(true);
}

// The three belong together: HasPinataSnapshot compares the next level before the pinata answer is
// used. Saving is left to the callers.
void LevelHintDataManager::StoreSettlementChain(int completed, int next) {
  m_Data->SettlementChainNextLevelId = next;
  m_Data->SettlementChainCompletedLevelId = completed;
  m_Data->SettlementChainIsPinataNext = IsPinataLevel(next);
}

// ---- Display and dismissal

void LevelHintDataManager::MarkChestShown(Page page, int next) {
  if (next >= MinLevelForAb && IsChestNext(next - 1, next)) ChestShownLevel(page) = next;
}

void LevelHintDataManager::NotifyBubbleShown(Type type, Page page, int next_level) {
  if (!TryEnsureData()) return;
  const int next = CoerceNextLevelId(next_level);
  // Held in memory for NotifyEnterLevel and OnApplicationBackground, which may come before the
  // dismissal.
  visible_ = {type, next};
  visible_page_ = page;
  LevelHintData& data = *m_Data;
  // Once displayed, the hint no longer counts against the player's day in the background, and
  // there is nothing to retry.
  data.EligibleWithoutDisplayOnExit = false;
  data.KillRetryPendingPage = Page::Home;
  data.KillRetryPendingNextLevelId = 0;
  data.KillRetryPendingType = Type::None;
  if (type == Type::BallRescue) {
    if (data.BallRescueCount < 1) data.BallRescueCount = GenerateBallRescueCount();
    data.BallRescueShownDayKey = Today();
  } else if (type == Type::Chest) {
    MarkChestShown(page, next);
  } else if (type == Type::Pinata) {
    PinataShownDay(page) = Today();
  }
  SaveData(true);
  // This mark is for the page, not the kind: once one hint was shown, IsHomeConsumedToday keeps
  // the others back for this level today.
  if (page == Page::Home && next >= MinLevelForAb) {
    data.HomeFinishedDayKey = Today();
    data.HomeFinishedNextLevelId = next;
    SaveData(true);
  }
  TrackHintShowAnalytics(type, page, next);
}

void LevelHintDataManager::TrackHintShowAnalytics(Type type, Page page, int next) {
  const int kind = AnalyticsKind(type);
  if (kind < 0) return;
  // Counted and saved even when there is no analytics manager, so the number sent later includes
  // shows that were not sent.
  ++m_Data->HintShowTimes;
  SaveData(true);
  AnalyticsManager* analytics = AnalyticsManager::InstanceOrNull();
  if (!analytics) return;
  using Dialog = analyze::DlgShow;
  analytics->DlgShow(Dialog::DlgNameEnum::DlgNameHintDlg, page == Page::Home
                                                              ? Dialog::SourceEnum::SourceHomepageScr
                                                              : Dialog::SourceEnum::SourceGameEndScr);
  analytics->TrackHintShow(next, kind, m_Data->HintShowTimes);
}

void LevelHintDataManager::NotifyBubbleDismissed(Type type, Page page, int next_level) {
  // Cleared first, or a following NotifyEnterLevel would commit the same dismissal again.
  visible_ = {};
  CommitDismiss(type, page, CoerceNextLevelId(next_level));
}

void LevelHintDataManager::CommitDismiss(Type type, Page page, int next) {
  RefreshDayIfNeeded();
  SanitizeStalePersistedNextLevelIds();
  if (!IsBound() || next < MinLevelForAb) return;
  LevelHintData& data = *m_Data;
  // The marks were set at display already. A bubble shown before midnight and dismissed after it
  // marks the new day as well, and a rescue hint then needs a new figure, as the refresh above
  // zeroed the count.
  if (type == Type::BallRescue) {
    data.BallRescueShownDayKey = Today();
    if (data.BallRescueCount < 1) data.BallRescueCount = GenerateBallRescueCount();
  } else if (type == Type::Chest) {
    MarkChestShown(page, next);
  } else if (type == Type::Pinata) {
    PinataShownDay(page) = Today();
  }
  data.EligibleWithoutDisplayOnExit = false;
  SaveData(true);
}

void LevelHintDataManager::NotifyEnterLevel(Page page, int /*next_level_id*/) {
  if (!TryEnsureData()) return;
  // Entering a level with this page's bubble still up counts as its dismissal; a bubble of the
  // other page is left.
  if (visible_ && visible_page_ == page) {
    const LevelHint shown = std::exchange(visible_, {});
    CommitDismiss(shown.type, page, shown.next_level);
  }
  // Leaving for a level is not held against an undisplayed hint, so a later move to the background
  // does not raise the count.
  m_Data->EligibleWithoutDisplayOnExit = false;
  SaveData(true);
}

void LevelHintDataManager::TrackPlaceholderClick(Type type, Page page) {
  DebugUtility::Log(LogTag, Format("[Analytics Placeholder] level_hint_click type={0} page={1}", type, page));
}

void LevelHintDataManager::OnApplicationBackground() {
  if (!TryEnsureData()) return;
  LevelHintData& data = *m_Data;
  if (visible_) {
    if (visible_page_ == Page::Settlement) {
      if (visible_.type == Type::Chest) MarkChestShown(Page::Settlement, visible_.next_level);
      if (visible_.type == Type::Pinata) data.PinataSettlementShownDayKey = Today();
    }
    SaveData(true);
  } else if (data.EligibleWithoutDisplayOnExit) {
    // Clearing the flag makes an undisplayed choice count once, however often the app goes to the
    // background.
    data.EligibleWithoutDisplayOnExit = false;
    data.KillBeforeDisplayCount = std::min(data.KillBeforeDisplayCount + 1, 99);
    SaveData(true);
  }
}

// ---- The rescue figure

int LevelHintDataManager::GenerateBallRescueCount() const {
  const int last = m_Data->BallRescueLastRandomCount;
  Random& random = Random::Global();
  if (last < BallRescueMin || last > BallRescueMax) return random.Range(BallRescueMin, BallRescueMax + 1);
  // One fewer value than the range, skipping yesterday's.
  const int value = BallRescueMin + random.Range(0, BallRescueMax - BallRescueMin);
  // Were the limits 1 and 5 and the last figure 3, the draw gives 1 to 4; 3 and 4 then move up to
  // 4 and 5.
  return value >= last ? value + 1 : value;
}

int LevelHintDataManager::GetOrCreateBallRescueCount() {
  RefreshDayIfNeeded();
  if (!IsBound()) return 0;
  // Stored at once, so the figure stays the same for the rest of the day.
  if (m_Data->BallRescueCount <= 0) {
    m_Data->BallRescueCount = GenerateBallRescueCount();
    SaveData(true);
  }
  return m_Data->BallRescueCount;
}

bool LevelHintDataManager::TryGetBallRescueCountText(std::string& text) {
  RefreshDayIfNeeded();
  if (!IsBound() || m_Data->BallRescueCount <= 0) return false;
  text = FormatCompactCount(m_Data->BallRescueCount);
  return true;
}

// 999 stays as it is, 1500 becomes 1.5K, 12000 becomes 12K and 2500000 becomes 2.5M.
std::string LevelHintDataManager::FormatCompactCount(int value) {
  if (value >= 1'000'000) return Format("{0:0.#}M", static_cast<float>(value) / 1'000'000.0f);
  if (value < 1000) return std::to_string(value);
  return Format("{0:0.#}K", static_cast<float>(value) / 1000.0f);
}

void LevelHintDataManager::ResetRuntimeStateForDebug() {
  home_decision_.reset();
  settlement_decision_.reset();
  visible_ = {};
  visible_page_ = Page::Home;
  last_home_enter_from_ = EStartFrom::START_GAME;
}

void LevelHintDataManager::DebugClearAllData() {
  ResetRuntimeStateForDebug();
  if (!TryEnsureData()) return;
  *m_Data = LevelHintData{};
  SaveData(true);
}

// ---- The audit of each decision

void LevelHintDataManager::LogPopupDetectionAudit(Page page, Type type, int next_level, int completed_level,
                                                  const std::string& summary) const {
  const int next = CoerceNextLevelId(next_level);
  const int completed = CoerceCompleted(completed_level, next);
  const LevelHintData& data = *m_Data;
  const std::string today = Today();
  const auto* levels = UserLevelDataModelManager::InstanceOrNull();
  const auto* record = UserLevelDataModelManager::RecordOrNull();
  const bool pinata_known = static_cast<bool>(is_pinata_level);
  const auto reason = ExplainCanEvaluateMainLineHint(next);
  const std::optional<LevelHint>& cache = page == Page::Home ? home_decision_ : settlement_decision_;

  std::string pinata_block = "ok";
  if (!IsPinataNext(page, next)) {
    // Names the source of the no: the stored answer, no function to ask, or the live answer.
    pinata_block = HasPinataSnapshot(page, next)
                       ? Format("not_pinata_node(snapshot={0})", data.SettlementChainIsPinataNext)
                   : !pinata_known ? "pinata_mgr_null"
                                   : Format("not_pinata_node(ShouldGenerate={0})", IsPinataLevel(next));
  } else if (PinataShownDay(page) == today) {
    pinata_block =
        std::string(page == Page::Home ? "pinata_home_shown_today(" : "pinata_settlement_shown_today(") +
        today + ")";
  }
  std::string chest_block = "not_chest_node";
  if (IsChestNext(completed, next)) {
    chest_block = CanShowChest(page, next) ? "ok"
                                           : Format(page == Page::Home ? "chest_home_shown_next({0})"
                                                                       : "chest_settlement_shown_next({0})",
                                                    ChestShownLevel(page));
  }

  std::vector<std::string> lines = {
      Format("===== LevelHint 弹出检测 [{0}] =====", page),
      Format("结论: {0} | 类型={1} | 理由: {2}", type != Type::None ? "弹出" : "不弹出", type, summary),
      Format("关卡: next={0} completed={1} today={2} homeFrom={3}", next, completed, today,
             last_home_enter_from_),
      levels ? Format("进度: getLevelId={0} savedLevel={1} pinataMgr={2}", levels->GetLevelId(),
                      record ? record->PurlwickCurrentLevel : -1, pinata_known ? "ok" : "null")
             : std::string("进度: progress=manager_null"),
      Format("存档: pinataHomeDay={0} pinataSettlementDay={1} today={2} ballRescueDay={3} ",
             data.PinataHomeShownDayKey, data.PinataSettlementShownDayKey, today,
             data.BallRescueShownDayKey) +
          Format("chestHomeNext={0} chestSettlementNext={1} ", data.ChestHomeShownNextLevelId,
                 data.ChestSettlementShownNextLevelId) +
          Format("homeFinishedDay={0} homeFinishedNext={1}", data.HomeFinishedDayKey,
                 data.HomeFinishedNextLevelId),
      "[全局] CanEvaluateMainLineHint => " + reason.value_or("通过"),
      Format("[杀端] KillBeforeDisplayCount={0} ", data.KillBeforeDisplayCount) +
          Format("KillRetryPending type={0} page={1} ", data.KillRetryPendingType,
                 data.KillRetryPendingPage) +
          Format("next={0}", data.KillRetryPendingNextLevelId),
  };
  if (page == Page::Settlement) {
    lines.push_back(Format("[结算] chainDay={0} chainNext={1} ", data.SettlementChainDayKey,
                           data.SettlementChainNextLevelId) +
                    Format("chainCompleted={0} pinataSnap={1}", data.SettlementChainCompletedLevelId,
                           data.SettlementChainIsPinataNext));
  }
  // At a home retry this prints as not evaluated, since retries are not cached.
  lines.push_back(Format("[检测缓存] evaluated={0} ", cache.has_value()) +
                  Format("cached={0}", cache ? cache->type : Type::None));
  lines.push_back(Format("[皮纳塔] isNext={0} canShow={1} block={2}", IsPinataNext(page, next),
                         CanShowPinata(page, next), pinata_block));
  lines.push_back(Format("[宝箱] isNext={0} canShow={1} block={2}", IsChestNext(completed, next),
                         CanShowChest(page, next), chest_block));
  if (page == Page::Home) {
    lines.push_back(
        Format("[小球拯救] canShow={0} block={1} ", CanShowRescue(),
               CanShowRescue() ? "ok" : "shown_today(" + today + ")") +
        Format("BallRescueShownDayKey={0} count={1}", data.BallRescueShownDayKey, data.BallRescueCount));
  } else {
    lines.push_back("[小球拯救] 结算页不参与");
  }
  lines.push_back("===== LevelHint 弹出检测 END =====");
  DebugUtility::Log(LogTag, JoinText(lines, "\n"));
}

}  // namespace purlwick
