// The home entrances of features whose content is downloaded after installation (the lucky spin, the collect
// event). While a feature's content is missing its entrance keeps its place, drops its red dot and caption,
// shows a download badge and takes taps with a transparent blocker: a tap moves the download to the front
// and says so. Once the content is ready the entrance goes back exactly to the look its feature gave it.
// The home panel owns the controller for its life; the download states are read from the content update's
// snapshot, taken as each home panel opens and again when an entrance's own content arrives while it is open.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ref.h"
#include "base/signal.h"

namespace purlwick {

class Button;
class Node;
class HotUpdateState;
struct HotUpdateTargetKey;
struct HotUpdateTargetSnapshot;

namespace cfg::Activity {
struct hot_Update_Res;
}

enum class E_HomeActivityResourceEntryId { None = 0, LuckySpin = 1001, CollectHat = 1002 };

enum class ActivityResourcePreparationState {
  Ready = 0,
  Pending = 1,
  Downloading = 2,
  WaitingForUi = 3,
  Failed = 4
};

class I_ActivityResourcePreparation {
 public:
  virtual ~I_ActivityResourcePreparation() = default;
  virtual ActivityResourcePreparationState GetState(E_HomeActivityResourceEntryId id) = 0;
  virtual bool IsActivityOpen(E_HomeActivityResourceEntryId id) = 0;
  virtual bool ShouldShowEntry(E_HomeActivityResourceEntryId id) = 0;
  virtual void RequestPriority(E_HomeActivityResourceEntryId id) = 0;
  virtual void Dispose() {}

  Signal<E_HomeActivityResourceEntryId> StateChanged;
};

// The rows of "activity_tbhot_update_res", by entrance.
struct HomeActivityHotUpdateResTable {
  static const cfg::Activity::hot_Update_Res* TryGet(E_HomeActivityResourceEntryId id);
  // True without a row, or for a row whose entry is 0.
  static bool ShouldShowEntry(E_HomeActivityResourceEntryId id);
  // Empty without a row or for a blank name: the entrance needs no downloaded content.
  static std::string TryGetFeatureId(E_HomeActivityResourceEntryId id);
};

// Over the content update's runtime.
class HotUpdateActivityResourcePreparation : public I_ActivityResourcePreparation {
 public:
  using FeatureOf = std::function<std::string(E_HomeActivityResourceEntryId)>;
  // `feature_of` names the content feature of an entrance: the table's, unless a test says otherwise.
  explicit HotUpdateActivityResourcePreparation(
      FeatureOf feature_of = &HomeActivityHotUpdateResTable::TryGetFeatureId)
      : feature_of_(std::move(feature_of)) {}
  ~HotUpdateActivityResourcePreparation() override { Dispose(); }
  ActivityResourcePreparationState GetState(E_HomeActivityResourceEntryId id) override;
  bool IsActivityOpen(E_HomeActivityResourceEntryId id) override;
  bool ShouldShowEntry(E_HomeActivityResourceEntryId id) override;
  void RequestPriority(E_HomeActivityResourceEntryId id) override;
  void Dispose() override;

 private:
  void EnsureSubscription();
  void OnTargetChanged(const HotUpdateTargetSnapshot& target);
  // Whether the target is content that the feature of one of home's marked entrances requires.
  bool IsEntranceContent(const HotUpdateTargetKey& key) const;

  FeatureOf feature_of_;
  HotUpdateState* subscribed_state_ = nullptr;
  Connection target_changed_;
};

struct ActivityResourcePreparation {
  // Takes the content update's snapshot for this home panel.
  static std::unique_ptr<I_ActivityResourcePreparation> CreateForHome();
  // Whether the collect event's entrance may show at all: the answer its registration plugs in (its A/B
  // switch), else the A/B record's. Every other entrance is always open.
  static std::function<bool(E_HomeActivityResourceEntryId)>& ActivityOpen();
  // Tests replace the preparation the home panel makes.
  static std::function<std::unique_ptr<I_ActivityResourcePreparation>()>& Factory();
};

// One entrance node marked while its content is missing.
class HomeActivityResourceEntrySlot : public Tracked {
 public:
  HomeActivityResourceEntrySlot(E_HomeActivityResourceEntryId id, Node& entrance,
                                std::vector<Ref<Node>> hidden, Ref<Node> download);
  void ApplyPreparingPresentation(bool should_show, ActivityResourcePreparationState state);
  void RestoreNormalPresentation();
  std::function<void(E_HomeActivityResourceEntryId)> clicked;

 private:
  void TakeNormalRootState();
  void SetRoot(bool active);
  void ShowDownload(bool show);
  void SetBlocker(bool active);

  E_HomeActivityResourceEntryId id_;
  Ref<Node> entrance_, download_;
  std::vector<Ref<Node>> hidden_nodes_;
  std::vector<std::pair<Ref<Node>, bool>> node_active_states_;
  Ref<Button> click_blocker_;
  std::optional<bool> normal_root_state_;
  std::optional<bool> last_applied_root_state_;
};

class HomeActivityResourceEntryController {
 public:
  static constexpr char PreparingToastKey[] = "hot_update_toast";
  static constexpr char ClickBlockerName[] = "ResourcePreparingClickBlocker";

  // Throws std::invalid_argument without a preparation.
  explicit HomeActivityResourceEntryController(std::unique_ptr<I_ActivityResourcePreparation> preparation);
  ~HomeActivityResourceEntryController() { Dispose(); }

  void Initialize(Node& home);
  void Refresh();
  void Dispose();
  void OnPreparingEntryClicked(E_HomeActivityResourceEntryId id);

 private:
  std::map<E_HomeActivityResourceEntryId, std::unique_ptr<HomeActivityResourceEntrySlot>> entry_slots_;
  std::unique_ptr<I_ActivityResourcePreparation> preparation_;
  Connection state_changed_;
};

}  // namespace purlwick
