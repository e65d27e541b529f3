// The three things that the page says to the player in the course of a level.
#pragma once

#include <string>

#include "base/task.h"
#include "puzzle/page/tracking/trackers.h"

namespace purlwick {

class AttemptAnalytics;
class Node;
class Template;
struct LevelState;

// On the very first level, a hand that shows the first move until a cat has been eaten.
class FirstLevelGuide {
 public:
  explicit FirstLevelGuide(LevelState& page) : page_(page) {}

  void Refresh(const Template* source);
  void NotifyCatConsumed();
  void Clear();

 private:
  LevelState& page_;
  Ref<Node> hand_;
};

// On level 5, once for each player: there is no hurry.
class NoTimerPrompt : public Tracked {
 public:
  static constexpr int Level5NoTimerFennowTargetLevel = 5;
  static constexpr double Level5NoTimerFennowStayAfterConsumeSeconds = 2;

  explicit NoTimerPrompt(LevelState& page) : page_(page) {}

  void Enqueue();
  void NotifyCatConsumed();
  void Reset() { Hide(true); }

 private:
  bool IsDue() const;
  void Hide(bool immediately);

  LevelState& page_;
  bool visible_ = false;
  Routine closing_;
};

// Once in a level, restarts included: half of the cats are eaten.
class HalfwayPrompt {
 public:
  static constexpr int kFirstMainLineLevel = 5;

  // The collaborators it works with.
  struct Uses {
    AttemptAnalytics& analytics;
  };

  HalfwayPrompt(LevelState& page, Uses uses) : page_(page), uses_(uses) {}

  void BeginAttempt();
  void NotifyCatConsumed();
  PurlwickHalfwayPromptState State() const { return controller_.State(); }
  std::string DebugText() const;

 private:
  bool IsEligible() const;

  LevelState& page_;
  Uses uses_;
  PurlwickHalfwayPromptController controller_{PurlwickHalfwayPromptState::NotTriggered, 0};
};

}  // namespace purlwick
