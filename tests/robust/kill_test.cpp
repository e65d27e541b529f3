// Real kills at random moments of play. The driver plays on one data folder and is killed with SIGKILL over
// and over; every save file it left must read whole, nothing it had saved may go back, and at the end the
// game must start again and win from whatever board it resumes.
//
// PURLWICK_KILLS (default 6), PURLWICK_KILL_SEED (default 1) and PURLWICK_KILL_MAX_MS (the longest run
// before a kill, default 6000) make a longer run of the same test.
#include <chrono>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "base/files.h"
#include "base/format.h"
#include "base/json.h"
#include "base/random.h"
#include "base/strings.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/rules/snapshot_json.h"
#include "robust/kill_support.h"
#include "support/failing_reads.h"
#include "support/paths.h"

namespace purlwick::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

constexpr int kCoin = 1001;

// What the player must never lose: how far the main line has got, and the count of every kept item.
struct Progress {
  int level = 0;
  std::map<int, int> items;

  // Empty when nothing went back.
  std::string LostSince(const Progress& earlier) const {
    std::string lost;
    if (level < earlier.level) lost += Format("level {0} after {1}; ", level, earlier.level);
    for (const auto& [item, count] : earlier.items) {
      const auto now = items.find(item);
      const int left = now == items.end() ? 0 : now->second;
      if (left < count) lost += Format("item {0}: {1} after {2}; ", item, left, count);
    }
    return lost;
  }

  bool operator==(const Progress&) const = default;

  std::string Describe() const {
    std::string text = Format("level {0}", level);
    for (const auto& [item, count] : items) text += Format(", item {0}: {1}", item, count);
    return text;
  }

  void TakeMost(const Progress& other) {
    level = std::max(level, other.level);
    for (const auto& [item, count] : other.items) items[item] = std::max(items[item], count);
  }
};

// What the saves hold: the player's progress, and the board in play that the next start resumes.
struct Saves {
  Progress progress;
  // -1 when no board is kept.
  int board_level = -1;
  std::string board;
};

std::optional<Saves> ReadSaves(const fs::path& saves) {
  try {
    Saves read;
    // The level first: a set written between the two reads can only add coins to it.
    if (SaveExists(saves / "LevelModel")) {
      const Json level = ReadSaveFile(saves / "LevelModel").at("LevelData");
      read.progress.level = level["PurlwickCurrentLevel"].AsInt();
      read.board_level = level["PurlwickSavedProgressLevel"].AsInt();
      read.board = level["PurlwickSavedProgressJson"].AsString();
    }
    if (SaveExists(saves / "PropModel")) {
      const std::map<std::string, Json> props = ReadSaveFile(saves / "PropModel");
      for (const Json& item : props.at("PropDatas")["m_PropList"].Items()) {
        // A time-limited item runs out by itself.
        if (item["m_PropType"].AsInt() == 1)
          read.progress.items[item["m_PropID"].AsInt()] = item["m_Count"].AsInt();
      }
    }
    return read;
  } catch (const std::exception&) {
    // Caught between the two halves of a replacement is impossible; a file read half-written is not.
    return std::nullopt;
  }
}

std::optional<Progress> ReadProgress(const fs::path& saves) {
  const std::optional<Saves> read = ReadSaves(saves);
  return read ? std::optional(read->progress) : std::nullopt;
}

// What a win pays in coins, at the least.
int WinCoins() {
  const Json rows = Json::Parse(ReadFile(SourceRoot() / "content/tables/pack_tbcommon.json").value());
  for (const Json& row : rows.Items()) {
    if (row["key"].AsString() == "level_coins") return row["android_default"].AsInt();
  }
  return 0;
}

// Empty when the board builds and could be played.
std::string WhyUnplayable(const std::string& board) {
  try {
    const MvpLevelRuntime runtime(ReadSnapshotJson(board));
    if (runtime.RemainingObjectivePieceCount() < 1) return "nothing left to play";
    return "";
  } catch (const std::exception& error) {
    return error.what();
  }
}

