// Everything that the framework needs from the layers above it. Start-up plugs in the answers
// before it creates the managers. Each hook has a default that stands for "not there", so the
// framework also runs alone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace purlwick {

class NotificationService;

struct FrameworkHooks {
  // The full-screen input blocker. Request ids start at 1; 0 means that nothing was blocked.
  struct InputBlocker {
    std::function<int(float alpha, const std::string& reason)> acquire = [](float, const std::string&) {
      return 0;
    };
    std::function<void(int request)> release = [](int) {};
  } input_blocker;

  // What panels ask of the player's settings and the ad manager.
  struct Ui {
    std::function<bool()> show_touch_masks = [] { return false; };
    std::function<void()> push_banner_suppression = [] {};
    std::function<void()> pop_banner_suppression = [] {};
    // Before a panel first offers a rewarded ad at that placement. The ad manager has nothing to do then.
    std::function<void(std::string_view placement)> pre_show_ad = [](std::string_view) {};
  } ui;

  std::function<std::string()> device_language = [] { return ""; };

  // Once a run, when the player's progress cannot be saved: a write was refused, or the save folder
  // cannot be searched.
  std::function<void()> progress_not_saved = [] {};

  struct AbValues {
    std::function<int()> level_group = [] { return 0; };
    std::function<int()> bgm_style = [] { return 0; };
    // Subscribes to refreshes of the values. False while there is no A/B manager yet.
    std::function<bool(std::function<void()>)> add_listener = [](std::function<void()>) { return false; };
  } ab;

  struct Vibration {
    std::function<bool()> is_enabled = [] { return false; };
    std::function<void(std::int64_t duration_ms, int strength)> vibrate = [](std::int64_t, int) {};
  } vibration;

  struct Push {
    // Null on a device without notifications. It must outlive the push module.
    NotificationService* service = nullptr;
    std::function<std::string()> app_name = [] { return "Purlwick"; };

    // From the player's level record. The first schedule day is 0 until it is stored.
    std::function<int()> level_id = [] { return 1; };
    std::function<bool()> was_intro_shown = [] { return false; };
    std::function<std::int64_t()> first_schedule_day = [] { return 0; };
    std::function<void(std::int64_t)> save_first_schedule_day = [](std::int64_t) {};

    // To analytics.
    std::function<void(int id, const std::string& time)> report_set = [](auto&&...) {};
    std::function<void(int id, const std::string& name, const std::string& time)> report_successful =
        [](auto&&...) {};
    std::function<void(int id)> report_click = [](int) {};
    std::function<void()> report_failed = [] {};
  } push;

  // What the version migrations do to the player's level record.
  struct Migrations {
    struct LevelRecord {
      int current_level_index = 0;       // From 0.
      int saved_board_config_level = 0;  // 0 without a board in play.
    };

    std::function<void()> reset_error_level = [] {};
    std::function<void()> reset_error_level_for_190 = [] {};
    std::function<std::optional<LevelRecord>()> level_record = [] { return std::nullopt; };
    // Forgets the board in play, with its initial board and locked hole, and saves at once.
    std::function<void()> clear_saved_board = [] {};
    std::function<bool(int level)> is_element_level_start = [](int) { return false; };
    std::function<int(int level)> level_config_id = [](int level) { return level; };
  } migrations;

  // The process's hooks. Assign `FrameworkHooks()` to unplug them all.
  static FrameworkHooks& Current();
};

}  // namespace purlwick
