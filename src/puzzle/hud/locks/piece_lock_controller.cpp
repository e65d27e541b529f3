/*
 * Covers locked floor with lock views, opens all of it on one click, and offers locked floor to a
 * player who sits idle. Bind takes the board and its layout, and Refresh rebuilds the covers. A
 * click changes the description and the saves at once, but the runtime's floor opens only after
 * the last cover has faded; until then unlocking_ holds the cells. Apart from that, Update runs
 * the idle trigger and emits a request with the new description, and
 * ApplyDelayedBoardModeRefreshConfig puts such a description on the board.
 */
#include "puzzle/hud/locks/piece_lock_controller.h"

#include "base/debug_utility.h"
#include "base/time.h"
#include "engine/scene/template.h"
#include "framework/assets/asset_manager.h"
#include "framework/ui/ugui_manager.h"
#include "platform/ab/game_ab_data.h"
#include "platform/analytics/analytics_manager.h"
#include "player/ad_data_manager.h"
#include "player/config_helper.h"
#include "player/panel_names.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/hud/hud_hooks.h"
#include "puzzle/hud/locks/piece_lock_view.h"
#include "puzzle/levels/asset_utility.h"
#include "puzzle/levels/piece_lock_session.h"
#include "puzzle/rules/coord_converter.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/view/binder/level_view_binder.h"
#include "puzzle/view/elements/template_parts.h"

