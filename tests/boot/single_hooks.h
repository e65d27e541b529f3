// Every single hook through which a lower layer calls a higher one: the level page's, the HUD's, the
// platform's, the framework's and the features', and home's and the win panels'. `HOOK(Struct, member)` once
// for each, where `Struct::Current().member` is the hook and `Struct().member` is what it holds unanswered.
#pragma once

#include "features/activities/model/activity_hooks.h"
#include "features/events/collect/model/collect_hooks.h"
#include "features/events/cup/model/cup_hooks.h"
#include "features/events/race/model/race_hooks.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "features/missions/model/mission_hooks.h"
#include "features/missions/ui/mission_view_hooks.h"
#include "framework/core/hooks.h"
#include "home/screen/home_rows.h"
#include "platform/hooks.h"
#include "player/hooks.h"
#include "player/mission_progress.h"
#include "puzzle/hud/event_widgets.h"
#include "puzzle/hud/hud_hooks.h"
#include "puzzle/levels/hooks.h"
#include "puzzle/page/page_hooks.h"
#include "puzzle/view/binder/board_hooks.h"
#include "resource/resource_hooks.h"
#include "settlement/win/win_screen_rows.h"

// Expands the macro handed in as HOOK once per row, in the order written and with nothing between
// the rows, so that macro must bring its own semicolon, comma or operator. A member may be a
// dotted path: `input_blocker.acquire` works after `FrameworkHooks::Current().` and turns into one
// string with `#member`, but cannot be pasted into a single identifier. Member names repeat across
// structs (`isPanelOpen` is in four), so a label needs the struct's name too. Each row but the
// last ends in a backslash; a row added without one cuts the list short, and a `//` comment inside
// swallows the rows after it.
#define PURLWICK_SINGLE_HOOKS(HOOK)                          \
  HOOK(SettlementPopupRows, is_pinata_level)                 \
  HOOK(SettlementPopupRows, closing)                         \
  HOOK(JourneyCompleteRows, collect_item)                    \
  HOOK(JourneyCompleteRows, is_pinata_level)                 \
  HOOK(HomeRows, open_shop)                                  \
  HOOK(HomeRows, is_pinata_level)                            \
  HOOK(HomeRows, enter_journey_level)                        \
  HOOK(HomeRows, covers_home)                                \
  HOOK(PageHooks, has_win_screen)                            \
  HOOK(PageHooks, open_win_screen)                           \
  HOOK(PageHooks, win_text_id)                               \
  HOOK(PageHooks, main_line_entry_presentation)              \
  HOOK(PageHooks, can_float_rewards)                         \
  HOOK(PageHooks, float_reward)                              \
  HOOK(PageHooks, collect_initialize_level)                  \
  HOOK(PageHooks, collect_try_add_consumed)                  \
  HOOK(PageHooks, collect_play_fly)                          \
  HOOK(PageHooks, collect_forget_last_settlement)            \
  HOOK(PageHooks, prepare_board)                             \
  HOOK(PageHooks, cup_prepare_board)                         \
  HOOK(PageHooks, page_created)                              \
  HOOK(PageHooks, gameplay_started)                          \
  HOOK(PageHooks, journey_level_file)                        \
  HOOK(PageHooks, journey_holds_back_bonus)                  \
  HOOK(PageHooks, journey_waits_for_tip)                     \
  HOOK(PageHooks, journey_halfway_shown)                     \
  HOOK(PageHooks, journey_mark_halfway_shown)                \
  HOOK(PageHooks, journey_restarted)                         \
  HOOK(PageHooks, open_journey_win)                          \
  HOOK(PlatformHooks, show_toast)                            \
  HOOK(PlatformHooks, open_ad_break_notice)                  \
  HOOK(PlatformHooks, show_video_loading)                    \
  HOOK(PlatformHooks, close_video_loading)                   \
  HOOK(PlatformHooks, open_bonus_intro)                      \
  HOOK(PlatformHooks, fly_bonus_item)                        \
  HOOK(PlatformHooks, is_panel_open)                         \
  HOOK(PlatformHooks, level_page)                            \
  HOOK(PlatformHooks, finished_daily_challenges)             \
  HOOK(PlatformHooks, enter_from_retention)                  \
  HOOK(PlatformHooks, enter_from_feedback)                   \
  HOOK(ActivityHooks, isPanelOpen)                           \
  HOOK(ActivityHooks, showPanel)                             \
  HOOK(ActivityHooks, canOpenFeature)                        \
  HOOK(ActivityHooks, prepareFeature)                        \
  HOOK(ActivityHooks, refreshHomeDailyGift)                  \
  HOOK(ActivityHooks, refreshHomeLuckySpin)                  \
  HOOK(CollectHooks, isPanelOpen)                            \
  HOOK(CollectHooks, showPanel)                              \
  HOOK(CollectHooks, closePanel)                             \
  HOOK(CollectHooks, canOpenFeature)                         \
  HOOK(CollectHooks, prepareFeature)                         \
  HOOK(CollectHooks, hasBoosterIntroPending)                 \
  HOOK(CollectHooks, hasObstacleIntroPending)                \
  HOOK(CollectHooks, flyChipToBar)                           \
  HOOK(CollectHooks, showGuideTip)                           \
  HOOK(CollectHooks, refreshDebugChipInfo)                   \
  HOOK(CollectHooks, playChipTopBar)                         \
  HOOK(CupHooks, isPanelOpen)                                \
  HOOK(CupHooks, showPanel)                                  \
  HOOK(CupHooks, closePanel)                                 \
  HOOK(CupHooks, isHomeOpen)                                 \
  HOOK(CupHooks, isHomeAnimating)                            \
  HOOK(CupHooks, randomAvatar)                               \
  HOOK(CupHooks, avatarSprite)                               \
  HOOK(CupHooks, levelHasCupCats)                            \
  HOOK(RaceHooks, isPanelOpen)                               \
  HOOK(RaceHooks, showPanel)                                 \
  HOOK(RaceHooks, closePanel)                                \
  HOOK(RaceHooks, isHomeOpen)                                \
  HOOK(RaceHooks, isHomeAnimating)                           \
  HOOK(RaceHooks, randomAvatar)                              \
  HOOK(RaceHooks, avatarSprite)                              \
  HOOK(MissionHooks, is_journey_unlocked)                    \
  HOOK(MissionHooks, open_journey)                           \
  HOOK(MissionHooks, is_light_booster_unlocked)              \
  HOOK(MissionHooks, is_shop_unlocked)                       \
  HOOK(MissionHooks, open_shop_from_mission)                 \
  HOOK(MissionHooks, open_lucky_spin)                        \
  HOOK(MissionHooks, is_home_open)                           \
  HOOK(MissionHooks, is_entrance_guide_showing)              \
  HOOK(MissionHooks, is_entrance_target_active)              \
  HOOK(MissionHooks, show_entrance_guide)                    \
  HOOK(MissionHooks, present_mission_rewards)                \
  HOOK(MissionHooks, present_rewards)                        \
  HOOK(MissionViewHooks, fly_points)                         \
  HOOK(MissionViewHooks, stop_flights)                       \
  HOOK(MissionReports, add_progress)                         \
  HOOK(HudEventWidgets, collect_bar)                         \
  HOOK(HudEventWidgets, cup_chip)                            \
  HOOK(HudEventWidgets, pinata_basket)                       \
  HOOK(HudEventWidgets, journey_timer)                       \
  HOOK(HudHooks, boosters)                                   \
  HOOK(HudHooks, event_guides)                               \
  HOOK(HudHooks, level)                                      \
  HOOK(HudHooks, open_settings)                              \
  HOOK(HudHooks, start_text)                                 \
  HOOK(HudHooks, start_tips_released)                        \
  HOOK(LevelHooks, first_unshown_obstacle)                   \
  HOOK(LevelHooks, is_journey_play)                          \
  HOOK(PlayerHooks, report_property_change)                  \
  HOOK(PlayerHooks, report_transaction)                      \
  HOOK(PlayerHooks, report_use_prop)                         \
  HOOK(PlayerHooks, is_ad_showing)                           \
  HOOK(PlayerHooks, vibration_default_switch)                \
  HOOK(BoardHooks, add_lock_regions)                         \
  HOOK(BoardHooks, create_praise)                            \
  HOOK(BoardHooks, timeline_parent)                          \
  HOOK(BoardHooks, tool_level)                               \
  HOOK(FrameworkHooks, input_blocker.acquire)                \
  HOOK(FrameworkHooks, input_blocker.release)                \
  HOOK(FrameworkHooks, ui.show_touch_masks)                  \
  HOOK(FrameworkHooks, ui.push_banner_suppression)           \
  HOOK(FrameworkHooks, ui.pop_banner_suppression)            \
  HOOK(FrameworkHooks, ui.pre_show_ad)                       \
  HOOK(FrameworkHooks, device_language)                      \
  HOOK(FrameworkHooks, progress_not_saved)                   \
  HOOK(FrameworkHooks, ab.level_group)                       \
  HOOK(FrameworkHooks, ab.bgm_style)                         \
  HOOK(FrameworkHooks, ab.add_listener)                      \
  HOOK(FrameworkHooks, vibration.is_enabled)                 \
  HOOK(FrameworkHooks, vibration.vibrate)                    \
  HOOK(FrameworkHooks, push.app_name)                        \
  HOOK(FrameworkHooks, push.level_id)                        \
  HOOK(FrameworkHooks, push.was_intro_shown)                 \
  HOOK(FrameworkHooks, push.first_schedule_day)              \
  HOOK(FrameworkHooks, push.save_first_schedule_day)         \
  HOOK(FrameworkHooks, push.report_set)                      \
  HOOK(FrameworkHooks, push.report_successful)               \
  HOOK(FrameworkHooks, push.report_click)                    \
  HOOK(FrameworkHooks, push.report_failed)                   \
  HOOK(FrameworkHooks, migrations.reset_error_level)         \
  HOOK(FrameworkHooks, migrations.reset_error_level_for_190) \
  HOOK(FrameworkHooks, migrations.level_record)              \
  HOOK(FrameworkHooks, migrations.clear_saved_board)         \
  HOOK(FrameworkHooks, migrations.is_element_level_start)    \
  HOOK(FrameworkHooks, migrations.level_config_id)           \
  HOOK(ResourceHooks, tables_loaded)                         \
  HOOK(ResourceHooks, download_priorities)                   \
  HOOK(ResourceHooks, track_hot_update_result)
