// Kills inside the moments that grant something: claims, the spin, chests, purchases and settlements.
//
// Each moment is a script that starts from saves made for it and marks where the moment begins. A kill after
// the mark and a new start must leave the player as if the moment had not happened or as if it had happened
// whole: every item's count and the feature's own record of what it gave (claimed marks, season, period and
// round ids, streak days) agree with one of the two, as the next start has them.
//
// Two kinds of kill: right after each file the moment writes, in turn (the stop point `save.written#N`),
// which finds a grant saved in two halves for certain; and real SIGKILLs at random delays after the mark,
// PURLWICK_GRANT_KILLS of them a moment (default 1), seeded by PURLWICK_KILL_SEED.
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/format.h"
#include "base/random.h"
#include "base/strings.h"
#include "robust/kill_support.h"
#include "support/paths.h"

namespace purlwick::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

constexpr char kMark[] = "mark moment\n";
// More writes than any moment makes.
constexpr int kMostWrites = 100;

struct Moment {
  const char* name;
  // Heads every run: the host's settings.
  std::string device;
  // From an empty folder to the saves the moment starts from.
  std::string setup;
  // Heads the moment and the next start: how far the clock has moved since the setup.
  std::string later;
  // From those saves; "mark moment" opens it.
  std::string moment;
  // The saved members ("FILE member") that say what the feature gave, besides every item's count. "FILE
  // list#" is how many the list holds, for the store's transaction ids, which no two runs share.
  std::vector<const char*> watched;
  // Changes to the setup's saves ("FILE a.b" and a JSON value), for what the setup cannot reach in play.
  std::vector<std::pair<const char*, const char*>> edits = {};
  // The next start.
  std::string restart = "until MainUI/Btn_Level 60\nwait 2\n";
  // The moment plays a level, which saves its board at every move: too many writes to stop after each in the
  // suite's time, so only when PURLWICK_EVERY_WRITE=1. The win itself is one set.
  bool plays_a_level = false;
  // A moment of many writes has the kills after them shared among this many tests, which run side by side:
  // the kth of them stops after writes k, k + parts, k + 2 parts and so on.
  int parts = 1;
};

void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

using Watched = std::map<std::string, std::string>;

Watched Watch(const fs::path& data, const Moment& moment) {
  const fs::path saves = data / "SaveData";
  Watched watched;
  for (const auto& [name, record] : ReadSaveFile(saves / "PropModel")) {
    for (const Json& item : record["m_PropList"].Items()) {
      // A time-limited item runs out by itself.
      if (item["m_PropType"].AsInt() == 1)
        watched[Format("item {0}", item["m_PropID"].AsInt())] = ToText(item["m_Count"].AsInt());
    }
  }
  for (const char* member : moment.watched) {
    const std::vector<std::string> words = Split(member, ' ');
    const std::string& name = words.at(1);
    if (!name.ends_with('#')) {
      watched[member] = SavedMember(saves / words.at(0), name);
      continue;
    }
    const std::string list = SavedMember(saves / words.at(0), name.substr(0, name.size() - 1));
    watched[member] = list == "none" ? list : ToText(Json::Parse(list).Items().size());
  }
  return watched;
}

std::string Describe(const Watched& watched) {
  std::string text;
  for (const auto& [name, value] : watched) text += Format("\n  {0} = {1}", name, value);
  return text;
}

// What differs, with the first as it should be.
std::string Differences(const Watched& expected, const Watched& actual) {
  std::string text;
  for (const auto& [name, value] : expected) {
    const auto found = actual.find(name);
    const std::string other = found == actual.end() ? "none" : found->second;
    if (other != value) text += Format("\n  {0}: {1}, not {2}", name, other, value);
  }
  return text;
}

std::string Script(const Moment& moment, std::string_view body) {
  return moment.device + moment.later + std::string(body);
}

// The moment's own script up to its mark.
std::string Before(const Moment& moment) {
  const std::string_view script = moment.moment;
  return std::string(script.substr(0, script.find(kMark)));
}

// The saves before the moment, and the two ways a kill inside it may leave them.
struct Prepared {
  std::unique_ptr<TempFolder> folder;
  fs::path saves;
  Watched untouched;
  Watched whole;
  // From the mark to the end of the moment.
  int milliseconds = 0;
};

class Runs {
 public:
  explicit Runs(const Moment& moment) : moment_(moment) {}

