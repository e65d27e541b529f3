/*
 * Fills or hides a reward row through its three references, with the count settable by itself so
 * that a number can change without the icon being set again.
 */
#include "settlement/win/reward_row.h"

#include "framework/ui/texture_manager.h"
#include "framework/ui/ui_panel_base.h"
#include "framework/utility/ugui_util.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {

void RewardRow::Show(UIPanelBase& panel, int item, int count) const {
  // The root may have been hidden by an earlier Hide.
  UGUIUtil::SetActive(root, true);
  SetCount(count);
  panel.SetScopedSprite(TextureManager::CommonSpritePath, UserPropDataManager::GetPropPicname(item), icon);
}

void RewardRow::SetCount(int count) const { UGUIUtil::SetText(count_text, Format("x{0}", count)); }

void RewardRow::Hide() const { UGUIUtil::SetActive(root, false); }

}  // namespace purlwick
