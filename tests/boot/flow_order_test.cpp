// The run-time wiring against flow_order.txt beside this file: every flow's rows in the order they run, with
// the place in the source that adds each, and the logics in the order of their ranks. A change of order is a
// change of behaviour, and a row or logic that moves is one the next reader must find: when either is meant,
// the file changes with it and shows in review.
#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <source_location>
#include <sstream>

#include "app/popups/push_pop.h"
#include "base/hook_answers.h"
#include "boot/registry.h"
#include "boot/wiring.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/shop/model/piggy_bank_logic.h"
#include "features/shop/model/pinata_data_manager.h"
#include "features/shop/model/pinata_logic.h"
#include "features/shop/model/shop_catalogue.h"
#include "home/popups/settings.h"
#include "home/screen/home_resource_entries.h"
#include "home/screen/home_rows.h"
#include "puzzle/page/flow/level_entry.h"
#include "puzzle/page/flow/win_steps.h"
#include "settlement/win/win_screen_rows.h"
#include "single_hooks.h"
#include "support/paths.h"

namespace purlwick {
namespace {

// "boot/flows.cpp:12", relative to the sources' folder whichever way the compiler was given the file.
std::string Where(const std::source_location& where) {
  std::string_view file = where.file_name();
  for (std::size_t at = 0; (at = file.find("src/", at)) != std::string_view::npos; ++at) {
    if (at == 0 || file[at - 1] == '/') {
      file.remove_prefix(at + 4);
      break;
    }
  }
  return std::string(file) + ":" + std::to_string(where.line());
}

class FlowOrder {
 public:
  template <class Row>
  void Print(const char* flow, const FlowRows<Row>& rows) {
    text_ << flow << '\n';
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::string name = rows.Names()[i];
      if constexpr (std::is_same_v<Row, ResultStep>)
        if (rows[i].levels == WonLevels::MainLine) name += " (main line)";
      Line(name, Where(rows.Sources()[i]));
    }
    for (const std::string& name : rows.Unplaced()) unplaced_.push_back(std::string(flow) + ": " + name);
    std::vector<std::string> names = rows.Names();
    std::ranges::sort(names);
    for (auto twice = std::ranges::adjacent_find(names); twice != names.end();
         twice = std::ranges::adjacent_find(twice + 1, names.end()))
      twice_.push_back(std::string(flow) + ": " + *twice);
  }

  // The logics for the whole run, by rank: also the order in which they queue their popups when asked at
  // once, so no two may share a rank.
  void PrintLogics(const GameRegistry& game) {
    text_ << "logics, by rank\n";
    for (std::size_t i = 0; i < game.logics.size(); ++i) {
      std::string name = game.logics[i].name;
      if (name.starts_with("purlwick::")) name.erase(0, 10);
      Line(std::to_string(game.logics.RankAt(i)) + " " + name, Where(game.logics[i].where));
      if (i > 0 && game.logics.RankAt(i) == game.logics.RankAt(i - 1))
        tied_.push_back(game.logics[i - 1].name + " and " + game.logics[i].name);
    }
  }

  // A single hook: where it is answered, or that it keeps the default its declaration gives (the comment at
  // the hook says why). One answered without a note of where is one the next reader cannot find, and so is
  // one whose noted answer was replaced by plain assignment after it.
  template <class F>
  void PrintHook(const std::string& name, const std::function<F>& hook, const std::function<F>& fresh) {
    if (const std::source_location* where = HookAnswers::Current().Of(&hook)) {
      Line(name, Where(*where));
      const std::type_info* noted = HookAnswers::Current().TypeOf(&hook);
      if (noted && *noted != hook.target_type()) unnoted_.push_back(name + " (answered again)");
    } else {
      Line(name, "(its default)");
      if (hook.target_type() != fresh.target_type()) unnoted_.push_back(name);
    }
  }

  // A set of answers plugged in as one.
  template <class Set>
  void PrintHookSet(const std::string& name, const Set& set) {
    const std::source_location* where = HookAnswers::Current().Of(&set);
    Line(name, where ? Where(*where) : "(unanswered)");
  }

