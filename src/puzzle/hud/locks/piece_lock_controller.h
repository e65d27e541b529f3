// The padlocked floor of a board: covers every locked cell, opens them all when the player has watched an ad,
// and offers such floor to a player who seems stuck. It sits on the board's node, and the board view binds
// it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "puzzle/hud/locks/board_mode_trigger.h"
#include "puzzle/rules/piece_lock_rules.h"
#include "puzzle/view/binder/board_hooks.h"

namespace purlwick {

class MvpLevelViewBinder;
class MvpPieceLockView;
class Template;
struct BlankRegion;

class MvpPieceLockController : public BoardLockRegions {
 public:
  static constexpr char LockNamePrefix[] = "PieceLock_";

  // The enabled one, or null.
  static MvpPieceLockController* InstanceOrNull() { return instance_.Get(); }

  void Bind(MvpLevelRuntime& runtime, float cell_size, Vec2 origin, Node& parent) override;
  void Refresh(bool play_lock_come_on_create) override;
  void Clear() override;
  // Its ad has paid out.
  void OnLockClicked(const MvpPieceLockView& view);

  // Whether this board is the main-line one, which the save keeps.
  void SetPersistedSessionMapHoleEnabled(bool enabled) { persist_session_ = enabled; }

  // ---- Offering locked floor

  // Every frame.
  void SetDelayedBoardModeRuntimeState(bool is_blocked, bool is_paused_by_gameplay,
                                       bool is_input_operation_in_progress, PurlwickToolKind active_tool);
  void MarkDelayedBoardModeUserOperation() { trigger_.MarkUserOperation(); }
  void ResetDelayedBoardModeIdleTimer() { trigger_.ResetIdle(); }
  // False when no offer can come on this board.
  bool TryGetDelayedBoardModeCountdownDebug(float& remaining_seconds, bool& timer_started) const;

  // The level page answers with ApplyDelayedBoardModeRefreshConfig.
  Signal<const MvpLevelConfig& /*next*/, MapHoleBoardMode> BoardModeRefreshRequested;
  bool ApplyDelayedBoardModeRefreshConfig(const MvpLevelConfig& next_config, MvpLevelViewBinder* view_binder,
                                          const std::function<void()>& before_refresh,
                                          const std::function<void(MvpLevelRuntime&)>& after_refresh);

  void Update() override;

 protected:
  void OnEnable() override { instance_ = this; }
  void OnDisable() override;
  void OnApplicationFocus(bool focused) override { focused_ = focused; }

 private:
  void LoadTemplate();
  void CreateLocks(const BlankRegion& region);
  void ReportMapRvShowIfNeeded();
  void SyncPersistedUnlockedCells(const std::vector<Cell>& cells) const;
  void OpenUnlockedCells();
  void ApplyFloor(const MvpLevelConfig& config);
  bool CanOffer() const;
  void Offer(MapHoleBoardMode mode);

  static inline Ref<MvpPieceLockController> instance_;

  Ref<MvpLevelRuntime> runtime_;
  Ref<Node> parent_;
  float cell_size_ = 1;
  Vec2 origin_;

  std::shared_ptr<Template> template_;
  bool loading_ = false;
  bool play_come_ = false;
  std::vector<Ref<MvpPieceLockView>> locks_;
  // The cells whose covers are fading; they block pieces until the last has gone.
  std::vector<Cell> unlocking_;
  bool reported_ = false;

  BoardModeTrigger trigger_;
  bool persist_session_ = false;
  bool focused_ = true;
};

}  // namespace purlwick
