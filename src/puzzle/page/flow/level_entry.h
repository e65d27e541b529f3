// What stands between a loaded board and play: the entry interstitial, the prompt for reminders, and the
// level's popups, which start when both the ad and the load are over.
#pragma once

#include <functional>
#include <vector>

#include "base/ref.h"
#include "base/task.h"
#include "puzzle/page/page_types.h"

namespace purlwick {

class DeadGameFlow;
class MvpLevelRuntime;
class NoTimerPrompt;
class PurlwickMoveHintController;
struct LevelState;

// What the rows of a level's entry see, and what they tell the rows after them.
struct LevelEntryFacts {
  const MvpLevelRuntime* runtime;
  int level;  // From 1.
  bool main_line;
  bool restarted;
  // 0 off the main line. Looked up when asked.
  std::function<int()> difficulty;
  // The booster or the obstacle row queued an introduction.
  bool introductions_queued = false;
  // A guide of an earlier row is due in this load: the cup's help or league tips, the chips' first guide, the
  // pinata's guide. The start tips give way to it, as to an introduction.
  bool other_guides_due = false;
  // The start tips will show their text.
  bool start_tips_shown = false;
};

// The popups of a level's entry. Each row queues its own task, if it has one for this level; the queue shows
// them by priority. The page's own (the no-timer prompt, the booster guides' start) come after every row.
// Boot's table of a level's entry (`boot/flows.cpp`) gives the lists in the order they run.
struct LevelEntryRows {
  std::vector<std::function<void(LevelEntryFacts&)>> tasks;
  // Told when the queue is emptied, to let go of what their tasks showed.
  std::vector<std::function<void()>> dropped;

  static LevelEntryRows& Current() {
    static LevelEntryRows rows;
    return rows;
  }
};

class LevelEntry : public Tracked {
 public:
  // Left by the win screen for the next page.
  static inline GameplayEntryInterstitialSource pending_source = GameplayEntryInterstitialSource::None;

  // The collaborators it works with.
  struct Uses {
    NoTimerPrompt& no_timer_prompt;
    PurlwickMoveHintController& move_hint;
    DeadGameFlow& dead_game;
  };

  LevelEntry(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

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
  // Empties the popup queue, and ends the HUD's booster guides: the two halves below, in the win's order.
  void DropEntryTasks();
  // Drops every task of the popup queue and what waited behind the loading page.
  void DropQueue();
  // Ends the HUD's booster guide without telling anyone, and stops its timer.
  void ClearHudGuide();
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
  void EnqueueToolsGuideStartTask();
  void StartLevelIdleTimers();
  Task<> StartEntryTaskAfterLoadingPage();

  LevelState& page_;
  Uses uses_;
  bool ad_at_end_ = false;
  bool ad_finished_ = false;
  bool load_finished_ = false;
  Routine behind_loading_page_;
};

}  // namespace purlwick
