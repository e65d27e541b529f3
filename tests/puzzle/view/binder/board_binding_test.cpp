// Building and restarting the board, the marks that the page asks for, and whole levels played through.
#include "base/files.h"
#include "base/random.h"
#include "board_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/rules/route.h"
#include "puzzle/solver/solver_options.h"

namespace purlwick::test {
namespace {

// The shared level gives each piece cats of its own colour: piece 1 finishes by one step right
// onto cat 1, while piece 2 needs both blue cats, 2 and 3. Cat 3 is also the bomb, with five
// seconds to go. The tests refer to these ids, so the order of the calls in Level matters.
class BoardBinding : public BoardFixture {
 protected:
  static MvpLevelConfig Level() {
    MvpLevelConfig level = OpenBoard(5, 3);
    AddPiece(level, {0, 0}, kRed, 1, {{0, 0}, {0, 1}});
    AddPiece(level, {3, 2}, kBlue, 2);
    AddCat(level, {1, 0}, kRed);
    AddCat(level, {4, 0}, kBlue);
    AddCat(level, {0, 2}, kBlue).angrySeconds = 5;
    return level;
  }

  // Everything drawn by sprites, in no order.
  std::multiset<std::string> Picture() const {
    // A multiset keeps duplicates, so a sprite left behind on top of an identical one still makes
    // two pictures differ.
    std::multiset<std::string> sprites;
    for (const SpriteRenderer* sprite : binder->GetNode().GetComponentsInChildren<SpriteRenderer>(false)) {
      if (!sprite->Enabled()) continue;
      sprites.insert(Format("{0} {1} {2} {3}", sprite->GetNode().Path(), sprite->Bounds().ToString(),
                            sprite->color.ToString(), sprite->sortingOrder));
    }
    return sprites;
  }
  SpriteRenderer& Top(std::string_view cell) const { return *Find(cell)->Find<SpriteRenderer>("top/shadow"); }
};

TEST_F(BoardBinding, ARestartAtAnyMomentKeepsTheNodesAndLeavesNoTrace) {
  Bind(Level());
  const auto fresh = Picture();
  const Ref<Node> piece = Find("Piece_1");
  const Ref<Node> cat = Find("Cat_2");
  // In the drop, in the jump, and while the piece collapses.
  for (double seconds : {0.1, 0.6, 1.1}) {
    // Lit floor cells are set up as well, so the restart has more to clear than the move's own
    // animation.
    binder->UpdateDragCellTopPreview(runtime->Pieces(), {}, {0, -1}, kRed);
    Move(1, kRight);
    Wait(seconds);
    ASSERT_TRUE(binder->HasPendingVisuals());
    Bind(Level(), true);
    EXPECT_FALSE(binder->HasPendingVisuals());
    // Gives anything that outlived the restart time to show itself before the picture is compared.
    Wait(2);
    EXPECT_EQ(Find("Piece_1"), piece.Get());
    EXPECT_EQ(Find("Cat_2"), cat.Get());
    EXPECT_TRUE(All("CatConsumeFx").empty());
    EXPECT_EQ(Picture(), fresh) << seconds;
  }

  MvpLevelConfig wider = Level();
  ++wider.width;
  // A restart is requested, but the board has another width, so its nodes must be built anew and
  // not reused.
  Bind(wider, true);
  EXPECT_NE(Find("Piece_1"), piece.Get());
}

TEST_F(BoardBinding, TheFloorIsACheckerboardLessTheCellsUnderCorneredDispensers) {
  MvpLevelConfig level = OpenBoard(3, 3);
  AddTower(level, {0, 0}, {kRed});
  AddTower(level, {1, 1}, {kRed});
  Bind(level);
  // The tower in the corner takes the floor cell away, while the one in the middle, with floor on
  // all sides, keeps it. Cells whose x + y is even are light, as (1, 1) shows, and odd ones are
  // deep.
  EXPECT_FALSE(Find("Cell_0_0"));
  EXPECT_TRUE(Find("Cell_1_1")->Require("top/bg/bg_light").ActiveSelf());
  EXPECT_TRUE(Find("Cell_1_0")->Require("top/bg/bg_deep").ActiveSelf());
  const Rect bounds = binder->TryGetBoardContentBounds().value();
  EXPECT_EQ(bounds.Center(), Vec2{});
  EXPECT_NEAR(bounds.width, 4, 0.01);
}

TEST_F(BoardBinding, ADragLightsTheFreeCellsItSweepsAndTheyLingerAfterIt) {
  Bind(Level());
  const std::array dragged{runtime->FindPiece(1)};
  // Shifted by 1.3, the two-cell piece covers column 1 once rounded: (1, 1) lights up, (1, 0)
  // stays dark under its cat, and (2, 1) is not reached.
  binder->UpdateDragCellTopPreview(dragged, {}, {1.3f, 0}, kRed);
  Wait(0.25);
  EXPECT_EQ(Top("Cell_1_1").color, Color::FromBytes(253, 0, 0).WithAlpha(0.06f));
  EXPECT_EQ(Top("Cell_1_1").GetNode().LocalScale().x, 1.5f);
  EXPECT_EQ(Top("Cell_1_0").color.a, 0) << "under a cat";
  EXPECT_EQ(Top("Cell_2_1").color.a, 0);

  // With the drag back at its start, (1, 1) must still be lit after 0.18 seconds and dark after
  // 0.46, while the piece's own cell (0, 1) is lit.
  binder->UpdateDragCellTopPreview(dragged, {}, {}, kRed);
  Wait(0.18);
  EXPECT_EQ(Top("Cell_1_1").color.a, 0.06f);
  Wait(0.28);
  EXPECT_EQ(Top("Cell_1_1").color.a, 0);
  EXPECT_EQ(Top("Cell_0_1").color.a, 0.06f);
}

TEST_F(BoardBinding, LightHintsPairEachCatWithOnePiece) {
  using Pairs = std::vector<PurlwickSingleEventTargetExclusion>;
  Bind(Level());
  EXPECT_TRUE(binder->TryShowLightHintTargets(2, 3));
  EXPECT_TRUE(binder->TryShowLightHintTargets(1, 1));
  EXPECT_TRUE(binder->TryShowLightHintTargets(2, 2));
  // Showing a pair again succeeds but adds no second entry; the list below holds it once, in the
  // order of first showing.
  EXPECT_TRUE(binder->TryShowLightHintTargets(2, 2));
  EXPECT_FALSE(binder->TryShowLightHintTargets(1, 2));
  EXPECT_FALSE(binder->TryShowLightHintTargets(1, 9));
  EXPECT_EQ(binder->CopyLightHintTargets(), (Pairs{{2, 3}, {1, 1}, {2, 2}}));
  EXPECT_FALSE(binder->RemoveLightHintTargets(0, 0));
  // A cat id of 0 stands for all cats of the piece, so both pairs of piece 2 go. The remaining
  // pair must then survive a restart.
  EXPECT_TRUE(binder->RemoveLightHintTargets(2, 0));
  Bind(Level(), true);
  EXPECT_EQ(binder->CopyLightHintTargets(), (Pairs{{1, 1}}));
}

TEST_F(BoardBinding, AnExplosionEndsByItselfOrWithARestart) {
  for (const bool restart : {false, true}) {
    Bind(Level());
    CatModel& bomb = *runtime->FindCat(3);
    runtime->Bombs().SetStarted();
    // Six seconds exceed the five that cat 3 was given, so its countdown has run out before the
    // explosion is played.
    runtime->Bombs().Refresh(6);
    const Routine waiting = StartRoutine(binder, binder->PlayBombExplosionsAsync({&bomb}));
    EXPECT_FALSE(Find("Cat_3"));
    SecondsUntilShown("ArtsGlowFx_Effect_BombCat_glow02");
    if (restart) Bind(Level(), true);
    // A restart has to release the waiting routine at once; otherwise it ends by itself 0.8
    // seconds after the glow appears.
    EXPECT_NEAR(SecondsUntil([&] { return !waiting; }), restart ? 0 : 0.8, 0.02);
    // Left to itself, the explosion keeps the cat hidden until it is refreshed. The restart has
    // already brought it back.
    if (!restart) binder->RefreshBombCat(bomb);
    EXPECT_TRUE(Find("Cat_3"));
  }
}

TEST_F(BoardBinding, RefusesAMissingEngineOrTemplate) {
  // A copy is broken, so the fixture's own templates stay whole for the binding above and for
  // teardown.
  BoardTemplateSet broken = *templates;
  broken.TowerTemplate = nullptr;
  EXPECT_THROW(binder->Bind(nullptr, 1, {}, *templates, false, 0, false), std::invalid_argument);
  EXPECT_THROW(binder->Bind(std::make_shared<MvpLevelRuntime>(Level()), 1, {}, broken, false, 0, false),
               std::logic_error);
  EXPECT_FALSE(binder->HasPendingVisuals());
}

// Boosters and moves at random, never waiting for an animation: the views must still end up as the models
// are.
TEST_F(BoardBinding, ViewsCatchUpWithHastyPlayOnEveryKindOfLevel) {
  Random random(7);
  for (int id : {6, 10, 13, 17, 21, 26, 33, 40, 46, 53, 60, 68, 76, 85, 94}) {
    SCOPED_TRACE(id);
    // Even ids play the plain booster effects and odd ids the timelines, so one run covers both.
    AbTestManager::Data()->booster_anim_switch = id % 2;
    const auto file = [&](const char* kind) {
      return ReadFile(SourceRoot() / Format("content/levels/{0}.{1}", id, kind)).value();
    };
    Bind(MvpLevelLoader::Load(file("json")));
    for (const RouteStep& step : ParseRoute(file("route"))) {
      // Boosters may already have removed what the recorded route counts on, so the outcome of a
      // step is not checked.
      Move(step.id, step.cell);
      Wait(0.05);
      if (random.Range(0, 8) > 0 || runtime->Pieces().empty() || runtime->Cats().empty()) continue;
      if (random.Range(0, 2) == 0) {
        UseMagnet(random.Pick(runtime->Pieces())->Id());
      } else {
        runtime->TryApplyClawToCat(*random.Pick(runtime->Cats()));
      }
    }
    // One quiet moment is not enough, as an animation may start another later. The loop ends only
    // when the board is already still after a further three seconds.
    do {
      Wait(3);
    } while (SecondsUntilQuiet() > 0);
    Wait(1.2);  // Nothing waits for a broken crate to go.

    // Pieces and cats under a crate have no node yet, so they are left out when nodes are counted
    // against models.
    const auto uncovered = [](const auto* model) { return !model->IsCoveredByCrate(); };
    EXPECT_EQ(std::ssize(All("Piece_")), std::ranges::count_if(runtime->Pieces(), uncovered));
    EXPECT_EQ(std::ssize(All("Cat_")), std::ranges::count_if(runtime->Cats(), uncovered));
    EXPECT_TRUE(All("CatConsumeFx").empty());
    EXPECT_FALSE(runtime->HasPendingDispenserCollects());
    EXPECT_TRUE(std::ranges::none_of(runtime->Pieces(), &PieceModel::IsWaitingInnerLayerClearAnim));
  }
}

}  // namespace
}  // namespace purlwick::test
