// The catalogue of sounds: their ids, and the file behind each.
#pragma once

#include <array>
#include <string_view>

namespace purlwick {

// The enum is unscoped, so an id converts to int without a cast, as the int parameters and map
// keys of AudioManager need; the struct around it keeps the names out of the namespace.
struct AudioConst {
  // Values count up from 0 in the order written. Inserting or moving an entry renumbers those
  // after it, which matters to anything that holds an id as a plain number.
  enum Id : int {
    BTN_CLICK,
    GAME_START,
    GAME_START_NEW,
    GAME_HOLE_MOVE,
    GAME_HOLE_MOVE_NEW,
    DROP,
    DROP_WIN,
    WIN,
    WIN_CHEST,
    WIN_COLLECT,
    WIN_NEXT,
    BOX_OPEN,
    GIFT_GET,
    COIN_GET,
    COIN_FLY,
    HOME_BGM,
    GAME_BGM,
    GAME_BGM_NAUGHTY,
    GAME_BGM_CALM,
    GAME_BGM_EASY,
    GAME_BGM_CHALLENGE,
    ACT_WHEEL_SPIN,
    ELEMENT_LOCK,
    ELEMENT_ICE,
    ELEMENT_WOOD,
    TOOL_LASER,
    WIN_CHEER,
    COMBINED_UNLOCK,
    PIECE_REMOVE_1,
    PIECE_REMOVE_2,
    PIECE_REMOVE_3,
    GAME_MOTIVATE_GOOD,
    GAME_MOTIVATE_GREAT,
    GAME_MOTIVATE_AMAZING,
    GAME_MOTIVATIONAL_1,
    GAME_MOTIVATIONAL_2,
    GAME_MOTIVATIONAL_3,
    GAME_MOTIVATIONAL_4,
    ELEMENT_ROPE,
    RANK_UP,
    RANK_FIRE_WORK,
    RANK_REWARD,
    DROP_OWL,
    DROP1,
    DROP2,
    DROP3,
    DROP4,
    DROP5,
    PIECE_LOCK,
    DAILY_MISSION_CLICK_CLAIM,
    DAILY_MISSION_FLY_PROGRESS,
    DAILY_MISSION_LIGHT_REWARD,
    CHEST_DROP,
    CHEST_OPEN,
    COLLECT_REWARD,
    COMMON_BUTTON_CLICK,
    ELEMENT_HIDEN,
    HINT_CHARGE,
    HINT_GUIDE,
    WIN_STREAK_FLAME_BOARD,
    WIN_STREAK_FLAME,
    WIN_STREAK_TEXT,
    ITEM_FLY_ARRIVE,
    ITEM_FLY_TO_HUD,
    PLANE_MOVE,
    FENNOW_FLIGHT_REWARD,
    PIGGY_BANK_ADD_COIN,
    PINATA_COLLECT,
    PINATA_FLY,
    PINATA_ARRIVE,
    PINATA_REWARD,
    PINATA_BURST,
    LEVEL_PROGRESS_HALFWAY,
    LEVEL_ITEM_COLLECT,
    ACHI_MOVE,
    ACHI_SHOW,
    DAILY_MISSION_GET_ITEM,
    HARD_START,
    SUPERHARD_START,
    BOMB_START,
    BOMB_SOON,
    BOMB_EXPLODE,
    BOMB_FAIL,
  };

  // BOMB_FAIL is 82, which makes this 83. It holds as long as BOMB_FAIL is the last entry.
  static constexpr int kCount = BOMB_FAIL + 1;
  // The values are 5 and then 43 to 47, so a drop sound has to be picked by its index here, not by
  // adding to DROP.
  static constexpr std::array<int, 6> DROPS = {DROP, DROP1, DROP2, DROP3, DROP4, DROP5};
};

class AudioHelper {
 public:
  // The gain of every clip loaded from the catalogue.
  static constexpr float DefaultVolume = 0.5f;

  // The file in the audio folder, or empty for an id outside the catalogue.
  static std::string_view FileName(int id);
};

}  // namespace purlwick
