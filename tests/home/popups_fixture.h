// The real game inside a level, with the settings and system popups at hand.
#pragma once

#include "engine/scene/node.h"
#include "framework/ui/ugui_manager.h"
#include "settlement/settlement_fixture.h"

namespace purlwick::test {

class PopupsFixture : public SettlementFixture {
 protected:
  template <class T = UIPanelBase>
  static T* Panel(std::string_view name) {
    return UGUIManager::Instance().GetUIPanelItem<T>(name);
  }
  // Once it has loaded.
  template <class T = UIPanelBase>
  T& WaitFor(std::string_view name) {
    driver.Until(name, [name] { return Panel<T>(name) != nullptr; });
    return *Panel<T>(name);
  }
  // Starts the game again from its saves, into the same level.
  void RelaunchIntoLevel() {
    const int level = UserLevelDataModelManager::Instance().GetLevelId();
    Play("relaunch");
    driver.WhenSavesLoaded([level] { SetConstant("win_page_after", level + 1); });
    UntilBoard();
    SetConstant("win_page_after", 1);
    UntilPlayable();
  }
  static bool IsOpen(std::string_view name) { return UGUIManager::Instance().IsUIOpenOrOpening(name); }
  // Visible, as the player sees it.
  static bool Shows(const Node* node) { return node && node->ActiveInHierarchy(); }
};

}  // namespace purlwick::test
