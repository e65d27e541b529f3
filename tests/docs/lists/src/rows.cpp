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
