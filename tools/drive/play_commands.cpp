// Playing levels, well and badly.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "base/files.h"
#include "base/format.h"
#include "base/random.h"
#include "base/scheduler.h"
#include "base/strings.h"
#include "base/time.h"
#include "drive/board_player.h"
#include "drive/screen_query.h"
#include "engine/animation/tween.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "features/events/cup/model/cup_data.h"
#include "features/missions/model/daily_mission_data_manager.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "framework/core/module_manager.h"
#include "framework/timers/timer_module.h"
#include "framework/ui/ui_panel_base.h"
#include "player/resource_ids.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/rules/level_runtime.h"
#include "resource/asset_service_runtime.h"

namespace purlwick {
namespace {

constexpr int kActsBetweenLooks = 5;
// How long a node drawn nowhere may take the touches that land on it: an animation's moment, not a page that
// stayed behind.
constexpr double kLongestUnseenCatch = 5;
// A touch mask is clear, and drawn nowhere either; a presentation holds one up for a few seconds, a level's
// tips among them, and one that nothing takes down holds it for good.
constexpr double kLongestMaskHold = 20;

// Taps and drags with no patience and no plan. It aims at buttons and pieces more often than chance would,
// jumps the wall clock by minutes, hours and days, and now and then wins the level on show or leaves it for
// home, so that it meets the win screens, home's entrances, the day changes and the periods' ends of every
// feature as well as the board.
class Monkey {
 public:
  explicit Monkey(Driver& driver) : driver_(driver), random_(Random::Global().Next()) {
    driver_.AfterEachFrame([this] { ForgetCatchersLetGo(); });
  }
  ~Monkey() { driver_.AfterEachFrame(nullptr); }
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  void Act() {
    // The store's card is up over the game, which runs no frames until it is answered.
    if (FindVisible("HostStore/Card/HostStoreBuy")) return AnswerTheStore();
    const int roll = random_.Range(0, 1000);
    if (roll < 280) return driver_.TapAt(PointOnAButton());
    if (roll < 420) return driver_.TapAt(PointOnTheBoard());
    if (roll < 800) return Drag();
    if (roll < 840) return driver_.Run("back");
    if (roll < 855) return driver_.Run("type meow 😺");
    if (roll < 870) return driver_.Run("focus off\n focus on");
    if (roll < 882) return JumpTheClock();
    if (roll < 885 && IsBoardReady()) return WinTheLevel();
    if (roll < 890 && IsBoardReady()) return (void)BoardPlayer(driver_).LeaveLevel();
    driver_.Wait(random_.Range(0.05f, roll >= 990 ? 6.f : 0.6f));
  }

  // Every few acts, the panels on show join those seen, and the screen is searched for what takes touches
  // without being drawn.
  void Look() {
    for (const UIPanelBase* panel : Scene::Root().GetComponentsInChildren<UIPanelBase>(false))
      seen_.insert(panel->UIName());
    LookForUnseenCatchers();
  }

  const std::set<std::string>& Seen() const { return seen_; }
  int ClockJumps() const { return clock_jumps_; }
  int Wins() const { return wins_; }
  int Paid() const { return paid_; }
  int LeftInFlight() const { return left_in_flight_; }

 private:
  Vec2 AnyPoint() { return Screen::Size() * Vec2{random_.Value(), random_.Value()}; }

  Vec2 PointOnAButton() {
    std::vector<Selectable*> controls =
        Scene::Root().GetComponentsInChildren<Selectable>(/*includeInactive=*/false);
    random_.Shuffle(controls);
    for (const Selectable* control : controls) {
      if (const std::optional<Vec2> point = ReachablePoint(control->GetNode())) return *point;
    }
    return AnyPoint();
  }

  Vec2 PointOnTheBoard() {
    const MvpGamePageController* page = MvpGamePageController::InstanceOrNull();
    const MvpLevelRuntime* board = page ? page->Runtime() : nullptr;
    if (!board || board->Pieces().empty() || random_.Chance(0.1f)) return AnyPoint();
    if (!board->Cats().empty() && random_.Chance(0.15f))
      return CellOnScreen(random_.Pick(board->Cats())->Position());
    const PieceModel& piece = *random_.Pick(board->Pieces());
    return CellOnScreen(piece.Position() + random_.Pick(piece.Locals()));
  }

  void Drag() {
    const size_t cats = CatsOnTheBoard();
    driver_.Press(PointOnTheBoard());
    for (int moves = random_.Range(1, 5); moves > 0; --moves) driver_.MoveTo(AnyPoint());
    if (random_.Chance(0.03f)) driver_.Run(random_.Chance(0.5f) ? "back" : "focus off\n focus on");
    driver_.Release();
    // Cats just eaten are still flying into their piece, and the chips, owls and pinata with them: now and
    // then the level is left under them.
    if (CatsOnTheBoard() < cats && random_.Chance(0.35f) && BoardPlayer(driver_).LeaveLevel())
      ++left_in_flight_;
  }

