// Decides which speech bubble, if any, goes over the button that starts the next main-line level, and
// remembers what was shown so that it does not repeat. Levels count from 1; days are local "yyyyMMdd".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/flow/game_flow.h"
#include "player/data_manager.h"

namespace purlwick {

// In order of precedence. BallRescue, the day's count of rescued cats, shows on home only.
enum class LevelHintType { None, Pinata, Chest, BallRescue };
enum class LevelHintPage { Home, Settlement };

struct LevelHint {
  explicit operator bool() const { return type != LevelHintType::None; }
  bool operator==(const LevelHint&) const = default;

  LevelHintType type = LevelHintType::None;
  int next_level = 0;
};

struct LevelHintData : BaseData {
  std::string DayKey;

  std::string BallRescueShownDayKey;
  // Today's figure, 0 until it is drawn, and the one before.
  int BallRescueCount = 0;
  int BallRescueLastRandomCount = 0;

  std::string PinataHomeShownDayKey;
  std::string PinataSettlementShownDayKey;
  int ChestHomeShownNextLevelId = 0;
  int ChestSettlementShownNextLevelId = 0;
  // Old saves have this one mark for both pages.
  int ChestHintConsumedNextLevelId = 0;
  bool HasStainedLevelHintAb = false;

  // Home shows one bubble for a level in a day.
  std::string HomeFinishedDayKey;
  int HomeFinishedNextLevelId = 0;

  // The latest win screen.
  std::string SettlementChainDayKey;
  int SettlementChainNextLevelId = 0;
  int SettlementChainCompletedLevelId = 0;
  bool SettlementChainIsPinataNext = false;

  // A bubble that was decided on and not yet shown, and how often today the app went away over one.
  LevelHintType KillRetryPendingType = LevelHintType::None;
  LevelHintPage KillRetryPendingPage = LevelHintPage::Home;
  int KillRetryPendingNextLevelId = 0;
  int KillBeforeDisplayCount = 0;
  bool EligibleWithoutDisplayOnExit = false;

  int HintShowTimes = 0;

  // Reserved: saves carry them.
  int BallRescuePreGameplayLevelId = 0;
  std::string BallRescuePreGameplayDayKey;
  std::string PinataNodeConsumedDayKey;
  int PinataConsumedNextLevelId = 0;
  int CarryHintNextLevelId = 0;
  int CarryHintType = 0;
  bool CarryPendingHome = false;
  int SettlementClosedHomeNextLevelId = 0;
  bool SuppressNodeHintOnColdStartHome = false;
  bool MainLineEnteredSinceLastColdStartHome = false;

  PURLWICK_FIELDS(LevelHintData, DayKey, BallRescueShownDayKey, BallRescueCount, BallRescueLastRandomCount,
                  BallRescuePreGameplayLevelId, BallRescuePreGameplayDayKey, PinataHomeShownDayKey,
                  PinataSettlementShownDayKey, ChestHomeShownNextLevelId, ChestSettlementShownNextLevelId,
                  PinataNodeConsumedDayKey, PinataConsumedNextLevelId, ChestHintConsumedNextLevelId,
                  HasStainedLevelHintAb, CarryHintNextLevelId, CarryHintType, CarryPendingHome,
                  SettlementClosedHomeNextLevelId, HomeFinishedDayKey, HomeFinishedNextLevelId,
                  SettlementChainDayKey, SettlementChainNextLevelId, SettlementChainCompletedLevelId,
                  SettlementChainIsPinataNext, SuppressNodeHintOnColdStartHome,
                  MainLineEnteredSinceLastColdStartHome, KillRetryPendingType, KillRetryPendingPage,
                  KillRetryPendingNextLevelId, KillBeforeDisplayCount, EligibleWithoutDisplayOnExit,
                  HintShowTimes)
};

class LevelHintDataManager : public DataManagerSingleton<LevelHintDataManager, LevelHintData> {
 public:
  static constexpr int MinLevelForAb = 32;
  static constexpr int BallRescueMin = 745'000;
  static constexpr int BallRescueMax = 1'200'000;
  static constexpr char AbDyeingKey[] = "level_hint_ab";
  static constexpr char LogTag[] = "LevelHint";

