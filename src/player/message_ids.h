// The ids of the message bus, with the payload of those that carry one. They are never stored.
#pragma once

#include "framework/ui/ui_messages.h"

namespace purlwick {

struct MessageIdConfig {
  enum : int {
    EVENT_NORMALRES_CHANGE,  // Message (ResChangeMsg or TimerResChangeMsg)
    ON_TIME_UPDATE,
    ON_SELECT_ITEM,
    ON_REFRESH_MAIN,
    CHANGE_GAME_TIMER_STATE,
    ON_PAUSE,
    ON_PROP_CHANGE,  // int (item id)
    SET_GUIDE_POSITION,
    ON_GUIDE_CLICK,
    MSG_COLOR_COLLECTED_REWARD,  // Message
    ON_ACT_UPDATE,
    ON_ACT_START,  // int
    CROSS_DAY,
    MSG_COLOR_COLLECTED_GUIDE,  // Message
    CLICK_COLOR_COLLECTED_GUIDE,
    FLY_TIMER_START,
    FLY_COINSONMAIN,
    REFRESH_REWARD_ADS,
    HIDE_SHOP_PACK,
    ADS_INTERSTITIAL1_SHOW,
    ADS_INTERSTITIAL1_SHOWRESULT,
    ADS_INTERSTITIAL1_CLOSE,
    ADS_REWARD1_SHOW,
    ADS_REWARD1_SHOWRESULT,
    ADS_REWARD1_REWAEDRESULT,  // Message (RewardResultMsg)
    ADS_REWARD1_CLOSE,
    OnClaimDailyReward,
    RefreshDCGameTime,
    OpenPopUI,
    ShowAD,
    OnAnyUGUIButtonClick,  // object array
    ON_GO_TO_DC_GAME,
    APP_SHORTCUT_CLICKED,  // object array
    ON_CLICK_DC_ICON,
    ON_CLICK_DC_WELCOME_BTN,
    ON_HOME_TO_MAIN_GAME,
    USER_HEAD_CHANGED,  // int (avatar id)
    BUBBLE_AD_SUCCESS,
    DEBUG_SHOW_BUBBLE,
    DEBUG_HIDE_BUBBLE,
    BUBBLE_AD_RESTART,
    ON_CAT_CONSUMED,
    ON_HOME_TO_JOURNEY_GAME,                  // int
    ON_DAILY_MISSION_UPDATE,                  // int
    ON_DAILY_MISSION_REWARD_PROGRESS_UPDATE,  // int
    ON_DAILY_MISSION_PROGRESS_UPDATE,
    ON_DAILY_MISSION_REWARD_UPDATE,  // int
    ON_MOTIVATE_FEEDBACK,
  };
};

static_assert(MessageIdConfig::OpenPopUI == kOpenPopUIMessage);
static_assert(MessageIdConfig::OnAnyUGUIButtonClick == kAnyButtonPressedMessage);

}  // namespace purlwick
