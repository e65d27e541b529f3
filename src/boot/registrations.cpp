#include "boot/registrations.h"

#include "app/flow/main_game_base.h"
#include "app/popups/push_pop.h"
#include "app/popups/toast.h"
#include "boot/shop_feature.h"
#include "features/activities/model/daily_challenge_data.h"
#include "features/activities/model/daily_reward_data.h"
#include "features/activities/model/daily_streak_data.h"
#include "features/missions/model/daily_mission_ui_logic.h"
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
#include "puzzle/hud/bubble/bubble_logic.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/popups/angry_cat_fail.h"
#include "puzzle/hud/popups/dead_game.h"
#include "settlement/alternative/box_popup.h"
#include "settlement/alternative/level_complete_new_view.h"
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

// Every panel, in the order it is registered. The template is "UITemplate/<folder>/<name>.template".
struct PanelRow {
  const char* panel;
  ELayers layer;
  const char* folder;
  const char* name;
  PanelFactory factory;
};

using enum ELayers;
constexpr PanelRow kPanels[] = {
    // Rewards, and what surrounds an ad.
    {Panels::TOAST, EFFECT, "Toast", "Toast", &AttachPanel<ToastUIView>},
    {Panels::PUSH_POP, TRANSITION, "PushPop", "PushPop", &AttachPanel<PushPopUIView>},
    {Panels::REWARD_UI, NOTICE, "RewardsUI", "RewardsUI", &AttachPanel<RewardsUIView>},
    {Panels::REWARD_UI_CHEST, NOTICE, "RewardsUI", "RewardsUI_skeleton", &AttachPanel<RewardChestUIView>},
    {Panels::REWARD_UI_MASK, NOTICE, "RewardsUI", "RewardsUI_mask", &AttachPanel<RewardMaskUIView>},
    {Panels::AD_VIDEO, TRANSITION, "VideoLoading", "VideoLoading", &AttachPanel<AdVideoUIView>},
    {Panels::AD_VERTISEMENT_POP, TRANSITION, "AdvertisementPop", "AdvertisementPop",
     &AttachPanel<AdvertisementPopUIView>},
    {Panels::EXTRA_UI_VIEW, TRANSITION, "Extra", "ExtraUIVIew", &AttachPanel<ExtraUIView>},

    // Home and its popups.
    {Panels::MAIN_UI, FEATURE, "Home", "HomeRoot", &AttachPanel<HomeUIView>},
    {Panels::SETTING_UI, TAB, "Settings", "SettingPop", &AttachPanel<SettingsUIView>},
    {Panels::FEEDBACK_UI, NOTICE, "Settings", "FeedbackUI", &AttachPanel<FeedbackUIView>},
    {Panels::AGE_GET, NOTICE, "AgeSurvey", "AgeSurvey", &AttachPanel<AgeSurveyUIView>},
    {Panels::USER_PROFILE, NOTICE, "Prolile", "ProlileView", &AttachPanel<UserProfileView>},
    {Panels::ATTGUIDE_UI, NOTICE, "Att", "AttGuide", &AttachPanel<AttGuideUIView>},

    // Winning a level, and its introductions.
    {Panels::LEVEL_COMPLETE, FEATURE, "LevelComplete", "LevelComplete", &AttachPanel<LevelCompleteUIView>},
    {Panels::LEVEL_COMPLETE_NEW, FEATURE, "LevelComplete", "LevelCompleteNew",
     &AttachPanel<LevelCompleteNewUIView>},
    {Panels::LEVEL_COMPLETE_BOX_POP, NOTICE, "LevelComplete", "LevelCompleteBoxPop",
     &AttachPanel<LevelCompleteBoxPop>},
    {Panels::RATE_US, NOTICE, "Settings", "RateUsUI", &AttachPanel<RateUsUIView>},
    {Panels::ITEM_UNLOCKED_UI, NOTICE, "ItemUnlocked", "ItemUnlockedDlg", &AttachPanel<ItemUnlockedUIView>},
    {Panels::OBSTACLE_UI, NOTICE, "Obstacle", "ObstaclePanel", &AttachPanel<ObstacleUIView>},
    {Panels::TOUGHSTART, EFFECT, "Toughstart", "Toughstart", &AttachPanel<ToughstartUIView>},

    // Playing a level.
    {Panels::GameUIPanel, FEATURE, "GameUI", "GameUIPanel", &AttachPanel<GameUIPanelBase>},
    {Panels::DEAD_GAME, NOTICE, "DeadGame", "DeadGame", &AttachPanel<DeadGameUIView>},
    {Panels::ANGRY_CAT_FAIL_UIVIEW, NOTICE, "AngryCatFail", "AngryCatFail", &AttachPanel<AngryCatFailUIView>},
};

template <class Logic>
void AddLogic() {
  LogicManager::Instance().AddLogic<Logic>();
}

}  // namespace

void RegisterUIConfigHelper::RegisterUIConfigs() {
  UGUIManager& ui = UGUIManager::Instance();
  ui.BindRoot(MainGameBase::Instance().FindGameObject("Canvas"));
  for (const PanelRow& row : kPanels) {
    ui.RegisterUIConfig(row.panel, {.m_Elayer = row.layer,
                                    .m_Name = row.panel,
                                    .m_FolderName = std::string("UITemplate/") + row.folder,
                                    .m_TemplateName = row.name,
                                    .m_Factory = row.factory});
  }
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
  AddLogic<DailyMissionUILogic>();
  // The daily rewards.
  AddLogic<DailyRewardUILogic>();
  AddLogic<DailyStreakUILogic>();
  AddLogic<DailyChallengeUILogic>();
  ShopFeature::RegisterLogics();
}

}  // namespace purlwick
