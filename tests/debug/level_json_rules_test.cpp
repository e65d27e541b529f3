// What the level-file scanner finds in a level file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "debug/levels/level_json_rules.h"
#include "support/paths.h"

namespace purlwick {
namespace {

using namespace level_json;

// Parses small levels written in the tests and asks the scanner's rules what they hold: which
// kinds are on the board, which pieces carry them, and whether ropes, scissors, accessories and
// gates fit together. The rules take the parsed level and return sets, lists or texts, so no game
// has to run. The last test applies the rope rule to the real level files.
Json Level(std::string_view text) { return Json::Parse(text); }

TEST(LevelJsonRulesTest, ConnectedPieceIdsFromTextsPackedNumbersAndLists) {
  const Json level = Level(R"({"connectedPieces": [
      {"ConnectedPiecesIds": " 3;5 7,x,0 "},
      {"ConnectedPiecesIds": 38654705668},
      {"ConnectedPiecesIds": [11, "12"]},
      {"ConnectedPiecesIds": -4294967297},
      "not an object"]})");
  // 38654705668 is 9 in the high half and 4 in the low one. A negative number packs nothing.
  EXPECT_EQ(GetConnectedPieceIds(level), (std::set<int>{3, 4, 5, 7, 9, 11, 12}));
}

TEST(LevelJsonRulesTest, BoardKindsLookAtTheRightContainers) {
  const Json level = Level(R"({
      "pieces": [{"id": 1, "iceCount": 2}, {"id": 2, "catGates": []}],
      "dispensers": [{"dispenserType": 2, "cats": [{"hasKey": 1}, {"hasScissors": true}]}],
      "cats": [{"catKeyConfig": {"hasKey": 1}}],
      "ropes": [{"color": 1, "count": 1}]})");
  const auto kinds = [&] {
    std::vector<int> found;
    // Kinds are numbered from 1 up to and including KindCount, and the list comes out in ascending
    // order.
    for (int kind = 1; kind <= KindCount; ++kind) {
      if (HasKind(level, kind)) found.push_back(kind);
    }
    return found;
  };
  // A tower, ice, rope and dispensed scissors; the key sits on the cat itself, which does not count, and an
  // empty gate list is no gate.
  EXPECT_EQ(kinds(), (std::vector<int>{6, 8, 14, 17}));
}

TEST(LevelJsonRulesTest, PiecesWithEveryKindAndCratesOnlyAsCrates) {
  const Json level = Level(R"({
      "pieces": [{"id": 1, "hasStar": 1, "iceCount": 1}, {"id": 2, "hasStar": 1}, {"id": 3, "iceCount": 1}],
      "crates": [{"structure": []}, {"structure": []}],
      "connectedPieces": [{"ConnectedPiecesIds": "2,3"}]})");
  // A piece must carry all the kinds asked for: piece 2 has only the star and piece 3 only the
  // ice.
  EXPECT_EQ(GetPiecesWithKinds(level, {7, 8}), (std::vector<std::string>{"块1"}));
  // Kind 4 is not written on the piece itself but follows from its id being in a connected list.
  EXPECT_EQ(GetPiecesWithKinds(level, {4}), (std::vector<std::string>{"块2", "块3"}));
  // Crates have no id here, so they are named by their place in the list, counted from 1.
  EXPECT_EQ(GetPiecesWithKinds(level, {10}), (std::vector<std::string>{"木箱1", "木箱2"}));
  EXPECT_TRUE(GetPiecesWithKinds(level, {10, 7}).empty());
  for (const int kind : {1, 6, 11, 14, 15, 16, 17}) EXPECT_FALSE(CanMatchSinglePieceKind(kind)) << kind;
}

TEST(LevelJsonRulesTest, RopesAndScissorsPerColour) {
  const Json level = Level(R"({
      "ropes": [{"color": 2, "count": 2}, {"color": 5, "count": 1}],
      "cats": [{"hasScissors": 1, "scissorsColor": 2}, {"hasScissors": 1, "scissorsColor": 7}],
      "dispensers": [{"cats": [{"hasScissors": 1, "scissorsColor": 2}]}]})");
  // Colour 2 is absent because its two ropes meet two scissors, one on a cat and one in a
  // dispenser. Colours are reported whichever side is short.
  EXPECT_EQ(GetRopeScissorsMismatch(level), "颜色5 绳子1条/剪刀0把，颜色7 绳子0条/剪刀1把");
  EXPECT_EQ(GetRopeScissorsMismatch(Level(R"({"ropes": [{"color": 1, "count": 1}],
      "cats": [{"hasScissors": true, "scissorsColor": 1}]})")),
            "");
}

TEST(LevelJsonRulesTest, AccessoriesAndGatesOfSameColourPieces) {
  const Json level = Level(R"({
      "cats": [{"position": {"x": 1, "y": 2}, "hasHand": 1, "catKeyConfig": {"hasKey": 1}}, {"hasHand": 1}],
      "pieces": [{"color": 3, "hasStar": 0, "catGates": [{"directions": 1}]}, {"color": 3},
                 {"color": 4, "isObstacle": 1, "catGates": [{}]}, {"color": 4}]})");
  // The first ball has a hand and a key and is reported. The second has only a hand. The leading 7
  // is the number passed in.
  EXPECT_EQ(DuplicateAccessoryLines(7, level),
            (std::vector<std::string>{R"(7：小球位置 {"x":1,"y":2} 同时挂载多个挂件)"}));
  EXPECT_TRUE(HasSameColorGatePieces(level));
  // Here the partner without a gate has a star, and the pair no longer counts, whereas a hasStar
  // of 0 above is the same as none.
  EXPECT_FALSE(HasSameColorGatePieces(
      Level(R"({"pieces": [{"color": 3, "catGates": [{}]}, {"color": 3, "hasStar": 1}]})")));
}

// Every shipped level's ropes are cut by exactly their scissors, and every one reads as an object.
TEST(LevelJsonRulesTest, TheShippedLevelsHaveNoRopeWithoutItsScissors) {
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(test::SourceRoot() / "content/levels")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const Json level = Json::Parse(text.str());
    // Stops at the first file that does not read as an object, as the rope check would say nothing
    // useful about it.
    ASSERT_TRUE(level.IsObject()) << entry.path();
    EXPECT_EQ(GetRopeScissorsMismatch(level), "") << entry.path().filename();
    ++levels;
  }
  // An empty folder would pass every check in the loop, so the count proves that levels were read.
  EXPECT_GE(levels, 300);
}

}  // namespace
}  // namespace purlwick
