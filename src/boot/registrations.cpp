#include "boot/registrations.h"

#include "app/flow/main_game_base.h"
#include "app/popups/push_pop.h"
#include "app/popups/toast.h"
#include "boot/data_models.h"
#include "boot/features.h"
#include "boot/registry.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/ugui_manager.h"
#include "home/ads/ad_break_notice.h"
#include "home/ads/extra_intro.h"
#include "home/ads/video_loading.h"
#include "home/popups/age_survey.h"
#include "home/popups/att_guide.h"
#include "home/popups/feedback_logic.h"
#include "home/popups/feedback_view.h"
#include "home/popups/settings.h"
#include "home/popups/user_profile.h"
#include "home/rewards/reward_views.h"
#include "home/screen/home_logic.h"
#include "home/screen/home_ui_view.h"
#include "player/panel_names.h"
#include "puzzle/hud/bubble/bubble_logic.h"
#include "puzzle/hud/game_ui_panel.h"
#include "puzzle/hud/popups/angry_cat_fail.h"
#include "puzzle/hud/popups/dead_game.h"
#include "screens/next_level_bubble/level_hint_logic.h"
#include "settlement/alternative/box_popup.h"
#include "settlement/alternative/level_complete_new_view.h"
#include "settlement/introductions/booster_introduction.h"
#include "settlement/introductions/introduction_views.h"
#include "settlement/introductions/obstacle_introduction.h"
#include "settlement/level_complete_logic.h"
#include "settlement/start/start_tips_logic.h"
#include "settlement/start/streak_tips_logic.h"
#include "settlement/start/toughstart_view.h"
#include "settlement/win/level_complete_view.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;

using enum ELayers;
// The built-in panels. The template is "UITemplate/<folder>/<name>.template".
constexpr GameRegistry::PanelRow kPanels[] = {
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
    {Panels::ITEM_UNLOCKED_UI, NOTICE, "ItemUnlocked", "ItemUnlockedDlg", &AttachPanel<ItemUnlockedUIView>},
    {Panels::OBSTACLE_UI, NOTICE, "Obstacle", "ObstaclePanel", &AttachPanel<ObstacleUIView>},
    {Panels::TOUGHSTART, EFFECT, "Toughstart", "Toughstart", &AttachPanel<ToughstartUIView>},

    // Playing a level.
    {Panels::GameUIPanel, FEATURE, "GameUI", "GameUIPanel", &AttachPanel<GameUIPanelBase>},
    {Panels::DEAD_GAME, NOTICE, "DeadGame", "DeadGame", &AttachPanel<DeadGameUIView>},
    {Panels::ANGRY_CAT_FAIL_UIVIEW, NOTICE, "AngryCatFail", "AngryCatFail", &AttachPanel<AngryCatFailUIView>},
};

// The built-in logics for the whole run. Their ranks and the features' are a hundred apart, in the one order
// of registration for all of them (`GameRegistry::AddLogic`); home's comes last.
void RegisterBuiltInLogics(GameRegistry& game) {
  // 100: the debug panel's.
  game.AddLogic<AdVideoUILogic>(200);
  game.AddLogic<RewardsUILogic>(300);
  // 400: the mission rewards'.
  game.AddLogic<ToastUILogic>(500);
  game.AddLogic<LevelCompleteUILogic>(600);
  game.AddLogic<SettingsUILogic>(700);
  game.AddLogic<FeedbackUILogic>(800);
  game.AddLogic<AdvertisementPopUILogic>(900);
  game.AddLogic<ExtraUILogic>(1000);
  game.AddLogic<PushPopUILogic>(1100);
  // 1200 to 1900: the daily reward's, the win streak's, the cup's, the race's, the daily challenge's, the
  // remove-ads and three-in-one offers' and the shop's.
  game.AddLogic<AgeSurveyUILogic>(2000);
  // 2100: the uninstall-retention gift's.
  game.AddLogic<ATTGuideUILogic>(2200);
  // 2300: the collect event's.
  game.AddLogic<BubbleItemUILogic>(2400);
  game.AddLogic<StartTipsUILogic>(2500);
  game.AddLogic<StreakTipsUILogic>(2600);
  // 2700 to 3000: the daily missions', the journey's, the achievements', the pinata's.
  game.AddLogic<AngryCatFailUILogic>(3100);
  // 3200: the piggy bank's.
  game.AddLogic<LevelHintUILogic>(3300);
  game.AddLogic<HomeUILogic>(3400);
}

}  // namespace

void FillRegistry() {
  EmptyRegistry();
  GameRegistry& game = GameRegistry::Current();
  game.panels.assign(std::begin(kPanels), std::end(kPanels));
  RegisterBuiltInLogics(game);
  // While a level game runs.
  game.AddLevelGameLogic<ItemUnlockedUILogic>();
  game.AddLevelGameLogic<ObstacleUILogic>();
  RegisterBuiltInDataManagers(game);
  RegisterFeatures(game);
}

void EmptyRegistry() {
  for (const std::function<void()>& stopped : GameRegistry::Current().stopped) stopped();
  GameRegistry::Current() = {};
}

void RegisterUIConfigHelper::RegisterUIConfigs() {
  UGUIManager& ui = UGUIManager::Instance();
  ui.BindRoot(MainGameBase::Instance().FindGameObject("Canvas"));
  for (const GameRegistry::PanelRow& row : GameRegistry::Current().panels) {
    ui.RegisterUIConfig(row.panel, {.m_Elayer = row.layer,
                                    .m_Name = row.panel,
                                    .m_FolderName = std::string("UITemplate/") + row.folder,
                                    .m_TemplateName = row.name,
                                    .m_Factory = row.factory});
  }
}

void RegisterLogicHelper::RegisterLogics() {
  LogicManager& logics = LogicManager::Instance();
  for (const GameRegistry::LogicRow& row : GameRegistry::Current().logics) row.add(logics);
}

}  // namespace purlwick
