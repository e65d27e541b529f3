/*
 * Connects the player's saved record and the running game to the free functions that hold the
 * mission rules. A call passes the record and the services object to its rule; the rule reaches
 * the game back through that object, including the save, which returns to this manager. Without a
 * record, a query reads a shared empty one or gives false, zero or null, and a call that would
 * change the record is skipped. Init binds the record, brings the day and the chest flags up to
 * date and then makes the judges that progress is passed through. The level-start snapshot is kept
 * here in memory, apart from the saved record.
 */
#include "features/missions/model/daily_mission_data_manager.h"

#include "features/missions/model/daily_mission_debug.h"
#include "features/missions/model/daily_mission_guide.h"
#include "features/missions/model/daily_mission_home_texts.h"
#include "features/missions/model/daily_mission_refresh.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/message_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

namespace rules = daily_missions;

// Gives 0 while the level manager does not exist, so the open rule can be asked early: with an
// open level of 20, 0 >= 20 fails and the feature stays closed.
int MainLineLevel() {
  return UserLevelDataModelManager::InstanceOrNull() ? UserLevelDataModelManager::Instance().GetLevelId() : 0;
}

// The running game as the rules see it.
class AppServices final : public DailyMissionServices {
 public:
  explicit AppServices(DailyMissionDataManager& manager) : manager_(manager) {}

  // Null until the configuration is loaded, so a rule has to check the pointer before it looks up
  // a row.
  const cfg::Tables* Tables() const override { return ConfigLoadManager::TablesOrNull(); }
  int PlayerLevel() const override { return MainLineLevel(); }
  bool IsFeatureEnabled() const override { return DailyMissionDataManager::IsDailyMissionFeatureEnabled(); }
  bool IsTestFeatureEnabled() const override {
    return DailyMissionDataManager::IsDailyMissionTestFeatureEnabled();
  }
  int OpenLevel() const override { return DailyMissionDataManager::GetOpenLevel(); }
  int64_t Now() const override { return TimeUtility::LocalTimeStamp(); }
  int64_t NextRefreshStamp() const override {
    return DailyMissionDataManager::GetNextDailyRefreshTimestamp();
  }

  // The method is const because the rules hold the services as const; that constness does not
  // extend through the reference, so the manager can still write its record.
  void Save() const override { manager_.SaveData(true); }
  // With no message manager the message is dropped, not queued. State must therefore never depend
  // on a message having been delivered.
  void Send(int message) const override {
    if (MessageManager::HasInstance()) MessageManager::Instance().SendMessage(message);
  }
  void Send(int message, int payload) const override {
    if (MessageManager::HasInstance()) MessageManager::Instance().SendMessage(message, payload);
  }
  // Grant below calls the item manager's instance without checking it, so a rule has to get true
  // here before it pays anything. Asking first also lets a claim be refused before its chest is
  // marked as claimed.
  bool CanGrant() const override {
    return UserPropDataManager::InstanceOrNull() && UserPropDataManager::Instance().IsBound();
  }
  // Asks the class, not an instance, so item ids can be checked even while CanGrant is false.
  bool KnowsProp(int prop_id) const override { return UserPropDataManager::IsRightProp(prop_id); }
  // Every item paid through the services carries the same source name, which ties mission payouts
  // together wherever property changes are recorded.
  void Grant(int prop_id, int count) const override {
    UserPropDataManager::Instance().AddProp(prop_id, count,
                                            DailyMissionDataManager::RewardPropertyChangeSource, true, false);
  }
  // Without the analytics manager the report is lost and the confirmation itself is not affected.
  // max_unlock is a reading taken before the confirmation, so it has to be passed in and cannot be
  // worked out here.
  void ReportMissionComplete(int mission_id, int daily_count, int max_unlock) const override {
    if (AnalyticsManager::HasInstance())
      AnalyticsManager::Instance().MissionComplete(mission_id, daily_count, max_unlock);
  }
  void ReportChestClaim(int daily_count) const override {
    if (AnalyticsManager::HasInstance()) AnalyticsManager::Instance().MissionRewardClaim(daily_count);
  }

 private:
  // Not owned. The manager owns this object through services_, so the reference stays valid for as
  // long as the object exists.
  DailyMissionDataManager& manager_;
};

}  // namespace

