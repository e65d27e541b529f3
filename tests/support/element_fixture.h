// Single board views on the shipped templates, without a binder. Cell (0, 0) is at the world's origin.
#pragma once

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/time.h"
#include "engine/loop/engine.h"
#include "puzzle/rules/level_runtime.h"
#include "puzzle/view/effects/color_complete_presenter.h"
#include "puzzle/view/elements/components.h"
#include "puzzle/view/elements/dispenser_view.h"
#include "puzzle/view/elements/piece_view.h"
#include "support/boards.h"
#include "support/built_content.h"

namespace purlwick::test {

// Puts single board views under one board node, on a headless engine and the built content. The
// constructor registers the components before any template is loaded. A test that needs pieces
// sets up level and then calls Start, which builds the runtime from level as it stands. PieceView
// looks its piece up in that runtime, so it needs Start first and an id that the runtime knows.
class ElementFixture : public testing::Test {
 protected:
  ElementFixture() {
    RegisterBoardElementComponents();
    RegisterBoardEffectComponents();
  }

  std::shared_ptr<Template> Load(std::string_view name) const {
    return content.Assets().Load<Template>(Format("Purlwick/Templates/{0}.template", name));
  }
  template <class View>
  View& Make(std::string_view name) {
    return *Instantiate(*Load(name), board.Get()).template GetComponent<View>();
  }

  void Start() { runtime = std::make_unique<MvpLevelRuntime>(level); }
  MvpPieceView& PieceView(int id) {
    auto& view = Make<MvpPieceView>("Base/PieceTemplate");
    view.Bind(*runtime->FindPiece(id), 1, {}, Load("Base/SegmentView"), Load("Main/PieceCombineTemplate"));
    return view;
  }

  void Pass(double seconds) {
    // Rounds to whole frames at 60 a second: 0.5 runs 30 of them, while 0.005 is 0.3 of a frame
    // and runs none.
    for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) engine.Step();
  }
  // The text on the first node of that name, or nothing while it is hidden.
  static std::string TextOf(const Component& view, std::string_view name) {
    for (const WorldText* text :
         view.GetNode().GetComponentsInChildren<WorldText>(/*includeInactive=*/false)) {
      if (text->GetNode().Name() == name) return text->text;
    }
    // Also reached when no node has that name, so an empty result alone does not show that the
    // text is hidden.
    return "";
  }
  static void ExpectAt(Vec2 actual, Vec2 expected) {
    EXPECT_LT(Distance(actual, expected), 1e-3f) << actual.ToString() << " is not " << expected.ToString();
  }

  MvpLevelConfig level = OpenBoard(8, 8);
  std::unique_ptr<MvpLevelRuntime> runtime;
  Engine engine{{.headless = true}};
  BuiltContent content;
  Ref<Node> board = Node::Create("Board");
};

}  // namespace purlwick::test
