// Two popup tasks' priorities.
#pragma once

struct TaskNamePriorityConfig {
  static constexpr int TASK_FIRST = -5;
  static constexpr int TASK_LATER = 30;
};
