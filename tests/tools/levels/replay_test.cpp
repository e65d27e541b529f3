/*
 * Runs the replay command on a one-row board and checks its exit status, its error text and the
 * JSON line it prints for each step. Replay passes the level as a file and the route as standard
 * input.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/strings.h"
#include "levels_tool.h"

namespace purlwick::test {
namespace {

constexpr char kLevel[] = R"({"duration":0,"width":3,"height":1,"difficulty":0,"obstacles":[],"dispensers":[],
  "pieces":[{"id":5,"color":1,"catsRequired":1,"position":{"x":0,"y":0},"footprint":[{"x":0,"y":0}],
             "orientationConstraint":0,"hasStar":false}],
  "cats":[{"color":1,"position":{"x":2,"y":0},"hasStar":false}]})";

ToolOutcome Replay(std::string_view level, std::string_view route) {
  return RunLevelsTool("replay level.json -", {{"level.json", std::string(level)}}, route);
}

TEST(ReplayTool, PrintsALineForEveryStepRefusedOrNot) {
  // There is no cell above the row, so U is refused. R takes the piece to x = 1, next to the cat
  // at x = 2; claw 1 then wins and removes it, which leaves the last move no piece 5.
  const ToolOutcome outcome = Replay(kLevel, "move 5 U\nmove 5 R\nclaw 1\nmove 5 R\n");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.error, "");
  std::vector<std::string> steps;
  for (const std::string& line : Split(Trim(outcome.out), '\n')) {
    const Json step = Json::Parse(line);
    steps.push_back(
        Format("{0} {1} {2}", step["ok"].Dump(), step["won"].Dump(), step["board"]["pieces"].Size()));
  }
  EXPECT_EQ(steps,
            (std::vector<std::string>{"false false 1", "true false 1", "true true 0", "false true 0"}));
}

TEST(ReplayTool, ReportsBadInputWithStatusTwo) {
  const ToolOutcome bad_level = Replay("{}", "");
  EXPECT_EQ(bad_level.status, 2);
  EXPECT_EQ(bad_level.error, "字段缺失: duration\n");
  // The first move is valid, yet nothing is printed: one bad line rejects the whole route.
  const ToolOutcome bad_route = Replay(kLevel, "move 5 R\njump\n");
  EXPECT_EQ(bad_route.status, 2);
  EXPECT_EQ(bad_route.out, "");
}

}  // namespace
}  // namespace purlwick::test
