#include "boot/registrations.h"

#include "app/flow/main_game_base.h"
#include "app/popups/push_pop.h"
#include "app/popups/toast.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;

// The template is "UITemplate/<folder>/<name>.template".
template <class View = UIPanelBase>
void AddPanel(const char* panel, ELayers layer, const char* folder, const char* name) {
  UIConfigMsg config{.m_Elayer = layer,
                     .m_Name = panel,
                     .m_FolderName = std::string("UITemplate/") + folder,
                     .m_TemplateName = name};
  config.m_Factory = &AttachPanel<View>;
  UGUIManager::Instance().RegisterUIConfig(panel, std::move(config));
}

template <class Logic>
void AddLogic() {
  LogicManager::Instance().AddLogic<Logic>();
}

}  // namespace

void RegisterUIConfigHelper::RegisterUIConfigs() {
  using enum ELayers;
  UGUIManager::Instance().BindRoot(MainGameBase::Instance().FindGameObject("Canvas"));

  // Rewards, and what surrounds an ad.
  AddPanel<ToastUIView>(Panels::TOAST, EFFECT, "Toast", "Toast");
  AddPanel<PushPopUIView>(Panels::PUSH_POP, TRANSITION, "PushPop", "PushPop");

  // Home and its popups.
  AddPanel(Panels::MAIN_UI, FEATURE, "Home", "HomeRoot");

  // Winning a level, and its introductions.

  // Playing a level.
  AddPanel(Panels::GameUIPanel, FEATURE, "GameUI", "GameUIPanel");
}

// This is also the order in which features offer their popups.
void RegisterLogicHelper::RegisterLogics() {
  AddLogic<ToastUILogic>();
  AddLogic<PushPopUILogic>();
}

}  // namespace purlwick
