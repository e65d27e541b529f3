/*
 * Covers marked home entrances while their downloadable content is not ready, and uncovers them
 * once it is. The controller makes one slot per placement found on home and, at each Refresh, asks
 * the preparation for that entrance's state. The slot then applies the preparing look or restores
 * what it had recorded. Changes in the content update come back through StateChanged, which
 * refreshes all slots, and a tap on a covered entrance asks for its content with priority.
 */
#include "home/screen/home_resource_entries.h"

#include <stdexcept>

#include "app/popups/toast.h"
#include "base/debug_utility.h"
#include "base/strings.h"
#include "config/tables.h"
#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/config/config_load_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"
#include "platform/ab/ab_test_manager.h"
#include "resource/hot_update/hot_update_profile.h"
#include "resource/hot_update/hot_update_runtime.h"
#include "resource/hot_update/hot_update_state.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "HomeActivityResourceEntry";

// Where the marked entrances are on the home screen, and what each hides while its content is missing.
struct SlotPlacement {
  E_HomeActivityResourceEntryId id;
  const char* node;
  std::vector<const char*> hidden;
};

// An empty hidden list means the entrance keeps all its parts while covered.
const std::vector<SlotPlacement>& Placements() {
  static const std::vector<SlotPlacement> placements = {
      {E_HomeActivityResourceEntryId::LuckySpin, "LuckySpin", {"Icon_RedDots", "Text_Time"}},
      {E_HomeActivityResourceEntryId::CollectHat, "CollectBar", {}},
  };
  return placements;
}

}  // namespace

// ---- The table

const cfg::Activity::hot_Update_Res* HomeActivityHotUpdateResTable::TryGet(E_HomeActivityResourceEntryId id) {
  // A null result means no id, no tables loaded yet, or no such row; the callers treat the three
  // alike.
  if (id == E_HomeActivityResourceEntryId::None) return nullptr;
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  return tables ? tables->TbhotUpdateRes.GetOrDefault(static_cast<int>(id)) : nullptr;
}

// An entrance without a row is shown; one with a row is shown only if Entry is 0.
bool HomeActivityHotUpdateResTable::ShouldShowEntry(E_HomeActivityResourceEntryId id) {
  const auto* row = TryGet(id);
  return !row || row->Entry == 0;
}

std::string HomeActivityHotUpdateResTable::TryGetFeatureId(E_HomeActivityResourceEntryId id) {
  const auto* row = TryGet(id);
  // A name of nothing but spaces counts as none. Trimming serves only this test; the name is
  // returned as written.
  return row && !Trim(row->FunctionName).empty() ? row->FunctionName : std::string();
}

// ---- The preparation over the content update

std::function<bool(E_HomeActivityResourceEntryId)>& ActivityResourcePreparation::ActivityOpen() {
  // Held in a function so that it exists on first use, even when that comes from another file's
  // static initialisation.
  static std::function<bool(E_HomeActivityResourceEntryId)> open;
  return open;
}

std::function<std::unique_ptr<I_ActivityResourcePreparation>()>& ActivityResourcePreparation::Factory() {
  static std::function<std::unique_ptr<I_ActivityResourcePreparation>()> factory;
  return factory;
}

std::unique_ptr<I_ActivityResourcePreparation> ActivityResourcePreparation::CreateForHome() {
  // A registered factory replaces the content update entirely, so the snapshot is not refreshed
  // for it.
  if (Factory()) return Factory()();
  // Taken before the first GetState, whose answers come from this snapshot.
  HotUpdateRuntime::RefreshBusinessStateSnapshot();
  return std::make_unique<HotUpdateActivityResourcePreparation>();
}

bool HotUpdateActivityResourcePreparation::IsActivityOpen(E_HomeActivityResourceEntryId id) {
  // Only the collect entrance can be closed; the others count as open.
  if (id != E_HomeActivityResourceEntryId::CollectHat) return true;
  if (const auto& open = ActivityResourcePreparation::ActivityOpen()) return open(id);
  // Without the collect event's registration, its switch as the A/B record has it.
  return AbTestManager::HasInstance() && AbTestManager::Data()->IsOpenCollect();
}

