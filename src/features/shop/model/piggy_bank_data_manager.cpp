/*
 * Keeps the piggy bank's record: a timed period that fills with coins on each eligible win, can be
 * bought once far enough along, and is followed by a cooldown counted in wins.
 * OnEligiblePiggyBankSettlement drives it, creating, filling, closing and replacing periods. Most
 * queries first call RefreshPiggyBankAvailability, so asking can report an ended period, or reset
 * and save the record when the switch is off. What the win screen shows depends on the saved flags
 * and on eligible_this_win_, which is not part of the record.
 */
#include "features/shop/model/piggy_bank_data_manager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/math.h"
#include "framework/config/config_load_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/feature_events.h"
#include "player/config_helper.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

using Self = PiggyBankDataManager;

// A value below 1 falls back to the default.
int PositiveSetting(std::string_view key, int fallback) {
  const int value = ConfigHelper::GetConstTabValueByKey(key, fallback);
  return value < 1 ? fallback : value;
}
int GoldOneGame() { return PositiveSetting("piggy_gold_one_game", Self::DefaultPiggyGoldOneGame); }
int CanBuySetting() { return PositiveSetting("piggy_can_buy", Self::DefaultPiggyCanBuyProgress); }
int FullSetting() { return PositiveSetting("piggy_full_buy", Self::DefaultPiggyFullBuyProgress); }
int CooldownSetting() {
  return PositiveSetting("piggy_bank_cd", Self::DefaultPiggyBankCooldownSettlementCount);
}

int64_t Now() { return TimeUtility::LocalTimeStamp(); }
int PlayerLevel() { return UserLevelDataModelManager::CurrentLevelOrFirst(); }

// The value stored with the period comes first, so a config change does not move the goal of a
// running one. A record without it uses its smallest positive tier, 300 out of 300 and 500, and
// then the config.
int CanBuyOf(const PiggyBankData& bank) {
  if (bank.canBuyProgress > 0) return bank.canBuyProgress;
  int smallest = 0;
  for (const PiggyBankTierSnapshot& tier : bank.tierSnapshots) {
    if (tier.requiredProgress > 0 && (smallest == 0 || tier.requiredProgress < smallest))
      smallest = tier.requiredProgress;
  }
  return smallest > 0 ? smallest : CanBuySetting();
}

// Same order as CanBuyOf, but the largest tier counts: 500 out of 300 and 500. Starting from 0
// leaves negative tiers out.
int FullOf(const PiggyBankData& bank) {
  if (bank.fullProgress > 0) return bank.fullProgress;
  int largest = 0;
  for (const PiggyBankTierSnapshot& tier : bank.tierSnapshots)
    largest = std::max(largest, tier.requiredProgress);
  return largest > 0 ? largest : FullSetting();
}

template <class... Items>
void Log(const Items&... items) {
  DebugUtility::Log(Self::PiggyBankLogTag, items...);
}
template <class... Items>
void LogError(const Items&... items) {
  DebugUtility::LogError(Self::PiggyBankLogTag, items...);
}

}  // namespace

void PiggyBankDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  // Must come before the refresh: it marks periods that ended unreported as reported, and the
  // refresh would otherwise send an end event for them.
  if (NormalizePiggyBankPeriodIdentity(*m_Data)) Save();
  RefreshPiggyBankAvailability();
}

PiggyBankData& PiggyBankDataManager::Data() { return m_Data->piggyBankData; }

bool PiggyBankDataManager::IsSwitchOn() const {
  // A missing manager counts as off, and RefreshPiggyBankAvailability answers off by resetting the
  // record.
  return AbTestManager::HasInstance() && AbTestManager::Data()->IsOpenPiggyBank();
}

int PiggyBankDataManager::GetPiggyBankUnlockLevel() const {
  return ConfigHelper::GetConstTabValueByKey("piggy_level", 37);
}

bool PiggyBankDataManager::IsPiggyBankUnlock() const {
  return IsSwitchOn() && PlayerLevel() >= GetPiggyBankUnlockLevel();
}

bool PiggyBankDataManager::IsPiggyBankPeriodActive() {
  RefreshPiggyBankAvailability();
  const PiggyBankData& bank = Data();
  // The end time itself is outside the period: a bank ending at 1000 is active at 999 and expired
  // at 1000.
  return IsPiggyBankUnlock() && bank.periodIndex >= 1 && !bank.periodEnded && Now() < bank.periodEndTime;
}