// A win writes the level record and pays its coins and chest. A kill in the middle of that must leave the
// player with the whole win or none of it, as the next start sees it.
TEST(Kills, AWinCutShortIsKeptWholeOrNotAtAll) {
  const TempFolder folder;
  const fs::path data = folder.Path() / "data";
  // Level 9 is won with a chest: coins and a booster besides the win's coins.
  Game setup(folder.Path(), "level 9\nboard\n", 0);
  ASSERT_EQ(setup.Wait(), 0) << setup.Log();
  const Progress before = ReadProgress(data / "SaveData").value();

  const TempFolder reference_folder;
  fs::copy(data, reference_folder.Path() / "data", fs::copy_options::recursive);
  Game whole(reference_folder.Path(), "play 1\n", 1);
  ASSERT_EQ(whole.Wait(), 0) << whole.Log();
  const Progress won = ReadProgress(reference_folder.Path() / "data" / "SaveData").value();
  ASSERT_GT(won.level, before.level);
  ASSERT_GT(won.items.at(kCoin), before.items.at(kCoin));

  struct Stop {
    const char* name;
    bool keeps_the_win;
  };
  const Stop stops[] = {
      {"win.level-saved", false},
      // The first set of files written in play 1 is the win's.
      {"save-set.journal-written", true},
      {"save-set.file-renamed", true},
  };
  for (const auto& [stop, keeps_the_win] : stops) {
    SCOPED_TRACE(stop);
    const TempFolder attempt;
    fs::copy(data, attempt.Path() / "data", fs::copy_options::recursive);
    Game cut(attempt.Path(), "play 1\n", 1, stop);
    ASSERT_EQ(cut.Wait(), -1) << "it never reached the stop\n" << cut.Log();
    Game again(attempt.Path(), "board\n", 2);
    ASSERT_EQ(again.Wait(), 0) << again.Log();
    const Progress after = ReadProgress(attempt.Path() / "data" / "SaveData").value();
    EXPECT_TRUE(after == (keeps_the_win ? won : before))
        << "before the win: " << before.Describe() << "\nafter it: " << won.Describe()
        << "\ncut short: " << after.Describe();
  }
}

// A win killed once its journal was written, and a pack paid for and killed before its delivery, each met by
// a start that a failing disk or a busy system does not let read the journal or the store's file this once:
// that start leaves them as they are, and the next one keeps the win and grants the pack, once.
TEST(Kills, AWinAndAPackCutShortOutliveAStartThatCannotReadTheirFilesForNow) {
  constexpr int kPackCoins = 3300;  // The third coin pack.
  // Level 9 is won with a chest; at level 20, the player opens on home, where the shop is.
  const TempFolder folder, shopper;
  const fs::path data = folder.Path() / "data";
  Game setup(folder.Path(), "level 9\nboard\n", 0);
  ASSERT_EQ(setup.Wait(), 0) << setup.Log();
  Game shopper_setup(
      shopper.Path(),
      "host {\"notifications\": \"deny\"}\nlevel 20\nuntil MainUI/Btn_Level\ngone LoadingCanvas\n"
      "wait 1\n",
      0);
  ASSERT_EQ(shopper_setup.Wait(), 0) << shopper_setup.Log();
  const TempFolder reference_folder;
  fs::copy(data, reference_folder.Path() / "data", fs::copy_options::recursive);
  Game whole(reference_folder.Path(), "play 1\n", 1);
  ASSERT_EQ(whole.Wait(), 0) << whole.Log();
  const Progress won = ReadProgress(reference_folder.Path() / "data" / "SaveData").value();
  const int coins = ReadProgress(shopper.Path() / "data" / "SaveData").value().items.at(kCoin);

  const char* restart = "host {\"notifications\": \"deny\"}\nuntil MainUI/Btn_Level\nwait 1\n";
  for (const char* error : {"EIO", "EMFILE", "ENOMEM"}) {
    SCOPED_TRACE(error);
    const TempFolder win;
    fs::copy(data, win.Path() / "data", fs::copy_options::recursive);
    Game cut(win.Path(), "play 1\n", 2, "save-set.journal-written");
    ASSERT_EQ(cut.Wait(), -1) << "it never reached the stop\n" << cut.Log();
    {
      const FailingReads failing(Format("saving.journal:{0}", error));
      Game unread(win.Path(), "allow-error Cannot finish the save that was cut short\nboard\n", 3);
      ASSERT_EQ(unread.Wait(), 0) << unread.LogTail();
    }
    Game again(win.Path(), "board\n", 4);
    ASSERT_EQ(again.Wait(), 0) << again.LogTail();
    const Progress after = ReadProgress(win.Path() / "data" / "SaveData").value();
    EXPECT_TRUE(after == won) << "won: " << won.Describe() << "\nafter: " << after.Describe();
    EXPECT_FALSE(fs::exists(win.Path() / "data" / "SaveData" / "saving.journal.damaged"));

    const TempFolder pack;
    fs::copy(shopper.Path() / "data", pack.Path() / "data", fs::copy_options::recursive);
    Game paid(pack.Path(),
              "host {\"notifications\": \"deny\", \"store\": {\"purchase\": \"paid\"}}\n"
              "until MainUI/Btn_Level\ngone LoadingCanvas\nbuy 106\nwait 1\n",
              5, "store.paid");
    ASSERT_EQ(paid.Wait(), -1) << "it never reached the stop\n" << paid.Log();
    const std::optional<std::string> waiting = ReadFile(pack.Path() / "data" / "Host" / "store.json");
    {
      const FailingReads failing(Format("store.json:{0}", error));
      Game unread(pack.Path(), restart, 6);
      ASSERT_EQ(unread.Wait(), 0) << unread.LogTail();
    }
    EXPECT_EQ(ReadFile(pack.Path() / "data" / "Host" / "store.json"), waiting);
    EXPECT_EQ(ReadProgress(pack.Path() / "data" / "SaveData").value().items.at(kCoin), coins);
    for (const int seed : {7, 8}) {
      Game again_(pack.Path(), restart, seed);
      ASSERT_EQ(again_.Wait(), 0) << again_.LogTail();
    }
    EXPECT_EQ(ReadProgress(pack.Path() / "data" / "SaveData").value().items.at(kCoin), coins + kPackCoins);
    EXPECT_FALSE(fs::exists(pack.Path() / "data" / "Host" / "store.json.damaged"));
  }
}

