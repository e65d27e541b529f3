/*
 * Runs recorded play sessions through their two forms, a terse comma and semicolon text and JSON,
 * and checks that both carry the same actions. Decoding hands back an empty result and fills the
 * caller's error string when the text is bad, so the tests call value() just where the text is
 * good.
 */
#include <gtest/gtest.h>

#include "base/strings.h"
#include "puzzle/page/replay/session_replay_compact.h"
#include "puzzle/page/replay/session_replay_records.h"

namespace purlwick::test {
namespace {

using Compact = PurlwickSessionReplayCompact;

// Every kind of action, and a step whose path does not lead to its end cell.
constexpr char kText[] =
    "4,9;1,12,3000,1000,2,3,DD;3,1,0;5,1,1,7,0,0,0,6000;1,4,0,0,3,3,,3,3;6,-1000;7,3000,5,1,1";

TEST(ReplayFormat, CompactTextAndJsonCarryTheSameActions) {
  std::string error;
  const std::vector<PurlwickSessionAction> actions = Compact::TryDecodeActions(kText, error).value();
  EXPECT_EQ(Compact::EncodeActions(actions), kText);

  // The text holds time differences, the JSON holds totals. The first step starts at 3000 and the
  // tool's 6000 counts from that start, not from the exit at 4000, giving 9000; the bomb's -1000
  // then gives 8000. Step indexes are counted, not stored, and DD turns (2,3) into the end cell
  // (2,5).
  const Json json = ToJson(actions);
  EXPECT_EQ(
      json.Dump(),
      R"([{"Kind":4,"DidRemoveBlocks":1,"RemovedPieceId":9},)"
      R"({"Kind":1,"Index":1,"PieceId":12,"StartElapsedMs":3000,"ExitElapsedMs":4000,)"
      R"("FromX":2,"FromY":3,"ToX":2,"ToY":5,"Path":"DD"},)"
      R"({"Kind":3,"MapHoleIncentive":1,"MapHoleBoardMode":0,"BetweenStepFrom":1,"BetweenStepTo":2},)"
      R"({"Kind":5,"ToolKind":1,"ToolTargetKind":1,"ToolTargetId":7,"ToolSecondaryTargetId":0,)"
      R"("ToolTargetX":0,"ToolTargetY":0,"ToolElapsedMs":9000},)"
      R"({"Kind":1,"Index":2,"PieceId":4,"StartElapsedMs":9000,"ExitElapsedMs":9000,)"
      R"("FromX":3,"FromY":3,"ToX":3,"ToY":3},)"
      R"({"Kind":6,"BombElapsedMs":8000},)"
      R"({"Kind":7,"BombElapsedMs":11000,"BombCats":[{"CatId":5,"X":1,"Y":1,"AngrySeconds":0,"RemainingMs":0}]}])");
  EXPECT_EQ(FromJson<std::vector<PurlwickSessionAction>>(json), actions);
  // Names in camel case are read too, and a null leaves the field as if it were absent.
  EXPECT_EQ(FromJson<PurlwickSessionAction>(Json::Parse(R"({"kind":6,"bombElapsedMs":8000,"pieceId":null})")),
            actions[5]);
}

TEST(ReplayFormat, PastedTextIsTidied) {
  const std::string pasted = "\"１，12, 3000,1000,\n2,3,dd；；\\\"";
  std::string error;
  EXPECT_TRUE(Compact::LooksLikeCompactActions(pasted));
  EXPECT_FALSE(Compact::LooksLikeCompactActions(R"({"A":"1,2"})"));
  EXPECT_EQ(Compact::EncodeActions(Compact::TryDecodeActions(pasted, error).value()),
            "1,12,3000,1000,2,3,DD");
}

TEST(ReplayFormat, BadTextIsRefusedWithItsPlace) {
  // Empty actions keep their place in the count, so the 2 in ";;2" is the third. Bomb cats come in
  // threes, so two numbers after the time are refused. Positions count characters, not bytes: the
  // wide digit and comma are one each.
  const std::pair<const char*, const char*> cases[] = {
      {"1,4,0,0,3,3", "第 1 个行为 \"1,4,0,0,3,3\" 解析失败：步骤缺少终点"},
      {";;2", "第 3 个行为 \"2\" 解析失败：未知行为类型 2。"},
      {"7", "炸弹爆炸缺少成组的"},
      {"7,500,1,2", "炸弹爆炸缺少成组的"},
      {"6,99999999999", "第 2 位 \"99999999999\" 不是整数。"},
      {"６，1猫2", "第 4 个字符是 '猫'"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(Compact::TryDecodeActions(text, error)) << text;
    EXPECT_TRUE(Contains(error, expected)) << error;
  }
}

TEST(ReplayFormat, AStartLeavesOutWhatItLacks) {
  // A false that was set is still written.
  const PurlwickSessionReplayStart start{.Level = 3, .MapHoleMode = 2, .HasPinata = false};
  EXPECT_EQ(ToJson(start).Dump(), R"({"SessionId":null,"Level":3,"Replay":0,"MapHole":2,"HasPinata":false})");

  std::string error;
  EXPECT_FALSE(PurlwickSessionReplayRecords::TryParseJson(R"({"Start":{"Level":0}})", error));
  EXPECT_EQ(error, "关卡号非法：0。");
}

}  // namespace
}  // namespace purlwick::test