// True between the end time and the next eligible win, or a purchase. The passing of time alone
// does not set periodEnded; those two do.
bool PiggyBankDataManager::IsPiggyBankPeriodExpired() {
  RefreshPiggyBankAvailability();
  const PiggyBankData& bank = Data();
  return IsPiggyBankUnlock() && bank.periodIndex >= 1 && !bank.periodEnded && Now() >= bank.periodEndTime;
}

bool PiggyBankDataManager::CanOpenPiggyBankMainUi() {
  RefreshPiggyBankAvailability();
  const PiggyBankData& bank = Data();
  // The end time is left out on purpose of the test: an expired bank stays open to the player
  // until its period is closed.
  return IsPiggyBankUnlock() && bank.periodIndex >= 1 && !bank.periodEnded;
}

bool PiggyBankDataManager::IsPiggyBankFull() {
  if (!IsPiggyBankPeriodActive()) return false;
  const int full = FullOf(Data());
  return full > 0 && Data().progress >= full;
}

// Reads the record alone, without the switch, level or clock, so callers that need those must ask
// for them as well.
bool PiggyBankDataManager::HasPiggyBankPurchaseProgress() const {
  const PiggyBankData& bank = m_Data->piggyBankData;
  return bank.periodIndex >= 1 && !bank.periodEnded && bank.progress >= CanBuyOf(bank);
}

int PiggyBankDataManager::GetPiggyBankCanBuyProgress() const { return CanBuyOf(m_Data->piggyBankData); }
int PiggyBankDataManager::GetPiggyBankFullProgress() const { return FullOf(m_Data->piggyBankData); }

std::optional<int> PiggyBankDataManager::TryGetPiggyBankMaxRequiredProgress() const {
  const int full = GetPiggyBankFullProgress();
  return full > 0 ? std::optional(full) : std::nullopt;
}

// A bank that is not full shows on each win still marked eligible. A full one shows until
// MarkPiggyBankFullSettlementShown is called, once per period.
bool PiggyBankDataManager::ShouldShowPiggyBankSettlement() {
  if (!eligible_this_win_ || !IsPiggyBankPeriodActive()) return false;
  return !IsPiggyBankFull() || !Data().hasShownFullSettlement;
}

bool PiggyBankDataManager::ShouldOverlayPiggyBankMainUiOnSettlement() {
  if (!HasPiggyBankPurchaseProgress() || !CanOpenPiggyBankMainUi()) return false;
  // A full bank opens the main page on every such settlement, a merely purchasable one just the
  // first time in its period.
  return IsPiggyBankFull() || !Data().hasShownPurchasableMainUi;
}

bool PiggyBankDataManager::CanAddPiggyBankRewardedProgress() {
  // One rewarded addition per settlement: either flag blocks another, and the next eligible win
  // clears them.
  if (Data().pendingRewardedProgress || Data().rewardedProgressAddedForSettlement) return false;
  return IsPiggyBankPeriodActive() && !IsPiggyBankFull();
}

std::optional<PiggyBankTierSnapshot> PiggyBankDataManager::TryGetCurrentPiggyBankTier() {
  RefreshPiggyBankAvailability();
  const PiggyBankData& bank = Data();
  if (!IsPiggyBankUnlock() || bank.periodIndex < 1 || bank.periodEnded || bank.progress < CanBuyOf(bank))
    return std::nullopt;
  // Searches from the last tier and takes the first with a shop id, without comparing its
  // requiredProgress to the progress. The threshold was already tested above.
  for (auto tier = bank.tierSnapshots.rbegin(); tier != bank.tierSnapshots.rend(); ++tier) {
    if (tier->shopId > 0) return *tier;
  }
  if (HasProductConfigForKey(PiggyBankProductKey))
    return PiggyBankTierSnapshot{.id = 1, .requiredProgress = CanBuyOf(bank), .shopId = PiggyBankProductKey};
  return std::nullopt;
}

std::optional<int> PiggyBankDataManager::TryResolvePiggyBankShopId(const PiggyBankTierSnapshot* tier) const {
  // A tier snapshot can outlive its product in the config, so the id is looked up again and the
  // fixed product steps in when it has gone.
  if (tier && HasProductConfigForKey(tier->shopId)) return tier->shopId;
  if (HasProductConfigForKey(PiggyBankProductKey)) return PiggyBankProductKey;
  LogError(
      Format("存钱罐商品 {0} 已失效，且固定商品 {1} 不存在。", tier ? tier->shopId : 0, PiggyBankProductKey));
  return std::nullopt;
}

