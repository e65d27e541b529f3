/*
 * Holds the built-in tables of panels and logics and copies them into the shared GameRegistry,
 * from which start-up later feeds the UI and logic managers. FillRegistry empties the registry,
 * copies these tables in, then has the data managers and the features add their rows.
 * RegisterUIConfigs and RegisterLogics only read the registry, so it must be filled before they
 * run, or they find nothing to register. EmptyRegistry is the way out: it runs the stop callbacks,
 * then drops every row.
 */
#include "boot/registrations.h"

#include "app/flow/main_game_base.h"
#include "app/popups/push_pop.h"
#include "app/popups/toast.h"
#include "boot/data_models.h"
#include "boot/features.h"
#include "boot/registry.h"
#include "debug/debug_ui_logic.h"
#include "features/activities/model/daily_challenge_data.h"
#include "features/activities/model/daily_reward_data.h"
#include "features/activities/model/daily_streak_data.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "features/events/cup/model/cup_ui_logic.h"
#include "features/events/race/model/race_ui_logic.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "features/missions/model/daily_mission_ui_logic.h"
#include "features/missions/ui/achievement_logic.h"
#include "features/missions/ui/mission_rewards_logic.h"
#include "features/rating_prompt/ui/rate_us_logic.h"
#include "features/shop/model/piggy_bank_logic.h"
#include "features/shop/model/pinata_logic.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/shop_offers.h"
#include "features/uninstall_retention/ui/uninstall_retention_logic.h"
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

// Every logic, boot's and the features', each with how long it lives. Start-up makes those for the whole run
// in this order (each one's `OnInit`), which is also the order in which `LogicManager::AddTaskLink` would ask
// them for their popups, though the game never asks them all at once: each screen queues its popups through
// its own rows. Home's comes last. A level game makes its own when it starts, in this order.
enum class Lives { kWholeRun, kLevelGame };
// The lifetime is needed only while the table is sorted: AddLogics uses it to choose a list and
// passes on the row alone.
struct LogicTableRow {
  Lives lives;
  GameRegistry::LogicRow row;
};
// Creates no logic. The row holds the type's name and two functions, and the logic comes into
// being when someone calls the row's add with a manager.
template <class Logic>
LogicTableRow ForTheRun() {
  return {Lives::kWholeRun, GameRegistry::LogicOf<Logic>()};
}
// Rows made here end up in level_game_logics, which RegisterLogics does not read, so start-up
// leaves them alone.
template <class Logic>
LogicTableRow ForALevelGame() {
  return {Lives::kLevelGame, GameRegistry::LogicOf<Logic>()};
}

// Splits the one table into two lists, each keeping the table's relative order: rows of run,
// level, run put the first and third into logics and the second into level_game_logics. Moving a
// row therefore changes when its OnInit runs relative to the others on its list.
void AddLogics(GameRegistry& game) {
  // Built at each call and not constexpr like kPanels, because these rows hold std::function
  // objects, while a panel row is made of plain pointers and an enum.
  const LogicTableRow logics[] = {
      ForTheRun<DebugUILogic>(),
      ForTheRun<AdVideoUILogic>(),
      ForTheRun<RewardsUILogic>(),
      ForTheRun<MissionRewardsUILogic>(),
      ForTheRun<ToastUILogic>(),
      ForTheRun<LevelCompleteUILogic>(),
      ForTheRun<SettingsUILogic>(),
      ForTheRun<FeedbackUILogic>(),
      ForTheRun<AdvertisementPopUILogic>(),
      ForTheRun<ExtraUILogic>(),
      ForTheRun<PushPopUILogic>(),
      ForTheRun<DailyRewardUILogic>(),
      ForTheRun<DailyStreakUILogic>(),
      ForTheRun<FennowCupUILogic>(),
      ForTheRun<FennowFlightUILogic>(),
      ForTheRun<DailyChallengeUILogic>(),
      ForTheRun<MoveADSUILogic>(),
      ForTheRun<IapBundle3In1UILogic>(),
      ForTheRun<ShopUILogic>(),
      ForTheRun<AgeSurveyUILogic>(),
      ForTheRun<UninstallRetentionUILogic>(),
      ForTheRun<ATTGuideUILogic>(),
      ForTheRun<CollectUILogic>(),
      ForTheRun<BubbleItemUILogic>(),
      ForTheRun<StartTipsUILogic>(),
      ForTheRun<StreakTipsUILogic>(),
      ForTheRun<DailyMissionUILogic>(),
      ForTheRun<JourneyUILogic>(),
      ForTheRun<AchievementUILogic>(),
      ForTheRun<PinataUILogic>(),
      ForTheRun<AngryCatFailUILogic>(),
      ForTheRun<PiggyBankUILogic>(),
      ForTheRun<LevelHintUILogic>(),
      ForTheRun<HomeUILogic>(),

      // A level game adds its three when it is made, in this order.
      ForALevelGame<RateUsUILogic>(),
      ForALevelGame<ItemUnlockedUILogic>(),
      ForALevelGame<ObstacleUILogic>(),
  };
  // The conditional yields a reference to one of the two vectors, so push_back works on the
  // registry's own list and not on a copy.
  for (const LogicTableRow& logic : logics)
    (logic.lives == Lives::kWholeRun ? game.logics : game.level_game_logics).push_back(logic.row);
}

}  // namespace

void FillRegistry() {
  // Emptying first makes a repeated fill harmless: the hooks plugged by the last one are
  // unplugged, and the lists that AddLogics appends to do not end up with each logic twice.
  EmptyRegistry();
  GameRegistry& game = GameRegistry::Current();
  // The copied rows still point at the table's strings, which is fine for literals. A row added
  // elsewhere must likewise use text that outlives the registry, since PanelRow stores bare
  // pointers.
  game.panels.assign(std::begin(kPanels), std::end(kPanels));
  AddLogics(game);
  AddDataManagers(game);
  // Features come last, so their panels follow the built-in ones in the list and are registered
  // after them.
  RegisterFeatures(game);
}

void EmptyRegistry() {
  // The callbacks run in the order they were added, while the registry is still full, so they can
  // still read its rows. None of them may call AddStopped or empty the registry, as that would
  // change the vector during this loop.
  for (const std::function<void()>& stopped : GameRegistry::Current().stopped) stopped();
  // Clears the list of callbacks too, so a second call in a row runs nothing.
  GameRegistry::Current() = {};
}

void RegisterUIConfigHelper::RegisterUIConfigs() {
  UGUIManager& ui = UGUIManager::Instance();
  // The canvas is looked up through the app root, so the MainGameBase instance must exist by now.
  ui.BindRoot(MainGameBase::Instance().FindGameObject("Canvas"));
  for (const GameRegistry::PanelRow& row : GameRegistry::Current().panels) {
    // The panel's constant serves as both key and m_Name, while folder and template come from the
    // row: MAIN_UI, with "Home" and "HomeRoot", gets the folder "UITemplate/Home" and the template
    // "HomeRoot". Several panels may share a folder, as the three reward panels do.
    ui.RegisterUIConfig(row.panel, {.m_Elayer = row.layer,
                                    .m_Name = row.panel,
                                    .m_FolderName = std::string("UITemplate/") + row.folder,
                                    .m_TemplateName = row.name,
                                    .m_Factory = row.factory});
  }
}

void RegisterLogicHelper::RegisterLogics() {
  LogicManager& logics = LogicManager::Instance();
  // The logics are made one by one in list order, so one that looks up another during its OnInit
  // finds only those above it in the table.
  for (const GameRegistry::LogicRow& row : GameRegistry::Current().logics) row.add(logics);
}

}  // namespace purlwick