namespace purlwick {
namespace {

using Levels = UserLevelDataModelManager;

constexpr char kTemplate[] = "PieceLockTemplate";
constexpr int kTemplatePriority = 10;
// Only a player who is known to watch ads gets the offer.
constexpr int kDelayedTriggerRewardAdCount = 3;

// A mode other than these two becomes Normal, which CanOffer takes as nothing to offer.
MapHoleBoardMode OfferedMode() {
  const auto mode = static_cast<MapHoleBoardMode>(GameAbData::MapHole());
  return mode == MapHoleBoardMode::CloseFence || mode == MapHoleBoardMode::Rectangle
             ? mode
             : MapHoleBoardMode::Normal;
}

bool IsNormal(const MvpLevelConfig& config) {
  return MvpPieceLockRules::ResolveMapHoleMode(config) == MapHoleBoardMode::Normal;
}

bool IsBoardCovered() {
  const UGUIManager& ui = UGUIManager::Instance();
  return AnalyticsManager::IsAdShowing() || ui.GetPopCount() > 0 || ui.IsUIOpen(UIStringConfig::AD_VIDEO);
}

}  // namespace

void MvpPieceLockController::OnDisable() {
  // Another controller may have taken the place by now, and its entry must stay.
  if (instance_.Get() == this) instance_ = nullptr;
}

// ---- The covers

void MvpPieceLockController::Bind(MvpLevelRuntime& runtime, float cell_size, Vec2 origin, Node& parent) {
  // Binding the same runtime again keeps the cells of a running unlock, so that Clear can still
  // release them. Cells of another board must not be handed to the new one.
  if (runtime_.Get() != &runtime) {
    reported_ = false;
    unlocking_.clear();
  }
  runtime_ = runtime;
  cell_size_ = cell_size;
  origin_ = origin;
  parent_ = parent;
  // A board that already has a map hole mode starts with its trigger spent.
  trigger_.Restart(!IsNormal(runtime.Config()));
}

void MvpPieceLockController::Refresh(bool play_lock_come_on_create) {
  // Kept in a member because the covers may be made only when the template has loaded, by a second
  // call that passes it again.
  play_come_ = play_lock_come_on_create;
  // Comes before the early returns, so old covers go even when there is nothing to put in their
  // place.
  Clear();
  if (!runtime_ || !parent_) return;
  const std::vector<BlankRegion> regions = FindLockRegions(runtime_->Config());
  if (regions.empty()) return;
  if (!template_) return LoadTemplate();
  for (const BlankRegion& region : regions) CreateLocks(region);
  ReportMapRvShowIfNeeded();
}

void MvpPieceLockController::Clear() {
  // The list is emptied before the nodes are discarded, so it never holds covers that are on their
  // way out.
  for (const Ref<MvpPieceLockView>& lock : std::exchange(locks_, {})) {
    if (lock) Discard(&lock->GetNode());
  }
  // Covers that were fading will never report, and their cells have been paid for.
  if (runtime_) runtime_->SetPieceLockCellsUnlocking(unlocking_, false);
  unlocking_.clear();
}

void MvpPieceLockController::LoadTemplate() {
  static constexpr char kFailure[] = "[MvpPieceLockController] PieceLockTemplate 按需加载失败：{0}";
  if (!AssetManager::HasInstance())
    return DebugUtility::LogWarning(Format(kFailure, "AssetManager 不存在。"));
  // One load at a time. A Refresh during the load only updates play_come_, and the callback then
  // builds from the latest board.
  if (std::exchange(loading_, true)) return;
  AssetManager::Instance().LoadAsset<Template>(
      this, PurlwickAssetUtility::TemplateMainFolder, std::string(kTemplate) + ".template", kTemplatePriority,
      [this](std::shared_ptr<Template> loaded) {
        // Cleared before the result is looked at, so after a failed load the next Refresh that
        // needs the template tries again.
        loading_ = false;
        template_ = std::move(loaded);
        if (template_) return Refresh(play_come_);
        DebugUtility::LogWarning(Format(kFailure, PurlwickAssetUtility::GetPurlwickTemplateAsset(kTemplate)));
      });
}

void MvpPieceLockController::CreateLocks(const BlankRegion& region) {
  const Cell owner = region.OwnerCell();
  // The button's offset from the centre of its owner cell. Rows count downwards while the scene's
  // y goes up, hence the minus: for a 2 by 2 region owned by its top left cell, with cells of size
  // 100, it is (50, -50).
  const Vec2 button = (region.ButtonPoint() - ToVec2(owner)) * Vec2{cell_size_, -cell_size_};
  for (Cell cell : region.Cells) {
    Node& node = Instantiate(*template_, parent_.Get());
    node.SetName(Format("{0}{1}_{2}", LockNamePrefix, cell.x, cell.y));
    node.SetLocalPosition(MvpCoordConverter::GridToWorld(cell, cell_size_, origin_));
    const Ref<MvpPieceLockView> view = node.GetOrAddComponent<MvpPieceLockView>();
    view->Bind(Bound(this, [this, view] { OnLockClicked(*view); }),
               cell == owner ? std::optional(button) : std::nullopt, region.EdgesOf(cell), play_come_);
    locks_.push_back(view);
  }
}

void MvpPieceLockController::ReportMapRvShowIfNeeded() {
  // The flag is set even when there is no analytics to report to, so a board gets one attempt
  // until Bind brings another runtime.
  if (std::exchange(reported_, true) || !AnalyticsManager::HasInstance()) return;
  const LevelBoosterReports* page = HudHooks::Current().boosters();
  // The page's own level number is used only for a session that is not saved; otherwise the saved
  // level id is reported.
  AnalyticsManager::Instance().MapRvShow(page && !persist_session_ ? page->CurrentLevelOneBased()
                                                                   : Levels::Instance().GetLevelId());
}

// ---- Unlocking

void MvpPieceLockController::OnLockClicked(const MvpPieceLockView& view) {
  // A click is dropped if its cover is no longer in the list, or if an unlock is already running.
  const bool ours = std::ranges::count(locks_, &view, &Ref<MvpPieceLockView>::Get) > 0;
  if (!ours || !runtime_ || !unlocking_.empty()) return;
  // One ad opens every region. The saves have the cells at once; pieces get them when the covers have gone.
  unlocking_ = FindLockedCells(runtime_->Config());
  if (unlocking_.empty()) return;
  // The locked cells had to be collected before this edit, which records them as unlocked.
  UnlockBlankCells(runtime_->Config(), unlocking_);
  SyncPersistedUnlockedCells(unlocking_);
  runtime_->SetPieceLockCellsUnlocking(unlocking_, true);

  // The callbacks share this count of covers still fading; with six covers, the sixth to finish
  // opens the floor. It is set in full before the first effect starts, so an effect that ends at
  // once cannot open the floor early.
  const auto fading = std::make_shared<size_t>(locks_.size());
  // Walks a copy, because the last callback emits CellsChanged, and a listener that refreshes the
  // covers would replace the list under the loop.
  for (const Ref<MvpPieceLockView>& lock : std::vector(locks_)) {
    lock->PlayUnlockEffect(Bound(this, [this, fading] {
      if (--*fading == 0) OpenUnlockedCells();
    }));
  }
  if (LevelBoosterReports* page = HudHooks::Current().boosters()) page->RecordLockRegionsUnlocked();
}

void MvpPieceLockController::SyncPersistedUnlockedCells(const std::vector<Cell>& cells) const {
  LevelData* record = Levels::RecordOrNull();
  if (!persist_session_ || !record) return;
  // The initial board goes first: the map hole mode found in it may be assigned to the record, and
  // the progress below is then synced with that mode. A negative value means there is none to
  // assign.
  const auto initial = MvpPieceLockRules::SyncConfigJsonUnlockedCells(record->PurlwickInitialBoardJson, cells,
                                                                      record->PurlwickLockedMapHole);
  if (initial.map_hole >= 0) MvpPieceLockSession::TryAssignLockedMapHole(*record, initial.map_hole);
  const auto progress = MvpPieceLockRules::SyncConfigJsonUnlockedCells(record->PurlwickSavedProgressJson,
                                                                       cells, record->PurlwickLockedMapHole);
  if (initial.changed) record->PurlwickInitialBoardJson = initial.json;
  if (progress.changed) record->PurlwickSavedProgressJson = progress.json;
  // Both texts are written in one save, and an unlock that changes neither of them causes none.
  if (initial.changed || progress.changed) Levels::Instance().SaveData();
}

void MvpPieceLockController::OpenUnlockedCells() {
  // Taking the cells out ends the unlock, so a later click is accepted again. If Clear has already
  // emptied the list, a late callback stops here.
  if (std::exchange(unlocking_, {}).empty() || !runtime_) return;
  // Passes a copy, so the runtime does not read from its own description while it is replacing it.
  ApplyFloor(MvpLevelConfig(runtime_->Config()));
  CellsChanged.Emit();
}

void MvpPieceLockController::ApplyFloor(const MvpLevelConfig& config) {
  // The grid has to change first, since the dispenser triggers are worked out from it.
  runtime_->ApplyMapHoleBoardConfig(config);
  runtime_->RefreshDispenserTriggersAfterGridChanged();
}

// ---- Offering locked floor

void MvpPieceLockController::SetDelayedBoardModeRuntimeState(bool is_blocked, bool is_paused_by_gameplay,
                                                             bool is_input_operation_in_progress,
                                                             PurlwickToolKind active_tool) {
  trigger_.gameplay = {is_blocked, is_paused_by_gameplay, is_input_operation_in_progress, active_tool};
}

// The checks run from left to right, so the runtime and the ad data are known to exist before they
// are used. Losing any one condition also costs the player the idle time gathered so far, because
// Update resets it.
bool MvpPieceLockController::CanOffer() const {
  const AdDataManager* ads = AdDataManager::InstanceOrNull();
  return trigger_.CanRun() && runtime_ && persist_session_ && IsNormal(runtime_->Config()) &&
         OfferedMode() != MapHoleBoardMode::Normal && ads && ads->IsBound() &&
         ads->RewardAdWatchedCount() >= kDelayedTriggerRewardAdCount &&
         Levels::Instance().GetLevelId() >= ConfigHelper::GetConstTabValueByKey("map_hole_start");
}

void MvpPieceLockController::Update() {
  // Without focus the idle time is held, not reset.
  if (!focused_) return;
  if (!CanOffer()) return trigger_.ResetIdle();
  // A pause or a cover also holds the time: after 6 idle seconds and a popup, 4 more are needed. A
  // move or an active booster starts it again from zero, inside the trigger.
  if (trigger_.gameplay.paused || IsBoardCovered()) return;
  // The trigger is spent once it fires, even if the offer then turns out to change nothing.
  if (trigger_.Advance(Time::DeltaTime())) Offer(OfferedMode());
}

void MvpPieceLockController::Offer(MapHoleBoardMode mode) {
  // The new floor is tried on a copy of the board as it stands now, so a skipped offer leaves the
  // level untouched.
  const MvpLevelConfig before = runtime_->BuildSnapshotConfig();
  MvpLevelConfig next = before;
  MvpPieceLockRules::RefreshBoardByMode(next, mode);
  if (HasBoardVisualMutation(before, next)) return BoardModeRefreshRequested.Emit(next, mode);
  DebugUtility::Log("MapHole",
                    Format("Delayed map_hole_1 trigger skipped, no board visual mutation: {0}", mode));
}

bool MvpPieceLockController::ApplyDelayedBoardModeRefreshConfig(
    const MvpLevelConfig& next_config, MvpLevelViewBinder* view_binder,
    const std::function<void()>& before_refresh, const std::function<void(MvpLevelRuntime&)>& after_refresh) {
  // Refused before either callback has run, so a caller that prepares in before_refresh is not
  // left half way.
  if (!runtime_ || !view_binder || IsNormal(next_config)) return false;
  if (before_refresh) before_refresh();
  // The runtime gets the new floor before the view layers are refreshed, and the mode is saved
  // before after_refresh, which therefore finds the change complete.
  ApplyFloor(next_config);
  view_binder->RefreshMapHoleBoardLayers();
  if (persist_session_) MvpPieceLockSession::PersistLockedMapHole(next_config.mapHole);
  if (after_refresh) after_refresh(*runtime_);
  return true;
}

bool MvpPieceLockController::TryGetDelayedBoardModeCountdownDebug(float& remaining_seconds,
                                                                  bool& timer_started) const {
  // When no offer can be made the outputs are still set, to zero and not started.
  const bool can_offer = CanOffer();
  remaining_seconds = can_offer ? trigger_.RemainingSeconds() : 0;
  timer_started = can_offer && trigger_.HasStarted();
  return can_offer;
}

}  // namespace purlwick