  static size_t CatsOnTheBoard() {
    const MvpGamePageController* page = MvpGamePageController::InstanceOrNull();
    const MvpLevelRuntime* board = page ? page->Runtime() : nullptr;
    return board ? board->Cats().size() : 0;
  }

  // Pays more often than not, and now and then first leaves the game for another app and comes back, as a
  // player does in the middle of a purchase.
  void AnswerTheStore() {
    if (random_.Chance(0.25f)) return driver_.Run("focus off\n wait 0.5\n focus on");
    const float answer = random_.Value();
    if (answer < 0.6f) {
      driver_.Tap("HostStore/Card/HostStoreBuy");
      ++paid_;
    } else {
      driver_.Run(answer < 0.8f ? "tap HostStore/Card/HostStoreCancel" : "back");
    }
  }

  // A panel that has gone invisible, or a touch mask that nothing took down, still catches the touches meant
  // for what is under it and blocks the game as surely as a crash; a moment of it is an animation.
  void LookForUnseenCatchers() {
    constexpr int kColumns = 6, kRows = 10;
    std::map<std::string, std::pair<Ref<Node>, double>> catching;
    for (int x = 0; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y) {
        const Vec2 point = Screen::Size() * Vec2{(x + 0.5f) / kColumns, (y + 0.5f) / kRows};
        const std::optional<RaycastHit> hit = EventSystem::Raycast(point);
        if (!hit) continue;
        if (!IsVisible(*hit->node)) catching.try_emplace(hit->node->Path(), hit->node, kLongestUnseenCatch);
        if (IsTouchMask(*hit->node)) catching.try_emplace(hit->node->Path(), hit->node, kLongestMaskHold);
      }
    }
    const double now = Time::Now();
    std::erase_if(unseen_since_, [&](const auto& entry) { return !catching.contains(entry.first); });
    for (const auto& [path, catcher] : catching) {
      const auto& [node, longest] = catcher;
      const double since = unseen_since_.try_emplace(path, node, now).first->second.since;
      if (now - since > longest)
        throw DriveError(
            Format("{0} has taken touches for {1:0.#} s without being drawn", path, now - since));
    }
  }

  // Mostly across a day's end or a period's: minutes, hours, or up to a week and a day.
  void JumpTheClock() {
    constexpr int kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
    const float kind = random_.Value();
    const int seconds = kind < 0.2f   ? random_.Range(kMinute, kHour)
                        : kind < 0.7f ? random_.Range(kHour, kDay)
                                      : random_.Range(1, 9) * kDay + random_.Range(0, kDay);
    driver_.Advance(seconds);
    ++clock_jumps_;
  }

  // A win brings the win screen, its chest, the settlements of the events and the popups of a new level.
  void WinTheLevel() {
    BoardPlayer(driver_).WinLevel();
    ++wins_;
  }

  // Looks come every few acts, and an act may wait for seconds: a mask taken down and put up again between
  // two looks is a new hold, and a frame that finds a catcher gone or switched off ends its hold.
  void ForgetCatchersLetGo() {
    std::erase_if(unseen_since_, [](const auto& entry) {
      const Node* node = entry.second.node.Get();
      return !node || !node->ActiveInHierarchy() || node->IsDoomed();
    });
  }

  struct Catcher {
    Catcher(Ref<Node> node, double since) : node(std::move(node)), since(since) {}
    Ref<Node> node;
    double since;
  };

