// The piggy bank's settlement step with real panels: the settlement popup and the bank popup stand in for
// the views, and say how they closed as the views do.
#include "features/shop/model/piggy_bank_logic.h"
#include "engine/scene/camera.h"
#include "engine/ui/canvas.h"
#include "features/shop/shop_fixture.h"
#include "framework/ui/components.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"

namespace purlwick::test {
namespace {

// Takes the view's side of the contract by hand: a test sets `waiting` before the bank popup is
// laid over, and the logic's call clears it. The counter would show a second call as 2, which the
// flag alone could not.
class SettlementStandIn : public UIPanelBase, public IPiggySettlementView {
 public:
  bool IsWaitingMainUiOverlay() const override { return waiting; }
  void OnMainUiOverlayClosed() override {
    waiting = false;
    ++overlay_closed;
  }
  bool waiting = false;
  int overlay_closed = 0;
};

class PiggyBankLogicTest : public ShopFixture {
 protected:
  // The bank at level 37 after its first win, with the UI manager on a canvas.
  void Start(bool with_bank_popup) {
    Launch(kPiggyOn);
    RegisterFrameworkComponents();
    Node::Create("Camera").AddComponent<Camera>();
    Ref<Node> canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (const char* layer : {"BACKGROUND", "DEFAULT", "FEATURE", "TAB", "NOTICE", "EFFECT", "TRANSITION"})
      canvas->CreateChild(layer).Stretch();
    canvas->CreateChild("TOUCHMASK").SetActive(false);
    SingletonManager::CreateSingleton<UGUIManager>();
    SingletonManager::CreateSingleton<TextureManager>();
    UGUIManager::Instance().BindRoot(canvas.Get());
    Register(UIStringConfig::PIGGY_BANK_COMPLETE).m_Factory = &AttachPanel<SettlementStandIn>;
    // Left out, the bank popup has neither a config nor a template, and opening it fails. The last
    // test is built on that.
    if (with_bank_popup) Register(UIStringConfig::PIGGY_BANK);

    SetLevel(37);
    Piggy().ClearEligiblePiggyBankSettlementThisWin();
    Piggy().OnEligiblePiggyBankSettlement();
    ASSERT_TRUE(Piggy().ShouldShowPiggyBankSettlement());
  }
  UIConfigMsg& Register(const std::string& name) {
    assets.files["Panels/" + name + ".template"] = "{}";
    UGUIManager::Instance().RegisterUIConfig(
        name,
        {.m_Elayer = ELayers::NOTICE, .m_Name = name, .m_FolderName = "Panels", .m_TemplateName = name});
    // Looked up again and returned by reference, so a caller can still change the registered
    // config.
    return *UGUIManager::Instance().GetUIConfig(name);
  }
  static PiggyBankUILogic& Logic() { return *LogicManager::Find<PiggyBankUILogic>(); }
  static SettlementStandIn* Settlement() {
    return UGUIManager::Instance().GetUIPanelItem<SettlementStandIn>(UIStringConfig::PIGGY_BANK_COMPLETE);
  }
  // As the settlement popup's end of closing does, `handed_off` or not.
  void CloseSettlement(bool handed_off) {
    UGUIManager::Instance().CloseUI(UIStringConfig::PIGGY_BANK_COMPLETE);
    // The two ways of closing report to different methods: a handed-over win may still have to
    // wait for the bank popup, while a plain close ends the step.
    if (handed_off) {
      Logic().TryCompleteGameSettlementAfterPiggyFlow();
    } else {
      Logic().OnSettlementCompleteClosed();
    }
    Step(2);
  }

  int released = 0;
};

TEST_F(PiggyBankLogicTest, ThePlainSettlementReleasesTheWinWhenItCloses) {
  Start(true);
  Logic().TryShowSettlementFromGame([this] { ++released; });
  // The panel arrives only after some frames, so this flag covers the gap between the request and
  // the open popup.
  EXPECT_TRUE(Logic().IsOpeningComplete());
  Step(2);
  ASSERT_TRUE(Settlement());
  EXPECT_EQ(released, 0);
  CloseSettlement(false);
  EXPECT_EQ(released, 1);
}

TEST_F(PiggyBankLogicTest, ABankPopupLaidOverTheSettlementGivesItBackItsButtons) {
  Start(true);
  Logic().TryShowSettlementFromGame([this] { ++released; });
  Step(2);
  Settlement()->waiting = true;
  // 800 is the can-buy mark and below the full 1200.
  Piggy().Data().progress = 800;
  ASSERT_TRUE(Logic().TryOpenMainUiOverSettlement());
  Step(2);
  UGUIManager::Instance().CloseUI(UIStringConfig::PIGGY_BANK);
  Logic().OnMainUiClosed();
  EXPECT_EQ(Settlement()->overlay_closed, 1);
  // Closing the bank popup only returns to the settlement, which still holds the win until it
  // closes itself.
  EXPECT_EQ(released, 0);
  CloseSettlement(false);
  EXPECT_EQ(released, 1);
}

TEST_F(PiggyBankLogicTest, AHandOverToTheBankPopupReleasesTheWinWhenTheBankPopupCloses) {
  Start(true);
  Logic().TryShowSettlementFromGame([this] { ++released; });
  Step(2);
  Piggy().Data().progress = 1200;
  ASSERT_TRUE(Logic().TryOpenMainUiOverSettlement());
  // The hand-over is told before the settlement closes; the close then finds the bank popup still
  // open and leaves the win held.
  Logic().OnSettlementHandedOffToMainUi();
  CloseSettlement(true);
  EXPECT_EQ(released, 0);
  Step(2);
  UGUIManager::Instance().CloseUI(UIStringConfig::PIGGY_BANK);
  Logic().OnMainUiClosed();
  EXPECT_EQ(released, 1);
}

// The bank popup fails before the settlement hands over to it: nothing is left to wait for.
TEST_F(PiggyBankLogicTest, AHandOverToABankPopupThatFailedAtOnceStillReleasesTheWin) {
  Start(false);
  Logic().TryShowSettlementFromGame([this] { ++released; });
  Step(2);
  Piggy().Data().progress = 1200;
  ASSERT_TRUE(Logic().TryOpenMainUiOverSettlement());
  Logic().OnSettlementHandedOffToMainUi();
  // The failed opening has already been noted, so nothing is waited for and the close below
  // releases the win without any OnMainUiClosed call.
  EXPECT_FALSE(Logic().IsWaitingMainUiForGameSettlement());
  CloseSettlement(true);
  EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace purlwick::test