bool HotUpdateActivityResourcePreparation::ShouldShowEntry(E_HomeActivityResourceEntryId id) {
  return IsActivityOpen(id) && HomeActivityHotUpdateResTable::ShouldShowEntry(id);
}

// An open entrance is Ready when it has no feature id or its feature can open. Otherwise its
// required resources decide: one Failed and one Queued gives Downloading, one Failed and the rest
// idle gives Failed, and anything else gives Pending. An unknown feature, or one that lists no
// resources, is Pending too.
ActivityResourcePreparationState HotUpdateActivityResourcePreparation::GetState(
    E_HomeActivityResourceEntryId id) {
  using enum ActivityResourcePreparationState;
  // Done on every query, so listening starts with the first one and moves along if the runtime's
  // state object is replaced.
  EnsureSubscription();
  if (!IsActivityOpen(id)) return Pending;
  const std::string feature_id = feature_of_(id);
  if (feature_id.empty() || HotUpdateRuntime::CanOpenFeature(feature_id)) return Ready;
  const ResourceHotUpdateProfile* profile = HotUpdateRuntime::Profile();
  const HotUpdateFeatureProfile* feature = profile ? profile->FindFeature(feature_id) : nullptr;
  if (!feature || feature->RequiredResources.empty()) return Pending;
  bool failed = false;
  for (const HotUpdateResourceReference& resource : feature->RequiredResources) {
    const HotUpdateTargetStatus status = HotUpdateRuntime::GetBusinessTargetState(resource.ToKey()).Status;
    if (status == HotUpdateTargetStatus::Queued || status == HotUpdateTargetStatus::Downloading)
      return Downloading;
    // Only noted, because a later resource that is still downloading outranks a failure.
    failed |= status == HotUpdateTargetStatus::Failed;
  }
  return failed ? Failed : Pending;
}

void HotUpdateActivityResourcePreparation::RequestPriority(E_HomeActivityResourceEntryId id) {
  if (!IsActivityOpen(id)) return;
  const std::string feature_id = feature_of_(id);
  if (feature_id.empty()) return;
  // Listen first, so that changes published by the request below are heard.
  EnsureSubscription();
  HotUpdateRuntime::PrepareFeatureAsync(feature_id, HotUpdateDownloadPriority::Interactive);
}

void HotUpdateActivityResourcePreparation::EnsureSubscription() {
  HotUpdateState* state = HotUpdateRuntime::State();
  // Nothing to do while the state object is the same, which also covers both being null. Otherwise
  // the old connection goes before a new one is made, so at most one is live.
  if (state == subscribed_state_) return;
  target_changed_.Disconnect();
  subscribed_state_ = state;
  if (state) {
    target_changed_ = state->TargetChanged.Connect(
        [this](const HotUpdateTargetSnapshot& target) { OnTargetChanged(target); });
  }
}

void HotUpdateActivityResourcePreparation::OnTargetChanged(const HotUpdateTargetSnapshot& target) {
  // The answers come from the snapshot, which the rest of the game takes only between levels. Content of a
  // marked entrance that arrives while home is open is taken in at once, so that its badge goes and the next
  // tap opens the feature: home is no level, and what becomes openable is what the next home would open.
  // Taking the snapshot may publish a target as ready that was not yet; that comes back here once, and ends.
  if (target.Status == HotUpdateTargetStatus::Ready && IsEntranceContent(target.Key))
    HotUpdateRuntime::RefreshBusinessStateSnapshot();
  // None names no single entrance; the controller ignores the id and refreshes them all. It is
  // sent after the snapshot is taken, so their GetState calls see the new content.
  StateChanged.Emit(E_HomeActivityResourceEntryId::None);
}

// True when the feature of some placement lists this key among its required resources. Without a
// profile nothing matches, and the snapshot is left alone.
bool HotUpdateActivityResourcePreparation::IsEntranceContent(const HotUpdateTargetKey& key) const {
  const ResourceHotUpdateProfile* profile = HotUpdateRuntime::Profile();
  if (!profile) return false;
  for (const SlotPlacement& placement : Placements()) {
    const HotUpdateFeatureProfile* feature = profile->FindFeature(feature_of_(placement.id));
    if (feature && std::ranges::any_of(
                       feature->RequiredResources,
                       [&](const HotUpdateResourceReference& resource) { return resource.ToKey() == key; }))
      return true;
  }
  return false;
}

