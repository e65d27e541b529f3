// What a won level tells analytics, the replay of a sampled attempt included.
#include <gmock/gmock.h>

#include "base/files.h"
#include "page_fixture.h"
#include "puzzle/page/replay/session_replay_compact.h"

namespace purlwick::test {
namespace {

class Reports : public PageFixture {};

TEST_F(Reports, AWinReportsItsMilestonesItsEndAndItsReplay) {
  // The host's answer is in place before the level is entered.
  Play(R"(host {"ab": {"game_play_info": 1}})");
  MvpLevelConfig board = OpenBoard(5, 1);
  AddPiece(board, {0, 0}, kRed, 4);
  // The piece needs four cats and each step feeds it one, so every move crosses exactly one
  // quarter of the progress.
  for (int x = 1; x < 5; ++x) AddCat(board, {x, 0}, kRed);
  Enter(kLevel, board);
  const auto route = folder.Path() / "route";
  WriteFileAtomically(route, "move 1 R\nmove 1 R\nmove 1 R\nmove 1 R\n");
  Play("route " + route.string() + "\n wait 2");

  for (const char* progress : {"25", "50", "75", "100"})
    EXPECT_EQ(CountEvents("game_progress", {{"progress", progress}}), 1) << progress;
  EXPECT_EQ(CountEvents("game_stuck", {{"stuck_after", "win"}}), 1);
  EXPECT_EQ(CountEvents("game_end"), 1);
  EXPECT_EQ(CountEvents("game_end", {{"end_type", "win"}}), 1);

  // The count is asserted because the next line reads the first request.
  const std::vector<LoggedRequest> videos = driver.GetGame().Host().Requests().Find("steps_video");
  ASSERT_EQ(videos.size(), 1);
  // The step parameter is itself a string of JSON, and its A field holds the compact action text,
  // so it is unpacked twice.
  const Json step = Json::Parse(videos[0].params["step"].AsString());
  std::string error;
  const auto actions = PurlwickSessionReplayCompact::TryDecodeActions(step["A"].AsString(), error);
  ASSERT_TRUE(actions) << error;
  // The route is one drag of four cells.
  ASSERT_EQ(actions->size(), 1);
  EXPECT_EQ(actions->front().PieceId, 1);
  // Four separate route moves must come back as one step.
  EXPECT_EQ(actions->front().Path, "RRRR");
}

}  // namespace
}  // namespace purlwick::test
