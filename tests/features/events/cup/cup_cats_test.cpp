/*
 * Checks how a level is prepared for a themed cup. ApplyFennowCupCfg picks out the cats that
 * count, recolouring a piece and its cats when the cup's colour is absent, and it may turn the
 * level down altogether. The total is read after a separate counting call, so each test applies
 * the theme first, then counts, then compares colours, marks and totals.
 */
#include <gtest/gtest.h>

#include "features/events/cup/model/cup_cats.h"
#include "support/boards.h"

namespace purlwick {
namespace {

using C = FennowCupController;
constexpr ElementColor kCupBlue = ElementColor::LightBlue_05;

// The piece's count equals the number of cats passed in, so the board starts balanced. Three
// colours put cats at (1,1), (2,1) and (3,1), with the piece at (0,0).
MvpLevelConfig Board(ElementColor piece_color, std::vector<ElementColor> cats) {
  MvpLevelConfig level = test::OpenBoard(8, 3);
  test::AddPiece(level, {0, 0}, piece_color, static_cast<int>(cats.size()));
  int x = 1;
  for (ElementColor color : cats) test::AddCat(level, {x++, 1}, color);
  return level;
}

TEST(CupCats, TheTargetColourIsMarkedAsItStands) {
  MvpLevelConfig level = Board(kCupBlue, {kCupBlue, kCupBlue, test::kRed});
  // Two cats wear the cup's colour, but the key rules the second out, so the total is 1 rather
  // than 2.
  test::GiveKey(level.cats[1], test::kRed);
  C::ApplyFennowCupCfg(&level, FennowCupType::Owl);
  C::SetFennowCupCatTotalCount(level);
  EXPECT_EQ(level.fennowCupType, FennowCupType::Owl);
  EXPECT_EQ(level.fennowCupCatTotalCount, 1) << "the cat with a key stays ordinary";
  EXPECT_EQ(level.cats[0].fennowCupType, FennowCupType::Owl);
  EXPECT_EQ(level.cats[2].color, test::kRed) << "nothing recoloured";
}

TEST(CupCats, ALevelWithoutTheCupColourIsRecolouredWholeAndOneThatWearsItElsewhereGetsNone) {
  MvpLevelConfig level = Board(test::kRed, {test::kRed, test::kRed});
  // The copy keeps the red of cats[0] and gets its own cell. Its star is the only other
  // difference, so the total of 2 comes from the two plain cats alone.
  level.cats.push_back(level.cats[0]);
  level.cats.back().position = {5, 2};
  level.cats.back().hasStar = true;
  C::ApplyFennowCupCfg(&level, FennowCupType::Owl);
  C::SetFennowCupCatTotalCount(level);
  EXPECT_EQ(level.pieces[0].color, kCupBlue);
  EXPECT_EQ(level.cats[0].color, kCupBlue);
  EXPECT_EQ(level.cats[2].color, test::kRed) << "a starred cat keeps its colour";
  EXPECT_EQ(level.fennowCupCatTotalCount, 2);

  // A hole of the cup's colour waits for cats with hands: merging another colour into it could feed it the
  // wrong cats and leave the level unwinnable.
  MvpLevelConfig guarded = Board(test::kRed, {test::kRed, test::kRed});
  test::AddPiece(guarded, {0, 2}, kCupBlue, 1);
  MvpCatConfig& hand = test::AddCat(guarded, {6, 2}, kCupBlue);
  hand.hasHand = true;
  // The full snapshot lets the checks below catch a half-done recolouring, where the theme is
  // refused but a piece or cat has already changed.
  const MvpLevelConfig before = guarded;
  C::ApplyFennowCupCfg(&guarded, FennowCupType::Owl);
  EXPECT_EQ(guarded.fennowCupType, FennowCupType::None);
  EXPECT_EQ(guarded.pieces, before.pieces);
  EXPECT_EQ(guarded.cats, before.cats);
}

TEST(CupCats, NoUsableColourOrNoListLeavesNoCupCats) {
  MvpLevelConfig level = Board(test::kRed, {test::kRed});
  // Red is the only cat colour here, and the coloured obstacle rules it out, so no colour is left
  // to turn into the cup's.
  level.coloredInGameObstacles.push_back({.position = {2, 2}, .color = test::kRed});
  level.cats[0].fennowCupType = FennowCupType::Owl;  // as a stale file might carry
  // The old mark and this old total of 4 both have to be gone after the two calls, although the
  // theme was refused.
  level.fennowCupCatTotalCount = 4;
  C::ApplyFennowCupCfg(&level, FennowCupType::Owl);
  EXPECT_EQ(level.fennowCupType, FennowCupType::None) << "a coloured floor's colour is passed over";
  EXPECT_EQ(C::CountFennowCupCats(&level), 0);
  EXPECT_EQ(level.fennowCupCatTotalCount, 0);
  EXPECT_EQ(level.cats[0].color, test::kRed);

  // These cats already wear the cup's colour and would be marked under Owl, so the zero comes from
  // the None theme.
  MvpLevelConfig plain = Board(kCupBlue, {kCupBlue});
  C::ApplyFennowCupCfg(&plain, FennowCupType::None);
  EXPECT_EQ(C::CountFennowCupCats(&plain), 0);
  EXPECT_EQ(C::ApplyFennowCupCfg(nullptr, FennowCupType::Owl), nullptr);
  EXPECT_EQ(C::ResolveSpinSkinName(FennowCupType::Owl), "Owl");
  EXPECT_EQ(C::ResolveSpinSkinName(FennowCupType::Max), "none");
}

}  // namespace
}  // namespace purlwick