bool PiggyBankDataManager::HasProductConfigForKey(int key) {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  return tables && std::ranges::any_of(tables->TbProductConfig.DataList(),
                                       [key](const auto& row) { return row.EProductKey == key; });
}

const cfg::Pack::ProductConfig* PiggyBankDataManager::GetPiggyBankProductConfig() {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return nullptr;
  for (const auto& row : tables->TbProductConfig.DataList()) {
    if (row.EProductKey == PiggyBankProductKey) return &row;
  }
  return nullptr;
}

void PiggyBankDataManager::CreatePeriod(int64_t now) {
  const int can_buy = CanBuySetting();
  const int full = FullSetting();
  // Both checks come before the first write, so a refused period leaves the period's fields as
  // they were.
  if (full < can_buy) {
    LogError(
        Format("piggy_full_buy({0}) 必须大于等于 piggy_can_buy({1})，无法创建存钱罐期次。", full, can_buy));
    return;
  }
  if (!HasProductConfigForKey(PiggyBankProductKey)) {
    LogError(Format("存钱罐商品 {0} 不存在，无法创建存钱罐期次。", PiggyBankProductKey));
    return;
  }
  PiggyBankData& bank = Data();
  bank.periodIndex += 1;
  // The index starts again from 1 after a reset, while the uid comes from a sequence kept outside
  // the bank's record and goes on rising.
  bank.periodUid = AllocateNextPiggyBankPeriodUid(*m_Data);
  bank.periodStartTime = now;
  bank.periodEndTime = now + PiggyBankPeriodSeconds;
  bank.periodEnded = false;
  // The win that creates the period counts towards it: the bank starts with one game's coins and
  // one played level.
  bank.progress = GoldOneGame();
  bank.hasShownFullSettlement = false;
  bank.hasShownPurchasableMainUi = false;
  // Thresholds are copied in here, which is what lets CanBuyOf and FullOf ignore later config
  // changes.
  bank.canBuyProgress = can_buy;
  bank.fullProgress = full;
  bank.pendingRewardedProgress = false;
  bank.rewardedProgressAddedForSettlement = false;
  bank.hasReportedPeriodEnd = false;
  bank.cooldownCount = 0;
  bank.settlementShowCooldown = 1;
  bank.playedLevelCount = 1;
  bank.tierSnapshots = {{.id = 1, .requiredProgress = full, .shopId = PiggyBankProductKey}};
  Save();
  AnalyticsManager::Track512Commit(
      analyze::PiggyStart{.Level = bank.playedLevelCount, .Season = bank.periodIndex});
}

void PiggyBankDataManager::AddProgress(int amount) {
  PiggyBankData& bank = Data();
  const int full = FullOf(bank);
  if (amount < 1 || bank.periodEnded || full < 1) return;
  // Stops at full: 480 plus 50 in a bank of 500 gives 500. The end time is not tested here;
  // callers have done that.
  const int next = std::min(full, bank.progress + amount);
  if (next == bank.progress) return;
  bank.progress = next;
  Save();
}

void PiggyBankDataManager::ApplySettlementShowRule(int before, int after) {
  PiggyBankData& bank = Data();
  const int can_buy = CanBuyOf(bank);
  const int full = FullOf(bank);
  // Landing exactly on the threshold counts, and counts once: with 300, a step from 250 to 300
  // crosses it and one from 300 to 350 does not.
  const bool crossed_buy = can_buy > 0 && before < can_buy && can_buy <= after;
  const bool crossed_full = full > 0 && before < full && full <= after;
  // The field works as a switch and is not counted down. At 1, a win that crosses nothing is
  // hidden and sets the other value; at any other value the win is shown and the field returns to
  // 1. Crossing a threshold shows the win in either case.
  if (crossed_buy || crossed_full || bank.settlementShowCooldown != 1) {
    bank.settlementShowCooldown = 1;
    Log(Format("结算展示冷却重置为 1，crossedBuy={0}, crossedFull={1}", crossed_buy, crossed_full));
  } else {
    bank.settlementShowCooldown = SettlementShowCooldownLevels;
    eligible_this_win_ = false;
    Log(Format("结算展示冷却中：{0}/{1}，本关不弹结算", SettlementShowCooldownLevels,
               SettlementShowCooldownLevels));
  }
}

