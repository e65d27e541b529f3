#include "drive/list_tasks.h"

#include <algorithm>
#include <regex>
#include <set>
#include <stdexcept>
#include <utility>

#include "base/console.h"
#include "base/files.h"
#include "base/format.h"
#include "base/strings.h"
#include "features/journey/ui/journey_complete_rows.h"
#include "framework/tasks/task_link_manager.h"
#include "home/screen/home_rows.h"
#include "puzzle/page/flow/level_entry.h"
#include "puzzle/page/flow/win_steps.h"
#include "settlement/win/win_screen_rows.h"

namespace purlwick {

namespace {

constexpr std::string_view kFlows = "src/boot/flows.cpp";

// The claims of one comment: each task's name in backquotes and the number right after it.
std::vector<ListClaim> Claims(const std::string& comment, const std::set<std::string>& priorities,
                              const std::map<std::string, std::string>& names) {
  static const std::regex claim("`(TASK_[A-Za-z0-9_]+)`\\s*(-?[0-9]+)");
  std::vector<ListClaim> claims;
  for (std::sregex_iterator at(comment.begin(), comment.end(), claim), end; at != end; ++at) {
    const std::string constant = (*at)[1];
    if (!priorities.contains(constant))
      throw std::runtime_error(Format("{0} names `{1}`, which no task has", kFlows, constant));
    const auto name = names.find(constant);
    claims.push_back({constant, name == names.end() ? "" : name->second, std::stoi((*at)[2])});
  }
  return claims;
}

}  // namespace

ListClaims ReadListClaims(std::string_view flows, std::string_view task_names) {
  static const std::regex name_line(R"re(static constexpr char (TASK_[A-Za-z0-9_]+)\[\] = "([^"]+)";)re");
  static const std::regex priority_line(R"(static constexpr int (TASK_[A-Za-z0-9_]+) = -?[0-9]+;)");
  std::map<std::string, std::string> names;
  std::set<std::string> priorities;
  const std::string table(task_names);
  for (std::sregex_iterator at(table.begin(), table.end(), name_line), end; at != end; ++at)
    names[(*at)[1]] = (*at)[2];
  for (std::sregex_iterator at(table.begin(), table.end(), priority_line), end; at != end; ++at)
    priorities.insert((*at)[1]);

  // A flow is a function of its own (`HomeRows Home() {`), and each list a member that it gives
  // (`.popups =`), with its comment on the lines right above it.
  static const std::regex flow_line(R"(^[A-Za-z][A-Za-z0-9_:<>]* ([A-Za-z][A-Za-z0-9_]*)\(\) \{)");
  static const std::regex comment_line(R"(^\s*//(.*))");
  // A list's rows follow in braces, on its line or the next; a single hook (`.closing = …`) is no list.
  static const std::regex list_line(R"(^\s*\.([a-z_]+)\s*=\s*(\{|$))");
  ListClaims lists;
  std::string flow, comment;
  for (const std::string& line : Split(flows, '\n')) {
    std::smatch found;
    if (std::regex_search(line, found, flow_line)) {
      flow = found[1];
      comment.clear();
    } else if (std::regex_search(line, found, comment_line)) {
      comment += " " + found[1].str();
    } else {
      if (!flow.empty() && std::regex_search(line, found, list_line))
        lists[flow + "." + found[1].str()] = Claims(comment, priorities, names);
      if (line.starts_with("}")) flow.clear();
      comment.clear();
    }
  }
  return lists;
}

struct ListTaskWatch::State {
  ListClaims claims;
  // The lists whose rows are marked.
  std::set<std::string> marked;
  // The row that runs now, if any: its list and its place there, from 1.
  const std::string* list = nullptr;
  size_t row = 0;

  void Heard(const TaskItemBase& task) const {
    if (!list) return;
    const std::vector<ListClaim>& given = claims.at(*list);
    const std::string& name = task.Name();
    const int priority = task.GetPriority();
    // By its name, or as `NAME_kind`, one of several of a kind, which come from the priority given up. A
    // task whose name the comment does not give is given by a priority of it: one queued at another task's
    // priority (the cup's league tips at its help's), or named by a constant of its own apart from its
    // priority's (the piggy bank's welcome).
    const auto named = std::ranges::find_if(given, [&](const ListClaim& claim) {
      return !claim.name.empty() && (name == claim.name || name.starts_with(claim.name + "_"));
    });
    const std::string where = Format("Row {0} of {1} queues {2} at {3}", row, *list, name, priority);
    if (named != given.end()) {
      if (name == named->name ? priority != named->priority : priority < named->priority) {
        Console::Error(Format("{0}, where the comment above the list in {1} gives `{2}` {3}", where, kFlows,
                              named->constant, named->priority));
      }
    } else if (std::ranges::none_of(given,
                                    [&](const ListClaim& claim) { return claim.priority == priority; })) {
      Console::Error(Format("{0}, which the comment above the list in {1} does not give", where, kFlows));
    }
  }
};

namespace {

// Says which row of which list runs while it does.
class RowScope {
 public:
  RowScope(ListTaskWatch::State& state, const std::string& list, size_t row)
      : state_(state), list_(std::exchange(state.list, &list)), row_(std::exchange(state.row, row)) {}
  ~RowScope() {
    state_.list = list_;
    state_.row = row_;
  }
  RowScope(const RowScope&) = delete;
  RowScope& operator=(const RowScope&) = delete;

 private:
  ListTaskWatch::State& state_;
  const std::string* list_;
  size_t row_;
};

}  // namespace

template <class Result, class... Args>
Result ListTaskWatch::MarkedRow<Result(Args...)>::operator()(Args... args) const {
  const RowScope scope(*state, *list, place);
  return row(std::forward<Args>(args)...);
}

namespace {

template <class Result, class... Args>
void Mark(std::function<Result(Args...)>& row, const std::shared_ptr<ListTaskWatch::State>& state,
          const std::string& list, size_t place) {
  if (!row) return;
  row = ListTaskWatch::MarkedRow<Result(Args...)>{state, &list, place, std::move(row)};
}

// Each row of the list, through what `part` gives of it.
void MarkEach(auto& rows, const std::shared_ptr<ListTaskWatch::State>& state, const std::string& list,
              auto part) {
  // A list the comments do not know has no comment to hold.
  const auto known = state->claims.find(list);
  if (known == state->claims.end()) return;
  state->marked.insert(list);
  for (size_t i = 0; i < rows.size(); ++i) part(rows[i], known->first, i + 1);
}

void MarkEach(auto& rows, const std::shared_ptr<ListTaskWatch::State>& state, const std::string& list) {
  MarkEach(rows, state, list,
           [&](auto& row, const std::string& name, size_t place) { Mark(row, state, name, place); });
}

}  // namespace

// Read once a process, as every test of a suite makes a driver of its own.
ListTaskWatch::ListTaskWatch()
    : ListTaskWatch([] {
        static const ListClaims claims = [] {
          const std::filesystem::path root = PURLWICK_CHECKOUT;
          const std::optional<std::string> flows = ReadFile(root / kFlows, 1 << 20);
          const std::optional<std::string> names = ReadFile(root / "src/player/task_names.h", 1 << 20);
          return flows && names ? ReadListClaims(*flows, *names) : ListClaims();
        }();
        return claims;
      }()) {}

ListTaskWatch::ListTaskWatch(ListClaims claims) : state_(std::make_shared<State>()) {
  state_->claims = std::move(claims);
  inserted_ =
      TaskLinkManager::Inserted().Connect([state = state_](const TaskItemBase& task) { state->Heard(task); });
}

void ListTaskWatch::Attach() {
  const auto& state = state_;
  WinRows& win = WinRows::Current();
  MarkEach(
      win.result_steps, state, "Win.result_steps",
      [&](ResultStep& row, const std::string& list, size_t place) { Mark(row.run, state, list, place); });
  MarkEach(win.before_next_level, state, "Win.before_next_level");
  MarkEach(win.settlements, state, "Win.settlements");

  LevelEntryRows& entry = LevelEntryRows::Current();
  MarkEach(entry.tasks, state, "LevelEntry.tasks");
  MarkEach(entry.dropped, state, "LevelEntry.dropped");

  SettlementPopupRows& screen = SettlementPopupRows::Current();
  MarkEach(screen.opened, state, "WinScreen.opened");
  MarkEach(screen.preparing, state, "WinScreen.preparing");
  MarkEach(screen.detours, state, "WinScreen.detours",
           [&](WinScreenDetour& row, const std::string& list, size_t place) {
             Mark(row.due, state, list, place);
             Mark(row.take, state, list, place);
           });
  MarkEach(screen.on_result, state, "WinScreen.on_result");
  MarkEach(screen.before_settlement, state, "WinScreen.before_settlement");
  MarkEach(screen.popups, state, "WinScreen.popups",
           [&](WinScreenPopup& row, const std::string& list, size_t place) {
             Mark(row.step, state, list, place);
           });
  MarkEach(screen.tips, state, "WinScreen.tips");
  MarkEach(screen.leaving, state, "WinScreen.leaving");

  JourneyCompleteRows& journey = JourneyCompleteRows::Current();
  MarkEach(journey.before_settlement, state, "JourneyWinPanel.before_settlement");
  MarkEach(journey.tasks, state, "JourneyWinPanel.tasks");
  MarkEach(journey.leaving, state, "JourneyWinPanel.leaving");

  HomeRows& home = HomeRows::Current();
  MarkEach(home.popups, state, "Home.popups");
  MarkEach(home.checking, state, "Home.checking");
  MarkEach(home.opened, state, "Home.opened");
  MarkEach(home.ready, state, "Home.ready");
  MarkEach(home.child_nodes, state, "Home.child_nodes");
  MarkEach(home.entrances, state, "Home.entrances",
           [&](HomeEntrance& row, const std::string& list, size_t place) {
             Mark(row.refresh, state, list, place);
           });

  // Names of panels, which run nothing.
  state->marked.insert("WinScreen.holding_panels");
  // A list that the flows gained, or one renamed, would go unheld.
  for (const auto& [list, claims] : state->claims) {
    if (!state->marked.contains(list))
      Console::Error(
          Format("{0} has the list {1}, whose rows the driver's watch does not mark", kFlows, list));
  }
}

}  // namespace purlwick