  // A copy of the saves before the moment.
  fs::path Copy(const Prepared& prepared) {
    const fs::path folder = scratch_.Path() / ToText(++copies_);
    fs::create_directories(folder);
    fs::copy(prepared.saves, folder / "data", fs::copy_options::recursive);
    return folder;
  }

  // Starts the game again on the folder, and reads what it gave. Every next start draws the same chances, so
  // that the same saves give the same result.
  Watched Restart(const fs::path& folder, const std::string& why) {
    Game again(folder, RestartScript(), 3);
    return Restarted(again, folder, why);
  }
  // The next start's script, for a start made apart: Restarted then reads what it gave.
  std::string RestartScript() const { return Script(moment_, moment_.restart); }
  Watched Restarted(Game& again, const fs::path& folder, const std::string& why) {
    EXPECT_EQ(again.Wait(), 0) << why << '\n' << again.LogTail();
    EXPECT_EQ(again.Complaints(), "") << why;
    for (const fs::directory_entry& file : fs::directory_iterator(folder / "data" / "SaveData")) {
      const std::string name = file.path().filename().string();
      EXPECT_EQ(name.find(".damaged"), std::string::npos) << why << ": damaged " << name;
    }
    return Watch(folder / "data", moment_);
  }

 private:
  TempFolder scratch_;
  const Moment& moment_;
  int copies_ = 0;
};

// Lays `value` at the dotted path of the record that the path's first member is in.
void EditSave(const fs::path& saves, const std::string& member, const std::string& value) {
  const std::vector<std::string> words = Split(member, ' ');
  const fs::path file = saves / words.at(0);
  const std::vector<std::string> path = Split(words.at(1), '.');
  Json document = Json::Parse(ReadFile(file).value());
  for (JsonMember& record : document.Members()) {
    Json fields = Json::Parse(record.value.AsString());
    if (!fields.Find(path.front())) continue;
    Json over = Json::Parse(value);
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
      Json outer = Json::Object();
      outer.Set(*step, std::move(over));
      over = std::move(outer);
    }
    fields.Merge(over);
    record.value = Json(fields.Dump());
    WriteFileAtomically(file, document.Dump());
    return;
  }
  ADD_FAILURE() << "no record of " << file << " has " << path.front();
}

// Each moment's saves are made once for all the tests that use them.
const Prepared& Prepare(const Moment& moment) {
  static std::map<std::string, Prepared> prepared;
  Prepared& made = prepared[moment.name];
  if (made.folder) return made;
  made.folder = std::make_unique<TempFolder>();
  made.saves = made.folder->Path() / "data";
  Game setup(made.folder->Path(), moment.device + moment.setup, 1);
  EXPECT_EQ(setup.Wait(), 0) << setup.LogTail();
  for (const auto& [member, value] : moment.edits) EditSave(made.saves / "SaveData", member, value);

  // The lead-in alone and the whole moment play on copies of their own, side by side, and so do the starts
  // after them.
  Runs runs(moment);
  const fs::path untouched = runs.Copy(made);
  const fs::path whole = runs.Copy(made);
  Game before(untouched, Script(moment, Before(moment)), 2);
  Game all(whole, Script(moment, moment.moment), 2);
  steady_clock::time_point marked{};
  while (!all.Poll()) {
    if (marked == steady_clock::time_point{} && Contains(all.Log(), kMark)) marked = steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(all.Wait(), 0) << all.LogTail();
  EXPECT_TRUE(Contains(all.Log(), kMark)) << "the moment has no mark\n" << all.LogTail();
  made.milliseconds = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - marked).count());
  EXPECT_EQ(before.Wait(), 0) << before.LogTail();
  const bool gives = Watch(whole / "data", moment) != Watch(made.saves, moment);
  Game untouched_again(untouched, runs.RestartScript(), 3);
  Game whole_again(whole, runs.RestartScript(), 3);
  made.untouched = runs.Restarted(untouched_again, untouched, "after the moment's lead-in");
  made.whole = runs.Restarted(whole_again, whole, "after the whole moment");
  EXPECT_TRUE(gives) << "the moment gives nothing:" << Describe(made.untouched);
  return made;
}

class GrantKills : public testing::TestWithParam<Moment> {};