  void Line(const std::string& what, const std::string& where) {
    text_ << "  " << std::left << std::setw(44) << what << ' ' << where << '\n';
  }

  std::ostringstream text_;
  std::vector<std::string> unplaced_;
  std::vector<std::string> twice_;
  std::vector<std::string> tied_;
  std::vector<std::string> unnoted_;
};

#define PURLWICK_HOOK(Struct, member) \
  order.PrintHook(#Struct "::" #member, Struct::Current().member, Struct().member);

TEST(FlowOrderTest, EveryFlowRunsInTheOrderOfTheFile) {
  ConnectLayers();
  FlowOrder order;
  const WinRows& win = WinRows::Current();
  order.Print("win: result steps", win.result_steps);
  order.Print("win: settlements", win.settlements);
  const LevelEntryRows& entry = LevelEntryRows::Current();
  order.Print("level entry: tasks", entry.tasks);
  order.Print("level entry: dropped", entry.dropped);
  // In the order the win screen runs them: as it opens, then through its presentation.
  const SettlementPopupRows& screen = SettlementPopupRows::Current();
  order.Print("win screen: opened", screen.opened);
  order.Print("win screen: preparing", screen.preparing);
  order.Print("win screen: detours", screen.detours);
  order.Print("win screen: on result", screen.on_result);
  order.Print("win screen: before settlement", screen.before_settlement);
  order.Print("win screen: popups", screen.popups);
  order.Print("win screen: tips", screen.tips);
  order.Print("win screen: leaving", screen.leaving);
  order.Print("win screen: holding panels", screen.holding_panels);
  const JourneyCompleteRows& journey = JourneyCompleteRows::Current();
  order.Print("journey win panel: before settlement", journey.before_settlement);
  order.Print("journey win panel: tasks", journey.tasks);
  order.Print("journey win panel: leaving", journey.leaving);
  const HomeRows& home = HomeRows::Current();
  order.Print("home: popups", home.popups);
  order.Print("home: opened", home.opened);
  order.Print("home: child nodes", home.child_nodes);
  order.Print("home: entrances", home.entrances);
  order.PrintLogics(GameRegistry::Current());
  order.text_ << "single hooks, where each is answered\n";
  PURLWICK_SINGLE_HOOKS(PURLWICK_HOOK)
  order.PrintHook("PushPopUILogic::present_rewards", PushPopUILogic::present_rewards, {});
  order.PrintHook("ShopUILogic::AreAllBoostersUnlocked", ShopUILogic::AreAllBoostersUnlocked, {});
  order.PrintHook("PiggyBankUILogic::IsHomeOpen", PiggyBankUILogic::IsHomeOpen, {});
  order.PrintHook("SettingsUILogic::collecting_quit_guard", SettingsUILogic::collecting_quit_guard, {});
  order.PrintHook("ActivityResourcePreparation::ActivityOpen()", ActivityResourcePreparation::ActivityOpen(),
                  {});
  order.PrintHookSet("PinataUILogic::Guide()", PinataUILogic::Guide());
  order.PrintHookSet("PinataDataManager::Journey()", PinataDataManager::Journey());
  DisconnectLayers();

  // A row placed by a row that is not there would never run, and a name twice in a flow places ambiguously.
  EXPECT_EQ(order.unplaced_, std::vector<std::string>{});
  EXPECT_EQ(order.twice_, std::vector<std::string>{});
  EXPECT_EQ(order.tied_, std::vector<std::string>{});
  EXPECT_EQ(order.unnoted_, std::vector<std::string>{});
  std::ifstream file(test::SourceRoot() / "tests/boot/flow_order.txt");
  ASSERT_TRUE(file) << "tests/boot/flow_order.txt";
  std::ostringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(order.text_.str(), expected.str()) << "The flows run in this order:\n" << order.text_.str();
}

}  // namespace
}  // namespace purlwick
