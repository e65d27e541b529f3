// Four popup tasks' priorities.
#pragma once

// Gives the popup tasks the numbers that Insert takes as priorities.
struct TaskNamePriorityConfig {
  static constexpr int TASK_GREETING = 1;
  static constexpr int TASK_OFFER = 2;
  static constexpr int TASK_TIP = 3;
  static constexpr int TASK_GUIDE = 4;
};