void PiggyBankDataManager::OnEligiblePiggyBankSettlement() {
  // A pending reward is settled before the flag is cleared, because settling sets that flag. In
  // the other order the old reward would use up this win's rewarded addition.
  TryConsumePendingPiggyBankRewardedProgress();
  if (std::exchange(Data().rewardedProgressAddedForSettlement, false)) Save();
  if (!RefreshPiggyBankAvailability() || !IsPiggyBankUnlock()) return;

  eligible_this_win_ = true;
  PiggyBankData& bank = Data();
  const int64_t now = Now();
  if (bank.periodIndex < 1) return CreatePeriod(now);

  if (bank.periodEnded) {
    // With a cooldown of 3, a bought bank starts at 0 and the third later win opens a new period.
    // An expired one is closed by a win that already counts as 1, so two more are enough.
    bank.cooldownCount += 1;
  } else if (now < bank.periodEndTime) {
    const int before = bank.progress;
    AddProgress(GoldOneGame());
    bank.playedLevelCount += 1;
    // Compares with the progress after clamping, so a full bank crosses nothing on later wins.
    ApplySettlementShowRule(before, bank.progress);
    return Save();
  } else {
    bank.periodEnded = true;
    bank.cooldownCount = 1;
    // Usually already reported by the refresh above; the reported flag then makes this do nothing.
    TryReportPiggyBankPeriodEnd();
  }

  if (bank.cooldownCount < CooldownSetting()) return Save();
  CreatePeriod(now);
}

bool PiggyBankDataManager::OnPiggyBankRewardedVideoSuccess() {
  PiggyBankData& bank = Data();
  // A repeated success callback for the same settlement answers true without adding again.
  if (bank.rewardedProgressAddedForSettlement) return true;
  if (bank.pendingRewardedProgress)
    return TryConsumePendingPiggyBankRewardedProgress() || Data().rewardedProgressAddedForSettlement;
  if (!CanAddPiggyBankRewardedProgress()) return false;
  // Saved before the coins are added, so an interruption leaves a pending reward that the next
  // call or the next eligible win picks up.
  Data().pendingRewardedProgress = true;
  Save();
  TryConsumePendingPiggyBankRewardedProgress();
  return Data().rewardedProgressAddedForSettlement;
}

bool PiggyBankDataManager::TryConsumePendingPiggyBankRewardedProgress() {
  if (!Data().pendingRewardedProgress) return false;
  if (IsPiggyBankPeriodActive()) {
    PiggyBankData& bank = Data();
    const int before = bank.progress;
    // Both flags change before AddProgress saves, so the coins are not stored with the reward
    // still pending. The Save after it is needed for a full bank, where AddProgress returns
    // without saving.
    bank.pendingRewardedProgress = false;
    bank.rewardedProgressAddedForSettlement = true;
    AddProgress(GoldOneGame());
    Save();
    Log(Format("补发 RV 进度: before={0}, after={1}", before, bank.progress));
    return bank.progress > before;
  }
  // Availability may have cleared the record meanwhile.
  Log("待补发 RV 进度已丢弃：当期不可累加");
  Data().pendingRewardedProgress = false;
  Save();
  return false;
}

void PiggyBankDataManager::MarkPiggyBankWelcomeShown() {
  PiggyBankData& bank = Data();
  // The welcome belongs to the first period; later ones leave the flag alone.
  if (bank.periodIndex != 1 || bank.hasShownWelcome) return;
  bank.hasShownWelcome = true;
  Save();
}

void PiggyBankDataManager::MarkPiggyBankFullSettlementShown() {
  if (!IsPiggyBankFull() || Data().hasShownFullSettlement) return;
  Data().hasShownFullSettlement = true;
  Save();
  Log("本期满罐结算已展示，后续有效结算不再弹出");
}

void PiggyBankDataManager::MarkPiggyBankPurchasableMainUiShown() {
  if (Data().hasShownPurchasableMainUi) return;
  Data().hasShownPurchasableMainUi = true;
  Save();
  Log("本期首次可购买主 UI 已展示，后续可购买结算不再叠开");
}

bool PiggyBankDataManager::IsRecordCleared() const {
  // Works on a copy, so zeroing the uid leaves the record untouched. A record that differs from a
  // fresh one in its uid alone counts as cleared and is not reset and saved again.
  PiggyBankData bank = m_Data->piggyBankData;
  bank.periodUid = 0;
  return ToJson(bank) == ToJson(PiggyBankData{});
}

