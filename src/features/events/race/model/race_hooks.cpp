/*
 * Passes each panel, home and avatar request to the callback plugged into the one shared RaceHooks
 * object, and answers with a default where that callback is empty. Panel defaults go to
 * UGUIManager and cope with its absence. Home has no default: it counts as closed until isHomeOpen
 * is plugged in, and as not animating without isHomeAnimating.
 */
#include "features/events/race/model/race_hooks.h"

#include "base/format.h"
#include "base/random.h"
#include "framework/ui/ugui_manager.h"
#include "player/user_data_manager.h"

namespace purlwick {

RaceHooks& RaceHooks::Current() {
  static RaceHooks hooks;
  return hooks;
}

bool RaceHooks::IsPanelOpen(std::string_view panel) {
  if (Current().isPanelOpen) return Current().isPanelOpen(panel);
  const auto* ui = UGUIManager::InstanceOrNull();
  return ui && ui->IsUIOpen(panel);
}

void RaceHooks::ShowPanel(const std::string& panel, UIDataPtr data, Owner owner, OnLoaded on_loaded,
                          std::function<bool()> can_open) {
  if (Current().showPanel)
    return Current().showPanel(panel, std::move(data), owner, std::move(on_loaded), std::move(can_open));
  auto* ui = UGUIManager::InstanceOrNull();
  if (!ui) {
    // The callback still runs, with null and before this call returns, so the caller can release
    // an opening flag or a task it holds.
    if (on_loaded) on_loaded(nullptr);
    return;
  }
  ui->ShowUI<UIPanelBase>(
      panel, std::move(data), owner,
      [on_loaded = std::move(on_loaded)](UIPanelBase* view) {
        if (on_loaded) on_loaded(view);
      },
      {}, std::move(can_open));
}

void RaceHooks::ClosePanel(const std::string& panel) {
  if (Current().closePanel) return Current().closePanel(panel);
  if (auto* ui = UGUIManager::InstanceOrNull(); ui && ui->IsUIOpen(panel)) ui->CloseUI(panel);
}

bool RaceHooks::IsHomeOpen() { return Current().isHomeOpen && Current().isHomeOpen(); }

bool RaceHooks::IsHomeIdle() {
  return IsHomeOpen() && !(Current().isHomeAnimating && Current().isHomeAnimating());
}

int RaceHooks::RandomAvatar(int excluded) {
  if (Current().randomAvatar) return Current().randomAvatar(excluded);
  // Eight avatars, as the profile offers them.
  if (excluded < 1 || excluded > 8) return Random::Global().Range(1, 9);
  // One id fewer is drawn, then the excluded one is stepped over: with 3 excluded, draws 1 and 2
  // stay and 3 to 7 become 4 to 8.
  const int id = Random::Global().Range(1, 8);
  return id >= excluded ? id + 1 : id;
}

int RaceHooks::PlayerAvatar() {
  const auto* user = UserDataManager::InstanceOrNull();
  return user && user->IsBound() ? user->UserHeadId() : 0;
}

std::string RaceHooks::AvatarSprite(int id, bool large) {
  if (Current().avatarSprite) return Current().avatarSprite(id, large);
  return large ? Format("Profile_Avatar{0}_{0}", id) : Format("Profile_Avatar{0}", id);
}

}  // namespace purlwick
