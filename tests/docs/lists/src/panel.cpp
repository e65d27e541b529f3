// Popups that a panel queues itself, from no list: the table says the first is away, and not the second.
#include "player/task_names.h"

void Panel::OpenFromItsButton() { Insert(TaskNamePriorityConfig::TASK_OFFER); }
void Panel::OpenAtNight() { Insert(TaskNamePriorityConfig::TASK_TIP); }
