// The piggy bank's rules: 7-day periods that fill with coins from won levels, the cooldown between them,
// and the decision, per win, whether its settlement popup may show. Its state lives in the shop's record
// (platform/shop/shop_data.h), which this manager shares with ShopDataManager through the same save file;
// start-up binds it right after ShopDataManager.
//
// The level page calls ClearEligiblePiggyBankSettlementThisWin at the start of saving every won level and
// OnEligiblePiggyBankSettlement once the win counts for the bank; PiggyBankUILogic and the views read the
// rest. Every change saves at once.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "config/pack.h"
#include "platform/shop/shop_data.h"
#include "player/data_manager.h"

namespace purlwick {

using RewardPair = std::pair<int, int>;  // Item id and count.

class PiggyBankDataManager : public DataManagerSingleton<PiggyBankDataManager, ShopData> {
 public:
  static constexpr int64_t PiggyBankPeriodSeconds = 604800;
  static constexpr int DefaultPiggyBankCooldownSettlementCount = 10;
  static constexpr int SettlementShowCooldownLevels = 2;
  static constexpr int DefaultPiggyCanBuyProgress = 800;
  static constexpr int DefaultPiggyFullBuyProgress = 1200;
  static constexpr int DefaultPiggyGoldOneGame = 10;
  static constexpr int PiggyBankProductKey = static_cast<int>(cfg::Pack::EProductKey::PiggyBankFull);
  static constexpr char PiggyBankLogTag[] = "PiggyBank";
  static constexpr int PiggyEndTypeTimeUp = 0;
  // The bank was broken: its coins were bought.
  static constexpr int PiggyEndTypeBought = 1;

  // Normalises the period's identity (saving when it changed anything), then refreshes availability.
  void Init(const std::string& file_name) override;

  // Created first if missing.
  PiggyBankData& Data();

  // Queries. Those that refresh availability first may report a period's end or clear the bank.
  int GetPiggyBankUnlockLevel() const;
  bool IsPiggyBankUnlock() const;
  bool IsPiggyBankPeriodActive();
  bool IsPiggyBankPeriodExpired();
  bool CanOpenPiggyBankMainUi();
  bool IsPiggyBankFull();
  bool HasPiggyBankPurchaseProgress() const;
  int GetPiggyBankCanBuyProgress() const;
  int GetPiggyBankFullProgress() const;
  std::optional<int> TryGetPiggyBankMaxRequiredProgress() const;
  bool HasEligiblePiggyBankSettlementThisWin() const { return eligible_this_win_; }
  bool ShouldShowPiggyBankSettlement();
  bool ShouldOverlayPiggyBankMainUiOnSettlement();
  bool CanAddPiggyBankRewardedProgress();
  std::optional<PiggyBankTierSnapshot> TryGetCurrentPiggyBankTier();
  // 0 with its error logged when neither the tier's product nor the bank's own exists.
  std::optional<int> TryResolvePiggyBankShopId(const PiggyBankTierSnapshot* tier) const;
  static bool HasProductConfigForKey(int key);
  static const cfg::Pack::ProductConfig* GetPiggyBankProductConfig();

  // Changes.
  void OnEligiblePiggyBankSettlement();
  void ClearEligiblePiggyBankSettlementThisWin() { eligible_this_win_ = false; }
  bool OnPiggyBankRewardedVideoSuccess();
  bool TryConsumePendingPiggyBankRewardedProgress();
  void MarkPiggyBankWelcomeShown();
  void MarkPiggyBankFullSettlementShown();
  void MarkPiggyBankPurchasableMainUiShown();
  bool RefreshPiggyBankAvailability();
  void TryReportPiggyBankPeriodEnd();

  // What breaking the bank now pays: the full list once it is full, else the coins it holds.
  std::vector<RewardPair> BuildPiggyBankPurchaseRewardItems();
  // The purchase was delivered: the bank is emptied and its period ends, reported as bought; the cooldown
  // starts from nothing. Answers whether there was a bank to break.
  bool OnPiggyBankBought();

  // The settlement popup's bar: from the bank before this win's coins to the bank now (capped at full).
  struct BarRange {
    int from = 0;
    int to = 0;
  };
  BarRange GetSettlementBarRange() const;
  // The bank popup's advice: full, ready to break (from the can-buy mark) or still filling.
  std::string GetAdviceTerm() const;
  // "{0}/{1}" with the shown value rounded half to even, as the bar's text reads while it grows.
  static std::string FormatProgressText(double shown, int full);

  // Reward lists.
  std::vector<RewardPair> BuildPiggyBankProgressRewardItems();
  std::vector<RewardPair> BuildPiggyBankFullRewardItems();
  std::vector<RewardPair> BuildPiggyBankFullRewardItems(int full_coins) const;
  static std::vector<RewardPair> BuildPiggyBankCoinRewardItems(int coins, bool allow_zero);
  static void AppendPiggyBankPackItemRewards(std::vector<RewardPair>& list,
                                             const cfg::Pack::ProductConfig* config);

  // Debug page. Both clamp and save at once.
  bool TrySetPiggyBankProgressForDebug(int requested, int& applied, int& max);
  bool TrySetPiggyBankCooldownForDebug(int requested, int& applied, int& limit);

  // Load-time work; both exposed for the tests.
  static bool NormalizePiggyBankPeriodIdentity(ShopData& shop);
  static int64_t AllocateNextPiggyBankPeriodUid(ShopData& shop);

 private:
  bool IsSwitchOn() const;
  bool IsRecordCleared() const;
  void CreatePeriod(int64_t now);
  void AddProgress(int amount);
  void ApplySettlementShowRule(int before, int after);
  void ReportPeriodEnd(int type);
  void Save() { SaveData(true); }

  bool eligible_this_win_ = false;
};

}  // namespace purlwick