// services_ is the manager's first own member, so the others are not yet constructed when *this is
// handed over. AppServices may therefore only store the reference in its constructor and must not
// call the manager there.
DailyMissionDataManager::DailyMissionDataManager() : services_(std::make_unique<AppServices>(*this)) {}

void DailyMissionDataManager::Init(const std::string& file_name) {
  // Must come first: the steps below work on the record, and ResetDailyMission does nothing while
  // m_Data is null.
  DataManagerSingleton::Init(file_name);
  // The open rule reads the player's level, which counts as 0 until the level manager exists.
  // Binding this manager too early would therefore skip the day's refresh whenever the open level
  // is above 0.
  if (IsDailyMissionOpen()) TryRefreshDailyMission();
  // Sizing the flags does not save, so the save is made here, and just when the count really
  // changed; an ordinary start writes nothing at this step.
  if (EnsureRewardConfirmedStates(static_cast<int>(GetMissionRewardConfigs().size()))) SaveData(true);
  // The refresh above is not given the judges, so they can be made last. AddMissionProgress is
  // what needs them.
  InitCheckers();
}

// The empty record is const and shared by all callers, so it can be read but never filled by
// mistake; code that changes the record tests m_Data instead. The result is a reference, not a
// copy, and should not be kept beyond the call.
const DailyMissionSaveData& DailyMissionDataManager::RecordOrEmpty() const {
  static const DailyMissionSaveData empty;
  return m_Data ? *m_Data : empty;
}

// Availability

// Without the A/B service the feature is off.
bool DailyMissionDataManager::IsDailyMissionFeatureEnabled() {
  // The test arm counts as enabled too, so whenever IsDailyMissionTestFeatureEnabled holds, this
  // holds as well. The reverse is not true, since the ordinary arm turns on this check alone. The
  // instance test stands first so that Data() is not reached without the service.
  return AbTestManager::HasInstance() &&
         (GameAbData::IsDailyMissions() || AbTestManager::Data()->IsDailyMissionsTest());
}

bool DailyMissionDataManager::IsDailyMissionTestFeatureEnabled() {
  return AbTestManager::HasInstance() && AbTestManager::Data()->IsDailyMissionsTest();
}

int DailyMissionDataManager::GetOpenLevel() {
  return ConfigHelper::GetConstTabValueByKey("daily_missions_start", 0);
}

// The open level itself counts as open: with 20, level 19 is closed and level 20 is open. An open
// level of 0 leaves the decision to the feature flag alone.
bool DailyMissionDataManager::IsDailyMissionOpen() {
  return IsDailyMissionFeatureEnabled() && MainLineLevel() >= GetOpenLevel();
}

int DailyMissionDataManager::GetDisplayCharacterRole() const {
  return rules::GetDisplayCharacterRole(RecordOrEmpty(), *services_);
}

int DailyMissionDataManager::GetLegacyDisplayCharacterRole() const {
  return rules::GetLegacyDisplayCharacterRole(RecordOrEmpty(), *services_);
}

bool DailyMissionDataManager::HasIosControlOrLegacyMissionSave() const {
  return rules::HasIosControlOrLegacyMissionSave(RecordOrEmpty());
}

// Missions and progress

MissionSaveData* DailyMissionDataManager::GetMissionDataByID(int mission_id) {
  // The pointer leads into the record's own list, so a write through it changes the save data at
  // once but is not saved by itself. Don't hold it across a refresh or an added mission, since the
  // list's entries may be replaced or moved.
  return m_Data ? rules::GetMissionDataByID(*m_Data, mission_id) : nullptr;
}

MissionSaveData* DailyMissionDataManager::FindMissionByOrderItem(int order_item) {
  return m_Data ? rules::FindMissionByOrderItem(*m_Data, order_item) : nullptr;
}

bool DailyMissionDataManager::IsOrderItemClaimed(int order_item) const {
  return rules::IsOrderItemClaimed(RecordOrEmpty(), order_item);
}

// These are pointers to the live entries, under the same limits as GetMissionDataByID;
// GetCurrentMissionSnapshots gives copies instead.
std::vector<MissionSaveData*> DailyMissionDataManager::GetCurDailyMissionsByType(MissionType type) {
  return m_Data ? rules::GetCurDailyMissionsByType(*m_Data, type) : std::vector<MissionSaveData*>{};
}

