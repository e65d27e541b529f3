// What stands between a loaded board and play: the entry interstitial, the prompt for reminders, and the
// level's popups, which start when both the ad and the load are over.
#pragma once

#include "base/ref.h"
#include "base/task.h"
#include "puzzle/page/page_types.h"

namespace purlwick {

struct LevelPage;

class LevelEntry : public Tracked {
 public:
  // Left by the win screen for the next page.
  static inline GameplayEntryInterstitialSource pending_source = GameplayEntryInterstitialSource::None;

  explicit LevelEntry(LevelPage& page) : page_(page) {}

  // One of these three comes before each load.
  void BeginFirstLevel();
  void BeginRestart();
  void BeginWithoutInterstitial();

  // Settles, for the whole level, whether its interstitial comes at the entry or at the win.
  void FreezeInterPos(int level_one_based);
  bool IsAdShouldInEnd() const { return ad_at_end_; }

  // Replaces whatever the popup queue holds with this level's popups. True when the start tips are among
  // them.
  bool PrepareLevelEntryTasks();
  // Empties the popup queue, and ends the HUD's booster guides.
  void DropEntryTasks();
  // The board is in place.
  void TryStartEntry();
  // Starts the popup queue if nothing stands in its way any more: on a cold start the first board is
  // ready beneath the loading page, and what the queue shows waits for the page to go.
  void StartEntryTask();
  bool IsFinished() const { return ad_finished_ && load_finished_; }

 private:
  void TryShowFullAdInStart(GameplayEntryInterstitialSource source);
  void MarkEntryInterstitialFinished();
  bool TryShowPushPop();
  // Both answer whether the player will be shown something.
  bool EnqueueIntroductions();
  bool EnqueueStartTips(bool has_other_guides);
  void EnqueueToolsGuideStartTask();
  void StartLevelIdleTimers();
  Task<> StartEntryTaskAfterLoadingPage();

  LevelPage& page_;
  bool ad_at_end_ = false;
  bool ad_finished_ = false;
  bool load_finished_ = false;
  Routine behind_loading_page_;
};

}  // namespace purlwick
