// The driver's watch over what the rows of boot's lists queue, against the comments above the lists.
#include "drive/list_tasks.h"

#include <gmock/gmock.h>

#include "framework/tasks/task_link_manager.h"
#include "puzzle/page/flow/level_entry.h"
#include "settlement/win/win_screen_rows.h"
#include "support/console_capture.h"

namespace purlwick {
namespace {

using testing::HasSubstr;

// TASK_GREETING_LATE has a priority but no entry among the names, so a claim on it can hold only a
// priority.
constexpr std::string_view kNames = R"(
struct TaskNameStringConfig {
  static constexpr char TASK_GREETING[] = "TaskGreeting";
  static constexpr char TASK_DIALOG[] = "TaskDialog";
};
struct TaskNamePriorityConfig {
  static constexpr int TASK_GREETING = -5;
  static constexpr int TASK_DIALOG = 17;
  static constexpr int TASK_GREETING_LATE = 7;
};
)";

// Source text for the reader to parse, with traps: a claim above the function instead of above a
// list, a claim split over two lines, and .closing, which is a single value and not a list.
constexpr std::string_view kFlows = R"(
// A greeting (`TASK_GREETING` -99) that no list's comment gives.
LevelEntryRows LevelEntry() {
  return {
      // The greeting (`TASK_GREETING` -5), the dialogs, from `TASK_DIALOG` 17 up, and the late one, named as
      // the greeting is (`TASK_GREETING_LATE`
      // 7).
      .dropped =
          {
              Greet,
          },
      .tasks = {Quiet},
      .closing = Close,
  };
}

SettlementPopupRows WinScreen() {
  return {
      // Queues nothing.
      .detours = {Detour},
  };
}
)";

TEST(ListTasksTest, EachListHasWhatTheCommentRightAboveItGives) {
  const ListClaims claims = ReadListClaims(kFlows, kNames);
  // The lists are dropped, tasks and detours, each keyed by its function and field.
  ASSERT_EQ(claims.size(), 3u);
  const std::vector<ListClaim>& dropped = claims.at("LevelEntry.dropped");
  const std::vector<std::tuple<std::string, std::string, int>> given = {{"TASK_GREETING", "TaskGreeting", -5},
                                                                        {"TASK_DIALOG", "TaskDialog", 17},
                                                                        {"TASK_GREETING_LATE", "", 7}};
  ASSERT_EQ(dropped.size(), given.size());
  for (size_t i = 0; i < given.size(); ++i)
    EXPECT_EQ(std::tuple(dropped[i].constant, dropped[i].name, dropped[i].priority), given[i]);
  // No comment stands right above tasks, and it must not inherit the one above dropped.
  EXPECT_TRUE(claims.at("LevelEntry.tasks").empty());
  EXPECT_TRUE(claims.at("WinScreen.detours").empty());
  // TASK_GONE is not among the names or priorities, so the reader throws instead of passing over a
  // comment that has gone stale.
  EXPECT_THROW(ReadListClaims("Rows Home() {\n  // (`TASK_GONE` 3)\n  .popups = {Gone},\n", kNames),
               std::runtime_error);
}

// A row that queues a task its list's comment does not give, or gives at another priority, is an error that
// names the row, the task and what the comment says; what the comment gives, and what no row queues, is not.
TEST(ListTasksTest, ARowThatQueuesWhatItsCommentDoesNotGiveIsAnError) {
  enum class Where { Dropped, Detours, Outside };
  struct Case {
    Where where;
    std::string name;
    int priority;
    const char* error;
  };
  using enum Where;
  // A plain name must have exactly its given priority, so TaskDialog fails at 19. With a suffix
  // the given number is a lower limit: TaskDialog_magnet passes at 21 and fails at 15. A name the
  // comment does not know passes at a priority it gives, 7 or 17, but not at 8. The comment above
  // detours gives nothing, so whatever its row queues is an error, while a task queued outside the
  // rows is not checked.
  const Case cases[] = {
      {Dropped, "TaskGreeting", -5, nullptr},
      {Dropped, "TaskGreeting", -4,
       "Row 2 of LevelEntry.dropped queues TaskGreeting at -4, where the comment above the list in "
       "src/boot/flows.cpp gives `TASK_GREETING` -5"},
      {Dropped, "TaskDialog_magnet", 21, nullptr},
      {Dropped, "TaskDialog_magnet", 15, "gives `TASK_DIALOG` 17"},
      {Dropped, "TaskDialog", 19, "gives `TASK_DIALOG` 17"},
      {Dropped, "TaskAnyName", 7, nullptr},
      {Dropped, "TaskAnyName", 17, nullptr},
      {Dropped, "TaskAnyName", 8,
       "Row 2 of LevelEntry.dropped queues TaskAnyName at 8, which the comment above"},
      {Detours, "TaskGreeting", -5,
       "Row 1 of WinScreen.detours queues TaskGreeting at -5, which the comment"},
      {Outside, "TaskAnyName", 1000, nullptr},
  };
  TaskLinkManager queue;
  // Current() is shared by the whole program, so the real rows are copied here and put back after
  // the loop.
  const LevelEntryRows entry = LevelEntryRows::Current();
  const SettlementPopupRows screen = SettlementPopupRows::Current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.priority));
    const auto insert = [&] {
      queue.InsertTask(
          std::make_shared<TaskItemBase>(Owner::Forever(), c.name, c.priority, nullptr, nullptr));
    };
    // The empty first row makes insert the second, which is the "Row 2" that the messages name.
    LevelEntryRows::Current() = {.dropped = {[] {}, insert}};
    SettlementPopupRows::Current() = {.detours = {{.take = insert}}};
    ListTaskWatch watch(ReadListClaims(kFlows, kNames));
    // Attached once this case's rows are in place, since it is these rows that the watch has to
    // mark.
    watch.Attach();
    // Begins after Attach, so only what the row itself causes is counted.
    const test::ConsoleCapture console;
    if (c.where == Dropped) {
      // Called through Current(), where the watch has marked the rows; calling insert directly
      // would count as outside them, as the last branch does.
      for (const auto& row : LevelEntryRows::Current().dropped) row();
    } else if (c.where == Detours) {
      SettlementPopupRows::Current().detours[0].take();
    } else {
      insert();
    }
    ASSERT_EQ(console.lines.size(), c.error ? 1u : 0u);
    if (c.error) EXPECT_THAT(console.lines[0].text, HasSubstr(c.error));
    // Empties the queue so that this case's task is not still there when the next one inserts its
    // own.
    queue.ResetQueue();
  }
  LevelEntryRows::Current() = entry;
  SettlementPopupRows::Current() = screen;
}

// A list that the flows gained, or one renamed, would go unheld: the watch says so as it attaches.
TEST(ListTasksTest, AListOfTheFlowsThatTheWatchDoesNotMarkIsAnError) {
  // Adds a fourth list under a function and field that the watch does not know. The other three
  // are still present, and the single line expected below shows that they raise no complaint.
  const std::string flows =
      std::string(kFlows) + "HomeRows Home() {\n  return {\n      .greetings = {Greet},\n";
  ListTaskWatch watch(ReadListClaims(flows, kNames));
  // Begins before Attach here, because Attach is what reports the unknown list; no row has to run.
  const test::ConsoleCapture console;
  watch.Attach();
  ASSERT_EQ(console.lines.size(), 1u);
  EXPECT_EQ(console.lines[0].text,
            "src/boot/flows.cpp has the list Home.greetings, whose rows the driver's watch does not mark");
}

}  // namespace
}  // namespace purlwick
