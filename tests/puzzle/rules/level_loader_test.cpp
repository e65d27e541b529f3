/*
 * Edits the JSON tree of a shared sample level at one or more paths, dumps it back to text and
 * runs that text through MvpLevelLoader::Load. Tests of accepted input compare fields of the
 * resulting config, while the refusal test compares the whole exception message. Every call to
 * LoadWith parses the sample afresh, so one case cannot leak into the next. The expected ids,
 * indexes and coordinates rest on the contents of the sample, so a change there can require
 * changes here.
 */
#include "puzzle/rules/level_loader.h"

#include <gmock/gmock.h>

#include "base/json.h"
#include "base/strings.h"
#include "sample_level.h"
#include "support/boards.h"

namespace purlwick::test {
namespace {

using testing::ElementsAre;

// Loads the sample with the value at a path such as "pieces/0/id" replaced, or removed for empty text.
MvpLevelConfig LoadWith(const std::vector<std::pair<std::string, std::string>>& changes) {
  Json root = Json::Parse(SampleLevelText());
  // Changes are applied in order to one tree, so a later path sees the result of earlier ones.
  for (const auto& [path, text] : changes) {
    Json* parent = &root;
    std::vector<std::string> steps = Split(path, '/');
    const std::string last = steps.back();
    steps.pop_back();
    // For "pieces/0/id" this goes through "pieces" by name and "0" by index, and leaves "id" for
    // the edit below. The steps before the last must already exist in the sample, because nothing
    // is created on the way.
    for (const std::string& step : steps)
      parent = parent->IsArray() ? &parent->Items()[*ParseInt(step)] : parent->Find(step);
    if (parent->IsArray()) {
      // An element of an array can be replaced but not removed: its text is parsed even when
      // empty.
      parent->Items()[*ParseInt(last)] = Json::Parse(text);
    } else if (text.empty()) {
      parent->Erase(last);
    } else {
      parent->Set(last, Json::Parse(text));
    }
  }
  return MvpLevelLoader::Load(root.Dump());
}

// StrEq compares the complete message, so the field path, the offending value and the punctuation
// all count.
auto FailsWith(const std::string& message) {
  return testing::ThrowsMessage<LevelFormatError>(testing::StrEq(message));
}

TEST(LevelLoader, CompletesWhatTheFileLeavesUnsaid) {
  const MvpLevelConfig level = MvpLevelLoader::Load(SampleLevelText());
  EXPECT_EQ(level.mapHole, 0);
  // The board is 6 by 7, and two of its 42 cells are not floor, which leaves 40.
  EXPECT_EQ(level.emptyCells.size(), 6u * 7u - 2u);
  EXPECT_THAT(level.coloredInGameObstacles, ElementsAre(MvpColoredFloorConfig{{0, 2}, kRed}));
  EXPECT_THAT(level.pieces[0].catGates,
              ElementsAre(MvpCatGateConfig{{0, 0}, CatGateDirection::Top | CatGateDirection::Left}));
  EXPECT_EQ(level.pieces[0].innerLayerColor, kYellow);
  EXPECT_EQ(level.pieces[1].lockColor, kBlue);
  EXPECT_EQ(level.pieces[2].pieceBehavior, PieceBehaviorType::Stone);
  // The whole struct is compared, so a field not named here must hold its default. The crate has
  // its place and its own id among the pieces, and its footprint need not include {0, 0}.
  EXPECT_EQ(level.pieces[4], (MvpPieceConfig{.id = 10,
                                             .pieceBehavior = PieceBehaviorType::Crate,
                                             .footprint = {{1, 0}, {0, 1}, {1, 1}},
                                             .position = {3, 5},
                                             .crateCatsNeededToOpen = 1}));
  EXPECT_EQ(level.cats[2].scissorsColor, kBlue);
  EXPECT_EQ(level.cats[2].collectChipType, CollectChipType::HAT);
}

TEST(LevelLoader, AListedFloorLosesRepeatsAndWallsAndGainsColouredCells) {
  // The repeated (1,1) comes back once and (2,4) is dropped. (0,2) is not listed, but it is the
  // sample's coloured cell, so it is added at the end.
  const auto level = LoadWith({{"emptyCells", R"([{"x":1,"y":1},{"x":2,"y":4},{"x":1,"y":1}])"}});
  EXPECT_THAT(level.emptyCells, ElementsAre(Cell{1, 1}, Cell{0, 2}));
}

TEST(LevelLoader, OptionalFieldsOfTheWrongKindTakeTheirDefaults) {
  // A quoted number, an unknown enum value, a float for an integer and a quoted boolean fall back
  // without an error. A required field is stricter: "width" given as 6.0 is refused in the last
  // test.
  const auto level = LoadWith({{"collectChipNum", R"("5")"},
                               {"collectChipType", "9"},
                               {"pieces/1/iceCount", "1.0"},
                               {"cats/1/hasHand", R"("true")"},
                               {"pieceLockBlankCells", R"([{"x":2,"y":4}])"}});
  EXPECT_EQ(level.collectChipNum, 0);
  EXPECT_EQ(level.collectChipType, CollectChipType::NONE);
  EXPECT_EQ(level.pieces[1].iceCount, 0);
  EXPECT_FALSE(level.cats[1].hasHand);
  EXPECT_TRUE(level.pieceLockBlankCells.empty() && level.obstacles.empty());
}

TEST(LevelLoader, ResolvesEverySpellingOfAGroup) {
  // Ids may come as separated text, nested arrays or one packed integer. 12884901890 is 3 * 2^32 +
  // 2, which gives 2 from the low half and 3 from the high half. Zero, fractions, words and
  // repeats are skipped, but an id that matches no piece, such as 77, voids the group. Fewer than
  // two distinct ids also make no group, hence the empty results for 3 and [2,2].
  const std::pair<const char*, std::vector<int>> cases[] = {
      {R"(" 3, 4;4 9 x")", {3, 4, 9}},
      {R"([2,["3"],10,0,1.5])", {2, 3, 10}},
      {"12884901890", {2, 3}},
      {"3", {}},
      {"-12884901886", {}},
      {"[2,3,77]", {}},
      {"[2,2]", {}},
      {"null", {}},
  };
  for (const auto& [value, ids] : cases) {
    const auto level =
        LoadWith({{"connectedPieces", std::string(R"([{},{"ConnectedPiecesIds":)") + value + "}]"}});
    // Stops the test on a wrong count, so that element 0 exists when it is read below.
    ASSERT_EQ(level.combinedGroups.size(), ids.empty() ? 0u : 1u) << value;
    if (ids.empty()) continue;
    EXPECT_EQ(level.combinedGroups[0].pieceIds, ids);
    // The empty first entry yields no group but still counts, so the second entry gets number 2.
    EXPECT_EQ(level.combinedGroups[0].groupId, 2);
  }
}

TEST(LevelLoader, NamesTheFieldAtFault) {
  // An empty value removes the field. Large numbers probe the arithmetic: 2147483647 plus the
  // piece's x of 5 must be reported as 2147483652, not wrapped round. For the endless barricade
  // the first cell outside, (2,7), is named and not its far end.
  const struct {
    const char *path, *value, *message;
  } cases[] = {
      {"difficulty", "", "字段缺失: difficulty"},
      {"width", "6.0", "字段类型错误: width (Float)"},
      {"height", "0", "height 非法值: 0（必须 > 0）。"},
      {"width", "2000000000", "width 非法值: 2000000000（必须 <= 128）。"},
      {"duration", "4294967296", "duration 非法值: 4294967296（超出 32 位整数范围）。"},
      {"emptyCells", "null", "字段类型错误: emptyCells（期望数组）"},
      {"pieces/1", "7", "pieces[1] 类型错误。"},
      {"pieces/1/footprint", "{}", "字段缺失或类型错误: footprint"},
      {"pieces/1/footprint", "[]", "pieces[1].footprint 不能为空。"},
      {"pieces/1/footprint/0/x", "true", "字段类型错误: pieces[1].footprint[0].x (Boolean)"},
      {"pieces/0/catsRequired", "0", "pieces[0].catsRequired 必须大于 0。"},
      {"pieces/2/catsRequired", "-1", "pieces[2].catsRequired 不能小于 0。"},
      {"pieces/0/color", "10", "pieces[0].color 非法值: 10（允许 0~9）。"},
      {"pieces/0/hasStar", "2", "字段取值错误: pieces[0].hasStar（允许 0/1 或 true/false，当前 2）。"},
      {"pieces/0/lockConfig", "null", "pieces[0].lockConfig 类型错误。"},
      {"pieces/0/innerLayerConfig/catsRequiredForInnerLayer", "",
       "pieces[0].innerLayerConfig.catsRequiredForInnerLayer 必须大于 0。"},
      {"pieces/0/catGates/1/localPosition/y", "1",
       "pieces[0].catGates[1].localPosition 不属于对应 piece footprint。"},
      {"pieces/0/catGates/0/directions", "16",
       "pieces[0].catGates[0].directions 非法值: 16（允许 1..15 的方向位组合）。"},
      {"pieces/1/footprint/0/x", "2147483647",
       "pieces[1] footprint board cell 越界: (2147483652,0)，边界为 0..5, 0..6"},
      {"pieces/1/id", "2147483647", "pieces[].id 非法值: 2147483647（crates 没有可用编号）。"},
      {"crates/0/structure", "[]", "crates[0].structure 不能为空。"},
      {"dispensers/1/dispenserType", "3", "dispensers[1].dispenserType 非法值: 3（允许 1 或 2）。"},
      {"dispensers/0/cats/1/position", "", "cats[1].position 类型错误。"},
      {"cats/0/position/x", "6", "cats[].position 越界: (6,1)，边界为 0..5, 0..6"},
      {"coloredInGameObstacles/0/colorThatCanPassThrough", "", "coloredInGameObstacles[0] 缺少颜色字段。"},
      {"coloredInGameObstacles/0/colorThatCanPassThrough", "-1",
       "coloredInGameObstacles[0].color 非法值: -1（允许 0~9）。"},
      {"ropes/0/count", "0", "ropes[0] 至少需要 2 个格子且 count 必须大于 0。"},
      {"barricades/0/count", "2147483647", "barricades[0] active cell 越界: (2,7)，边界为 0..5, 0..6"},
      {"unlockedPieceLockCells", R"([{"x":9,"y":1}])", "unlockedPieceLockCells 包含越界坐标: (9,1)"},
  };
  for (const auto& entry : cases) {
    EXPECT_THAT(([&] { LoadWith({{entry.path, entry.value}}); }), FailsWith(entry.message));
  }
  EXPECT_THAT([] { MvpLevelLoader::Load(" \n"); }, FailsWith("关卡 JSON 为空。"));
  // Valid JSON with the wrong root, truncated text and 100000 nested brackets must all end in the
  // same error; the last must not exhaust the stack.
  for (const std::string& text : {std::string("[]"), std::string("{"), std::string(100000, '[')}) {
    EXPECT_THAT([&] { MvpLevelLoader::Load(text); }, FailsWith("关卡 JSON 结构无效。"));
  }
}

}  // namespace
}  // namespace purlwick::test
