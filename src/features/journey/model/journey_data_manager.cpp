/*
 * Runs the classic journey's levels, star chests and papers over one saved record, and passes
 * progress reads on to the themed manager while its cycle is active. A classic round goes through
 * OnGameStart, OnGameComplete and OnGameCompleteEnd: the first puts a new round record into
 * t_Data, the second settles stars and chests into it, the third replaces it with an empty one.
 * Opening a chest raises ReduceStarNum and leaves LevelStars alone, so the stars towards the next
 * chest are the total minus that number. CurrentRewardSnapshot holds the price and contents of the
 * chest being filled.
 */
#include "features/journey/model/journey_data_manager.h"

#include <numeric>

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/random.h"
#include "features/journey/model/journey_config_policy.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/model/journey_rewards.h"
#include "framework/config/config_load_manager.h"
#include "platform/ab/game_ab_data.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"

namespace purlwick {
namespace {

using cfg::Activity::JourneyLevel;
using cfg::Activity::JourneyPaper;

constexpr const char* kTag = JourneyConst::kLogTag;

const std::vector<JourneyLevel>* LevelRows() {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  return tables ? &tables->TbJourneyLevel.DataList() : nullptr;
}

const std::vector<cfg::Activity::JourneyReward>* RewardRows() {
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  return tables ? &tables->TbJourneyReward.DataList() : nullptr;
}

// Returns a reference, so the empty list used without tables has to be static to outlive the call.
const std::vector<JourneyPaper>& PaperRows() {
  static const std::vector<JourneyPaper> none;
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  return tables ? tables->TbJourneyPaper.DataList() : none;
}

JourneyNewDataManager* Themed() { return JourneyNewDataManager::BoundOrNull(); }

// Levels count from 1 and the list from 0. Level 0, which an empty round record carries, and
// levels beyond the list read as 0 stars.
int StarAt(const std::vector<uint8_t>& stars, int level) {
  return level >= 1 && level <= static_cast<int>(stars.size()) ? stars[level - 1] : 0;
}

// Only ever grows the list, so stars and enter counts already recorded stay.
void Pad(std::vector<uint8_t>& list, int count) {
  if (static_cast<int>(list.size()) < count) list.resize(count, 0);
}

}  // namespace

// A cycle that is still waiting for its start does not count, so until then the getters below
// answer with classic progress.
bool JourneyDataManager::CycleActive() {
  const JourneyNewDataManager* themed = Themed();
  return themed && themed->IsCycleActive();
}

// --- Start-up and state

void JourneyDataManager::Init(const std::string& file_name) {
  DataManagerSingleton::Init(file_name);
  t_Data = std::make_shared<JourneyTempData>();
  // The record as text before the repairs; comparing it at the end avoids a save when nothing
  // changed.
  const std::string before = ToJson(*m_Data).Dump();

  JourneyData& data = *m_Data;
  // The flag is set only after a successful migration, so a start without usable paper rows leaves
  // it for the next one to try again.
  if (!data.HasResolvedPendingPaperIndices && TryMigrateLegacyPendingPaperIndices(data.PendingPapers)) {
    data.HasResolvedPendingPaperIndices = true;
  }
  // A position equal to the row count is valid: it means that the sequence is used up.
  data.PaperIndex = std::clamp(data.PaperIndex, 0, GetPaperConfigCount());
  data.LevelId = std::min(data.LevelId, JourneyConst::kLastClassicLevelId);
  // Only the upper end of LevelId is repaired here. A value below 1 stays until CheckActive raises
  // it, hence the max for the padding.
  PadLists(std::max(1, data.LevelId));
  EnsureCurrentRewardSnapshot();

  if (ToJson(data).Dump() != before) SaveData(true);
}

void JourneyDataManager::CheckActive() {
  JourneyData& data = *m_Data;
  // PadLists does not report whether it added anything, so the sizes are compared before and after
  // to decide on the save.
  const size_t stars = data.LevelStars.size(), counts = data.LevelEnterCounts.size();
  const bool repaired = data.LevelId < 1;
  data.LevelId = std::max(1, data.LevelId);
  PadLists(data.LevelId);
  if (repaired || data.LevelStars.size() != stars || data.LevelEnterCounts.size() != counts) SaveData(true);
  data.State = IsAbOpen() && IsLevelUnlock() ? JourneySate::Unlock : JourneySate::Lock;
}

bool JourneyDataManager::IsAbOpen() { return GameAbData::IsOpenJourney(); }

bool JourneyDataManager::IsLevelUnlock() {
  const int level = UserLevelDataModelManager::CurrentLevelOrFirst();
  const int threshold = m_Data->UnlockLevel >= 1
                            ? m_Data->UnlockLevel
                            : ConfigHelper::GetConstTabValueByKey(JourneyConst::kUnlockLevelKey,
                                                                  JourneyConst::kDefaultUnlockLevel);
  // With the constant at 20, a player at level 25 stores 20; if the constant later becomes 30, the
  // threshold for that player is still 20. Zero stands for not reached yet.
  if (m_Data->UnlockLevel == 0 && level >= threshold) {
    m_Data->UnlockLevel = threshold;
    SaveData(true);
    return true;
  }
  return level >= threshold;
}

// --- Progress

std::shared_ptr<JourneyTempData> JourneyDataManager::TempData() const {
  // The pointer is shared, so a caller that holds it keeps the numbers of its round after
  // OnGameCompleteEnd puts a new record into t_Data.
  return CycleActive() ? Themed()->TempData() : t_Data;
}

int JourneyDataManager::LevelId() const { return CycleActive() ? Themed()->LevelId() : m_Data->LevelId; }

int JourneyDataManager::LevelJsonId() const {
  if (!CycleActive()) return t_Data->LevelJsonId;
  const std::shared_ptr<JourneyTempData> temp = Themed()->TempData();
  return temp ? temp->LevelJsonId : 0;
}

JourneySate JourneyDataManager::State() const {
  const JourneyNewDataManager* themed = Themed();
  if (themed && (themed->IsCycleActive() || themed->IsCyclePendingStart())) return JourneySate::Unlock;
  return m_Data->State;
}

int JourneyDataManager::GetLevelStarNum(int tLevel) const {
  return CycleActive() ? Themed()->GetLevelStarNum(tLevel) : ClassicStarNum(tLevel);
}

int JourneyDataManager::GetTotalStarNum() const {
  return CycleActive() ? Themed()->GetTotalStarNum() : ClassicTotalStars();
}

bool JourneyDataManager::IsLevelStarFull() const { return GetLevelStarNum(LevelId()) == 3; }

int JourneyDataManager::GetLevelBestStar() const {
  return CycleActive() ? Themed()->GetLevelBestStar() : ClassicStarNum(t_Data->LevelId);
}

int JourneyDataManager::GetCurrentPlayLevelId() const {
  if (CycleActive()) {
    const std::shared_ptr<JourneyTempData> temp = Themed()->TempData();
    return temp && temp->LevelId > 0 ? temp->LevelId : Themed()->LevelId();
  }
  // Between rounds the record has level 0, and the frontier level stands in for it.
  return t_Data->LevelId > 0 ? t_Data->LevelId : std::max(1, m_Data->LevelId);
}

bool JourneyDataManager::IsPlayingProgressLevel() const {
  // With the frontier at 12, playing level 9 is a replay and answers false. The last classic level
  // remains the frontier once won, so it still counts as progress.
  return GetCurrentPlayLevelId() >= LevelId() && !IsRoadFinished();
}

bool JourneyDataManager::IsRoadFinished() const { return CycleActive() && Themed()->IsPeriodCompleted(); }

int JourneyDataManager::GetLevelTotalTime() const {
  if (CycleActive()) return Themed()->GetLevelTotalTime();
  const int level = t_Data->LevelId >= 1 ? t_Data->LevelId : m_Data->LevelId;
  const JourneyLevel* row = nullptr;
  return TryGetLevelConfig(level, row) ? row->Time : 0;
}

bool JourneyDataManager::TryGetLevelJsonId(int journeyLevelId, int& jsonId) const {
  jsonId = 0;
  if (CycleActive()) {
    int time = 0;
    return Themed()->TryGetLevelRuntimeConfig(journeyLevelId, jsonId, time);
  }
  const JourneyLevel* row = nullptr;
  // The answer is ignored because the row is handed out even when it is unusable as a whole. Only
  // JsonId matters here: a row with JsonId 7 and Time 0 succeeds, while OnGameStart would refuse
  // it.
  TryGetLevelConfig(journeyLevelId, row);
  if (row) jsonId = row->JsonId;
  return row && jsonId > 0;
}

int JourneyDataManager::GetStartNumThisRound() const {
  return CycleActive() ? Themed()->GetStartNumThisRound() : ClassicStarsThisRound();
}

int JourneyDataManager::GetRoundStarTarget() const {
  return CycleActive() ? Themed()->GetRoundStarTarget() : ClassicRoundTarget();
}

std::vector<JourneyRewardItem> JourneyDataManager::GetNextRewardPreview() const {
  if (CycleActive()) return Themed()->GetNextRewardPreview();
  const auto& snapshot = m_Data->CurrentRewardSnapshot;
  return snapshot && snapshot->IsValid() ? snapshot->UsableItems() : std::vector<JourneyRewardItem>{};
}

void JourneyDataManager::OnLevelRestart() {
  if (CycleActive()) {
    if (const std::shared_ptr<JourneyTempData> temp = Themed()->TempData()) temp->IsFirstEnter = false;
    return;
  }
  t_Data->IsFirstEnter = false;
}

bool JourneyDataManager::TryGetNextPendingPaper(int& paperIndex) const {
  if (JourneyNewDataManager* themed = Themed()) {
    // Themed papers left over after their cycle has ended still come first. MarkPaperAsShown has
    // to pick its source by the same test, or it would compare the paper with the front of the
    // other queue.
    if (themed->IsCycleActive() || themed->HasPendingPapers())
      return themed->TryGetNextPendingPaper(paperIndex);
  }
  if (m_Data->PendingPapers.empty()) {
    paperIndex = -1;
    return false;
  }
  paperIndex = m_Data->PendingPapers.front();
  return true;
}

bool JourneyDataManager::MarkPaperAsShown(int paperIndex) {
  if (JourneyNewDataManager* themed = Themed()) {
    if (themed->IsCycleActive() || themed->HasPendingPapers()) return themed->MarkPaperAsShown(paperIndex);
  }
  std::vector<int>& pending = m_Data->PendingPapers;
  // Only the front may go, which keeps the order; a value that is queued twice takes two calls.
  if (pending.empty() || pending.front() != paperIndex) return false;
  pending.erase(pending.begin());
  SaveData(true);
  return true;
}

// --- Classic play

bool JourneyDataManager::OnGameStart(int tLevel) {
  const JourneyLevel* row = nullptr;
  if (!TryGetLevelConfig(tLevel, row)) return false;
  // A successful lookup implies a level of at least 1, and the padding makes the list long enough,
  // so the index below is in range.
  PadLists(tLevel);
  uint8_t& count = m_Data->LevelEnterCounts[tLevel - 1];
  const bool firstEnter = count == 0;
  // Stops at 255, because wrapping to 0 would make a much-played level look like a first entry.
  if (count < 255) ++count;
  t_Data = std::make_shared<JourneyTempData>(
      JourneyTempData{.LevelId = tLevel, .LevelJsonId = row->JsonId, .IsFirstEnter = firstEnter});
  SaveData(true);
  return true;
}

void JourneyDataManager::OnGameComplete(int starNum) {
  JourneyData& data = *m_Data;
  JourneyTempData& temp = *t_Data;
  const int tLevel = temp.LevelId;
  // A level beyond the frontier is not settled at all: no stars, no chests, no save.
  if (tLevel > data.LevelId) {
    DebugUtility::Log(
        kTag, Format("关卡数量超过了最大值，nowLeevel:{0},finish:{1}, {2}", data.LevelId, tLevel, starNum));
    return;
  }
  // Read before the best result is overwritten below; otherwise the added stars would be measured
  // against the new result.
  const int previous = ClassicStarNum(tLevel);
  temp.StarNum = std::clamp(starNum, 0, 3);
  temp.AddedStarNum = JourneyRewardProgress::GetAddedStars(previous, temp.StarNum);
  ChooseJourneyEncouragement(temp);
  // The box values are taken twice, here before the new stars are stored and again after OnReward,
  // so that the round record describes the chest on both sides of the settlement.
  temp.BoxProgressBefore = std::max(0, ClassicStarsThisRound());
  temp.BoxTargetBefore = std::max(1, ClassicRoundTarget());

  if (tLevel >= 1) {
    PadLists(tLevel);
    uint8_t& best = data.LevelStars[tLevel - 1];
    best = static_cast<uint8_t>(JourneyRewardProgress::GetBestStars(best, temp.StarNum));
  }
  // Has to follow the star update, since it counts the available stars from LevelStars. It does
  // not save; the save at the end of the settlement covers its changes.
  OnReward();
  temp.BoxProgressAfter = std::max(0, ClassicStarsThisRound());
  temp.BoxTargetAfter = std::max(1, ClassicRoundTarget());

  // Only finishing the frontier level moves the frontier, with 0 stars too. The last classic level
  // is not passed.
  if (tLevel == data.LevelId && tLevel < JourneyConst::kLastClassicLevelId) {
    ++data.LevelId;
    PadLists(data.LevelId);
  }
  SaveData(true);
}

void JourneyDataManager::OnGameCompleteEnd() { t_Data = std::make_shared<JourneyTempData>(); }

// Opens as many chests as the unspent stars pay for. With 14 stars in total and 5 spent, 9 are
// available: a chest of 4 opens, and if the next costs 6 the remaining 5 stay as its progress.
void JourneyDataManager::OnReward() {
  JourneyData& data = *m_Data;
  int available = std::max(0, ClassicTotalStars() - data.ReduceStarNum);
  // The comma operator refills the snapshot before each test, so every pass sees the next chest.
  while (EnsureCurrentRewardSnapshot(), data.CurrentRewardSnapshot && data.CurrentRewardSnapshot->IsValid()) {
    // A copy, because the saved snapshot is reset before its Star is needed for the last time.
    const JourneyRewardSnapshot snapshot = *data.CurrentRewardSnapshot;
    if (available < snapshot.Star) break;
    const JourneyRewardBatch batch = MakeJourneyRewardBatch(snapshot, data.RewardTimes);
    // Leaves before anything is spent, so a chest without items costs no stars and does not
    // advance RewardTimes.
    if (batch.Items.empty()) break;
    GrantJourneyRewardBatch(batch, data.PaperIndex, data.PendingPapers, *t_Data,
                            "Unable to allocate journey paper reward.");
    TrackJourneyBoxOpen(snapshot.ConfigId);
    t_Data->RewardBatches.push_back(batch);
    // These steps belong together: the count selects the next chest, the price is booked as spent,
    // and the reset makes the next pass build a snapshot from the new count.
    ++data.RewardTimes;
    data.ReduceStarNum += snapshot.Star;
    data.CurrentRewardSnapshot.reset();
    available -= snapshot.Star;
  }
  EnsureCurrentRewardSnapshot();
}

// Keeps a valid saved snapshot even when the table has changed since, so a chest's price does not
// move while it is being filled. True only when a new one was built; a failed build leaves the old
// value as it was.
bool JourneyDataManager::EnsureCurrentRewardSnapshot() {
  auto& current = m_Data->CurrentRewardSnapshot;
  if (current && current->IsValid()) return false;
  JourneyRewardSnapshot built;
  if (!TryBuildRewardSnapshot(m_Data->RewardTimes, built)) return false;
  current = std::move(built);
  return true;
}

// --- Flags

void JourneyDataManager::SetHasShowWelcome(bool shown) {
  m_Data->HasShowWelcome = shown;
  SaveData(true);
}

void JourneyDataManager::SetHasShowGuideTip(bool shown) {
  // std::exchange stores the new value and returns the old one, so an unchanged flag causes no
  // save.
  if (std::exchange(m_Data->HasShowGuideTip, shown) != shown) SaveData(true);
}

void JourneyDataManager::SetHasGuideHomeEntrance(bool done) {
  if (std::exchange(m_Data->HasGuideHomeEntrance, done) != done) SaveData(true);
}

void JourneyDataManager::SetHasGuideMainGoButton(bool done) {
  if (std::exchange(m_Data->HasGuideMainGoButton, done) != done) SaveData(true);
}

bool JourneyDataManager::HasShownHalfwayPrompt(int journeyLevelId) const {
  return journeyLevelId > 0 && std::ranges::find(m_Data->HalfwayPromptShownLevelIds, journeyLevelId) !=
                                   m_Data->HalfwayPromptShownLevelIds.end();
}

void JourneyDataManager::MarkHalfwayPromptShown(int journeyLevelId) {
  if (journeyLevelId < 1 || HasShownHalfwayPrompt(journeyLevelId)) return;
  m_Data->HalfwayPromptShownLevelIds.push_back(journeyLevelId);
  SaveData(true);
}

void JourneyDataManager::MergePaperProgressFromNewJourney(int paperIndex) {
  // With the classic position at 12, the themed one at 20 and 15 rows, the result is 15, the
  // used-up position.
  const int merged =
      JourneyConfigPolicy::MergePaperIndex(m_Data->PaperIndex, paperIndex, GetPaperConfigCount());
  if (std::exchange(m_Data->PaperIndex, merged) != merged) SaveData(true);
}

// --- Debug

bool JourneyDataManager::DebugJumpToLevel(int targetLevel) {
  if (targetLevel < 1 || targetLevel > JourneyConst::kLastClassicLevelId) return false;
  m_Data->LevelId = targetLevel;
  // The lists do not shrink on a jump back, so stars of later levels still count towards the
  // total.
  PadLists(targetLevel);
  SaveData(true);
  return true;
}

void JourneyDataManager::ClearData() {
  t_Data = std::make_shared<JourneyTempData>();
  IsJourneyTipViewHasOpen = false;
  JourneyData& data = *m_Data;
  data.LevelId = 1;
  data.LevelStars.clear();
  data.LevelEnterCounts.clear();
  data.PendingPapers.clear();
  data.HasShowWelcome = data.HasGuideHomeEntrance = data.HasGuideMainGoButton = data.HasShowGuideTip = false;
  data.ReduceStarNum = data.RewardTimes = data.PaperIndex = data.UnlockLevel = 0;
  data.CurrentRewardSnapshot.reset();
  data.State = JourneySate::Lock;
  // Needs RewardTimes at 0 and the old snapshot gone, so that the first chest is built again.
  EnsureCurrentRewardSnapshot();
  SaveData(true);
}

// --- Classic answers

int JourneyDataManager::ClassicStarNum(int tLevel) const { return StarAt(m_Data->LevelStars, tLevel); }

int JourneyDataManager::ClassicTotalStars() const {
  return std::accumulate(m_Data->LevelStars.begin(), m_Data->LevelStars.end(), 0);
}

// Can fall below 0 when the spent stars exceed the recorded ones; OnGameComplete and OnReward cut
// it off at 0.
int JourneyDataManager::ClassicStarsThisRound() const { return ClassicTotalStars() - m_Data->ReduceStarNum; }

int JourneyDataManager::ClassicRoundTarget() const {
  const auto& snapshot = m_Data->CurrentRewardSnapshot;
  if (snapshot && snapshot->IsValid()) return snapshot->Star;
  DebugUtility::LogError(kTag, "Current journey reward snapshot is invalid.");
  // Never 0, so a caller can use the target as a divisor.
  return 1;
}

void JourneyDataManager::PadLists(int count) {
  Pad(m_Data->LevelStars, count);
  Pad(m_Data->LevelEnterCounts, count);
}

// --- Tables

bool JourneyDataManager::TryGetLevelConfig(int journeyLevelId, const JourneyLevel*& row) {
  row = nullptr;
  std::vector<int> ids;
  const std::vector<JourneyLevel>* rows = LevelRows();
  if (rows) {
    for (const JourneyLevel& level : *rows) ids.push_back(level.LevelId);
  }
  // Without a table the id list is empty and the index is -1, so the null rows pointer is not
  // dereferenced below.
  const int index =
      JourneyConfigPolicy::ResolveLevelIndex(ids, journeyLevelId, JourneyConst::kClassicLevelLoopStartId);
  if (index < 0) {
    DebugUtility::LogError(kTag, "Unable to resolve journey level config. " +
                                     Format("journeyLevelId={0}, loopStart={1}", journeyLevelId,
                                            JourneyConst::kClassicLevelLoopStartId));
    return false;
  }
  row = &(*rows)[index];
  return row->JsonId >= 1 && row->Time > 0;
}

bool JourneyDataManager::TryBuildRewardSnapshot(int rewardTimes, JourneyRewardSnapshot& snapshot) {
  const auto* rows = RewardRows();
  const int count = rows ? static_cast<int>(rows->size()) : 0;
  const int index =
      JourneyConfigPolicy::ResolveRewardIndex(rewardTimes, count, JourneyConst::kClassicRewardLoopStartIndex);
  if (index < 0) {
    DebugUtility::LogError(kTag, Format("Invalid journey reward config index. rewardTimes={0}", rewardTimes));
    return false;
  }
  std::optional<JourneyRewardSnapshot> built = MakeJourneyRewardSnapshot((*rows)[index], true);
  // The caller's snapshot is written only on success.
  if (!built) return false;
  snapshot = std::move(*built);
  return true;
}

int JourneyDataManager::GetPaperConfigCount() { return static_cast<int>(PaperRows().size()); }

// A row inside the table answers with its own text, or with an error if that is empty. A position
// at or past the end, such as 40 with 40 rows, gets a random row that has a text, so two calls may
// answer differently.
std::string JourneyDataManager::GetPaperContentKey(int paperIndex) {
  const std::vector<JourneyPaper>& rows = PaperRows();
  const int count = static_cast<int>(rows.size());
  if (paperIndex >= 0 && paperIndex < count && !rows[paperIndex].Content.empty()) {
    return rows[paperIndex].Content;
  }
  if (paperIndex >= count && count > 0) {
    const int row =
        JourneyConfigPolicy::ResolvePaperIndex(paperIndex, count, GetRandomValidPaperIndex(rows, count));
    if (row >= 0) return rows[row].Content;
  }
  DebugUtility::LogError(kTag, Format("Unable to resolve journey paper. paperIndex={0}", paperIndex));
  return {};
}

int JourneyDataManager::GetRandomValidPaperIndex(const std::vector<JourneyPaper>& configs, int maxExclusive) {
  std::vector<int> candidates;
  const int limit = std::min(std::max(0, maxExclusive), static_cast<int>(configs.size()));
  for (int row = 0; row < limit; ++row) {
    if (!configs[row].Content.empty()) candidates.push_back(row);
  }
  return candidates.empty() ? -1 : Random::Global().Pick(candidates);
}

int JourneyDataManager::AllocateNextPaperIndex(int& paperIndex) {
  const std::vector<JourneyPaper>& rows = PaperRows();
  const int count = static_cast<int>(rows.size());
  const int taken = JourneyConfigPolicy::TakeNextPaperIndex(paperIndex, count);
  // With 3 rows and the position at 2, this call awards row 2 and leaves 3; later calls stay at 3
  // and award random rows that have a text. Without rows the result is -1.
  return taken >= 0 && taken < count ? taken : GetRandomValidPaperIndex(rows, count);
}

bool JourneyDataManager::TryMigrateLegacyPendingPaperIndices(std::vector<int>& pendingPapers) {
  if (pendingPapers.empty()) return true;
  const std::vector<JourneyPaper>& rows = PaperRows();
  // Drawing below the sentinel keeps a replaced value from being taken for an old one later.
  const int limit = std::min(JourneyConst::kLegacyPaperSentinel, static_cast<int>(rows.size()));
  if (limit == 0) return false;
  for (int& paper : pendingPapers) {
    if (paper < JourneyConst::kLegacyPaperSentinel) continue;
    const int row = GetRandomValidPaperIndex(rows, limit);
    // The candidates are the same for each entry, so a failure shows at the first old value,
    // before any entry has been replaced.
    if (row < 0) return false;
    paper = row;
  }
  return true;
}

}  // namespace purlwick