bool DailyMissionDataManager::IsMissionUnlocked(const MissionSaveData* mission) const {
  return rules::IsMissionUnlocked(RecordOrEmpty(), *services_, mission);
}

// Static, so it has no services object to use and takes the tables from the loader directly, the
// same source AppServices::Tables reads.
bool DailyMissionDataManager::IsFeatureConditionUnlocked(int mission_id) {
  return rules::IsFeatureConditionUnlocked(ConfigLoadManager::TablesOrNull(), mission_id);
}

const DailyMissionDataManager::MissionOrder* DailyMissionDataManager::GetBoundOrder(
    const MissionSaveData* mission) const {
  return m_Data ? rules::GetBoundOrder(*m_Data, *services_, mission) : nullptr;
}

// The mission may be null, when there is no record or no such id, and is passed on as found. If
// the day holds two copies of an id, this prices the first; to price a particular copy, pass that
// entry to the other overload.
int DailyMissionDataManager::GetMissionRewardPoints(int mission_id) {
  return GetMissionRewardPoints(GetMissionDataByID(mission_id), rules::PoolRow(*services_, mission_id));
}

int DailyMissionDataManager::GetMissionRewardPoints(const MissionSaveData* mission,
                                                    const MissionData* row) const {
  return rules::GetMissionRewardPoints(RecordOrEmpty(), *services_, mission, row);
}

// The judges live in the manager and not in the record, which is why they are passed separately.
// Progress that arrives while no record is bound is dropped and not made up later.
void DailyMissionDataManager::AddMissionProgress(MissionType type, int progress, MissionArgs args) {
  if (m_Data) rules::AddMissionProgress(*m_Data, *services_, m_Checkers, type, progress, args);
}

void DailyMissionDataManager::UpdateTenthLevelMissionProgress(int current_level) {
  if (m_Data) rules::UpdateTenthLevelMissionProgress(*m_Data, *services_, current_level);
}

int DailyMissionDataManager::GetConfirmedMissionCount() const {
  return rules::GetConfirmedMissionCount(RecordOrEmpty());
}

bool DailyMissionDataManager::AreAllMissionsConfirmed() const {
  return rules::AreAllMissionsConfirmed(RecordOrEmpty());
}

bool DailyMissionDataManager::HasClaimableMissionReward() const {
  return rules::HasClaimableMissionReward(RecordOrEmpty(), *services_);
}

MissionSaveData DailyMissionDataManager::ConfigToSaveData(const MissionData& row, int order_item,
                                                          int reward_points) const {
  return rules::ConfigToSaveData(RecordOrEmpty(), *services_, row, order_item, reward_points);
}

// Confirmation

bool DailyMissionDataManager::TryConfirmMission(int mission_id, DailyMissionConfirmResult& result,
                                                bool dispatch_events) {
  // Cleared before the record is tested, so a caller that reuses its result object never sees the
  // previous confirmation's numbers after a failure.
  result = {};
  return m_Data && rules::TryConfirmMission(*m_Data, *services_, mission_id, result, dispatch_events);
}

// Sends the messages at once and discards the outcome. A caller that needs the points or the
// overflow, or wants to animate first, calls TryConfirmMission itself.
void DailyMissionDataManager::ConfirmMission(int mission_id) {
  DailyMissionConfirmResult result;
  TryConfirmMission(mission_id, result, true);
}

// Meant to follow a successful TryConfirmMission whose dispatch_events was false. After one that
// passed true, the listeners would hear the same confirmation twice.
void DailyMissionDataManager::DispatchMissionConfirmedEvents(int mission_id) const {
  rules::DispatchMissionConfirmedEvents(RecordOrEmpty(), *services_, mission_id);
}

// The bar and its chests

int DailyMissionDataManager::AddRewardProgress(int points, bool dispatch_event) {
  // The return value is what did not fit, not the new total: with 75 points on a bar capped at 80,
  // adding 10 leaves 80 and returns 5. Paying those 5 and saving are left to the caller. A 0 means
  // that everything fitted or that there is no record.
  return m_Data ? rules::AddRewardProgress(*m_Data, *services_, points, dispatch_event) : 0;
}

std::vector<const DailyMissionDataManager::MissionRewards*> DailyMissionDataManager::GetMissionRewardConfigs()
    const {
  return rules::GetMissionRewardConfigs(*services_);
}

