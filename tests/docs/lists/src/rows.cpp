// The rows of the fixture's lists.
#include "player/task_names.h"

void QueueGreeting() { Insert(TaskNamePriorityConfig::TASK_GREETING); }
void QueueOffer() { logic.QueueOffer(); }
void QueueTip() { logic.QueueTip(); }
void QueueGuide() { logic.QueueGuide(); }
// Its way claims a call that it does not make, which only its comment names.
void QueueLateGuide() {
  // Rather than Logic::QueueGuide, the tip.
  logic.QueueTip();
}
void Quiet() {}

// Home's entrance objects: the badge has a member of the tip's name, which calls nothing; the banner's
// member queues the tip.
void Badge::OnInit() { QueueTip(); }
void Badge::QueueTip() {}
void Banner::Refresh() { logic.QueueTip(); }