// Answers whether the switch is on, not whether the level is reached. With the switch off, the
// record is wiped once, and later calls stop at the cleared test.
bool PiggyBankDataManager::RefreshPiggyBankAvailability() {
  if (IsSwitchOn()) {
    TryReportPiggyBankPeriodEnd();
    return true;
  }
  if (IsRecordCleared()) return false;
  // Reported before the wipe, since the event reads the progress, level count and index that the
  // wipe removes.
  TryReportPiggyBankPeriodEnd();
  Data() = PiggyBankData{};
  eligible_this_win_ = false;
  Save();
  return false;
}

void PiggyBankDataManager::TryReportPiggyBankPeriodEnd() {
  const PiggyBankData& bank = Data();
  if (bank.periodIndex < 1 || bank.hasReportedPeriodEnd) return;
  // Reads the fields directly: IsPiggyBankPeriodActive would refresh, and the refresh calls this
  // method again. With the switch off a period is reported even before its end time, under the
  // same time-up type.
  if (IsSwitchOn() && !bank.periodEnded && Now() < bank.periodEndTime) return;
  ReportPeriodEnd(PiggyEndTypeTimeUp);
}

void PiggyBankDataManager::ReportPeriodEnd(int type) {
  PiggyBankData& bank = Data();
  AnalyticsManager::Track512Commit(analyze::PiggyEnd{
      .GoldNum = bank.progress, .Level = bank.playedLevelCount, .Season = bank.periodIndex, .Type = type});
  bank.hasReportedPeriodEnd = true;
  Save();
  Log(Format("上报 piggy_end: period={0}, uid={1}, progress={2}, levels={3}, type={4}", bank.periodIndex,
             bank.periodUid, bank.progress, bank.playedLevelCount, type));
}

std::vector<RewardPair> PiggyBankDataManager::BuildPiggyBankPurchaseRewardItems() {
  // Depends on the current progress, so the rewards have to be built before OnPiggyBankBought sets
  // it to 0.
  return IsPiggyBankFull() ? BuildPiggyBankFullRewardItems() : BuildPiggyBankProgressRewardItems();
}

bool PiggyBankDataManager::OnPiggyBankBought() {
  PiggyBankData& bank = Data();
  // The end time is not tested, so a purchase completed after expiry still counts. A second call
  // for the same period finds it ended and answers false.
  if (bank.periodIndex < 1 || bank.periodEnded) return false;
  // Comes before the progress is zeroed, because the event carries it. A period already reported
  // as timed up is not reported again as bought.
  if (!bank.hasReportedPeriodEnd) ReportPeriodEnd(PiggyEndTypeBought);
  bank.periodEnded = true;
  bank.progress = 0;
  bank.cooldownCount = 0;
  bank.pendingRewardedProgress = false;
  Save();
  Log(Format("存钱罐已购买：period={0}, uid={1}", bank.periodIndex, bank.periodUid));
  return true;
}

PiggyBankDataManager::BarRange PiggyBankDataManager::GetSettlementBarRange() const {
  const PiggyBankData& bank = m_Data->piggyBankData;
  const int full = FullOf(bank);
  const int to = full >= 1 ? std::min(bank.progress, full) : bank.progress;
  // The start is worked out from the end, not remembered: with 50 a game, progress 120 gives 70 to
  // 120, and progress 30 gives 0 to 30.
  return {std::max(0, to - GoldOneGame()), to};
}

std::string PiggyBankDataManager::GetAdviceTerm() const {
  const PiggyBankData& bank = m_Data->piggyBankData;
  const int full = FullOf(bank);
  const int can_buy = CanBuyOf(bank);
  // Full is tested first, because a full bank normally meets the buying threshold too.
  if (full >= 1 && bank.progress >= full) return "PiggyBank_FullPrompt";
  if (can_buy >= 1 && bank.progress >= can_buy) return "PiggyBank_ReadyPrompt";
  return "PiggyBank_FillPrompt";
}

std::string PiggyBankDataManager::FormatProgressText(double shown, int full) {
  return Format("{0}/{1}", RoundToInt(shown), std::max(0, full));
}

