// The HUD: the panel that lies over the board for as long as a level is on screen. Everyone else reaches its
// widgets through these operations; the work is done by the collaborators in panel/.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/task.h"
#include "framework/ui/ui_panel_base.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

class GuideTipPanel;
class TaskItemBase;
class MvpLevelRuntime;
class PurlwickToolController;

class GameUIPanelBase : public UIPanelBase {
 public:
  using Callback = std::function<void()>;

  GameUIPanelBase();
  ~GameUIPanelBase() override;

  // The open HUD, or null.
  static GameUIPanelBase* Current();

  void OnInit(UIDataPtr data) override;
  void OnOpen(const std::string& openAni) override;
  void OnUpdate() override;
  void OnClose(const std::string& closeAni) override;
  void OnDelete() override;

  // ---- The level

  void AttachToolController(PurlwickToolController& controller);
  // The booster buttons and the coin counter.
  void RefreshFromLiveData();
  void RefreshTopBarCoinText(int coin_count);
  // From the win until the next level's data: see HudTopBar::HoldCoins.
  void HoldTopBarCoinText();
  void RefreshLevelData(int level_one_based, int level_difficulty, MvpLevelRuntime* runtime);
  void RefreshLevelText(int level_one_based, int level_difficulty);
  // Hidden, the HUD is still open, but takes no input.
  void SetEntryVisibleForBoard(bool visible);
  void RefreshGameplayBannerLayout();
  // The part of the screen that is free for the board, as fractions from its bottom left corner.
  std::optional<Rect> TryGetBoardViewportRect() const;
  std::optional<Vec2> TryGetBoardCenterViewportPoint() const;
  // Lets the level's countdowns run again after the overlay or an ad held them.
  void ResumeJourneyTimer();

  // ---- Event widgets (event_widgets.h). Each answers at once when its widget is absent.

  // Flies an eaten chip from the board to the collect bar's icon, then calls `on_arrived`.
  void RefreshCollectBar(const MvpLevelRuntime* runtime, std::optional<Vec2> start_world_position,
                         Callback on_arrived);
  void RefreshCollectTimer(int remaining_seconds);
  void PlayCollectTimerTimeout(bool is_journey);
  void StopCollectItemFlyAnimations();
  void RefreshFennowCupChip(MvpLevelRuntime* runtime);
  void ShowPinataBasket(MvpLevelRuntime* runtime, std::optional<Vec2> start_world_position);
  Task<> WaitPinataBasketFlyInCompleteAsync();
  // The first valid drag starts the journey's countdown and lets the bombs run.
  void StartJourneyTimer();
  void ResetJourneyTimer();
  void CompleteJourney();
  void ShowJourneyItemOpenAni(Vec2 screen_position, std::shared_ptr<TaskItemBase> task, Callback on_complete);
  void RunAfterJourneyItemOpenAnimation(Callback callback);

  // ---- Boosters

  // Dims the screen around one button until the player presses it. The board ignores touches meanwhile.
  void ShowToolGuide(PurlwickToolKind kind, bool show_finger, bool close_on_mask_click,
                     Callback on_guide_finished);
  void ClearToolGuide(bool notify_guide_finished, Callback after_guide_closed = nullptr);
  bool IsToolGuideActive() const;
  bool GetToolHintBarActive() const;
  void HideActiveToolTopHudImmediately();
  std::optional<Vec2> TryGetToolButtonWorldPosition(PurlwickToolKind kind) const;
  std::optional<Vec2> TryGetToolButtonExtraFlyWorldPosition(PurlwickToolKind kind) const;

  // The nudge that recommends a booster to an idle player. The reward bubble's clock runs with its timer.
  void EnableToolsGuideTimer();
  void DisableToolsGuideTimer();
  void ResetToolsGuideTimer();
  bool IsToolsGuideAnimPlaying() const;
  // The seconds left; nothing while the timer is off.
  std::optional<float> TryGetToolsGuideIdleCountdownDebug() const;

  // ---- Prompts

  // The text is shown as it is, from the centre of the screen. Without a delay it stays until cleared.
  void ShowFixedToast(const std::string& text, Vec2 anchored_position, float fade_out_delay, bool show_mask);
  void ClearFixedToast(bool immediately);
  // False when its template has to be loaded first; it then shows by itself.
  bool TryShowHalfwayPrompt(const std::string& localization_key);
  // `on_close` runs exactly once.
  void ShowStreakTips(int completed_count, const std::string& language_key, Callback on_close,
                      Callback on_shown);
  void HideStreakTips();
  void PlayMainLineEntryPresentation(std::optional<int> completed_count, const std::string& language_key,
                                     Callback on_streak_shown);
  void StopMainLineEntryPresentation() { HideStreakTips(); }
  bool TryShowLevel5NoTimerFennow();
  void HideLevel5NoTimerFennow(bool immediately);
  // `on_close` runs at once when the HUD is closing.
  void ShowStartTips(Callback on_close, int level_id, bool is_restart,
                     std::optional<int> streak_completed_count, const std::string& streak_language_key,
                     Callback on_streak_shown);
  GuideTipPanel& GetGuideTip();
  // The reward bubble's clock, for the debug overlay.
  float GetCurRVTime() const;

  // ---- The light hint. The animations answer their length in seconds; 0 when the Light has no button.

  void SetLightHintSolvingMask(bool visible);
  float PlayLightHintUpAnimation();
  void PlayLightHintIdleAnimation();
  float GetLightHintIdleCycleRemaining() const;
  float PlayLightHintDownAnimation();
  float PlayLightHintSucceedAnimation();
  void StopLightHintAnimation();
  // False when they did not start now; they do once their template has loaded.
  bool PlayLightHintTargetTrails(Vec2 piece_world, Vec2 cat_world, float piece_duration, float cat_duration);

 protected:
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  void PlaySound() override;

 private:
  struct Parts;

  void OnToolButtonClicked(PurlwickToolKind kind);
  int UnlockLevel() const;
  void PlayEntryAnimation();
  void DismissPrompts();

  std::unique_ptr<Parts> parts_;
  Ref<PurlwickToolController> tools_;
};

}  // namespace purlwick
