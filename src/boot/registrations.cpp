#include "boot/registrations.h"

#include "app/flow/main_game_base.h"
#include "app/popups/push_pop.h"
#include "app/popups/toast.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/ugui_manager.h"
#include "home/ads/ad_break_notice.h"
#include "home/ads/extra_intro.h"
#include "home/ads/video_loading.h"
#include "home/hints/level_hint_logic.h"
#include "home/popups/age_survey.h"
#include "home/popups/att_guide.h"
#include "home/popups/feedback.h"
#include "home/popups/settings.h"
#include "home/popups/uninstall_retention.h"
#include "home/popups/user_profile.h"
#include "home/rewards/reward_views.h"
#include "home/screen/home_ui_view.h"
#include "player/panel_names.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/popups/angry_cat_fail.h"
#include "puzzle/hud/popups/dead_game.h"
#include "settlement/alternative/box_popup.h"
#include "settlement/alternative/level_complete_new_view.h"
#include "settlement/bubble/bubble_logic.h"
#include "settlement/introductions/introduction_views.h"
#include "settlement/level_complete_logic.h"
#include "settlement/rate_us_view.h"
#include "settlement/start/start_tips_logic.h"
#include "settlement/start/streak_tips_logic.h"
#include "settlement/start/toughstart_view.h"
#include "settlement/win/level_complete_view.h"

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
  AddPanel<RewardsUIView>(Panels::REWARD_UI, NOTICE, "RewardsUI", "RewardsUI");
  AddPanel<RewardChestUIView>(Panels::REWARD_UI_CHEST, NOTICE, "RewardsUI", "RewardsUI_skeleton");
  AddPanel<RewardMaskUIView>(Panels::REWARD_UI_MASK, NOTICE, "RewardsUI", "RewardsUI_mask");
  AddPanel<AdVideoUIView>(Panels::AD_VIDEO, TRANSITION, "VideoLoading", "VideoLoading");
  AddPanel<AdvertisementPopUIView>(Panels::AD_VERTISEMENT_POP, TRANSITION, "AdvertisementPop",
                                   "AdvertisementPop");
  AddPanel<ExtraUIView>(Panels::EXTRA_UI_VIEW, TRANSITION, "Extra", "ExtraUIVIew");

  // Home and its popups.
  AddPanel<HomeUIView>(Panels::MAIN_UI, FEATURE, "Home", "HomeRoot");
  AddPanel<SettingsUIView>(Panels::SETTING_UI, TAB, "Settings", "SettingPop");
  AddPanel<FeedbackUIView>(Panels::FEEDBACK_UI, NOTICE, "Settings", "FeedbackUI");
  AddPanel<AgeSurveyUIView>(Panels::AGE_GET, NOTICE, "AgeSurvey", "AgeSurvey");
  AddPanel<UserProfileView>(Panels::USER_PROFILE, NOTICE, "Prolile", "ProlileView");
  AddPanel<AttGuideUIView>(Panels::ATTGUIDE_UI, NOTICE, "Att", "AttGuide");

  // Winning a level, and its introductions.
  AddPanel<LevelCompleteUIView>(Panels::LEVEL_COMPLETE, FEATURE, "LevelComplete", "LevelComplete");
  AddPanel<LevelCompleteNewUIView>(Panels::LEVEL_COMPLETE_NEW, FEATURE, "LevelComplete", "LevelCompleteNew");
  AddPanel<LevelCompleteBoxPop>(Panels::LEVEL_COMPLETE_BOX_POP, NOTICE, "LevelComplete",
                                "LevelCompleteBoxPop");
  AddPanel<RateUsUIView>(Panels::RATE_US, NOTICE, "Settings", "RateUsUI");
  AddPanel<ItemUnlockedUIView>(Panels::ITEM_UNLOCKED_UI, NOTICE, "ItemUnlocked", "ItemUnlockedDlg");
  AddPanel<ObstacleUIView>(Panels::OBSTACLE_UI, NOTICE, "Obstacle", "ObstaclePanel");
  AddPanel<ToughstartUIView>(Panels::TOUGHSTART, EFFECT, "Toughstart", "Toughstart");

  // Playing a level.
  AddPanel<GameUIPanelBase>(Panels::GameUIPanel, FEATURE, "GameUI", "GameUIPanel");
  AddPanel<DeadGameUIView>(Panels::DEAD_GAME, NOTICE, "DeadGame", "DeadGame");
  AddPanel<AngryCatFailUIView>(Panels::ANGRY_CAT_FAIL_UIVIEW, NOTICE, "AngryCatFail", "AngryCatFail");
}

// This is also the order in which features offer their popups.
void RegisterLogicHelper::RegisterLogics() {
  AddLogic<ToastUILogic>();
  AddLogic<LevelCompleteUILogic>();
  AddLogic<PushPopUILogic>();
  AddLogic<RewardsUILogic>();
  AddLogic<AdvertisementPopUILogic>();
  AddLogic<AdVideoUILogic>();
  AddLogic<ExtraUILogic>();
  AddLogic<BubbleItemUILogic>();
  AddLogic<StartTipsUILogic>();
  AddLogic<StreakTipsUILogic>();
  AddLogic<AngryCatFailUILogic>();
  AddLogic<LevelHintUILogic>();
  // Settings and the small popups around home.
  AddLogic<SettingsUILogic>();
  AddLogic<FeedbackUILogic>();
  AddLogic<AgeSurveyUILogic>();
  AddLogic<ATTGuideUILogic>();
  AddLogic<UninstallRetentionUILogic>();
}

}  // namespace purlwick