void ExpectWholeOrNothing(const Prepared& prepared, const Watched& after, const std::string& how) {
  if (after == prepared.untouched || after == prepared.whole) return;
  ADD_FAILURE() << how << " left neither the saves before the moment nor those after it.\nAgainst before:"
                << Differences(prepared.untouched, after)
                << "\nAgainst after:" << Differences(prepared.whole, after);
}

// One of the tests that share a moment's kills after each write, counted from 0.
struct WritesPart {
  const Moment* moment;
  int part;
};

void PrintTo(const WritesPart& part, std::ostream* out) {
  *out << part.moment->name << " part " << part.part + 1 << " of " << part.moment->parts;
}

class GrantKillsAfterWrites : public testing::TestWithParam<WritesPart> {};

TEST_P(GrantKillsAfterWrites, AKillAfterAnyWriteOfTheMomentLeavesItWholeOrUndone) {
  const Moment& moment = *GetParam().moment;
  const int part = GetParam().part;
  if (moment.plays_a_level && Setting("PURLWICK_EVERY_WRITE", 0) == 0)
    GTEST_SKIP() << "a level's every move is saved; PURLWICK_EVERY_WRITE=1 stops after each";
  const Prepared& prepared = Prepare(moment);
  ASSERT_FALSE(HasFailure());
  Runs runs(moment);
  std::vector<int> killed;
  int ended_before = 0;
  for (int write = part + 1; write <= kMostWrites; write += moment.parts) {
    const fs::path folder = runs.Copy(prepared);
    Game cut(folder, Script(moment, moment.moment), 2, Format("save.written#{0}", write));
    const int status = cut.Wait();
    if (status == 0) {
      ended_before = write;
      break;
    }
    ASSERT_EQ(status, -1) << cut.LogTail();
    killed.push_back(write);
    const std::string how = Format("a kill after write {0} of the moment", write);
    ExpectWholeOrNothing(prepared, runs.Restart(folder, how), how);
  }
  std::string writes;
  for (const int write : killed) writes += (writes.empty() ? "" : ", ") + ToText(write);
  std::printf("%s: killed after writes %s of the moment, which makes fewer than %d\n", moment.name,
              writes.c_str(), ended_before);
  EXPECT_FALSE(killed.empty()) << "the moment writes fewer than " << part + 1 << " times";
  EXPECT_GT(ended_before, 0) << "the moment never ended";
}

TEST_P(GrantKills, RandomKillsInsideTheMomentLoseAndRepeatNothing) {
  const Moment& moment = GetParam();
  const Prepared& prepared = Prepare(moment);
  ASSERT_FALSE(HasFailure());
  Runs runs(moment);
  Random random(Setting("PURLWICK_KILL_SEED", 1) * 7919 +
                static_cast<int>(std::string_view(moment.name).size()));
  const int kills = Setting("PURLWICK_GRANT_KILLS", 1);
  int landed = 0;
  for (int kill = 1; kill <= kills; ++kill) {
    const fs::path folder = runs.Copy(prepared);
    Game cut(folder, Script(moment, moment.moment), 2);
    while (!cut.Poll() && !Contains(cut.Log(), kMark))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Half of them early in the moment, where its grant is.
    const int longest = kill % 2 ? std::max(1, prepared.milliseconds / 8) : prepared.milliseconds + 20;
    std::this_thread::sleep_for(std::chrono::milliseconds(random.Range(0, longest)));
    if (cut.Kill()) {
      ++landed;
    } else {
      ASSERT_EQ(cut.Poll(), 0) << cut.LogTail();
    }
    const std::string how = Format("kill {0}", kill);
    ExpectWholeOrNothing(prepared, runs.Restart(folder, how), how);
    if (HasFailure()) break;
  }
  std::printf("%s: %d kills of %d landed inside the moment (%d ms long)\n", moment.name, landed, kills,
              prepared.milliseconds);
}

// The host as it ships, with no notification prompt and with rewarded ads that pay at once.
constexpr char kShipped[] =
    "host {\"notifications\": \"deny\", \"ads\": {\"rewarded\": \"completed\", \"seconds\": 0}}\n";
// The next start's home, with what greets it tapped away.
constexpr char kHome[] =
    "until MainUI/Btn_Level 60\ngone LoadingCanvas\nwait 2\nthrough MainUI/Btn_Level 60\nwait 2\n"
    "through MainUI/Btn_Level 60\n";