std::vector<RewardPair> PiggyBankDataManager::BuildPiggyBankCoinRewardItems(int coins, bool allow_zero) {
  if (coins <= 0 && !allow_zero) return {};
  return {{ResourceIdConfig::Coin, coins}};
}

std::vector<RewardPair> PiggyBankDataManager::BuildPiggyBankProgressRewardItems() {
  // Zero is allowed, so the list holds a coin entry even for an empty bank.
  return BuildPiggyBankCoinRewardItems(std::max(0, Data().progress), true);
}

std::vector<RewardPair> PiggyBankDataManager::BuildPiggyBankFullRewardItems() {
  return BuildPiggyBankFullRewardItems(GetPiggyBankFullProgress());
}

std::vector<RewardPair> PiggyBankDataManager::BuildPiggyBankFullRewardItems(int full_coins) const {
  const cfg::Pack::ProductConfig* row = GetPiggyBankProductConfig();
  const int extra = row ? row->Reward : 0;
  if (extra > 0)
    LogError(
        Format("存钱罐商品 {0} 的 Reward 应为 0，实际为 {1}，已计入满罐金币。", PiggyBankProductKey, extra));
  std::vector<RewardPair> list;
  // A positive Reward is logged as an error but still paid: 500 coins and a Reward of 100 give one
  // entry of 600. Negative values count as 0.
  if (const int coins = std::max(0, full_coins) + std::max(0, extra); coins > 0)
    list.emplace_back(ResourceIdConfig::Coin, coins);
  AppendPiggyBankPackItemRewards(list, row);
  return list;
}

void PiggyBankDataManager::AppendPiggyBankPackItemRewards(std::vector<RewardPair>& list,
                                                          const cfg::Pack::ProductConfig* config) {
  if (!config) return;
  if (config->Magnet > 0) list.emplace_back(ResourceIdConfig::PurlwickMagnet, config->Magnet);
  if (config->Claw > 0) list.emplace_back(ResourceIdConfig::PurlwickClaw, config->Claw);
  if (config->Shrinker > 0) list.emplace_back(ResourceIdConfig::PurlwickShrinker, config->Shrinker);
}

bool PiggyBankDataManager::TrySetPiggyBankProgressForDebug(int requested, int& applied, int& max) {
  applied = 0;
  max = 0;
  if (!IsPiggyBankPeriodActive()) return false;
  max = GetPiggyBankFullProgress();
  if (max <= 0) return false;
  // Clamped to 1 through full, so a request of 0 applies 1. It writes the field directly, so
  // unlike AddProgress it can also lower the progress.
  applied = std::min(max, std::max(1, requested));
  if (std::exchange(Data().progress, applied) != applied) Save();
  return true;
}

bool PiggyBankDataManager::TrySetPiggyBankCooldownForDebug(int requested, int& applied, int& limit) {
  limit = CooldownSetting();
  // Clamped to 0 through the configured cooldown, whether or not the period has ended.
  applied = std::min(limit, std::max(0, requested));
  if (std::exchange(Data().cooldownCount, applied) != applied) Save();
  return true;
}

bool PiggyBankDataManager::NormalizePiggyBankPeriodIdentity(ShopData& shop) {
  bool changed = false;
  PiggyBankData& bank = shop.piggyBankData;
  // The sequence must not lag behind a uid in use, or a later period could repeat it.
  if (shop.piggyBankPeriodUidSequence < bank.periodUid) {
    shop.piggyBankPeriodUidSequence = bank.periodUid;
    changed = true;
  }
  if (bank.periodUid < 1 && bank.periodIndex > 0) {
    bank.periodUid = AllocateNextPiggyBankPeriodUid(shop);
    changed = true;
  }
  // Marks the old period as reported without sending anything; the caller saves when this method
  // answers true.
  if (bank.periodEnded && !bank.hasReportedPeriodEnd) {
    bank.hasReportedPeriodEnd = true;
    changed = true;
  }
  return changed;
}

int64_t PiggyBankDataManager::AllocateNextPiggyBankPeriodUid(ShopData& shop) {
  const int64_t largest =
      std::max({int64_t{0}, shop.piggyBankPeriodUidSequence, shop.piggyBankData.periodUid});
  if (largest == std::numeric_limits<int64_t>::max())
    throw std::overflow_error("PiggyBank period UID sequence exhausted.");
  shop.piggyBankPeriodUidSequence = largest + 1;
  return shop.piggyBankPeriodUidSequence;
}

}  // namespace purlwick
