// Play inside a running themed cycle: entering its levels up to the frontier, stars, the theme's chests
// (each once, no loop) and papers. The rest of JourneyNewDataManager is in journey_new_data_manager.cpp.
#include <numeric>

#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/model/journey_rewards.h"
#include "framework/utility/time_utility.h"

namespace purlwick {
namespace {

// May be null, so callers check the result before they touch the classic record.
JourneyDataManager* Classic() { return JourneyDataManager::BoundOrNull(); }

// Also reads the enter counts, which have the same layout. Level 1 sits at index 0, and a level
// outside the list reads as 0, so a list shorter than the cycle is fine.
int StarAt(const std::vector<uint8_t>& stars, int level) {
  return level >= 1 && level <= static_cast<int>(stars.size()) ? stars[level - 1] : 0;
}

// Grows only, so a low level number never cuts off what higher levels have stored.
void Pad(std::vector<uint8_t>& list, int count) {
  if (static_cast<int>(list.size()) < count) list.resize(count, 0);
}

}  // namespace

// --- Levels

bool JourneyNewDataManager::CanEnterLevel(int levelId) const {
  // A cycle whose period result is still waiting admits no level, even while its active flag is
  // set.
  return IsRunning() && levelId >= 1 && levelId <= std::min(MaxLevel(), LevelId());
}

// std::clamp requires its upper bound to be no less than its lower one, so MaxLevel() has to be at
// least 1 here.
int JourneyNewDataManager::LevelId() const { return m_Data ? std::clamp(m_Data->LevelId, 1, MaxLevel()) : 1; }

bool JourneyNewDataManager::OnGameStart(int levelId) {
  int jsonId = 0, time = 0;
  // Both tests come before any change, so a refused start leaves the record and the current temp
  // data as they were.
  if (!CanEnterLevel(levelId) || !TryGetLevelRuntimeConfig(levelId, jsonId, time)) return false;
  // Must run before the reference below is taken, because a resize may move the list's storage.
  PadLists(levelId);
  uint8_t& count = m_Data->LevelEnterCounts[levelId - 1];
  const bool firstEnter = count == 0;
  // Stops at 255: one more step would wrap the byte to 0, and the level would pass for a first
  // entry again.
  if (count < 255) ++count;
  // A fresh object replaces the old one instead of clearing it, so a panel that still holds the
  // previous pointer keeps its values.
  temp_data_ = std::make_shared<JourneyTempData>(
      JourneyTempData{.LevelId = levelId, .LevelJsonId = jsonId, .IsFirstEnter = firstEnter});
  SaveData(true);
  return true;
}

int JourneyNewDataManager::GetLevelEnterCount(int levelId) const {
  return m_Data ? StarAt(m_Data->LevelEnterCounts, levelId) : 0;
}

void JourneyNewDataManager::OnJourneyGameComplete(int starNum) {
  // OnGameCompleteEnd leaves temp data with level 0, so a further completion call without a new
  // start is ignored here.
  if (!IsCycleActive() || !temp_data_ || temp_data_->LevelId < 1) return;
  JourneyNewData& data = *m_Data;
  JourneyTempData& temp = *temp_data_;
  const int levelId = temp.LevelId;

  // Read before the best value is overwritten below; afterwards the gain of this win could no
  // longer be told.
  const int previous = GetLevelStarNum(levelId);
  temp.StarNum = std::clamp(starNum, 0, 3);
  temp.AddedStarNum = JourneyRewardProgress::GetAddedStars(previous, temp.StarNum);
  ChooseJourneyEncouragement(temp);
  // The bar's state before the win has to be taken ahead of the star update and the chest grants,
  // both of which move it. The matching "after" values follow the grants.
  temp.BoxProgressBefore = std::max(0, GetBoxDisplayProgress());
  temp.BoxTargetBefore = std::max(1, GetBoxDisplayTarget());

  PadLists(levelId);
  uint8_t& best = data.LevelStars[levelId - 1];
  best = static_cast<uint8_t>(JourneyRewardProgress::GetBestStars(best, temp.StarNum));
  GrantAvailableRewards();
  temp.BoxProgressAfter = std::max(0, GetBoxDisplayProgress());
  temp.BoxTargetAfter = std::max(1, GetBoxDisplayTarget());

  // Only a win on the frontier moves it. With the frontier at 7 of 20, winning 7 opens 8, while
  // replaying 3 changes nothing.
  if (levelId == data.LevelId && levelId < MaxLevel()) {
    ++data.LevelId;
    PadLists(data.LevelId);
  }
  if (levelId >= MaxLevel()) {
    data.LevelId = MaxLevel();
    // The flag is tested before it is set, so replaying the last level keeps the day of the first
    // completion.
    if (!data.IsPeriodCompleted) data.CompleteDays = GetCompletionDay(TimeUtility::LocalTimeStamp());
    data.IsPeriodCompleted = data.IsHighActivityUser = true;
  }
  SaveData(true);
  // A cycle whose time ran out during the level ends here.
  RefreshLifecycle();
}

void JourneyNewDataManager::OnGameCompleteEnd() { temp_data_ = std::make_shared<JourneyTempData>(); }

// Days count from 1: 86399 seconds after the start is day 1, 86400 is day 2. A clock set back
// before the start gives day 1, and anything past the seventh day gives 7.
int JourneyNewDataManager::GetCompletionDay(int64_t completedAt) const {
  const int64_t elapsed = std::max<int64_t>(0, completedAt - m_Data->CycleStartTime);
  return static_cast<int>(
      std::clamp<int64_t>(elapsed / JourneyConst::kDaySeconds + 1, 1, JourneyConst::kCycleDays));
}

void JourneyNewDataManager::PadLists(int count) {
  Pad(m_Data->LevelStars, count);
  Pad(m_Data->LevelEnterCounts, count);
}

// --- Stars

int JourneyNewDataManager::GetLevelStarNum(int levelId) const {
  return m_Data ? StarAt(m_Data->LevelStars, levelId) : 0;
}

int JourneyNewDataManager::GetTotalStarNum() const {
  return m_Data ? std::accumulate(m_Data->LevelStars.begin(), m_Data->LevelStars.end(), 0) : 0;
}

// Means the level in play, or the frontier when none is.
int JourneyNewDataManager::GetLevelBestStar() const {
  return GetLevelStarNum(temp_data_ && temp_data_->LevelId >= 1 ? temp_data_->LevelId : LevelId());
}

int JourneyNewDataManager::GetLevelTotalTime() const {
  const int level = temp_data_ && temp_data_->LevelId >= 1 ? temp_data_->LevelId : LevelId();
  int jsonId = 0, time = 0;
  return TryGetLevelRuntimeConfig(level, jsonId, time) ? time : 0;
}

bool JourneyNewDataManager::HasCollectedAllLevelStars() const {
  if (MaxLevel() < 1) return false;
  for (int level = 1; level <= MaxLevel(); ++level) {
    if (GetLevelStarNum(level) < 3) return false;
  }
  return true;
}

// --- Chest

bool JourneyNewDataManager::HasCollectedAllConfiguredRewards() const {
  const int rows = GetRewardConfigCount();
  // An empty reward table does not count as collected.
  return m_Data && rows > 0 && m_Data->RewardTimes >= rows;
}

int JourneyNewDataManager::RewardRowStar(int row) const {
  const cfg::Activity::JourneyReward* config = nullptr;
  return TryGetRewardConfig(ThemeId(), row, config) ? config->Star : 0;
}

int JourneyNewDataManager::GetStartNumThisRound() const {
  if (!m_Data) return 0;
  if (HasCollectedAllConfiguredRewards()) {
    if (const int last = RewardRowStar(GetRewardConfigCount() - 1); last > 0) return last;
  }
  // Stars already spent on opened chests are taken off the cycle's total.
  return std::max(0, GetTotalStarNum() - m_Data->ReduceStarNum);
}

int JourneyNewDataManager::GetRoundStarTarget() const {
  if (!m_Data) return 1;
  if (HasCollectedAllConfiguredRewards()) {
    if (const int last = RewardRowStar(GetRewardConfigCount() - 1); last > 0) return last;
  }
  // May fill the record's snapshot although this method is const; nothing is saved at this point.
  EnsureCurrentRewardSnapshot();
  const auto& snapshot = m_Data->CurrentRewardSnapshot;
  return snapshot && snapshot->IsValid() ? std::max(1, snapshot->Star) : 1;
}

int JourneyNewDataManager::GetBoxDisplayProgress() const {
  // With three stars everywhere, progress borrows the target, so the bar is full even if unopened
  // chests remain.
  return HasCollectedAllLevelStars() ? GetBoxDisplayTarget() : GetStartNumThisRound();
}

int JourneyNewDataManager::GetBoxDisplayTarget() const {
  if (HasCollectedAllLevelStars()) {
    // The row of the last opened chest: after 4 of 6 chests this is row 3.
    const int row = std::min(m_Data->RewardTimes, GetRewardConfigCount()) - 1;
    if (const int star = RewardRowStar(row); star > 0) return star;
  }
  return GetRoundStarTarget();
}

std::vector<JourneyRewardItem> JourneyNewDataManager::GetNextRewardPreview() const {
  if (!m_Data || HasCollectedAllConfiguredRewards() || HasCollectedAllLevelStars()) return {};
  EnsureCurrentRewardSnapshot();
  const auto& snapshot = m_Data->CurrentRewardSnapshot;
  return snapshot && snapshot->IsValid() ? snapshot->UsableItems() : std::vector<JourneyRewardItem>{};
}

// True only when a new snapshot was built; false covers both a kept one and none available.
bool JourneyNewDataManager::EnsureCurrentRewardSnapshot() const {
  auto& current = m_Data->CurrentRewardSnapshot;
  const int rows = GetRewardConfigCount();
  if (rows == 0 || m_Data->RewardTimes >= rows) {
    current.reset();
    return false;
  }
  // A valid snapshot is kept as it is, so a changed reward table does not alter the chest being
  // filled.
  if (current && current->IsValid()) return false;
  const cfg::Activity::JourneyReward* row = nullptr;
  if (!TryGetRewardConfig(ThemeId(), std::max(0, m_Data->RewardTimes), row)) return false;
  std::optional<JourneyRewardSnapshot> built = MakeJourneyRewardSnapshot(*row, false);
  if (!built) return false;
  current = std::move(built);
  return true;
}

// Opens as many chests as the stars pay for. With 27 unspent stars and targets 10 and 15, both
// open, ReduceStarNum grows by 25, and 2 stars count towards the next.
void JourneyNewDataManager::GrantAvailableRewards() {
  JourneyNewData& data = *m_Data;
  int available = GetStartNumThisRound();
  // The comma runs the refill before each test, since the body clears the snapshot after every
  // chest.
  while (EnsureCurrentRewardSnapshot(), data.CurrentRewardSnapshot && data.CurrentRewardSnapshot->IsValid()) {
    // A copy, because its star count is still needed after the record's snapshot is reset.
    const JourneyRewardSnapshot snapshot = *data.CurrentRewardSnapshot;
    if (available < snapshot.Star) break;
    const JourneyRewardBatch batch = MakeJourneyRewardBatch(snapshot, data.RewardTimes);
    // Leaves before any counter moves, so the chest stays current and its stars unspent.
    if (batch.Items.empty()) break;
    GrantJourneyRewardBatch(batch, data.PaperIndex, data.PendingPapers, *temp_data_,
                            "Unable to allocate JourneyNew paper reward.");
    TrackJourneyBoxOpen(snapshot.ConfigId);
    temp_data_->RewardBatches.push_back(batch);
    // Has to advance before the next refill, which picks its row by this count.
    ++data.RewardTimes;
    data.ReduceStarNum += snapshot.Star;
    data.CurrentRewardSnapshot.reset();
    available -= snapshot.Star;
  }
  EnsureCurrentRewardSnapshot();
}

// --- Papers

bool JourneyNewDataManager::TryGetNextPendingPaper(int& paperIndex) const {
  if (!HasPendingPapers()) {
    paperIndex = -1;
    return false;
  }
  paperIndex = m_Data->PendingPapers.front();
  return true;
}

bool JourneyNewDataManager::MarkPaperAsShown(int paperIndex) {
  // Only the front paper can be marked, which keeps the award order; a repeated index loses one
  // entry per call.
  if (!HasPendingPapers() || m_Data->PendingPapers.front() != paperIndex) return false;
  m_Data->PendingPapers.erase(m_Data->PendingPapers.begin());
  SaveData(true);
  return true;
}

// --- Guides

void JourneyNewDataManager::SetHasShowWelcome(bool shown) {
  // std::exchange hands back the old value, so an unchanged flag costs no save. The record must be
  // bound, as in the two setters below.
  if (std::exchange(m_Data->HasShowWelcome, shown) != shown) SaveData(true);
}

void JourneyNewDataManager::SetHasGuideHomeEntrance(bool done) {
  if (std::exchange(m_Data->HasGuideHomeEntrance, done) != done) SaveData(true);
}

void JourneyNewDataManager::SetHasGuideMainGoButton(bool done) {
  if (std::exchange(m_Data->HasGuideMainGoButton, done) != done) SaveData(true);
}

bool JourneyNewDataManager::HasCompletedHomeEntranceGuide() const {
  const JourneyDataManager* classic = Classic();
  return (classic && classic->HasGuideHomeEntrance()) || (m_Data && m_Data->HasGuideHomeEntrance);
}

// Writes to whichever of the two records exist, so the guide stays done when the mode switches.
void JourneyNewDataManager::MarkHomeEntranceGuideCompleted() {
  if (JourneyDataManager* classic = Classic()) classic->SetHasGuideHomeEntrance(true);
  if (m_Data) SetHasGuideHomeEntrance(true);
}

bool JourneyNewDataManager::HasCompletedMainGoGuide() const {
  const JourneyDataManager* classic = Classic();
  return (classic && classic->HasGuideMainGoButton()) || (m_Data && m_Data->HasGuideMainGoButton);
}

void JourneyNewDataManager::MarkMainGoGuideCompleted() {
  if (JourneyDataManager* classic = Classic()) classic->SetHasGuideMainGoButton(true);
  if (m_Data) SetHasGuideMainGoButton(true);
}

// --- Debug

bool JourneyNewDataManager::DebugJumpToLevel(int targetLevel) {
  if (!IsCycleActive() || targetLevel < 1 || targetLevel > MaxLevel()) return false;
  m_Data->LevelId = targetLevel;
  // Clearing completion and the waiting result makes levels up to the target enterable again, and
  // lets the next finish record its day anew. Stars and opened chests stay.
  m_Data->IsPeriodCompleted = false;
  m_Data->PendingPeriodResult.reset();
  PadLists(targetLevel);
  SaveData(true);
  return true;
}

}  // namespace purlwick
