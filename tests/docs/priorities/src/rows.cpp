// The queue shows them by priority: the first (`TASK_FIRST`
// -6), the later one (`TASK_LATER` 30) and one that has none (`TASK_NONE` 1).
int rows = TaskNamePriorityConfig::TASK_LATER + 1;
