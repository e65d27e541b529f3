// The order of every flow that the features join, against flow_order.txt beside this file. A change of order
// is a change of behaviour: when it is meant, the file changes with it and shows in review.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "boot/flows.h"
#include "boot/registry.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "home/screen/home_rows.h"
#include "puzzle/page/flow/level_entry.h"
#include "puzzle/page/flow/win_steps.h"
#include "settlement/win/win_screen_rows.h"
#include "support/paths.h"

namespace purlwick {
namespace {

class FlowOrder {
 public:
  template <class Row>
  void Print(const char* flow, const FlowRows<Row>& rows) {
    text_ << flow << '\n';
    for (std::size_t i = 0; i < rows.size(); ++i) {
      text_ << "  " << rows.Names()[i];
      if constexpr (std::is_same_v<Row, ResultStep>)
        if (rows[i].levels == WonLevels::MainLine) text_ << " (main line)";
      text_ << '\n';
    }
    for (const std::string& name : rows.Unplaced()) unplaced_.push_back(std::string(flow) + ": " + name);
    std::vector<std::string> names = rows.Names();
    std::ranges::sort(names);
    for (auto twice = std::ranges::adjacent_find(names); twice != names.end();
         twice = std::ranges::adjacent_find(twice + 1, names.end()))
      twice_.push_back(std::string(flow) + ": " + *twice);
  }

  std::ostringstream text_;
  std::vector<std::string> unplaced_;
  std::vector<std::string> twice_;
};

TEST(FlowOrderTest, EveryFlowRunsInTheOrderOfTheFile) {
  FillFlows();
  FillRegistry();
  FlowOrder order;
  const WinRows& win = WinRows::Current();
  order.Print("win: result steps", win.result_steps);
  order.Print("win: settlements", win.settlements);
  const LevelEntryRows& entry = LevelEntryRows::Current();
  order.Print("level entry: tasks", entry.tasks);
  order.Print("level entry: dropped", entry.dropped);
  const SettlementPopupRows& screen = SettlementPopupRows::Current();
  order.Print("win screen: opened", screen.opened);
  order.Print("win screen: before settlement", screen.before_settlement);
  order.Print("win screen: on result", screen.on_result);
  order.Print("win screen: popups", screen.popups);
  order.Print("win screen: tips", screen.tips);
  order.Print("win screen: detours", screen.detours);
  order.Print("win screen: leaving", screen.leaving);
  const JourneyCompleteRows& journey = JourneyCompleteRows::Current();
  order.Print("journey win panel: before settlement", journey.before_settlement);
  order.Print("journey win panel: tasks", journey.tasks);
  order.Print("journey win panel: leaving", journey.leaving);
  const HomeRows& home = HomeRows::Current();
  order.Print("home: popups", home.popups);
  order.Print("home: opened", home.opened);
  order.Print("home: child nodes", home.child_nodes);
  order.Print("home: entrances", home.entrances);
  EmptyRegistry();
  EmptyFlows();

  // A row placed by a row that is not there would never run, and a name twice in a flow places ambiguously.
  EXPECT_EQ(order.unplaced_, std::vector<std::string>{});
  EXPECT_EQ(order.twice_, std::vector<std::string>{});
  std::ifstream file(test::SourceRoot() / "tests/boot/flow_order.txt");
  ASSERT_TRUE(file) << "tests/boot/flow_order.txt";
  std::ostringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(order.text_.str(), expected.str()) << "The flows run in this order:\n" << order.text_.str();
}

}  // namespace
}  // namespace purlwick