// True means the flags changed and the caller still has to save them, as Init does.
bool DailyMissionDataManager::EnsureRewardConfirmedStates(int reward_count) {
  return m_Data && rules::EnsureRewardConfirmedStates(*m_Data, reward_count);
}

int DailyMissionDataManager::GetRewardUnlockPrice(const MissionRewards* chest) const {
  return rules::GetRewardUnlockPrice(RecordOrEmpty(), chest);
}

std::vector<DailyMissionRewardSnapshot> DailyMissionDataManager::GetRewardSnapshots() const {
  return rules::GetRewardSnapshots(RecordOrEmpty(), *services_);
}

bool DailyMissionDataManager::CanClaimProgressReward(int reward_index) const {
  return rules::CanClaimProgressReward(RecordOrEmpty(), *services_, reward_index);
}

bool DailyMissionDataManager::HasClaimableProgressReward() const {
  return rules::HasClaimableProgressReward(RecordOrEmpty(), *services_);
}

// Reads configuration alone, so the preview is the same whether or not the chest has been claimed,
// and works without a record.
std::vector<DailyMissionRewardItem> DailyMissionDataManager::GetProgressRewardPreviewItems(
    int reward_index) const {
  return rules::GetProgressRewardPreviewItems(*services_, reward_index);
}

// Turns a chest's place in the sorted list into its row Id: with row Ids 3, 7 and 9, index 1 gives
// 7. The two are not interchangeable in the calls that take one or the other.
int DailyMissionDataManager::GetProgressRewardConfigId(int reward_index) const {
  return rules::GetProgressRewardConfigId(*services_, reward_index);
}

std::vector<DailyMissionRewardItem> DailyMissionDataManager::GetMissionRewardItemsByConfigId(
    int config_id) const {
  return rules::GetMissionRewardItemsByConfigId(*services_, config_id);
}

bool DailyMissionDataManager::TryClaimProgressReward(int reward_index,
                                                     std::vector<DailyMissionRewardItem>& granted) {
  // Emptied first, so after a failed claim the list can't still show items from an earlier one.
  granted.clear();
  return m_Data && rules::TryClaimProgressReward(*m_Data, *services_, reward_index, granted);
}

// The list receives row Ids, not chest indexes, so look the items up with
// GetMissionRewardItemsByConfigId and not with the preview call.
bool DailyMissionDataManager::TryClaimAllClaimableProgressRewards(std::vector<int>& claimed_config_ids) {
  claimed_config_ids.clear();
  return m_Data && rules::TryClaimAllClaimableProgressRewards(*m_Data, *services_, claimed_config_ids);
}

void DailyMissionDataManager::GetProgressReward(int reward_index) {
  std::vector<DailyMissionRewardItem> granted;
  TryClaimProgressReward(reward_index, granted);
}

// The index refers to the list passed in, so it matches the other chest calls just when that list
// is the one from GetMissionRewardConfigs. With prices 40, 80 and 80 the answer is index 2.
bool DailyMissionDataManager::TryGetHighestProgressReward(const std::vector<const MissionRewards*>& chests,
                                                          int& reward_index,
                                                          const MissionRewards*& chest) const {
  return rules::TryGetHighestProgressReward(RecordOrEmpty(), chests, reward_index, chest);
}

bool DailyMissionDataManager::CanUnlockHighestProgressReward(
    const std::vector<const MissionRewards*>& chests) const {
  return m_Data && rules::CanUnlockHighestProgressReward(*m_Data, chests);
}

// Has to be read before the points are added. With the highest chest at 80 and the bar at 75, a
// mission worth 10 reads 0 here; read afterwards, with the bar at 80, it would give 2 and hide
// that this very mission reached the chest.
int DailyMissionDataManager::GetMissionCompleteMaxUnlockBeforeConfirm(
    const std::vector<const MissionRewards*>& chests) const {
  return m_Data ? rules::GetMissionCompleteMaxUnlockBeforeConfirm(*m_Data, chests) : 0;
}

// Refresh

bool DailyMissionDataManager::IsDailyMissionResetDue() const {
  return rules::IsDailyMissionResetDue(RecordOrEmpty(), *services_);
}

// Unlike the due check above, this is false without a record, because there is nothing a refresh
// could write to.
bool DailyMissionDataManager::CanRefreshDailyMission() const {
  return m_Data && rules::CanRefreshDailyMission(*m_Data, *services_);
}