  // Whether a main-line level will hold a pinata. While it is empty, none does.
  std::function<bool(int level)> is_pinata_level;

  // Both make home decide afresh.
  void OnBuildingStateEnter(EStartFrom from);
  void PrepareHomeHintDetectionAfterCrossDay();
  // The win screen's logic calls this before the screen opens, while the next level's pinata is still known.
  void SnapshotSettlementHintBeforeOpen(int completed_level, int next_level);
  void BeginSettlementHintChain(int completed_level, int next_level);

  // A page's first decision stands for the rest of its visit.
  LevelHint TryResolveHomeHint();
  LevelHint TryResolveSettlementHint(int completed_level);
  bool CanEvaluateMainLineHint(int next_level) const { return !ExplainCanEvaluateMainLineHint(next_level); }

  void NotifyBubbleShown(LevelHintType type, LevelHintPage page, int next_level);
  void NotifyBubbleDismissed(LevelHintType type, LevelHintPage page, int next_level);
  // A bubble that is up on that page counts as seen. The bubble keeps the level it was shown for.
  void NotifyEnterLevelFromHome(int next_level_id) { NotifyEnterLevel(Page::Home, next_level_id); }
  void NotifyEnterLevelFromSettlement(int next_level_id) {
    NotifyEnterLevel(Page::Settlement, next_level_id);
  }
  static void TrackPlaceholderClick(LevelHintType type, LevelHintPage page);
  // On pause and on quit.
  void OnApplicationBackground();

  int GetOrCreateBallRescueCount();
  // Today's figure in compact form, once there is one.
  bool TryGetBallRescueCountText(std::string& text);
  std::string GetOrCreateBallRescueCountText() { return FormatCompactCount(GetOrCreateBallRescueCount()); }
  // "999", "812.3K", "1.2M".
  static std::string FormatCompactCount(int value);
  // The player's own next level stands in for one below 1.
  static int CoerceNextLevelId(int next_level);

  void ResetHomeHintDetectionCache() { home_decision_.reset(); }
  void ResetSettlementHintDetectionCache() { settlement_decision_.reset(); }
  // What this run decided and shows; the saved record stays.
  void ResetRuntimeStateForDebug();
  void DebugClearAllData();

 private:
  using Page = LevelHintPage;

  // Binds the record on first use; false without storage.
  bool TryEnsureData();
  void NotifyEnterLevel(Page page, int next_level_id);
  void RefreshDayIfNeeded();
  void SanitizeStalePersistedNextLevelIds();
  // Why no bubble may show at all.
  static std::optional<std::string> ExplainCanEvaluateMainLineHint(int next);
  LevelHintType ResolveHintForPage(Page page, int next, int completed) const;
  // The exposure, and the bookkeeping of a decided bubble that is not on screen yet.
  void MarkEligible(LevelHintType type, Page page, int next);
  bool IsKillBlocked() const;
  bool HasKillRetry(Page page) const;
  void StoreSettlementChain(int completed, int next);
  void MarkChestShown(Page page, int next);
  void CommitDismiss(LevelHintType type, Page page, int next);
  void TrackHintShowAnalytics(LevelHintType type, Page page, int next);
  // Uniform over the range, and never yesterday's figure.
  int GenerateBallRescueCount() const;

  bool IsPinataLevel(int level) const { return is_pinata_level && is_pinata_level(level); }
  bool HasPinataSnapshot(Page page, int next) const;
  bool IsPinataNext(Page page, int next) const;
  bool CanShowPinata(Page page, int next) const;
  static bool IsChestNext(int completed, int next);
  bool CanShowChest(Page page, int next) const;
  bool CanShowRescue() const { return m_Data->BallRescueShownDayKey != Today(); }
  bool IsHomeConsumedToday(int next) const;
  std::string& PinataShownDay(Page page) const;
  int& ChestShownLevel(Page page) const;
  static std::string Today();

  void LogPopupDetectionAudit(Page page, LevelHintType type, int next, int completed,
                              const std::string& summary) const;

  EStartFrom last_home_enter_from_ = EStartFrom::START_GAME;
  std::optional<LevelHint> home_decision_;
  std::optional<LevelHint> settlement_decision_;
  LevelHint visible_;
  Page visible_page_ = Page::Home;
};

}  // namespace purlwick
