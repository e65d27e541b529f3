/*
 * Replays the recorded routes of levels 22 to 298, each in two modes, and holds the view against
 * the rules. Mode 0 repeats a step until the board takes it and lets dispensers and inner layers
 * finish before the next, so the level has to be won. Mode 1 tries each step once, 0.05 seconds
 * apart, and mixes in boosters by a seeded draw. Both then run the engine until the board stays
 * quiet and compare nodes, labels and dispenser heads with the runtime.
 */
#include "base/files.h"
#include "base/random.h"
#include "board_fixture.h"
#include "puzzle/page/flow/win_flow.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/rules/route.h"
#include "puzzle/view/elements/dispenser_view.h"

namespace purlwick::test {

// Plays every third shipped level on the real view, straight along its route and again with boosters
// thrown in, and checks that the board's views always come to rest in step with the rules.
TEST_F(BoardFixture, ShippedRoutesComeToRestInStepWithTheRules) {
  Random random(3);
  for (int id = 22; id <= 300; id += 3) {
    SCOPED_TRACE(id);
    const auto file = [&](const char* kind) {
      return ReadFile(SourceRoot() / Format("content/levels/{0}.{1}", id, kind)).value();
    };
    for (int mode : {0, 1}) {
      // Ids go up by 3 and so turn from even to odd and back, which gives each setting of the
      // switch about half the levels.
      AbTestManager::Data()->booster_anim_switch = id % 2;
      Bind(MvpLevelLoader::Load(file("json")), mode);
      for (const RouteStep& step : ParseRoute(file("route"))) {
        if (mode == 0) {
          for (int t = 0; t < 400 && !Move(step.id, step.cell); ++t) engine.Step(0.03);
          for (int t = 0; t < 400 && !runtime->Dispensers().empty() &&
                          (runtime->HasPendingDispenserCollects() || binder->HasPendingVisuals());
               ++t)
            engine.Step(0.1);
          // The piece may have finished and left with this very step, so it is looked up again.
          if (const PieceModel* moved = runtime->FindPiece(step.id)) {
            for (int t = 0; t < 100 && moved->IsWaitingInnerLayerClearAnim(); ++t) engine.Step(0.1);
          }
          continue;
        }
        Move(step.id, step.cell);
        engine.Step(0.05);
        if (random.Range(0, 6) > 0 || runtime->Pieces().empty()) continue;
        const int booster = random.Range(0, 4);
        if (booster == 0) {
          UseMagnet(random.Pick(runtime->Pieces())->Id());
        } else if (booster == 1 && !runtime->Cats().empty()) {
          runtime->TryApplyClawToCat(*random.Pick(runtime->Cats()));
        } else if (!runtime->Dispensers().empty()) {
          DispenserModel& dispenser = *random.Pick(runtime->Dispensers());
          const Node* box = Find(Format("Dispenser_{0}_CardBox", dispenser.Id()));
          if (box && box->GetComponent<MvpDispenserView>()->HasClawInteractablePreview()) {
            runtime->TryApplyClawToCardBox(dispenser, id % 2);
          }
        }
      }
      if (mode == 0) {
        // The page stops waiting for the board after a while, and says so.
        double waited = 0;
        // Running on to twice the limit lets an overrun show its length instead of being cut off
        // at the limit.
        for (; waited < 2 * WinFlow::CompleteLevelPendingVisualsMaxWaitSeconds && binder->HasPendingVisuals();
             waited += 0.1) {
          engine.Step(0.1);
        }
        EXPECT_LT(waited, WinFlow::CompleteLevelPendingVisualsMaxWaitSeconds)
            << binder->GetPendingVisualDebugSummary();
      }
      int quiet = 0;
      // Quiet means 45 steps in a row, 4.5 seconds, with nothing pending; one pending step sets
      // the count back to 0. The search gives up after 90 seconds.
      for (int t = 0; t < 900 && quiet < 45; ++t) {
        engine.Step(0.1);
        quiet = binder->HasPendingVisuals() ? 0 : quiet + 1;
      }
      EXPECT_EQ(quiet, 45) << mode << binder->GetPendingVisualDebugSummary();
      const auto uncovered = [](const auto* model) { return !model->IsCoveredByCrate(); };
      EXPECT_EQ(std::ssize(All("Piece_")), std::ranges::count_if(runtime->Pieces(), uncovered)) << mode;
      EXPECT_EQ(std::ssize(All("Cat_")), std::ranges::count_if(runtime->Cats(), uncovered)) << mode;
      EXPECT_FALSE(runtime->HasPendingDispenserCollects()) << mode;
      for (const DispenserModel* dispenser : runtime->Dispensers()) {
        if (const CatModel* head = dispenser->TryPeek()) {
          EXPECT_TRUE(binder->CanShowLightHintCat(head->Id())) << mode;
        }
      }
      for (const PieceModel* piece : runtime->Pieces()) {
        if (piece->IsCoveredByCrate() || !piece->CanAcceptCats()) continue;
        EXPECT_EQ(TextOn(Format("Piece_{0}", piece->Id())), std::to_string(piece->RemainingCats())) << mode;
      }
      // Refused moves and boosters can leave a mode 1 board unfinished, so a win is asked of mode
      // 0 alone.
      if (mode == 0) EXPECT_TRUE(runtime->IsLevelCompleted());
    }
  }
}

}  // namespace purlwick::test