// TryRefreshDailyMission passes false and the debug refresh passes true; both come through here,
// so a change to the rule affects start-up as well.
void DailyMissionDataManager::ResetDailyMission(bool force) {
  if (m_Data) rules::ResetDailyMission(*m_Data, *services_, force);
}

// Worked out from today's date on each call, so the stamp moves on with the calendar. Comparing
// the clock with a fresh call would never find a refresh due; a deadline has to be stored when it
// is set.
int64_t DailyMissionDataManager::GetNextDailyRefreshTimestamp() {
  return TimeUtility::DateTimeToTimeStamp(WallClock::Today().AddDays(1));
}

int64_t DailyMissionDataManager::GetRefreshRemainSeconds() const {
  return rules::GetRefreshRemainSeconds(RecordOrEmpty(), *services_);
}

std::string DailyMissionDataManager::FormatRefreshRemainText(int64_t remain_seconds) {
  return rules::FormatRefreshRemainText(remain_seconds);
}

void DailyMissionDataManager::ClearMissionsWhileFeatureClosed() {
  if (m_Data) rules::ClearMissionsWhileFeatureClosed(*m_Data, *services_);
}

// The pickers get the services and not the record, so calling one selects missions without
// changing the day's set.
std::vector<const DailyMissionDataManager::MissionData*> DailyMissionDataManager::GetRefreshMissionData()
    const {
  return rules::GetRefreshMissionData(*services_);
}

std::vector<const DailyMissionDataManager::MissionData*> DailyMissionDataManager::GetRefreshMissionDataTest()
    const {
  return rules::GetRefreshMissionDataTest(*services_);
}

void DailyMissionDataManager::ApplyTestMissionRefresh(bool force) {
  if (m_Data) rules::ApplyTestMissionRefresh(*m_Data, *services_, force);
}

// The home screen

bool DailyMissionDataManager::ShouldShowHomeEntryRedDot() const {
  return rules::ShouldShowHomeEntryRedDot(RecordOrEmpty(), *services_);
}

std::string DailyMissionDataManager::GetHomeEntryTimeText(bool prefer_mission_label) const {
  return rules::GetHomeEntryTimeText(RecordOrEmpty(), *services_, prefer_mission_label);
}

// The level-start snapshot

void DailyMissionDataManager::CaptureLevelStartMissionSnapshot() {
  // Dropped before the checks, so that if the feature is closed or no record is bound, the
  // previous level's snapshot does not pass for this one's.
  level_start_completed_.reset();
  if (IsDailyMissionOpen() && m_Data)
    level_start_completed_ = rules::CaptureLevelStartMissionSnapshot(*m_Data);
}

bool DailyMissionDataManager::WasMissionCompletedAtLevelStart(int mission_id) const {
  // Without a snapshot every mission counts as already complete, so a caller looking for missions
  // finished during this level finds none instead of all of them.
  if (!level_start_completed_) return true;
  const auto found = level_start_completed_->find(mission_id);
  // An id missing from the snapshot counts as not complete. With 101 true and 102 false in it, 101
  // gives true, while 102 and an unknown 103 give false.
  return found != level_start_completed_->end() && found->second;
}

// The first-unlock guide

bool DailyMissionDataManager::TryPrepareFirstUnlockGuideAtReachedLevel(int level,
                                                                       bool mark_settlement_continue) {
  return m_Data && rules::TryPrepareFirstUnlockGuideAtReachedLevel(*m_Data, *services_, level,
                                                                   mark_settlement_continue);
}

bool DailyMissionDataManager::TryPrepareFirstUnlockGuide() {
  // Takes the level from the same source as the open rule, so the two agree on where the player
  // stands. The false leaves the settlement's continue step unmarked.
  return TryPrepareFirstUnlockGuideAtReachedLevel(services_->PlayerLevel(), false);
}

// Home entry's name for the same preparation: the guide comes due at the level the player has reached.
bool DailyMissionDataManager::EnsureFirstUnlockGuidePendingOnHomeEnter() {
  return TryPrepareFirstUnlockGuide();
}

bool DailyMissionDataManager::TryPrepareFirstUnlockGuideAfterMainLevelComplete(int level_id_at_complete) {
  return m_Data &&
         rules::TryPrepareFirstUnlockGuideAfterMainLevelComplete(*m_Data, *services_, level_id_at_complete);
}

