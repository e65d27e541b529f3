// What the rows call, each naming the priority of the task it queues.
#include "player/task_names.h"

void Insert(int priority);

void Logic::QueueOffer() { Insert(TaskNamePriorityConfig::TASK_OFFER); }

void Logic::QueueTip() {
  // Only once a day.
  Insert(TaskNamePriorityConfig::TASK_TIP);
}

void Logic::QueueGuide() { Insert(TaskNamePriorityConfig::TASK_GUIDE); }