void HotUpdateActivityResourcePreparation::Dispose() {
  target_changed_.Disconnect();
  // Forgotten as well, so that a later query would subscribe again.
  subscribed_state_ = nullptr;
}

// ---- One marked entrance

HomeActivityResourceEntrySlot::HomeActivityResourceEntrySlot(E_HomeActivityResourceEntryId id, Node& entrance,
                                                             std::vector<Ref<Node>> hidden,
                                                             Ref<Node> download)
    : id_(id), entrance_(entrance), download_(download), hidden_nodes_(std::move(hidden)) {
  // The caller may pass a badge; otherwise the entrance's own child is used. The badge starts
  // hidden until a state is applied.
  if (!download_) download_ = UGUIUtil::FindChildTransform(entrance_, "Download");
  ShowDownload(false);
}

// Tells the feature's changes to the root from the slot's own. If the slot applied false and the
// root is still false, the recorded true stands. If the slot applied true and the root is now
// false, someone else hid it, and false is recorded.
void HomeActivityResourceEntrySlot::TakeNormalRootState() {
  if (!entrance_) return;
  const bool now = entrance_->ActiveSelf();
  // The feature's latest decision is the one a restore goes back to.
  if (!normal_root_state_ || (last_applied_root_state_ && now != *last_applied_root_state_))
    normal_root_state_ = now;
}

void HomeActivityResourceEntrySlot::SetRoot(bool active) {
  if (!entrance_) return;
  entrance_->SetActive(active);
  // Kept for TakeNormalRootState, which would otherwise take this write for the feature's wish.
  last_applied_root_state_ = active;
}

// Covers the entrance only if its feature wants it visible and should_show agrees. If only the
// feature wants it, the root is hidden, and the record still says visible for the later restore.
// If the feature hides it, the root is not touched.
void HomeActivityResourceEntrySlot::ApplyPreparingPresentation(bool should_show,
                                                               ActivityResourcePreparationState state) {
  using enum ActivityResourcePreparationState;
  TakeNormalRootState();
  if (normal_root_state_.value_or(false) && should_show) {
    SetRoot(true);
    for (const Ref<Node>& node : hidden_nodes_) {
      if (!node) continue;
      const bool known =
          std::ranges::any_of(node_active_states_, [&](const auto& kept) { return kept.first == node; });
      // Recorded once per stretch: a second refresh would find the false written below and save
      // that as the normal state.
      if (!known) node_active_states_.emplace_back(node, node->ActiveSelf());
      node->SetActive(false);
    }
    ShowDownload(state == Pending || state == Downloading || state == Failed);
    SetBlocker(true);
  } else if (normal_root_state_.value_or(false)) {
    SetRoot(false);
    ShowDownload(false);
  } else {
    ShowDownload(false);
  }
}

// Can be called at every refresh of a ready entrance: with no record held it returns without
// touching the root or the hidden parts. After a restore the records are cleared, so the next
// stretch records afresh instead of bringing back old values.
void HomeActivityResourceEntrySlot::RestoreNormalPresentation() {
  SetBlocker(false);
  ShowDownload(false);
  if (!normal_root_state_) return;
  if (entrance_) entrance_->SetActive(*normal_root_state_);
  for (const auto& [node, active] : node_active_states_)
    if (node) node->SetActive(active);
  node_active_states_.clear();
  normal_root_state_.reset();
  last_applied_root_state_.reset();
}

void HomeActivityResourceEntrySlot::ShowDownload(bool show) {
  if (!download_) return;
  download_->SetActive(show);
  if (show) AnimationUtil::PlayAnimator(download_->GetComponent<Animator>(), "idle", 0);
}

