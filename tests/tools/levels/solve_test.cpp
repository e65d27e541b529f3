/*
 * Runs the solve and audit commands on a small corridor board, with and without a cat that the
 * piece can reach. The solver's verdict on each variant is checked first, and a route it finds is
 * fed back through replay, so the two commands have to agree on the rules. Audit then takes both
 * boards as a folder of levels.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/strings.h"
#include "levels_tool.h"

namespace purlwick::test {
namespace {

// A red piece at the left end of a corridor walled at x = 3, with a red cat beyond the wall and perhaps
// one before it.
std::string Corridor(bool cat_before_the_wall) {
  // Format turns each doubled brace into a single one and {0} into the optional cat. That inserted
  // text has single braces because it is an argument, not part of the pattern.
  return Format(R"({{"duration":0,"width":5,"height":1,"difficulty":0,"dispensers":[],
    "obstacles":[{{"position":{{"x":3,"y":0}}}}],
    "pieces":[{{"id":1,"color":1,"catsRequired":1,"position":{{"x":0,"y":0}},"footprint":[{{"x":0,"y":0}}],
               "orientationConstraint":0,"hasStar":false}}],
    "cats":[{{"color":1,"position":{{"x":4,"y":0}},"hasStar":false}}{0}]}})",
                cat_before_the_wall ? R"(,{"color":1,"position":{"x":2,"y":0},"hasStar":false})" : "");
}

TEST(SolveTool, ProvesABoardDeadOnlyWhenTheWalledOffCatIsNeeded) {
  const struct {
    bool spare;
    const char* status;
    const char* verdict;
  } cases[] = {{false, "Unsolvable", "ConfirmedUnsolvable"}, {true, "Solved", "Solved"}};
  for (const auto& [spare, status, verdict] : cases) {
    const std::string level = Corridor(spare);
    const ToolOutcome dead = RunLevelsTool("solve level.json --mode dead", {{"level.json", level}});
    // Unsolvable is an answer and not a failure, so both cases exit with 0.
    ASSERT_EQ(dead.status, 0) << dead.error;
    const Json answer = Json::Parse(dead.out);
    EXPECT_EQ(answer["status"].AsString(), status);
    EXPECT_EQ(answer["verdict"].AsString(), verdict);
    if (!spare) continue;

    // The route it prints is one that replay takes to a win.
    std::string route;
    // Replay reads one step per line, and its last output line describes the board after the whole
    // route.
    for (const Json& step : answer["route"].Items()) route += step.AsString() + "\n";
    const ToolOutcome replay = RunLevelsTool("replay level.json -", {{"level.json", level}}, route);
    EXPECT_TRUE(Json::Parse(Split(Trim(replay.out), '\n').back())["won"].AsBool());
  }
}

TEST(SolveTool, BadInputIsStatusTwoWithTheReadersMessage) {
  const ToolOutcome outcome = RunLevelsTool("solve level.json --mode hint", {{"level.json", "{"}});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.error, "关卡 JSON 结构无效。\n");
}

TEST(AuditTool, FailsWhileALevelBlocksARelease) {
  // Level 1 has the reachable cat and level 2 does not, so a single unsolvable level is enough for
  // status 1.
  const std::map<std::string, std::string> files = {{"levels/1.json", Corridor(true)},
                                                    {"levels/2.json", Corridor(false)}};
  const ToolOutcome outcome = RunLevelsTool(
      "audit levels --report report.csv --progress progress --fast-ms 2000 --deep-ms 2000", files);
  EXPECT_EQ(outcome.status, 1) << outcome.error;
  EXPECT_TRUE(outcome.out.ends_with("Blocking a release: 2\n")) << outcome.out;
}

}  // namespace
}  // namespace purlwick::test
