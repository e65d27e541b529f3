/*
 * Maps a sound id to its file name with a single switch and keeps no state. AudioManager asks for
 * the name when it holds no clip for an id, puts the audio folder in front of it and loads the
 * result. The names are listed by hand, extension included, because they don't follow from the
 * ids: extensions, capitals and even the words differ. An id without a case gives an empty view,
 * which AudioManager logs and does not try to load.
 */
#include "framework/audio/audio_const.h"

namespace purlwick {

// The views point at string literals, so they stay valid for the whole run. AudioManager::WithClip
// relies on that: it keeps one in a load callback that may run long after this call.
std::string_view AudioHelper::FileName(int id) {
  using enum AudioConst::Id;
  // Id has int as its fixed underlying type, so casting any int is defined; -1 or 83 just matches
  // no case. There is no default label, so compilers that check switches over enums can warn when
  // a new id has no file here.
  switch (static_cast<AudioConst::Id>(id)) {
    case BTN_CLICK: return "common_button_click.ogg";
    case GAME_START: return "game_start.mp3";
    case GAME_START_NEW: return "game_start_new.ogg";
    case GAME_HOLE_MOVE: return "game_hole_move.wav";
    case GAME_HOLE_MOVE_NEW: return "game_hole_move_new.ogg";
    case DROP: return "drop.mp3";
    case DROP_WIN: return "drop_win.ogg";
    case WIN: return "win.mp3";
    case WIN_CHEST: return "win_chest.ogg";
    case WIN_COLLECT: return "win_collect.mp3";
    case WIN_NEXT: return "win_next.mp3";
    case BOX_OPEN: return "box_open.ogg";
    case GIFT_GET: return "gift_get.wav";
    case COIN_GET: return "coin_collect.wav";
    case COIN_FLY: return "coin_fly.wav";
    case HOME_BGM: return "bgm_home.mp3";
    case GAME_BGM: return "bgm_game.mp3";
    case GAME_BGM_NAUGHTY: return "bgm_game_naughty.ogg";
    case GAME_BGM_CALM: return "bgm_game_calm.ogg";
    case GAME_BGM_EASY: return "bgm_game_easy.ogg";
    case GAME_BGM_CHALLENGE: return "bgm_game_challenge.ogg";
    case ACT_WHEEL_SPIN: return "act_wheel_spin.mp3";
    case ELEMENT_LOCK: return "element_lock.ogg";
    case ELEMENT_ICE: return "element_ice.ogg";
    case ELEMENT_WOOD: return "element_wood.ogg";
    case TOOL_LASER: return "tool_laser.mp3";
    case WIN_CHEER: return "win_cheer.ogg";
    // The file name shares no word with the id, so a search for the id among the files finds
    // nothing.
    case COMBINED_UNLOCK: return "unbind.ogg";
    case PIECE_REMOVE_1: return "piece_remove_1.ogg";
    case PIECE_REMOVE_2: return "piece_remove_2.ogg";
    case PIECE_REMOVE_3: return "piece_remove_3.ogg";
    case GAME_MOTIVATE_GOOD: return "game_motivate_good.mp3";
    case GAME_MOTIVATE_GREAT: return "game_motivate_great.mp3";
    case GAME_MOTIVATE_AMAZING: return "game_motivate_amazing.mp3";
    case GAME_MOTIVATIONAL_1: return "Motivational1.ogg";
    case GAME_MOTIVATIONAL_2: return "Motivational2.ogg";
    case GAME_MOTIVATIONAL_3: return "Motivational3.ogg";
    case GAME_MOTIVATIONAL_4: return "Motivational4.ogg";
    case ELEMENT_ROPE: return "element_rope.mp3";
    case RANK_UP: return "rank_up.mp3";
    case RANK_FIRE_WORK: return "rank_firework.mp3";
    case RANK_REWARD: return "rank_reward.mp3";
    case DROP_OWL: return "drop_owl.mp3";
    case DROP1: return "drop_1.ogg";
    case DROP2: return "drop_2.ogg";
    case DROP3: return "drop_3.ogg";
    case DROP4: return "drop_4.ogg";
    case DROP5: return "drop_5.ogg";
    case PIECE_LOCK: return "piece_lock.ogg";
    case DAILY_MISSION_CLICK_CLAIM: return "dailymission_clickclaim.ogg";
    case DAILY_MISSION_FLY_PROGRESS: return "dailymission_flyprogress.ogg";
    case DAILY_MISSION_LIGHT_REWARD: return "dailymissions_lightreward.ogg";
    case CHEST_DROP: return "chest_drop.ogg";
    case CHEST_OPEN: return "chest_open.ogg";
    case COLLECT_REWARD: return "collection_reward.ogg";
    // The same file as BTN_CLICK. Clips are kept by id, so each of the two ids makes its own
    // request on first use and has its own entry, with its own gain if one is registered.
    case COMMON_BUTTON_CLICK: return "common_button_click.ogg";
    case ELEMENT_HIDEN: return "element_hiden.ogg";
    case HINT_CHARGE: return "hint_charge.ogg";
    case HINT_GUIDE: return "hint_guide.ogg";
    case WIN_STREAK_FLAME_BOARD: return "win_streak_flame_board.ogg";
    case WIN_STREAK_FLAME: return "win_streak_flame.ogg";
    case WIN_STREAK_TEXT: return "win_streak_text.ogg";
    case ITEM_FLY_ARRIVE: return "item_fly_arrive.ogg";
    case ITEM_FLY_TO_HUD: return "item_fly_to_hud.ogg";
    case PLANE_MOVE: return "plane_move.ogg";
    case FENNOW_FLIGHT_REWARD: return "FENNOW_FLIGHT_REWARD.ogg";
    case PIGGY_BANK_ADD_COIN: return "piggy_bank_add_coin.ogg";
    case PINATA_COLLECT: return "pinata_collect.ogg";
    case PINATA_FLY: return "pinata_fly.ogg";
    case PINATA_ARRIVE: return "pinata_arrive.ogg";
    case PINATA_REWARD: return "pinata_reward.ogg";
    case PINATA_BURST: return "pinata_burst.ogg";
    case LEVEL_PROGRESS_HALFWAY: return "level_progress_halfway.ogg";
    case LEVEL_ITEM_COLLECT: return "level_item_collect.ogg";
    case ACHI_MOVE: return "achi_move.ogg";
    case ACHI_SHOW: return "achi_show.ogg";
    case DAILY_MISSION_GET_ITEM: return "dailymission_getitem.ogg";
    case HARD_START: return "hardStart.ogg";
    case SUPERHARD_START: return "superhardStart.ogg";
    case BOMB_START: return "bomb_start.ogg";
    case BOMB_SOON: return "bomb_soon.ogg";
    case BOMB_EXPLODE: return "bomb_explode.ogg";
    case BOMB_FAIL: return "bomb_fail.ogg";
  }
  // Reached only by values outside the enum, as each enumerator has a case that returns.
  return {};
}

}  // namespace purlwick
