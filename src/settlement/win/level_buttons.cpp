/*
 * Chooses one button variant under a group node, labels it, and shows or hides the group. Bind
 * comes first, since the other methods do nothing while the group is null. ShowLevel and ShowTerm
 * each pick a variant and store the next level, then let RefreshPinataButton put the pinata button
 * in its place where the level calls for it. Neither makes the group visible, which is left to
 * SetVisible.
 */
#include "settlement/win/level_buttons.h"

#include <algorithm>

#include "framework/audio/audio_manager.h"
#include "framework/core/module_manager.h"
#include "framework/device/vibrate_module.h"
#include "framework/utility/ugui_util.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/levels/asset_utility.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick {
namespace {

// By difficulty.
constexpr const char* kVariants[] = {"Normal", "Hard", "SuperHard"};
// The last index, 2, so the clamp and the loops below stay within the array.
constexpr int kHardest = std::size(kVariants) - 1;

}  // namespace

void LevelButtons::Bind(Ref<Node> group, Owner owner, const std::function<void()>& on_click) {
  group_ = group;
  if (!group_) return;
  // The buttons share one click handler, so it does not matter which variant is showing.
  for (Button* button : group_->GetComponentsInChildren<Button>())
    UGUIUtil::SetButtonClick(button, owner, on_click);
  UGUIUtil::SetActive(group_->FindDeep("Btn_PinataLevel"), false);
  group_->SetActive(false);
}

void LevelButtons::ShowLevel(int next_level) {
  if (!group_) return;
  const int difficulty =
      std::clamp(PurlwickAssetUtility::GetLevelDifficulty(UserLevelDataModelManager::Instance().GetLevelId()),
                 0, kHardest);
  for (int variant = 0; variant <= kHardest; ++variant)
    UGUIUtil::SetActive(group_->Find(kVariants[variant]), variant == difficulty);
  for (Label* label : group_->GetComponentsInChildren<Label>()) label->SetTerm("home_play", next_level);
  // Stored before the refresh, which reads it.
  next_level_ = next_level;
  RefreshPinataButton();
}

void LevelButtons::RefreshPinataButton() {
  if (!group_) return;
  Node* normal = group_->Find(kVariants[0]);
  Node* pinata_button = group_->FindDeep("Btn_PinataLevel");
  if (!normal || !pinata_button) return;
  // The test may be unset, and a next level of 0 means there is none, so both are checked before
  // the call.
  const auto& is_pinata = SettlementPopupRows::Current().is_pinata_level;
  const bool pinata = is_pinata && next_level_ > 0 && is_pinata(next_level_);
  pinata_button->SetActive(pinata);
  // Set in both directions, so that a later refresh for an ordinary level brings the normal button
  // back.
  if (Node* own = normal->Find("Btn_Level")) own->SetActive(!pinata);
  if (!pinata) return;
  // ShowLevel may have picked a harder variant, which would leave the pinata button inside a
  // hidden parent.
  for (int variant = 0; variant <= kHardest; ++variant)
    UGUIUtil::SetActive(group_->Find(kVariants[variant]), variant == 0);
}

void LevelButtons::ShowTerm(const std::string& term) {
  if (!group_) return;
  for (int variant = 0; variant <= kHardest; ++variant)
    UGUIUtil::SetActive(group_->Find(kVariants[variant]), variant == 0);
  for (Label* label : group_->GetComponentsInChildren<Label>()) label->SetTerm(term);
  // Not the next level's button, so never the pinata's.
  next_level_ = 0;
  RefreshPinataButton();
}

void LevelButtons::SetVisible(bool visible) {
  // Returning when nothing changes keeps the sound and the pulse from repeating.
  if (!group_ || group_->ActiveSelf() == visible) return;
  group_->SetActive(visible);
  if (!visible) return;
  AudioManager::Instance().PlaySound(AudioConst::WIN_NEXT);
  if (auto* vibration = ModuleManager::FindModule<VibrateModule>())
    vibration->PlayVibrate(EVibrationType::LEVEL2);
}

// A hidden parent counts as not visible here, whereas SetVisible compares the group's own state.
bool LevelButtons::IsVisible() const { return group_ && group_->ActiveInHierarchy(); }

}  // namespace purlwick