bool DailyMissionDataManager::ShouldShowUnlockContinueOnSettlement() const {
  return m_Data && rules::ShouldShowUnlockContinueOnSettlement(*m_Data, *services_);
}

void DailyMissionDataManager::ConsumeUnlockContinuePending() {
  if (m_Data) rules::ConsumeUnlockContinuePending(*m_Data, *services_);
}

bool DailyMissionDataManager::CanShowFirstUnlockGuideOnHome() const {
  return m_Data && rules::CanShowFirstUnlockGuideOnHome(*m_Data, *services_);
}

bool DailyMissionDataManager::ShouldSkipUnlockHelpAndShowEntrance() const {
  return m_Data && rules::ShouldSkipUnlockHelpAndShowEntrance(*m_Data, *services_);
}

bool DailyMissionDataManager::CanEnqueueFirstUnlockEntranceGuideOnHome() const {
  return m_Data && rules::CanEnqueueFirstUnlockEntranceGuideOnHome(*m_Data, *services_);
}

bool DailyMissionDataManager::CanShowFirstUnlockEntranceGuideOnHome() const {
  return m_Data && rules::CanShowFirstUnlockEntranceGuideOnHome(*m_Data, *services_);
}

// Without a record the mark is lost, not kept for later, so the help can come due again once a
// record is bound. The two marks below behave the same way.
void DailyMissionDataManager::MarkDailyMissionHelpShown() {
  if (m_Data) rules::MarkDailyMissionHelpShown(*m_Data, *services_);
}

void DailyMissionDataManager::MarkFirstUnlockGuideShown() {
  if (m_Data) rules::MarkFirstUnlockGuideShown(*m_Data, *services_);
}

void DailyMissionDataManager::MarkFirstUnlockEntranceGuideShown() {
  if (m_Data) rules::MarkFirstUnlockEntranceGuideShown(*m_Data, *services_);
}

// Debug

bool DailyMissionDataManager::AddMissionForDebug(int mission_id) {
  return m_Data && rules::AddMissionForDebug(*m_Data, *services_, mission_id);
}

int DailyMissionDataManager::AddMissionsInGroupForDebug(int group) {
  // A 0 can mean that nothing was added or that no record is bound; the other debug calls that
  // return a count or a bool share this double meaning.
  return m_Data ? rules::AddMissionsInGroupForDebug(*m_Data, *services_, group) : 0;
}

bool DailyMissionDataManager::SetMissionProgressForDebug(int mission_id, int progress) {
  return m_Data && rules::SetMissionProgressForDebug(*m_Data, *services_, mission_id, progress);
}

int DailyMissionDataManager::CompleteAllMissionsForDebug() {
  return m_Data ? rules::CompleteAllMissionsForDebug(*m_Data, *services_) : 0;
}

// Addresses the entry by its order item, whereas the calls by mission id go by an id that several
// entries may share.
bool DailyMissionDataManager::CompleteMissionByOrderItemForDebug(int order_item) {
  return m_Data && rules::CompleteMissionByOrderItemForDebug(*m_Data, *services_, order_item);
}

bool DailyMissionDataManager::SetMissionProgressByOrderItemForDebug(int order_item, int progress) {
  return m_Data && rules::SetMissionProgressByOrderItemForDebug(*m_Data, *services_, order_item, progress);
}

bool DailyMissionDataManager::SetRewardProgressForDebug(int reward_progress) {
  return m_Data && rules::SetRewardProgressForDebug(*m_Data, *services_, reward_progress);
}

void DailyMissionDataManager::SimulateCrossDayForDebug() {
  if (m_Data) rules::SimulateCrossDayForDebug(*m_Data, *services_);
}

// Works from the services alone, so a trial selection can be logged without touching the player's
// current missions.
void DailyMissionDataManager::LogRandomMissionSelectionForDebug() const {
  rules::LogRandomMissionSelectionForDebug(*services_);
}

void DailyMissionDataManager::LogCurrentMissionsForDebug() {
  rules::LogCurrentMissionsForDebug(RecordOrEmpty(), *services_);
}

void DailyMissionDataManager::LogSelectedMissionsForDebug(const std::vector<const MissionData*>& selected) {
  rules::LogSelectedMissionsForDebug(selected);
}

}  // namespace purlwick
