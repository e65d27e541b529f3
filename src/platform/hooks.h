// Where this layer calls upward into screens and features. Boot plugs the answers in; a hook that is left
// empty is a step that is skipped.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/math.h"

namespace purlwick {

// What analytics reads from the level page.
class LevelPageReport {
 public:
  virtual int CurrentLoadedJsonLevelId() const = 0;
  virtual int CurrentLevelOneBased() const = 0;
  virtual float CalculateFinishProgress() const = 0;
  virtual int BackgroundInvalidSteps() const = 0;
  virtual void ReportGameProgressOnAppBackground() = 0;

 protected:
  ~LevelPageReport() = default;
};

// One item of the daily bonus on its way to the player's stock. It fades, and wears the Extra badge.
struct BonusFlight {
  int item_id = 0;
  int count = 0;
  Vec2 start;
  float scale = 1;
  float delay = 0;
};

struct PlatformHooks {
  using Action = std::function<void()>;

  // The screens around an ad.
  std::function<void(std::string_view term)> show_toast;
  std::function<void(Action on_closed)> open_ad_break_notice;
  Action show_video_loading;
  Action close_video_loading;
  // Answers whether the popup is opening. Exactly one of the two callbacks runs, perhaps during the call.
  std::function<bool(Action on_closed, Action on_abandoned)> open_bonus_intro;
  std::function<void(const BonusFlight&)> fly_bonus_item;

  std::function<bool(const std::string& panel_name)> is_panel_open;
  // The level in play, or null. The pointer is used at once and never kept.
  std::function<LevelPageReport*()> level_page;
  std::function<int()> finished_daily_challenges;

  // The game was entered through a launcher shortcut.
  Action enter_from_retention;
  Action enter_from_feedback;

  static PlatformHooks& Current();
};

// How far start-up has come. The start-up sequence and the loading page write these.
struct StartupFlags {
  // Every data manager is bound and the migrations have run.
  bool IsAllModelInitFinish = false;
  // The first screen is built, and waits only for the loading page to go.
  bool IsFirstScreenReady = false;
  bool IsLoadingClose = false;

  static StartupFlags& Current();
};

}  // namespace purlwick
