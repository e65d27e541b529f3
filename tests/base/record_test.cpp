/*
 * Reads JSON text into nested records and writes it back, checking the exact output for loose but
 * accepted input and the start of the error message for bad input.
 */
#include "base/record.h"

#include <gtest/gtest.h>

namespace purlwick {
namespace {

struct Line {
  int count = 3;
  float weight = 0.1f;
  PURLWICK_FIELDS(Line, count, weight)
};

struct Save {
  int64_t ticks = 0;
  std::vector<Line> lines{{}};
  OrderedMap<int, std::string> names;
  std::optional<bool> flag;
  PURLWICK_FIELDS(Save, ticks, lines, names, flag)
};

TEST(RecordTest, KeepsOrderPrecisionAndDefaults) {
  // A double would round 638700000000000001 to 638700000000000000, so ticks must stay an integer
  // throughout; name 9 must stay ahead of 2, and its null neighbour reads as an empty string.
  const auto save = FromJson<Save>(Json::Parse(
      R"({"unknown":1,"names":{"9":"猫\n","2":null},"ticks":638700000000000001,"lines":[{"weight":-1},{}]})"));
  EXPECT_EQ(ToJson(save).Dump(),
            R"({"ticks":638700000000000001,"lines":[{"count":3,"weight":-1.0},{"count":3,"weight":0.1}],)"
            R"("names":{"9":"猫\n","2":""},"flag":null})");
}

TEST(RecordTest, ErrorsNameTheMember) {
  // 3000000000 exceeds a 32-bit int's 2147483647, and the unclosed brackets must throw while
  // parsing, before deep recursion can exhaust the stack.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"lines":[{},{"count":3000000000}]})", "lines[1].count: 3000000000 is out of range"},
      {R"({"ticks":"5"})", "ticks: expected an integer"},
      {R"({"lines":[{"cuont":1}]})", "lines[0]: unknown member \"cuont\""},
      {std::string(100000, '['), "nested too deeply"},
  };
  for (const auto& [text, message] : cases) {
    try {
      // With kAuthoredContent an unknown member is an error, while the plain call above skips it.
      FromJson<Save>(Json::Parse(text), kAuthoredContent);
      ADD_FAILURE() << "accepted what should give " << message;
    } catch (const JsonError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(message)) << error.what();
    }
  }
}

}  // namespace
}  // namespace purlwick
