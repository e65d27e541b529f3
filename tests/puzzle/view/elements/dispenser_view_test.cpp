/*
 * Checks how a dispenser view follows its queue as cats are taken: the next cat walks up, the
 * count changes, and an emptied dispenser plays a clip. Show binds a fresh view to a one-dispenser
 * level, Feed takes the top cat from model and view, and Pass moves time on so that the walk can
 * be caught halfway.
 */
#include "support/element_fixture.h"

namespace purlwick::test {
namespace {

class DispenserViewTest : public ElementFixture {
 protected:
  void Show(DispenserType type, const std::vector<ElementColor>& cats,
            DispenserDirection facing = DispenserDirection::Down) {
    level.dispensers.clear();
    AddCardBox(level, {2, 2}, facing, cats).dispenserType = type;
    if (view) view->GetNode().DestroyImmediate();
    Start();
    model = runtime->Dispensers()[0];
    view = Make<MvpDispenserView>(type == DispenserType::CardBox ? "Main/CardBoxTemplate"
                                                                 : "Main/TowerTemplate");
    view->Bind(*model, 1, {}, Load("Base/CatTemplate"));
  }
  // The top cat flies off, as when a piece takes it.
  bool Feed() {
    // The pop comes first because the QueueDisplay built below reads the model: of three cats, the
    // view is told of the two left.
    model->TryPop();
    view->TryDetachDisplayedCatForConsume(0, board.Get()).value().node->Destroy();
    return view->CompleteDetachedConsumeQueueDisplay(QueueDisplay::Of(*model), 0.2f,
                                                     [this] { ++completions; });
  }
  MvpCatView& Preview(std::string_view name) const {
    return *view->GetNode().FindDeep(name)->GetComponent<MvpCatView>();
  }
  std::string_view Clip() const {
    return view->GetNode().GetComponentInChildren<Animator>(false)->CurrentState().name;
  }

  DispenserModel* model = nullptr;
  Ref<MvpDispenserView> view;
  int completions = 0;
};

TEST_F(DispenserViewTest, TheSecondCatWalksUpForHalfASecond) {
  Show(DispenserType::CardBox, {kRed, kBlue, kYellow});
  // Held by reference because the name moves on: after the walk SecondCatPreview finds the yellow
  // cat, while this one stands at the top.
  const Ref<MvpCatView> walker = Preview("SecondCatPreview");
  EXPECT_FALSE(view->TryDetachDisplayedCatForConsume(2, nullptr));
  ASSERT_TRUE(Feed());
  EXPECT_EQ(TextOf(*view, "TextRemaining"), "2");
  EXPECT_EQ(walker->CurrentAnimationState(), CatSpinAnimationState::Walk01);

  Pass(0.45);
  EXPECT_FALSE(view->HasClawInteractablePreview());
  EXPECT_FALSE(Preview("SecondCatPreview").GetBodySortingRenderer()->IsActiveAndEnabled());
  Pass(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(view->HasClawInteractablePreview());
  ExpectAt(walker->GetNode().Position(), *view->TryGetTopPreviewAnchorWorldPosition());
  EXPECT_EQ(Preview("SecondCatPreview").Model()->Color(), kYellow);
  EXPECT_TRUE(Preview("SecondCatPreview").GetBodySortingRenderer()->IsActiveAndEnabled());
}

TEST_F(DispenserViewTest, AWalkEndsEvenIfItsCatIsDestroyed) {
  Show(DispenserType::CardBox, {kRed, kBlue});
  Feed();
  // The walking cat already bears this name, so the walk loses its subject; it must then end
  // early, call back once and show the model's top cat anew.
  Preview("TopCatPreview").GetNode().Destroy();
  Pass(0.1);
  EXPECT_FALSE(view->IsQueueConsumeTransitionRunning());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(view->HasDisplayedCat(model->TryPeek()->Id()));
}

TEST_F(DispenserViewTest, ChangesWaitForAWalkUnlessForced) {
  Show(DispenserType::CardBox, {kRed, kBlue, kYellow, kRed, kRed});
  Feed();
  // Both wait for the walk to end, and then the later one wins.
  view->SetQueueDisplayOverride({8, model->TryPeek()}, false);
  view->SetQueueDisplayOverride({9, model->TryPeek()}, false);
  EXPECT_EQ(TextOf(*view, "TextRemaining"), "4");
  Pass(0.6);
  EXPECT_EQ(TextOf(*view, "TextRemaining"), "9");

  Feed();
  // Forcing ends the walk at the anchor and drops the callback of this second Feed, so completions
  // stays at the 1 from the first. Five cats less two give the 3 seen once the override is
  // cleared.
  view->ForceSetQueueDisplayOverride({7, model->TryPeek()}, false);
  EXPECT_FALSE(view->IsQueueConsumeTransitionRunning());
  ExpectAt(Preview("TopCatPreview").GetNode().Position(), *view->TryGetTopPreviewAnchorWorldPosition());
  Pass(0.6);
  EXPECT_EQ(completions, 1);
  view->ClearQueueDisplayOverride();
  EXPECT_EQ(TextOf(*view, "TextRemaining"), "3");
}

TEST_F(DispenserViewTest, EachKindEmptiesOnce) {
  for (const auto& [type, last_count, clip] : {std::tuple(DispenserType::CardBox, "", "down_ani"),
                                               std::tuple(DispenserType::Tower, "1", "tower_ani")}) {
    Show(type, {kRed, kBlue});
    EXPECT_TRUE(Feed());
    Pass(0.6);
    EXPECT_EQ(TextOf(*view, "TextRemaining"), last_count);
    EXPECT_EQ(Clip(), "");
    // No cat is left to walk, so Feed returns false, yet the callback has run and the clip starts
    // at once.
    EXPECT_FALSE(Feed());
    EXPECT_EQ(Clip(), clip);
    EXPECT_EQ(std::exchange(completions, 0), 2);

    Pass(1);
    // A normalized time of 1 or more shows that the refresh did not restart the finished clip; a
    // new Bind does clear it.
    view->RefreshQueue(true);
    EXPECT_GE(view->GetNode().GetComponentInChildren<Animator>(false)->CurrentState().normalizedTime, 1);
    view->Bind(*model, 1, {}, Load("Base/CatTemplate"));
    EXPECT_EQ(Clip(), "");
  }
}

TEST_F(DispenserViewTest, TheNearerCatIsDrawnInFrontAndTheClawRaisesAll) {
  const auto order = [&](const char* name) { return Preview(name).GetBodySortingRenderer()->sortingOrder; };
  Show(DispenserType::CardBox, {kRed, kBlue}, DispenserDirection::Up);
  EXPECT_EQ(Preview("TopCatPreview").CurrentSpinFacingDirection(), CatSpinFacingDirection::Down);
  EXPECT_EQ(order("TopCatPreview"), 248);
  EXPECT_EQ(order("SecondCatPreview"), 250);

  Show(DispenserType::Tower, {kRed});
  // The title has to rise too, or the raised cat would cover it.
  view->SetClawHighlight(true);
  EXPECT_EQ(order("TopCatPreview"), 3350);
  EXPECT_GT(view->GetNode().Find<Renderer>("TitleBg")->sortingOrder, 3350);
  EXPECT_FLOAT_EQ(Preview("TopCatPreview").GetNode().LocalScale().x, 1.23f * 1.06f);
}

}  // namespace
}  // namespace purlwick::test