// A purchase is paid at the store, delivered into the saves, then finished at the store. A kill between any
// two of those must leave the player with its coins exactly once, by the next start at the latest.
TEST(Kills, APaidPurchaseIsDeliveredExactlyOnce) {
  constexpr int kPackCoins = 3300;  // The third coin pack.
  // A player at level 20 whose saves are on the disk, as a returning player's are. Made in the run that is
  // killed, they could still be on their way to a slow disk at the kill, and the next start would then be a
  // new player's, which does not open on home.
  const TempFolder made;
  Game setup(made.Path(),
             "host {\"notifications\": \"deny\"}\nlevel 20\nuntil MainUI/Btn_Level\ngone LoadingCanvas\n"
             "wait 1\n",
             0);
  ASSERT_EQ(setup.Wait(), 0) << setup.Log();
  const int start = ReadProgress(made.Path() / "data" / "SaveData").value().items.at(kCoin);

  const char* buy =
      "host {\"notifications\": \"deny\", \"store\": {\"purchase\": \"paid\"}}\n"
      "until MainUI/Btn_Level\ngone LoadingCanvas\nbuy 106\nwait 1\n";
  const char* restart = "host {\"notifications\": \"deny\"}\nuntil MainUI/Btn_Level\nwait 1\n";
  for (const char* stop : {"", "store.paid", "store.delivered"}) {
    SCOPED_TRACE(stop);
    const TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::copy(made.Path() / "data", data, fs::copy_options::recursive);
    Game first(folder.Path(), buy, 1, stop);
    const int status = first.Wait();
    ASSERT_EQ(status, *stop ? -1 : 0) << first.Log();
    Game again(folder.Path(), restart, 2);
    ASSERT_EQ(again.Wait(), 0) << again.Log();
    Game third(folder.Path(), restart, 3);
    ASSERT_EQ(third.Wait(), 0) << third.Log();

    EXPECT_EQ(ReadProgress(data / "SaveData").value().items.at(kCoin), start + kPackCoins);
    const Json store = Json::Parse(ReadFile(data / "Host" / "store.json").value());
    EXPECT_EQ(store["unfinished"].Items().size(), 0u);
  }
}

