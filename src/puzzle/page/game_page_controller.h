// The level page as the rest of the game sees it: the one object through which a level is loaded, played
// and finished. It lives as long as the level state, through restarts and inline switches to the next
// board. The work is done by the collaborators gathered in LevelPage.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/signal.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "platform/analytics/level_events.h"
#include "platform/hooks.h"
#include "puzzle/hud/hud_hooks.h"
#include "puzzle/page/page_slices.h"
#include "puzzle/page/page_types.h"

namespace purlwick {

class MvpInputController;
class MvpLevelRuntime;
class MvpLevelViewBinder;
class PurlwickSessionReplayRecords;
class PurlwickToolController;
enum class PurlwickToolKind : int;
struct LevelPage;

// It implements the slices that the HUD, analytics and the features read (puzzle/hud/hud_hooks.h,
// platform/hooks.h, page_slices.h), so that each of those callers sees only what it uses.
class MvpGamePageController : public Component,
                              public LevelPageReport,
                              public LevelBoosterReports,
                              public LevelEventContent,
                              public LevelHudReports,
                              public LevelDebugCommands {
 public:
  using GameplayEntryInterstitialSource = purlwick::GameplayEntryInterstitialSource;
  using LevelBoosterReports::BoosterResult;
  using LevelBoosterReports::BoosterSource;
  using LevelBoosterReports::BoosterTarget;

  MvpGamePageController();
  ~MvpGamePageController() override;

  // Null outside a level, where Instance throws.
  static MvpGamePageController* InstanceOrNull() { return instance_.Get(); }
  static MvpGamePageController& Instance() { return *instance_; }
  static LevelDebugCommands* DebugCommands() { return InstanceOrNull(); }
  // Forgets what pages and idle timers keep for the whole run.
  static void ResetRunState();
  // Ends once the board's templates have loaded, or failed to: what a screen that starts a level awaits.
  static Task<> WaitForBoardTemplates();

  // Once for each load, when the board is built and the camera fitted. The first load begins when the page
  // wakes and may end at once, so connect before its node is active.
  Signal<> InitialBoardReady;

  // ---- The level

  // From 0. Dropped while another load runs; throws for a negative index. The override flag forbids the
  // saved board and the replacement of the level by an element's introduction.
  void RequestLoadLevel(int index, bool disable_level_ab_override = false);
  // Dropped while a load runs and once the level has been won.
  void RestartCurrentLevel() override;

  bool IsJourney() const;
  bool IsLoading() const;
  // From the winning meal until the next board.
  bool IsLevelWon() const;
  int CurrentLevelOneBased() const override;
  // The level file in play; 0 before the first load.
  int CurrentLoadedJsonLevelId() const override;
  int GetCurrentLevelElapsedSeconds() const;
  // The share of the level's cats that has been eaten.
  float CalculateFinishProgress() const override;
  // Null between attempts. The pointer is good until the end of the frame.
  MvpLevelRuntime* Runtime() const;
  MvpLevelViewBinder* ViewBinder() const;
  MvpInputController* InputController() const;
  // The centre of a cell of the board at rest.
  Vec2 CellToWorld(Cell cell) const;
  // Whether a press on a piece would start a drag now, UI that covers the piece apart.
  bool AcceptsBoardInput() const;

  // ---- Boosters

  // Bracket a use, so that progress reports sent in the middle of it count it.
  void PrepareBoosterCountForUpcomingToolUse() override;
  void ClearPendingBoosterCountForProgressReport() override;
  // A booster took effect.
  void RecordToolUsed(PurlwickToolKind kind) override;
  // Something that counts as a booster in progress reports only: a lock region was opened.
  void RecordGameProgressBoosterUsed() override;
  // The lock regions were opened, for the session replay.
  void RecordLockRegionsUnlocked() override;
  // The analytics record of one attempt to use a booster.
  void RecordBoosterUse(PurlwickToolKind kind, BoosterTarget target, int area, BoosterSource source,
                        std::optional<int> guide_state_override = {},
                        BoosterResult result = BoosterResult::ResultSuccess) override;
  void RecordSessionReplayToolUse(PurlwickToolKind kind, PurlwickSessionToolTargetKind target_kind,
                                  int target_id, Cell target_cell = {}, int secondary_target_id = 0) override;
  // In replay/session_replay_records.h.
  PurlwickSessionReplayRecords& SessionReplay();
  void RecordPraise() override;
  // The board changed other than by a move. Ignored for a runtime that is not the page's.
  void RebuildHintSessionAfterBoardMutation(const MvpLevelRuntime& runtime) override;

  // Searches for a piece and a cat that it can eat next, and marks them. Ignored while one is solving.
  void TryUseLightHint(PurlwickToolController& tool_controller, BoosterSource source,
                       int guide_state) override;
  bool IsLightHintSolving() const;
  void CancelPendingLightHintAndRefund();

  // ---- Popups and ads

  void OnPopUp() override { ++popup_count_; }
  // Since the page was made, the last restart or the last inline switch.
  int GetPopUpCount() const { return popup_count_; }
  void ClearPopCount() { popup_count_ = 0; }

  static void CloseDeadGameIfOpen();
  // Gives the first-time magnets; safe to call again.
  void HandleRewardDeadGamePopupOpened() override;
  void PlayDeadGameMagnetFly(Vec2 start_world) override;

  // Ends the pause that a rewarded ad put on the bombs.
  void ResumeBombTimers() override;
  void ResumeCollectLevelTimer() override;
  void NotifyCollectRewardedAdEnded() override;
  // False and 0 without a collect countdown.
  bool IsCollectLevelTimedOut() const;
  int CollectLevelTimerRemainingSeconds() const;

  // For the next page that is entered from home or from the win screen.
  static void SetInterstitialSource(GameplayEntryInterstitialSource source);
  static void SetGameplayBannerVisible(bool visible);
  static void RefreshGameplayBannerForLevel(int level_one_based);

  // ---- Event content on the board. Without a board the answers are none, 0 and false.

  CollectChipType GetCollectChipType() const override;
  int GetCollectChips() const override;
  int GetAssignedCollectChipCount() const override;
  bool HasFennowCupChips() const override;
  FennowCupType GetFennowCupChipsType() const override;
  int GetFennowCupChipsCount() const override;
  bool HasPinataGuideTarget() const override;
  void SetCollectChipHighlightActive(bool active) override;
  void SetPinataGuideHighlightActive(bool active) override;
  std::optional<float> TryGetHighestCollectChipTopScreenY() const override;
  std::optional<float> TryGetPinataTopScreenY() const override;

  // ---- For the analytics manager

  int BackgroundInvalidSteps() const override;
  void ReportGameProgressOnAppBackground() override;

  // ---- For the debug tools. A refused command changes nothing and gives its reason.

  static LevelDebugState GetLevelDebugStateOrDefault();
  MoveHintCountdownDebug GetMoveHintCountdownDebug() const override;
  std::string GetHalfwayPromptDebugText() const override;
  // The seconds left; nothing while the countdown is not running.
  std::optional<float> GetMotivateIdleCountdownDebug() const override;
  std::optional<float> GetAb1ComboWindowCountdownDebug() const override;
  bool TryGetMapHoleCountdownDebug(float& remaining_seconds, bool& timer_started) const override;
  bool TryCompleteCurrentLevelForDebug(std::string& error,
                                       std::optional<int> elapsed_seconds_override = {}) override;
  bool TryJumpToLevelForDebug(int level_one_based, std::string& error) override;
  // One of these runs at a time; false when one is running already.
  bool TryPrintSolvedRouteForDebug() override;
  bool TryPrintAndExecuteHintStepForDebug() override;
  bool TryAutoSolveCurrentLevelForDebug() override;
  bool TryStepAutoSolveCurrentLevelForDebug() override;
  bool TryCheckCurrentDeadlockForDebug() override;

  void Update() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  static inline Ref<MvpGamePageController> instance_;

  std::unique_ptr<LevelPage> page_;
  int popup_count_ = 0;
};

}  // namespace purlwick
