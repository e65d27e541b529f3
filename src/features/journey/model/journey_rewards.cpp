/*
 * Works out what a won level earns and pays it out. A config row becomes a snapshot of accepted
 * items, a snapshot plus the number of chests already opened becomes a numbered batch, and
 * granting that batch writes to the inventory, the caller's paper index and pending list, and the
 * temp data of the level. No state is kept here between calls, so the caller owns all of those.
 */
#include "features/journey/model/journey_rewards.h"

#include "base/debug_utility.h"
#include "base/format.h"
#include "base/random.h"
#include "features/journey/model/journey_data_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/app_events.h"
#include "platform/analytics/feature_events.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

// Both ends included.
std::string RandomPercent(int low, int high) { return std::to_string(Random::Global().Range(low, high + 1)); }

}  // namespace

// Only an improvement counts: 2 then 3 stars adds 1, 3 then 1 adds 0. Negative input is treated as
// 0 on both sides.
int JourneyRewardProgress::GetAddedStars(int previousStars, int newStars) {
  return std::max(0, std::max(0, newStars) - std::max(0, previousStars));
}

// Uses the same clamping as GetAddedStars, so the clamped old count plus the added stars equals
// this result.
int JourneyRewardProgress::GetBestStars(int previousStars, int newStars) {
  return std::max(std::max(0, previousStars), std::max(0, newStars));
}

std::vector<JourneyRewardItem> JourneyRewardSnapshot::UsableItems() const {
  std::vector<JourneyRewardItem> items;
  for (const JourneyRewardItem& item : Items) {
    // The cap counts accepted items only, so an invalid entry takes up no slot and a later valid
    // one can still get in.
    if (items.size() >= JourneyRewardBatch::kMaxItems) break;
    if (item.IsValid()) items.push_back(item.Clone());
  }
  return items;
}

void ChooseJourneyEncouragement(JourneyTempData& temp) {
  using Const = JourneyConst;
  if (temp.IsFirstEnter) {
    // On a first start, 0, 1 and 2 stars share one line; only exactly 3 gets the other.
    const bool full = temp.StarNum == 3;
    temp.EncourageKey = full ? Const::kEncourageFirstThreeStars : Const::kEncourageFirst;
    temp.EncouragePercent = full ? "99.9" : "90";
    return;
  }
  switch (temp.StarNum) {
    case 1:
      temp.EncourageKey = Const::kEncourageReplayOneStar;
      temp.EncouragePercent = RandomPercent(80, 85);
      break;
    case 2:
      temp.EncourageKey = Const::kEncourageReplayTwoStars;
      temp.EncouragePercent = RandomPercent(85, 90);
      break;
    case 3:
      temp.EncourageKey = Const::kEncourageReplayThreeStars;
      temp.EncouragePercent = "95";
      break;
    // Takes 0 stars and also a count outside 1 to 3.
    default:
      temp.EncourageKey = Const::kEncourageReplayNoStar;
      temp.EncouragePercent = RandomPercent(70, 80);
      break;
  }
}

std::optional<JourneyRewardSnapshot> MakeJourneyRewardSnapshot(const cfg::Activity::JourneyReward& row,
                                                               bool log) {
  JourneyRewardSnapshot snapshot{.ConfigId = row.Id, .Star = row.Star};
  for (const cfg::AwardItem& award : row.Reward) {
    if (award.ItemID < 1 || award.ItemCnt < 1) {
      if (log) {
        DebugUtility::LogError(JourneyConst::kLogTag,
                               Format("Invalid journey reward item. id={0}, ", row.Id) +
                                   Format("itemID={0}, itemCnt={1}", award.ItemID, award.ItemCnt));
      }
      // One bad item drops out alone; the row stays usable as long as another item is left.
      continue;
    }
    const bool paper = award.ItemID == JourneyConst::kPaperItemId;
    snapshot.Items.push_back({.Type = paper ? JourneyRewardType::Paper : JourneyRewardType::Prop,
                              .PropId = award.ItemID,
                              .Count = award.ItemCnt});
  }
  if (row.Star > 0 && !snapshot.Items.empty()) return snapshot;
  if (log) {
    DebugUtility::LogError(JourneyConst::kLogTag,
                           Format("Invalid journey reward config. id={0}, star={1}", row.Id, row.Star));
  }
  return std::nullopt;
}

// The batch number counts from 1: with rewardTimes 0 the first chest gets BatchId 1.
JourneyRewardBatch MakeJourneyRewardBatch(const JourneyRewardSnapshot& snapshot, int rewardTimes) {
  return {.BatchId = rewardTimes + 1, .Items = snapshot.UsableItems()};
}

void GrantJourneyRewardBatch(const JourneyRewardBatch& batch, int& paperIndex,
                             std::vector<int>& pendingPapers, JourneyTempData& temp,
                             std::string_view allocationError) {
  for (const JourneyRewardItem& item : batch.Items) {
    if (item.Type == JourneyRewardType::Paper) {
      // Papers are allocated singly, so a count of 2 advances the index through two calls and can
      // yield two different rows.
      for (int i = 0; i < item.Count; ++i) {
        const int row = JourneyDataManager::AllocateNextPaperIndex(paperIndex);
        if (row < 0) {
          DebugUtility::LogError(JourneyConst::kLogTag, allocationError);
          continue;
        }
        pendingPapers.push_back(row);
        temp.Papers.push_back(row);
        // Rows count from 0 while the reported id counts from 1: row 0 is sent as 1.
        AnalyticsManager::Track512Commit(analyze::JourneyNoteGain{.JourneyNoteId = row + 1});
      }
      continue;
    }
    if (UserPropDataManager* props = UserPropDataManager::InstanceOrNull(); props && props->IsBound()) {
      props->AddProp(item.PropId, item.Count, analyze::PropertyChange::SourceEnum::SourceJourneyBox, true,
                     false);
    }
    temp.Rewards.push_back({.m_PropId = item.PropId, .m_Count = item.Count});
  }
}

void TrackJourneyBoxOpen(int configId) {
  AnalyticsManager::Track512Commit(analyze::JourneyBoxOpen{.BoxId = configId});
}

}  // namespace purlwick