// A store file that cannot be read is kept aside as its successor takes its place. A start killed before or
// after that swap, and purchases after it: each pack bought, before the damage and after it, is granted once.
TEST(Kills, EachPaymentIsGrantedOnceAfterAStartKilledWhileItKeptADamagedStoreFileAside) {
  constexpr int kPackCoins = 3300;  // The third coin pack.
  const std::string paid = "host {\"notifications\": \"deny\", \"store\": {\"purchase\": \"paid\"}}\n";
  const auto buy = [&](int packs) {
    std::string script = paid + "until MainUI/Btn_Level\ngone LoadingCanvas\n";
    for (int i = 0; i < packs; ++i) script += "buy 106\nwait 1\n";
    return script;
  };
  const TempFolder made;
  Game setup(made.Path(), paid + "level 20\n" + buy(3), 0);
  ASSERT_EQ(setup.Wait(), 0) << setup.Log();
  const int start = ReadProgress(made.Path() / "data" / "SaveData").value().items.at(kCoin);
  const std::string damaged = R"({"nextId": 4, "unfinished": [{"transactionId": "sandbox-3", "produ)";

  for (const char* stop : {"keep-aside.written", "keep-aside.swapped"}) {
    SCOPED_TRACE(stop);
    const TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::copy(made.Path() / "data", data, fs::copy_options::recursive);
    WriteFileAtomically(data / "Host" / "store.json", damaged);
    Game cut(folder.Path(), buy(0), 1, stop);
    ASSERT_EQ(cut.Wait(), -1) << "it never reached the stop\n" << cut.LogTail();
    EXPECT_TRUE(fs::exists(fs::symlink_status(data / "Host" / "store.json")));
    Game again(folder.Path(), buy(4), 2);
    ASSERT_EQ(again.Wait(), 0) << again.LogTail();
    EXPECT_EQ(ReadProgress(data / "SaveData").value().items.at(kCoin), start + 4 * kPackCoins);
    const Json store = Json::Parse(ReadFile(data / "Host" / "store.json").value());
    EXPECT_EQ(store["unfinished"].Items().size(), 0u);
  }
}

