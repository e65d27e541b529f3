#include "settlement/win/level_buttons.h"

#include <algorithm>

#include "framework/audio/audio_manager.h"
#include "framework/core/module_manager.h"
#include "framework/device/vibrate_module.h"
#include "framework/utility/ugui_util.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/levels/asset_utility.h"

namespace purlwick {
namespace {

// By difficulty.
constexpr const char* kVariants[] = {"Normal", "Hard", "SuperHard"};
constexpr int kHardest = std::size(kVariants) - 1;

}  // namespace

void LevelButtons::Bind(Ref<Node> group, Owner owner, const std::function<void()>& on_click) {
  group_ = group;
  if (!group_) return;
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
}

void LevelButtons::ShowTerm(const std::string& term) {
  if (!group_) return;
  for (int variant = 0; variant <= kHardest; ++variant)
    UGUIUtil::SetActive(group_->Find(kVariants[variant]), variant == 0);
  for (Label* label : group_->GetComponentsInChildren<Label>()) label->SetTerm(term);
}

void LevelButtons::SetVisible(bool visible) {
  if (!group_ || group_->ActiveSelf() == visible) return;
  group_->SetActive(visible);
  if (!visible) return;
  AudioManager::Instance().PlaySound(AudioConst::WIN_NEXT);
  if (auto* vibration = ModuleManager::FindModule<VibrateModule>())
    vibration->PlayVibrate(EVibrationType::LEVEL2);
}

bool LevelButtons::IsVisible() const { return group_ && group_->ActiveInHierarchy(); }

}  // namespace purlwick
