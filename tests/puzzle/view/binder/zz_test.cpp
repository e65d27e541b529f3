/*
 * Photographs one crowded board at chosen moments and, apart from that, drives shipped levels
 * through the real view. The picture tests bind the layout, start a meal or a booster, let the
 * engine run for a while and write a numbered PNG under /tmp/binder; they hold no expectations, so
 * the result has to be looked at. Stress replays the routes in two modes, one patient and one
 * hurried with boosters mixed in, and ends by printing how many patient runs were won.
 */
#include "board_fixture.h"
#include "puzzle/view/elements/dispenser_view.h"
#include "puzzle/view/elements/piece_view.h"
namespace purlwick::test {
struct Shots : BoardFixture {
  int n = 0;
  // The number runs on through a test, across new bindings too, and starts at 00 in the next one,
  // since gtest builds a fresh fixture for each test. The first test leaves a_00.png to a_07.png.
  void Shot(const char* set) { engine.Screenshot(Format("/tmp/binder/{0}_{1:D2}.png", set, n++)); }
  static MvpLevelConfig L() {
    MvpLevelConfig level = OpenBoard(7, 9);
    AddPiece(level, {0, 0}, kRed, 4, {{0, 0}, {0, 1}, {0, 2}});
    Lock(AddPiece(level, {0, 7}, kBlue, 1, {{0, 0}, {1, 0}, {2, 0}}), kYellow, 1);
    AddCrate(level, {4, 6}, 1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    AddPiece(level, {5, 2}, kYellow, 6, {{0, 0}, {0, 1}, {1, 1}});
    AddPiece(level, {6, 8}, kBlue, 1).iceCount = 1;
    // These three red cats stand right beside the red column, so one step to the right eats them
    // together and sets off the key, the hammer and the scissors at once. The piece asks for 4, so
    // it stays on the board with 1 to go.
    GiveKey(AddCat(level, {1, 0}, kRed), kYellow);
    AddCat(level, {1, 1}, kRed).hasHand = true;
    GiveScissors(AddCat(level, {1, 2}, kRed), kBlue);
    // This cat and the next lie under the crate. With three in the open, one in the card box and
    // one in the tower there are seven yellow cats for the yellow piece's 6.
    AddCat(level, {4, 6}, kYellow);
    AddCat(level, {5, 7}, kYellow);
    AddCat(level, {3, 8}, kYellow);
    AddCat(level, {4, 1}, kYellow);
    AddCat(level, {6, 5}, kYellow);
    AddCardBox(level, {2, 0}, DispenserDirection::Down, {kRed, kYellow, kBlue, kBlue});
    AddTower(level, {6, 0}, {kBlue, kYellow});
    level.ropes.push_back({{{0, 4}, {0, 5}, {1, 5}, {2, 5}, {2, 4}, {3, 4}}, kBlue, 3});
    level.barricades.push_back({{4, 4}, DispenserDirection::Right, 3});
    return level;
  }
};
TEST_F(Shots, A) {
  Bind(L());
  Wait(0.3);
  Shot("a");
  Move(1, kRight);
  const std::array d{runtime->FindPiece(1)};
  binder->UpdateDragCellTopPreview(d, {}, {0.4f, -1}, kRed);
  Wait(0.25);
  Shot("a");
  Wait(0.3);
  Shot("a");
  Wait(0.45);
  Shot("a");
  Wait(0.3);
  Shot("a");
  Wait(0.45);
  Shot("a");
  Wait(0.25);
  Shot("a");
  Wait(0.45);
  Shot("a");
  Wait(1);
  Move(1, kDown);
  Move(1, kUp);
}
TEST_F(Shots, B) {
  Bind(L());
  Wait(0.3);
  UseMagnet(4);
  Wait(0.25);
  Shot("b");
  Wait(0.3);
  Shot("b");
  Wait(0.5);
  Shot("b");
  SecondsUntilGone("CatConsumeFx_4");
  // The collapse is over in a fraction of a second, so the picture waits for the scale itself and
  // not for a set time.
  SecondsUntil([&] { return Find("Piece_4")->LocalScale().y < 0.9; });
  Shot("b");
  UseBoosterTimelines();
  // The first magnet has used up its board, so the timeline version starts from a fresh one.
  Bind(L(), true);
  UseMagnet(4);
  Wait(0.3);
  Shot("b");
  Wait(0.45);
  Shot("b");
  Wait(3);
  runtime->TryApplyClawToCardBox(*runtime->Dispensers()[0], true);
  Wait(1.5);
  Shot("b");
  Wait(1.45);
  Shot("b");
  Wait(0.1);
  Shot("b");
  Wait(3);
  Bind(L(), true);
  // The change to the rules is handed over as a callback, so the visual sets the moment at which
  // the piece shrinks. {0, 1} is a board cell, the middle one of the red column.
  binder->TryPlayShrinkerToolVisual(
      *binder->TryGetPieceView(*runtime->FindPiece(1)), {0, 1}, {{0, 0}, {0, 1}, {0, 2}},
      [&] { runtime->TryApplyShrinkerToPiece(*runtime->FindPiece(1), {0, 1}, 150); }, nullptr);
  Wait(0.95);
  Shot("b");
  Wait(2);
  binder->TryPlayExperimentalShrinkerToolVisual(
      *binder->TryGetPieceView(*runtime->FindPiece(4)), {5, 3},
      [&] { return runtime->TryApplyShrinkerToPiece(*runtime->FindPiece(4), {5, 3}, 150); }, nullptr);
  Wait(1.1);
  Shot("b");
  Wait(0.4);
  Shot("b");
}
}  // namespace purlwick::test
#include "base/files.h"
#include "base/random.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/rules/route.h"
namespace purlwick::test {
TEST_F(Shots, Stress) {
  Random random(3);
  int won = 0, total = 0;
  for (int id = 22; id <= 300; id += 3) {
    SCOPED_TRACE(id);
    const auto file = [&](const char* kind) {
      return ReadFile(SourceRoot() / Format("content/levels/{0}.{1}", id, kind)).value();
    };
    for (int mode : {0, 1}) {
      AbTestManager::Data()->booster_anim_switch = id % 2;
      Bind(MvpLevelLoader::Load(file("json")), mode);
      for (const RouteStep& step : ParseRoute(file("route"))) {
        if (mode == 0) {
          for (int t = 0; t < 400 && !Move(step.id, step.cell); ++t) engine.Step(0.03);
          for (int t = 0; t < 400 && !runtime->Dispensers().empty() &&
                          (runtime->HasPendingDispenserCollects() || binder->HasPendingVisuals());
               ++t)
            engine.Step(0.1);
          if (auto* p = runtime->FindPiece(step.id))
            for (int t = 0; t < 100 && p->IsWaitingInnerLayerClearAnim(); ++t) engine.Step(0.1);
          continue;
        }
        Move(step.id, step.cell);
        engine.Step(0.05);
        if (random.Range(0, 6) > 0 || runtime->Pieces().empty()) continue;
        int k = random.Range(0, 4);
        if (k == 0)
          UseMagnet(random.Pick(runtime->Pieces())->Id());
        else if (k == 1 && !runtime->Cats().empty())
          runtime->TryApplyClawToCat(*random.Pick(runtime->Cats()));
        else if (!runtime->Dispensers().empty()) {
          auto* d = random.Pick(runtime->Dispensers());
          auto* n = Find(Format("Dispenser_{0}_CardBox", d->Id()));
          if (n && n->GetComponent<MvpDispenserView>()->HasClawInteractablePreview())
            runtime->TryApplyClawToCardBox(*d, id % 2);
        }
      }
      int quiet = 0;
      for (int t = 0; t < 900 && quiet < 45; ++t) {
        engine.Step(0.1);
        quiet = binder->HasPendingVisuals() ? 0 : quiet + 1;
      }
      EXPECT_EQ(quiet, 45) << mode << binder->GetPendingVisualDebugSummary();
      const auto uncovered = [](const auto* model) { return !model->IsCoveredByCrate(); };
      EXPECT_EQ(std::ssize(All("Piece_")), std::ranges::count_if(runtime->Pieces(), uncovered)) << mode;
      EXPECT_EQ(std::ssize(All("Cat_")), std::ranges::count_if(runtime->Cats(), uncovered)) << mode;
      EXPECT_FALSE(runtime->HasPendingDispenserCollects()) << mode;
      for (auto* d : runtime->Dispensers())
        if (auto* c = d->TryPeek()) EXPECT_TRUE(binder->CanShowLightHintCat(c->Id())) << mode;
      for (auto* p : runtime->Pieces())
        if (!p->IsCoveredByCrate() && p->CanAcceptCats())
          EXPECT_EQ(TextOn(Format("Piece_{0}", p->Id())), std::to_string(p->RemainingCats())) << mode;
      if (mode == 0) {
        ++total;
        // The bool adds 1 for a win. Mode 0 alone is counted, so total ends as the number of
        // levels, 93.
        won += runtime->IsLevelCompleted();
        EXPECT_TRUE(runtime->IsLevelCompleted());
      }
    }
  }
  printf("won %d of %d\n", won, total);
}
}  // namespace purlwick::test