  Driver& driver_;
  Random random_;
  std::set<std::string> seen_;
  std::map<std::string, Catcher> unseen_since_;
  int clock_jumps_ = 0;
  int wins_ = 0;
  int paid_ = 0;
  int left_in_flight_ = 0;
};

// A figure of this process's status, in kB, as the kernel counts it.
long StatusKilobytes(const std::string& status, std::string_view field) {
  const size_t at = status.find(field);
  return at == std::string::npos ? 0 : std::strtol(status.c_str() + at + field.size(), nullptr, 10);
}

// The nodes of the board on show, which come and go with each level's size.
int BoardNodeCount() {
  int count = 0;
  if (Node* board = Scene::Find("BoardRoot")) board->Visit([&](Node&) { ++count; });
  return count;
}

// What lives on from level to level, for telling a leak from a busy screen.
void PrintStats() {
  const TimerModule* timers = ModuleManager::FindModule<TimerModule>();
  const struct mallinfo2 heap = mallinfo2();
  const std::string status = ReadFile("/proc/self/status").value_or("");
  // The heap counts the blocks mapped from the system apart as well: the large ones, pictures' among them.
  // The anonymous part of the resident set leaves out the pages of files read, content packages among them.
  std::printf(
      "stats nodes=%d board=%d leases=%d tweens=%d routines=%zu timers=%zu heap=%zukB mapped=%zukB "
      "anon=%ldkB "
      "rss=%ldkB\n",
      Scene::NodeCount(), BoardNodeCount(), AssetServiceRuntime::Snapshot().TotalLeaseCount,
      Tween::ActiveCount(), Scheduler::RoutineCount(), timers ? timers->Count() : 0,
      (heap.uordblks + heap.hblkhd) / 1024, heap.hblkhd / 1024, StatusKilobytes(status, "RssAnon:"),
      StatusKilobytes(status, "VmRSS:"));
  std::fflush(stdout);
}

// What the inventory gained and lost since the last readout, by the source that each grant names, from the
// property changes in the host's request log; then the stock of coins and boosters, and the cup seasons that
// ended, each by the player's final place, the league after it, the move and the chips; last the day's
// mission set. A relaunch starts a new process, so how far the last readout went is kept beside the log. The
// log keeps its last two files: read it before it turns over twice.
void PrintEconomy(Driver& driver) {
  const auto text = [](const Json& value) { return value.IsString() ? value.AsString() : value.Dump(); };
  const std::filesystem::path mark = driver.Options().host.data_folder / "Host" / "economy-readout";
  const std::vector<std::string> marks = Split(ReadFile(mark).value_or("0 0"), ' ');
  const auto counted = [&](size_t at) { return at < marks.size() ? ParseInt(marks[at]).value_or(0) : 0; };
  const RequestLog& log = driver.GetLoadedGame().Host().Requests();
  const std::vector<LoggedRequest> changes = log.Find("property_change");
  const std::vector<LoggedRequest> seasons = log.Find("rank_status", {{"status", "end"}});
  if (changes.size() < size_t(counted(0)) || seasons.size() < size_t(counted(1)))
    throw DriveError("the request log has turned over since the last readout");
  std::map<std::string, long> gained, spent;
  for (size_t i = counted(0); i < changes.size(); ++i) {
    const Json& change = changes[i].params;
    const long amount = ParseInt(text(change["add"])).value_or(0);
    const std::string item = text(change["id"]);
    if (amount >= 0) {
      gained[text(change["source"]) + ":" + item] += amount;
    } else {
      spent[item] += amount;
    }
  }
  WriteFileAtomically(mark, Format("{0} {1}", changes.size(), seasons.size()));
  std::string line = Format("economy level={0}", UserLevelDataModelManager::Instance().GetLevelId());
  for (const auto& [key, amount] : gained) line += Format(" {0}=+{1}", key, amount);
  for (const auto& [item, amount] : spent) line += Format(" spent:{0}={1}", item, amount);
  for (const int item :
       {ResourceIdConfig::Coin, ResourceIdConfig::PurlwickMagnet, ResourceIdConfig::PurlwickClaw,
        ResourceIdConfig::PurlwickShrinker, ResourceIdConfig::PurlwickLight})
    line += Format(" stock:{0}={1}", item, UserPropDataManager::Instance().GetRemainCount(item));
  for (size_t i = counted(1); i < seasons.size(); ++i) {
    const Json& season = seasons[i].params;
    line += Format(" cup:{0}={1}/{2}/{3}", text(season["rank"]), text(season["league"]),
                   text(season["league_status"]), text(season["collect_num"]));
  }
  // The last settled season's rivals, the first and the twentieth, for the cup's tables.
  if (seasons.size() > size_t(counted(1))) {
    std::vector<int> rivals;
    for (const RankData& row : FennowCupDataManager::Instance().Data().lastRankList.dataList)
      if (!row.isSelf) rivals.push_back(row.value);
    std::ranges::sort(rivals, std::greater{});
    if (rivals.size() >= 20) line += Format(" rivals:{0}/{1}", rivals.front(), rivals[19]);
  }
  // The day's mission set, told apart by its refresh stamp: how many of its missions are claimed, and whether
  // a mission or a chest is still waiting for its claim (which holds the set past its midnight).
  if (const DailyMissionSaveData* missions = DailyMissionDataManager::Instance().Data()) {
    const long claimed =
        std::ranges::count_if(missions->dataList, [](const auto& m) { return m.isConfirmed; });
    const bool waiting = DailyMissionDataManager::Instance().HasClaimableMissionReward() ||
                         DailyMissionDataManager::Instance().HasClaimableProgressReward();
    line += Format(" set={0}/{1}/{2}/{3}", missions->refreshMissionTimeStamp, claimed,
                   missions->dataList.size(), waiting ? 1 : 0);
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

void AddPlayCommands(Driver::Commands& commands) {
  commands["board"] = [](Driver& driver, const Arguments&) { BoardPlayer(driver).ReachBoard(); };
  commands["route"] = [](Driver& driver, const Arguments& args) {
    const std::optional<std::string> text = ReadFile(args.Word(1));
    if (!text) throw DriveError("cannot read the file");
    BoardPlayer player(driver);
    if (!player.Follow(ParseRoute(*text))) throw DriveError(player.Trouble());
  };
  commands["play"] = [](Driver& driver, const Arguments& args) {
    for (int i = 0; i < args.Integer(1); ++i) BoardPlayer(driver).WinLevel();
    std::printf("won %d\n", args.Integer(1));
  };
  // Journey levels met on the way are won too: the ways on lead to them as they lead a player.
  commands["play-to"] = [](Driver& driver, const Arguments& args) {
    driver.GetGame();
    const auto main_line = [] { return UserLevelDataModelManager::Instance().GetLevelId(); };
    const int goal = args.Integer(1);
    const int most = 3 * std::max(goal - main_line(), 0) + 40;
    int won = 0;
    for (; main_line() < goal; ++won) {
      if (won == most)
        throw DriveError(Format("{0} wins and the main line is only at level {1}", won, main_line()));
      BoardPlayer(driver).WinLevel();
    }
    std::printf("won %d, at level %d\n", won, main_line());
    std::fflush(stdout);
  };
  commands["booster"] = [](Driver& driver, const Arguments& args) {
    std::vector<PurlwickToolKind> kinds;
    for (size_t i = 1; i < args.Count(); ++i) {
      constexpr std::pair<std::string_view, PurlwickToolKind> kNames[] = {
          {"magnet", PurlwickToolKind::Magnet},
          {"claw", PurlwickToolKind::Claw},
          {"shrinker", PurlwickToolKind::Shrinker}};
      const auto* found =
          std::ranges::find(kNames, args.Word(i), &std::pair<std::string_view, PurlwickToolKind>::first);
      if (found == std::end(kNames)) throw DriveError("no such booster: " + args.Word(i));
      kinds.push_back(found->second);
    }
    std::printf("booster %s\n", BoardPlayer(driver).UseBooster(kinds).c_str());
    std::fflush(stdout);
  };
  commands["through"] = [](Driver& driver, const Arguments& args) {
    BoardPlayer(driver).GetPast(args.Word(1), args.Number(2, Driver::kPatienceSeconds));
  };
  commands["calm"] = [](Driver& driver, const Arguments& args) {
    BoardPlayer(driver).GetPast(args.Word(1), args.Number(2, Driver::kPatienceSeconds), /*until_quiet=*/true);
  };
  commands["economy"] = [](Driver& driver, const Arguments&) { PrintEconomy(driver); };
  // For a script whose days differ: taps the node if it shows uncovered within the time, and goes on if not.
  commands["tap-if"] = [](Driver& driver, const Arguments& args) {
    driver.GetGame();
    std::optional<Vec2> point;
    driver.TryUntil([&] { return (point = ReachablePoint(args.Word(1))).has_value(); }, args.Number(2, 1));
    if (point) driver.TapAt(*point);
    std::printf("%s %s\n", point ? "tapped" : "no", args.Word(1).c_str());
    std::fflush(stdout);
  };
  // A test's shortcut to a bank nearly full, which takes a player a week of wins.
  commands["piggy"] = [](Driver& driver, const Arguments& args) {
    driver.GetLoadedGame();
    PiggyBankDataManager& bank = PiggyBankDataManager::Instance();
    if (!bank.IsPiggyBankPeriodActive()) throw DriveError("no piggy bank period is running");
    bank.Data().progress = args.Integer(1);
    bank.SaveData();
  };
  commands["home"] = [](Driver& driver, const Arguments& args) {
    BoardPlayer(driver).ReachIdleHome(args.Number(1, Driver::kPatienceSeconds * 2));
  };
  commands["stats"] = [](Driver& driver, const Arguments&) {
    driver.GetLoadedGame();
    PrintStats();
  };
  commands["monkey"] = [](Driver& driver, const Arguments& args) {
    driver.GetGame();
    Monkey monkey(driver);
    for (int i = 0; i < args.Integer(1); ++i) {
      monkey.Act();
      if (i % kActsBetweenLooks == 0) monkey.Look();
    }
    std::string seen;
    for (const std::string& name : monkey.Seen()) seen += ' ' + name;
    std::printf(
        "monkey %d acts, %d clock jumps, %d wins, %d purchases, %d levels left in flight, %zu panels:%s\n",
        args.Integer(1), monkey.ClockJumps(), monkey.Wins(), monkey.Paid(), monkey.LeftInFlight(),
        monkey.Seen().size(), seen.c_str());
    std::fflush(stdout);
  };
}

}  // namespace purlwick