// A home at the level, with what greets the player on the way seen.
std::string HomeAt(int level) {
  return Format("level {0}\nuntil MainUI/Btn_Level 60\ngone LoadingCanvas\n", level) +
         "through MainUI/Btn_Level 60\nwait 3\nthrough MainUI/Btn_Level 60\nwait 3\nthrough MainUI/Btn_Level "
         "60\n";
}

const std::vector<Moment> kMoments = {
    {.name = "LevelChest",
     .device = kShipped,
     .setup = HomeAt(9),
     .moment = std::string(kHome) + "mark moment\nplay 1\n",
     .watched = {"LevelModel LevelData.PurlwickCurrentLevel"},
     .plays_a_level = true},
    {.name = "CollectStage",
     .device = kShipped,
     .setup = HomeAt(14) + "play 1\n",
     .moment = std::string(kHome) + "mark moment\nplay 1\n",
     .watched = {"COLLECT_ACT_DATA ChipCount", "COLLECT_ACT_DATA RewardIndex", "COLLECT_ACT_DATA ActIndex",
                 "COLLECT_ACT_DATA HasClaimedGrandPrizeThisPeriod"},
     .plays_a_level = true},
    {.name = "StreakDay",
     .device = kShipped,
     .setup = HomeAt(25) + "play 1\n",
     .later = "advance 86400\n",
     .moment = std::string(kHome) + "mark moment\nplay 1\n",
     .watched = {"DailyStreakData curStreak", "LevelModel LevelData.PurlwickCurrentLevel"},
     .plays_a_level = true},
    {.name = "LoginReward",
     .device = kShipped,
     .setup = HomeAt(8),
     .moment = std::string(kHome) +
               "through DailyRewardIcon 60\ntap DailyRewardIcon\nuntil DailyRewardUIView/BtnOk\nwait 1\n"
               "mark moment\ntap BtnOk\nwait 1\n",
     .watched = {"DAILY_REWARD claimedCount", "DAILY_REWARD todayClaimIndex", "DAILY_REWARD lastClaimDate"}},
    {.name = "DailyGift",
     .device = kShipped,
     .setup = HomeAt(25),
     .moment = std::string(kHome) + "through GiftBox 60\ntap GiftBox\nuntil DailyGift/Btn_Close\nwait 0.5\n"
                                    "mark moment\ntap DailyGiftRewardItem1/NormalBtn\nwait 1.5\n",
     .watched = {"ActivityData DailyGiftCollectedNum", "ActivityData HasGetDailyBonusToday"}},
    {.name = "LuckySpin",
     .device = kShipped,
     .setup = HomeAt(25),
     .moment = std::string(kHome) +
               "through LuckySpin 60\ntap LuckySpin\nuntil LuckySpinUI/Btn_Green\nwait 0.5\n"
               "mark moment\ntap Btn_Green\nwait 1\n",
     .watched = {"ActivityData LuckySpinDailyClaimCount", "ActivityData LuckySpinDailyAdCount",
                 "ActivityData LuckySpinRewardStages"}},
    {.name = "MissionClaim",
     .device = kShipped,
     .setup = HomeAt(16) + "play 5\n",
     .moment =
         std::string(kHome) +
         "through MissionsIcon 60\ntap MissionsIcon\nuntil MissIonsMain/MissionsMainItem/ButtonGreen 5\n"
         "wait 1.5\nmark moment\ntap MissionsMainItem/ButtonGreen\nwait 1\n",
     .watched = {"DAILY_MISSION_DATA dataList", "DAILY_MISSION_DATA rewardProgress",
                 "DAILY_MISSION_DATA rewardConifrmed"}},
    {.name = "CoinPack",
     .device = kShipped,
     .setup = HomeAt(20),
     .moment = std::string(kHome) + "buy 106\nuntil HostStore/Card/HostStoreBuy\nmark moment\ntap "
                                    "HostStoreBuy\ngone HostStore\nwait 1\n",
     .watched = {"ShopData deliveredTransactionIds#"}},
    {.name = "PiggyBankBreak",
     .device = kShipped,
     .setup = HomeAt(36) + "play 1\n",
     .moment = std::string(kHome) + "buy 138\nuntil HostStore/Card/HostStoreBuy\nmark moment\ntap "
                                    "HostStoreBuy\ngone HostStore\nwait 1\n",
     .watched = {"ShopData deliveredTransactionIds#", "ShopData piggyBankData.progress",
                 "ShopData piggyBankData.periodEnded"},
     .edits = {{"ShopData piggyBankData.progress", "1000"}}},
    {.name = "CupSettlement",
     .device = kShipped,
     .setup = HomeAt(14) + "play 16\nwait 1\n",
     .later = "advance 90000\n",
     .moment = "mark moment\nuntil FennowCupRewrd2 60\nwait 1\n",
     .watched = {"FennowCupData season", "FennowCupData curLeague",
                 "FennowCupData lastRankList.hasDelivered"},
     .parts = 4},
    {.name = "RaceSettlement",
     .device = kShipped,
     .setup = HomeAt(25) + "play 5\n",
     .moment = "mark moment\nuntil FennowFlightReward 60\nwait 1.5\ntap RewardBtn\nwait 1\n",
     .watched = {"FennowFlightData state", "FennowFlightData season", "FennowFlightData curRace.round",
                 "FennowFlightData curRace.grade", "FennowFlightData curRace.hasDelivered"}},
    {.name = "JourneyChest",
     // The journey's guide as a new player meets it, with the features whose welcomes would come between
     // left out.
     .device = "host {\"notifications\": \"deny\", \"ab\": {\"achievement_exp\": 0, \"race_switch_1\": 0, "
               "\"colletc_switch_3\": 0, \"journey_switch_1\": 0}}\n",
     .setup = "level 28\nuntil LoadingCanvas 60\nwait 0.5\n",
     .moment =
         "until FennowFlightWelcome/ButtonBuy 60\ngone LoadingCanvas\ntap FennowFlightWelcome/ButtonBuy\n"
         "until JourneyGuide/Hand\ntap Btn_Journey/Btn_Journey\nuntil JourneyMain/Btn_Go\n"
         "until JourneyGuide/Hand\ntap JourneyMain/Btn_Go\nuntil JourneyEnterGameTip 20\n"
         "gone JourneyEnterGameTip\nplay 1\nuntil KeepGoingBtn 20\ntap KeepGoingBtn\n"
         "until FennowCupWelcome2/BtnClose 20\ntap FennowCupWelcome2/BtnClose\ngone FennowCupWelcome2 5\n"
         "until JourneyComplete/Btn_Level/LevelText 20\ntap JourneyComplete/Btn_Level\n"
         "until FennowCupHelp2/ButtonContinue 20\ntap FennowCupHelp2/ButtonContinue\n"
         "until JourneyEnterGameTip 20\ngone JourneyEnterGameTip\n"
         "mark moment\nplay 1\nuntil FennowCupRankUp2/BtnContinue 20\n",
     .watched = {"JOURNEY_DATA LevelId", "JOURNEY_DATA RewardTimes", "JOURNEY_DATA ReduceStarNum"},
     .plays_a_level = true},
    {.name = "Pinata",
     .device = kShipped,
     .setup = HomeAt(31),
     .moment =
         std::string(kHome) +
         "play 1\nthrough LevelComplete/Btn_PinataLevel 40\ntap Btn_PinataLevel\nuntil GuideTipPanel 20\n"
         "tap-at 270 600\nwait 1\nplay 1\nthrough PinataGiftPackUIView/Item1Btn 40\nwait 2.5\n"
         "mark moment\ntap Item1Btn\nuntil PinataGiftPackUIView/ContinueBtn 5\nwait 1\n",
     .watched = {"PINATA_DATA HasPendingPinataLevel", "PINATA_DATA CompletedLevelCount"}},
};

std::string MomentName(const testing::TestParamInfo<Moment>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Each, GrantKills, testing::ValuesIn(kMoments), MomentName);

std::vector<WritesPart> WritesParts() {
  std::vector<WritesPart> parts;
  for (const Moment& moment : kMoments) {
    for (int part = 0; part < moment.parts; ++part) parts.push_back({&moment, part});
  }
  return parts;
}

std::string PartName(const testing::TestParamInfo<WritesPart>& info) {
  const Moment& moment = *info.param.moment;
  return moment.parts == 1 ? moment.name
                           : Format("{0}_{1}of{2}", moment.name, info.param.part + 1, moment.parts);
}

INSTANTIATE_TEST_SUITE_P(Each, GrantKillsAfterWrites, testing::ValuesIn(WritesParts()), PartName);

}  // namespace
}  // namespace purlwick::test