void HomeActivityResourceEntrySlot::SetBlocker(bool active) {
  // An entrance that was never covered gets no blocker node at all.
  if (!active && !click_blocker_) return;
  if (!click_blocker_ && entrance_) {
    // Over the whole entrance, as its last child, so that it takes the taps of the entrance's own buttons.
    Node& blocker = entrance_->CreateChild(HomeActivityResourceEntryController::ClickBlockerName);
    blocker.Stretch();
    Image& image = blocker.AddComponent<Image>();
    // Fully transparent, yet still a raycast target, so the entrance looks unchanged while its
    // taps land here.
    image.color = {0, 0, 0, 0};
    image.raycastTarget = true;
    click_blocker_ = &blocker.AddComponent<Button>();
    UGUIUtil::BindButton(click_blocker_, this, [this] {
      // Read at the time of the tap, so the controller can set it after the slot is built.
      if (clicked) clicked(id_);
    });
  }
  if (!click_blocker_) return;
  // Moved to the end on each call, since children added after the blocker would otherwise lie
  // above it.
  click_blocker_->GetNode().SetAsLastSibling();
  click_blocker_->GetNode().SetActive(active);
}

// ---- The controller

HomeActivityResourceEntryController::HomeActivityResourceEntryController(
    std::unique_ptr<I_ActivityResourcePreparation> preparation)
    : preparation_(std::move(preparation)) {
  // Checked once here; later null checks are for calls that come after Dispose.
  if (!preparation_) throw std::invalid_argument("preparation");
}

// Builds the slots but applies no state; that happens at the first Refresh. It uses the
// preparation unchecked, so it must not follow Dispose. An entrance missing from home is skipped,
// and for a repeated id the first slot stays.
void HomeActivityResourceEntryController::Initialize(Node& home) {
  state_changed_ = preparation_->StateChanged.Connect([this](E_HomeActivityResourceEntryId) { Refresh(); });
  for (const SlotPlacement& placement : Placements()) {
    const Ref<Node> entrance = UGUIUtil::FindDeepChild(home, placement.node);
    if (!entrance) continue;
    if (entry_slots_.contains(placement.id)) {
      DebugUtility::LogWarning(kTag, Format("活动入口重复配置：{0}", static_cast<int>(placement.id)));
      continue;
    }
    std::vector<Ref<Node>> hidden;
    // A part that is not found may leave an empty reference in the list; the slot passes over
    // those.
    for (const char* name : placement.hidden) hidden.push_back(UGUIUtil::FindChildTransform(entrance, name));
    auto slot =
        std::make_unique<HomeActivityResourceEntrySlot>(placement.id, *entrance, std::move(hidden), nullptr);
    slot->clicked = [this](E_HomeActivityResourceEntryId id) { OnPreparingEntryClicked(id); };
    entry_slots_.emplace(placement.id, std::move(slot));
  }
}

// A closed activity hides its entrance whatever the state of its content. An open one is covered
// until Ready, then restored. Each pass works from the current answers, so extra calls do no harm.
void HomeActivityResourceEntryController::Refresh() {
  if (!preparation_) return;
  for (const auto& [id, slot] : entry_slots_) {
    const ActivityResourcePreparationState state = preparation_->GetState(id);
    if (!preparation_->IsActivityOpen(id)) {
      slot->ApplyPreparingPresentation(false, state);
    } else if (state != ActivityResourcePreparationState::Ready) {
      slot->ApplyPreparingPresentation(preparation_->ShouldShowEntry(id), state);
    } else {
      slot->RestoreNormalPresentation();
    }
  }
}

void HomeActivityResourceEntryController::OnPreparingEntryClicked(E_HomeActivityResourceEntryId id) {
  // Asked for before the toast, so the download does not depend on the toast logic being present.
  if (preparation_) preparation_->RequestPriority(id);
  if (LogicManager::HasInstance() && LogicManager::Find<ToastUILogic>())
    ToastUILogic::ShowMsg(PreparingToastKey, true);
}

// The connection goes first, so no Refresh can run while the slots are taken down. Each slot then
// gives its entrance back as recorded, while its nodes can still be reached, and the preparation
// is released last.
void HomeActivityResourceEntryController::Dispose() {
  state_changed_.Disconnect();
  for (const auto& [id, slot] : entry_slots_) slot->RestoreNormalPresentation();
  entry_slots_.clear();
  if (preparation_) preparation_->Dispose();
  preparation_.reset();
}

}  // namespace purlwick
