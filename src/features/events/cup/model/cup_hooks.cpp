/*
 * Gives the cup its panel, home, avatar and level answers through one shared set of replaceable
 * functions. A plugged-in function takes over the whole call. Without one, panel calls go to the
 * UI manager, avatar picks and sprite names are worked out here, and the home and level questions
 * answer false. The player's own avatar has no such function and comes from the user data.
 */
#include "features/events/cup/model/cup_hooks.h"

#include "base/format.h"
#include "base/random.h"
#include "framework/ui/ugui_manager.h"
#include "player/user_data_manager.h"

namespace purlwick {

CupHooks& CupHooks::Current() {
  static CupHooks hooks;
  return hooks;
}

bool CupHooks::IsPanelOpen(std::string_view panel) {
  if (Current().isPanelOpen) return Current().isPanelOpen(panel);
  const auto* ui = UGUIManager::InstanceOrNull();
  return ui && ui->IsUIOpenOrOpening(panel);
}

void CupHooks::ShowPanel(const std::string& panel, UIDataPtr data, Owner owner,
                         std::function<void(bool)> on_loaded) {
  if (Current().showPanel) return Current().showPanel(panel, std::move(data), owner, std::move(on_loaded));
  auto* ui = UGUIManager::InstanceOrNull();
  // The callback must run even without a UI manager: callers clear an opening flag or finish a
  // queued task in it.
  if (!ui) {
    if (on_loaded) on_loaded(false);
    return;
  }
  ui->ShowUI<UIPanelBase>(panel, std::move(data), owner,
                          [on_loaded = std::move(on_loaded)](UIPanelBase* view) {
                            if (on_loaded) on_loaded(view != nullptr);
                          });
}

void CupHooks::ClosePanel(const std::string& panel) {
  if (Current().closePanel) return Current().closePanel(panel);
  if (auto* ui = UGUIManager::InstanceOrNull(); ui && ui->IsUIOpen(panel)) ui->CloseUI(panel);
}

bool CupHooks::IsHomeOpen() { return Current().isHomeOpen && Current().isHomeOpen(); }

int CupHooks::RandomAvatar(int excluded) {
  if (Current().randomAvatar) return Current().randomAvatar(excluded);
  // Eight avatars, as the profile offers them.
  if (excluded < 1 || excluded > 8) return Random::Global().Range(1, 9);
  // Draws from one id fewer and steps over the excluded one, so no redraw is needed. With
  // `excluded` 3 the draw is 1 to 7: 1 and 2 stay, 3 to 7 become 4 to 8.
  const int id = Random::Global().Range(1, 8);
  return id >= excluded ? id + 1 : id;
}

int CupHooks::PlayerAvatar() {
  const auto* user = UserDataManager::InstanceOrNull();
  return user && user->IsBound() ? user->UserHeadId() : 0;
}

bool CupHooks::LevelHasCupCats() { return Current().levelHasCupCats && Current().levelHasCupCats(); }

std::string CupHooks::AvatarSprite(int id, bool large) {
  if (Current().avatarSprite) return Current().avatarSprite(id, large);
  return large ? Format("Profile_Avatar{0}_{0}", id) : Format("Profile_Avatar{0}", id);
}

bool CupHooks::IsHomeAnimating() { return Current().isHomeAnimating && Current().isHomeAnimating(); }

}  // namespace purlwick
