// The home screen, panel "MainUI": the garden, the top bar, the entrances and the button that starts the next
// main-line level. The home state opens it on entering and closes it on leaving, so each visit is a new
// panel. Its collaborators: the coin counter, the entrances and the popup chain.
//
// Its life is one HomePhase; every change of phase goes through EnterPhase. In every phase but Idle the panel
// is busy ("animating" to the rest of the game): entrances are not refreshed and the level button does
// nothing.
#pragma once

#include "base/signal.h"
#include "base/task.h"
#include "framework/ui/ui_panel_base.h"
#include "home/screen/home_coin_counter.h"
#include "home/screen/home_entrances.h"
#include "home/screen/home_resource_entries.h"

namespace purlwick {

class CanvasGroup;

enum class HomePhase {
  // Opened, perhaps beneath the loading page: the enter flow has not begun.
  Created,
  // The enter animation plays; the popup chain starts at its end.
  Entering,
  // Still, and taking input.
  Idle,
  // The close animation plays. Opened again, the panel is idle at once.
  Closing,
  Closed,
  // The outro plays before a main-line level.
  LeavingForLevel,
  // The outro is over (or, for a journey level, skipped: the map played its own): the level state closes home
  // without animation.
  SwitchingToLevel,
  LeftForLevel,
};

class HomeUIView : public UIPanelBase {
 public:
  static constexpr float RefreshInterval = 1.0f;
  static constexpr char HomeOpenAnimationState[] = "homeroot_come";
  static constexpr char HomeCloseAnimationState[] = "homeroot_out";
  static constexpr float HomeCloseAnimationFallbackDuration = 0.2f;
  static constexpr char TopBarSettingButtonPath[] = "TopBar/Btn_Setting";
  static constexpr char TopBarCoinButtonPath[] = "TopBar/LeftContent/Btn_Coin";

  // The open home panel, or null.
  static HomeUIView* Current();

  void OnInit(UIDataPtr data) override;
  void OnOpen(const std::string& open_ani) override;
  void OnClose(const std::string& close_ani) override;
  void OnUpdate() override;
  void OnDelete() override;

  // ---- The enter flow and the popup chain

  // Once the loading page has gone. Runs once a panel.
  void PlayStartupEnterAnimationAndTasks();
  // Asks every feature for its home popups, and starts the queue unless it runs already.
  void TriggerActivityGuide();
  // Home is open, still, and nothing is queued or open over it.
  bool CanStartRuntimeActivityTasks() const;
  // A day change while home is busy: only the level hint is asked for again.
  void EnqueueHomeLevelHintOnSilentCrossDay();
  // What the level-hint bubble points at, and whether that is on screen and still.
  Ref<Node> ResolveHomeLevelHintAlignTarget() const;
  bool IsHomeLevelButtonReadyForLevelHint() const;

  // ---- Leaving for a level

  // Idle, with no popup queued or running.
  bool CanEnterMainLevel() const;
  // Also while popups are queued: it drops them.
  void HomeToMainGame();
  // A journey map over home is starting a level: home turns invisible and inert beneath it, once.
  void HideVisuallyForJourneyEnter();
  // The map's own outro has played: home leaves for the journey level without one of its own.
  void EnterJourneyGameSkipHomeOutro(int journey_level_id);

  // ---- For the features over home

  HomeCoinCounter& Coins() { return coins_; }
  void RefreshCoinDisplayFromLiveData() { coins_.SyncCoinDisplayWithoutStartingAnimation(); }
  void SuspendCoinFlyPresentation() { coins_.SuspendCoinFlyPresentation(); }
  void ResumeCoinFlyPresentation(float delay_seconds) { coins_.ResumeCoinFlyPresentation(delay_seconds); }
  void DelayNextCoinFlyPresentation(float delay_seconds) {
    coins_.DelayNextCoinFlyPresentation(delay_seconds);
  }
  // Home runs no reward presentations of its own.
  void DiscardPendingRewardPresentations() {}
  HomeEntrances& Entrances() { return entrances_; }
  // Everything on home; `is_update` for the once-a-second refresh, false for the first and after a new day.
  // The entrances, then the download marks of those whose content is missing.
  void RefreshActivityButtons(bool is_update);
  // What the rows of `HomeRows` see of this panel.
  HomeFacts Facts();

  bool HasStartedPopupChain() const { return chain_started_; }
  HomePhase Phase() const { return phase_; }

 private:
  // Once per panel: the registered child nodes that are unlocked.
  void InitHomeChildNodes() { entrances_.CreateChildNodes(GetNode()); }
  void TryEnqueueAgeSurveyOnColdStartHome();
  bool CanEnqueueHomeLevelHintOnCrossDay() const;
  void CacheNodes();
  void BindListeners();
  void UnbindListeners();
  void RegisterMessages();

  // The one place where the phase changes. The touch mask is up while an animation plays (Entering, Closing,
  // LeavingForLevel, SwitchingToLevel), and home counts as animating in every phase but Idle.
  void EnterPhase(HomePhase next);
  static bool MasksTouches(HomePhase phase);
  void SetTakesInput(bool takes);
  bool IsBusy() const { return phase_ != HomePhase::Idle; }

  void PlayHomeAnimation(std::string_view state);
  float HomeAnimationLength(std::string_view state) const;
  Task<> EnterRoutine();
  Task<> CloseRoutine(float seconds);
  Task<> EnterLevelAfterHomeOutro();
  void FinishClose();

  void SetHardData();
  void ApplyPurlwickDifficultyIcon(int difficulty);
  void RefreshLevelButton();
  bool IsCurrentMainLinePinataLevel() const;

  void HandleCrossDay();
  void OnSettingClick();
  void OnCoinClick();
  void OnLevelClick();

  // The three skins of the level button, by difficulty.
  struct Skin {
    Ref<Node> root;
    Ref<Label> text;
    Ref<Button> button;
  };

  Ref<Button> setting_button_;
  Ref<Node> level_root_;
  Ref<Button> pinata_button_;
  std::array<Skin, 3> skins_;
  Ref<Animator> animator_;

  Ref<CanvasGroup> root_alpha_;
  bool hidden_for_journey_ = false;

  HomeCoinCounter coins_;
  HomeEntrances entrances_;
  std::unique_ptr<HomeActivityResourceEntryController> resource_entries_;
  Connection ab_refreshed_;

  HomePhase phase_ = HomePhase::Created;
  // Not a phase: a day change may start the chain again, and it stays started until the panel goes.
  bool chain_started_ = false;
  Routine enter_routine_;
  Routine close_routine_;
  Routine enter_level_routine_;
  float refresh_timer_ = 0;
};

}  // namespace purlwick
