// What the level page needs of the screens above it: the win screen, the start signs, the reward floats, and
// the features that want to know when a level begins.
// Boot plugs the answers in; before it has, the page goes without them.
#pragma once

#include <functional>
#include <memory>

#include <optional>

#include "base/math.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class CatModel;
struct MvpLevelConfig;
class GameUIPanelBase;
class MvpLevelRuntime;
struct CurrentLevelData;
struct MvpLevelConfig;

// An item's icon that pops up over a place, rises and fades.
struct PageRewardFloat {
  int item_id = 0;
  int count = 0;
  Vec2 start_world;
  float scale = 1;
  float delay = 0;
};

struct PageHooks {
  static PageHooks& Current() {
    static PageHooks hooks;
    return hooks;
  }

  // Whether the win screen can be opened, and opening it with the won level's record.
  std::function<bool()> has_win_screen = [] { return false; };
  std::function<void(std::shared_ptr<CurrentLevelData> record)> open_win_screen = [](auto) {};
  // The line of praise that the win screen chose, for the game-end report; 0 for none.
  std::function<int()> win_text_id = [] { return 0; };
  // On the main line, the streak sign that greets a level after its start sign, or instead of it.
  std::function<void(GameUIPanelBase& hud, bool start_tips_shown)> main_line_entry_presentation =
      [](GameUIPanelBase&, bool) {};
  // False while nothing can show a reward float.
  std::function<bool()> can_float_rewards = [] { return false; };
  std::function<void(const PageRewardFloat& reward)> float_reward = [](const PageRewardFloat&) {};

  // The collect event. Chips for a new attempt, before its countdown is set up; whether an eaten cat's chip
  // counted; a counted chip's flight to the HUD, which calls back once it has landed (at once without one).
  std::function<void(MvpLevelRuntime& runtime, bool can_initialize, bool element_guide)>
      collect_initialize_level = [](MvpLevelRuntime&, bool, bool) {};
  std::function<bool(MvpLevelRuntime& runtime, const CatModel& cat)> collect_try_add_consumed =
      [](MvpLevelRuntime&, const CatModel&) { return false; };
  std::function<void(const MvpLevelRuntime& runtime, std::optional<Vec2> start,
                     std::function<void()> on_arrived)>
      collect_play_fly =
          [](const MvpLevelRuntime&, std::optional<Vec2>, std::function<void()> on_arrived) { on_arrived(); };
  // A level begins to load: the win that the collect event last settled is no longer the one on show.
  std::function<void()> collect_forget_last_settlement = [] {};

  // A board that is not continued from a saved attempt, before its rules engine is built: the features that
  // put content of their own into a level (the pinata) change it here. `level` is the one played, from 1, as
  // its own line numbers it: a journey level by the journey's number, never by its file; `element_level` for
  // an obstacle's introduction.
  std::function<void(MvpLevelConfig& board, bool main_line, int level, bool restarted, bool element_level)>
      prepare_board = [](MvpLevelConfig&, bool, int, bool, bool) {};
  // The cup: its cats, put into a freshly dealt board before its rules engine is built; `clear` strips those
  // the file carried (an obstacle's introduction, or a restart without its first board); `hold_back` leaves
  // the board as the file made it.
  std::function<void(MvpLevelConfig& board, bool clear, bool hold_back)> cup_prepare_board =
      [](MvpLevelConfig&, bool, bool) {};

  // A level page has been made, for a level of either kind: the win streak dates a win from here.
  std::function<void()> page_created = [] {};
  // A level's board has been applied, its entry popups queued, and play begins; fresh when it neither
  // continues a saved board nor restarts: the daily missions note which missions were done before it, and an
  // armed race starts.
  std::function<void(bool fresh)> gameplay_started = [](bool) {};

  // The journey. The file of the journey level to play (0 when there is none), and its number in the
  // journey, by which the features count it; whether its board still waits for the level's time tip; a
  // restart of it; and its win, once the settlements and the interstitial are over.
  std::function<int()> journey_level_file = [] { return 0; };
  std::function<int()> journey_level = [] { return 0; };
  // Whether a fresh board of the journey level in play goes without the events' bonus content: the level
  // already has its three stars, or the board opens an obstacle's introduction.
  std::function<bool(const MvpLevelConfig& board)> journey_holds_back_bonus = [](const MvpLevelConfig&) {
    return false;
  };
  std::function<bool()> journey_waits_for_tip = [] { return false; };
  // The halfway prompt is shown once per journey level: whether it was for the level in play, and noting that
  // it now has been.
  std::function<bool()> journey_halfway_shown = [] { return false; };
  std::function<void()> journey_mark_halfway_shown = [] {};
  std::function<void()> journey_restarted = [] {};
  std::function<void()> open_journey_win = [] {};
};

}  // namespace purlwick