// Two copies on one data folder: one that waits on home and then plays two levels, and 0.4 s after it one
// that buys a coin pack. Each would write over what the other saved. The one that holds the folder first
// plays on; the other says that the game is already running and leaves, and afterwards the folder serves the
// next.
TEST(Kills, ASecondCopyOnTheSameDataFolderIsRefusedAndLosesNothing) {
  constexpr int kPackCoins = 3300;
  const TempFolder folder;
  const fs::path saves = folder.Path() / "data" / "SaveData";
  Game setup(folder.Path(), "host {\"notifications\": \"deny\"}\nlevel 20\nuntil MainUI/Btn_Level\nwait 1\n",
             0);
  ASSERT_EQ(setup.Wait(), 0) << setup.Log();
  const Progress start = ReadProgress(saves).value();

  const std::string buy =
      "host {\"notifications\": \"deny\", \"store\": {\"purchase\": \"paid\"}}\n"
      "until MainUI/Btn_Level\ngone LoadingCanvas\nbuy 106\nwait 1\n";
  // Waiting on home takes the driver about a second.
  Game player(folder.Path(), "until MainUI/Btn_Level\nwait 600\nplay 2\n", 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  Game buyer(folder.Path(), buy, 2);
  const int bought = buyer.Wait();
  const int played = player.Wait();
  ASSERT_NE(bought == 0, played == 0) << "both or neither played:\n" << player.LogTail() << buyer.LogTail();
  const Game& refused = bought == 0 ? player : buyer;
  EXPECT_NE(refused.Log().find("already running"), std::string::npos) << refused.Log();
  const Progress after = ReadProgress(saves).value();
  if (played == 0) {
    EXPECT_EQ(after.level, start.level + 2);
  } else {
    EXPECT_EQ(after.items.at(kCoin), start.items.at(kCoin) + kPackCoins);
  }

  Game again(folder.Path(), buy, 3);
  ASSERT_EQ(again.Wait(), 0) << again.LogTail();
  EXPECT_EQ(ReadProgress(saves).value().items.at(kCoin), after.items.at(kCoin) + kPackCoins);
  EXPECT_EQ(ReadProgress(saves).value().level, after.level);
}

TEST(Kills, TheGameStartsAgainAfterEveryKillAndLosesNothingItSaved) {
  const TempFolder folder;
  const fs::path saves = folder.Path() / "data" / "SaveData";
  Random random(Setting("PURLWICK_KILL_SEED", 1));
  const int kills = Setting("PURLWICK_KILLS", 6);
  const int longest = Setting("PURLWICK_KILL_MAX_MS", 6000);
  const int win_coins = WinCoins();
  ASSERT_GT(win_coins, 0);

  Game first(folder.Path(), "level 8\nplay 1\n", 0);
  ASSERT_EQ(first.Wait(), 0) << first.Log();
  Progress saved = ReadProgress(saves).value();
  Progress start = saved;
  const int first_level = saved.level;

  int landed = 0;
  int resumed = 0;
  bool board_kept = false;
  for (int kill = 1; kill <= kills; ++kill) {
    Game game(folder.Path(), "play 30\n", kill);
    // Start-up alone takes about a second; most kills fall in play, some in start-up or in a win.
    const auto end = steady_clock::now() + std::chrono::milliseconds(random.Range(300, longest));
    while (steady_clock::now() < end && !game.Poll()) {
      // What the game has written, it keeps.
      if (const std::optional<Progress> now = ReadProgress(saves)) {
        ASSERT_EQ(now->LostSince(saved), "") << "kill " << kill << '\n' << game.Log();
        saved.TakeMost(*now);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(random.Range(5, 40)));
    }
    if (game.Kill()) {
      ++landed;
    } else {
      ASSERT_EQ(game.Poll(), 0) << game.Log();
    }

    // The board kept at the last kill is the one this start resumed, not the level's first board.
    const std::string log = game.Log();
    if (const size_t loaded = log.find("continuedFromSave="); board_kept && loaded != std::string::npos) {
      EXPECT_TRUE(log.compare(loaded, 22, "continuedFromSave=True") == 0) << "kill " << kill << '\n' << log;
      ++resumed;
    }

    // A write cut short leaves its temporary, which the next start or write removes or finishes; every
    // file itself stays whole.
    for (const fs::directory_entry& file : fs::directory_iterator(saves)) {
      const std::string name = file.path().filename().string();
      EXPECT_EQ(name.find(".damaged"), std::string::npos) << "kill " << kill << " damaged " << name;
      if (!name.ends_with(".tmp") && !name.ends_with(".next") && name != "saving.journal")
        EXPECT_NO_THROW(ReadSaveFile(file.path())) << name << " after kill " << kill;
    }
    EXPECT_EQ(game.Complaints(), "") << "kill " << kill;
    const std::optional<Saves> after = ReadSaves(saves);
    ASSERT_TRUE(after) << "kill " << kill;
    const Progress& now = after->progress;
    ASSERT_EQ(now.LostSince(saved), "") << "kill " << kill;
    // Nothing that play does spends coins, so each level won since the last kill has paid its coins.
    const int paid = now.items.at(kCoin) - start.items.at(kCoin);
    ASSERT_GE(paid, win_coins * (now.level - start.level))
        << "kill " << kill << ": " << start.Describe() << " became " << now.Describe() << '\n'
        << log;
    // The board in play is one of the level the player is at, and one that can be played.
    board_kept = after->board_level >= 0 && !after->board.empty();
    if (board_kept) {
      EXPECT_EQ(after->board_level, now.level) << "kill " << kill;
      EXPECT_EQ(WhyUnplayable(after->board), "") << "kill " << kill;
    }
    saved.TakeMost(now);
    start = now;
  }
  EXPECT_GT(landed, 0);

  // The board it resumes is one it can still win, and the game says nothing is wrong.
  Game last(folder.Path(), "play 2\n", kills + 1);
  ASSERT_EQ(last.Wait(), 0) << last.Log();
  EXPECT_NE(last.Log().find("won 2"), std::string::npos) << last.Log();
  EXPECT_EQ(last.Complaints(), "");
  EXPECT_EQ(ReadProgress(saves).value().LostSince(saved), "");
  std::printf(
      "%d kills of %d landed, %d on a kept board that was resumed; the main line went from level %d "
      "to %d\n",
      landed, kills, resumed, first_level + 1, saved.level + 1);
}

}  // namespace
}  // namespace purlwick::test
