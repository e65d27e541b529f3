// The only file here that includes the option parser, whose header is slow to compile.
#include <CLI/CLI.hpp>
#include <iostream>

#include "base/debug_utility.h"
#include "commands.h"
#include "puzzle/solver/audit_run.h"

// Exits with 0 on success, 1 when an audit leaves a level unsolved and 2 on bad input. The
// commands run as callbacks inside app.parse, so what they throw is caught at the end of this
// function.
int main(int argc, char** argv) {
  using namespace purlwick::levels_tool;
  constexpr int kBadInput = 2;
  purlwick::DebugUtility::OpenLog = false;

  CLI::App app("Plays and checks Purlwick level files.", "purlwick-levels");
  // Exactly one subcommand has to be given. That is why replay and solve can both store their
  // level path in the same variable.
  app.require_subcommand(1);
  const CLI::Range positive(1, std::numeric_limits<int>::max(), "POSITIVE");
  std::string level;

  std::string route;
  CLI::App* replay = app.add_subcommand("replay", "Play a route, printing the settled board after each step");
  replay->add_option("LEVEL", level, "Level file")->required();
  replay->add_option("ROUTE", route, "Route file, or - for standard input")->required();
  replay->footer(
      "A route has one step a line: move PIECE U|R|D|L, magnet PIECE, claw CAT, shrink PIECE X Y.");
  replay->callback([&] { Replay(level, route); });

  // The keys serve both as the values the option accepts and as the lookup table, so the at() in
  // the callback cannot miss.
  const std::map<std::string, SolveMode> solve_modes = {
      {"route", SolveMode::Route}, {"hint", SolveMode::Hint}, {"dead", SolveMode::Dead}};
  std::string solve_mode = "route";
  // Stays empty unless the option is given, which tells Solve to take the time from the mode's
  // preset.
  std::optional<int> budget_ms;
  CLI::App* solve = app.add_subcommand("solve", "Search a level, printing the answer as one line of JSON");
  solve->add_option("LEVEL", level, "Level file")->required();
  solve->add_option("--mode", solve_mode, "A complete route, the light hint or the dead-board check")
      ->check(CLI::IsMember(solve_modes))
      ->capture_default_str();
  solve->add_option("--budget-ms", budget_ms, "Time allowed, in place of the mode's own")->check(positive);
  solve->callback([&] { Solve(level, solve_modes.at(solve_mode), budget_ms); });

  using enum purlwick::PurlwickSolvabilityAuditRunMode;
  const std::map<std::string, purlwick::PurlwickSolvabilityAuditRunMode> audit_modes = {
      {"fast", FastOnly}, {"deep", FastThenDeep}, {"retry", RetryUnknown}};
  std::string audit_mode = "deep";
  purlwick::AuditSettings settings;
  // A callback returns nothing, so the audit leaves its exit status here; the other commands keep
  // 0.
  int status = 0;
  CLI::App* audit = app.add_subcommand("audit", "Check that every level of a folder can be won");
  // Has to come before the options are added, since each copies these defaults when it is created.
  // The help then shows the values already in settings.
  audit->option_defaults()->always_capture_default();
  audit->add_option("DIR", settings.levels, "Folder of files named by level number")->required();
  audit->add_option("--report", settings.report, "CSV file to write");
  audit->add_option("--progress", settings.progress, "File to resume from; delete it to start again");
  audit
      ->add_option("--mode", audit_mode,
                   "The fast pass alone; then the deep one; or that again where it failed")
      ->check(CLI::IsMember(audit_modes));
  audit->add_option("--from", settings.first_level, "First level")->check(positive);
  audit->add_option("--to", settings.last_level, "Last level")->check(positive);
  audit->add_option("--fast-ms", settings.fast_budget_ms, "Time per level, fast pass")->check(positive);
  audit->add_option("--deep-ms", settings.deep_budget_ms, "Time per level, deep pass")->check(positive);
  audit->footer("Exits with status 1 when some level is not known to be solvable.");
  audit->callback([&] {
    // The mode is known by name until parsing is over, and has to be translated before the audit
    // starts.
    settings.mode = audit_modes.at(audit_mode);
    status = Audit(settings) ? 0 : 1;
  });

  try {
    // Parsing fills the variables above first and then runs the callback of the chosen subcommand.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A request for help also arrives as a ParseError, with exit code 0. Other codes become 2, so
    // that they are not taken for the audit's 1. This handler must stay above the next, because
    // ParseError is itself a std::exception.
    return app.exit(error) == 0 ? 0 : kBadInput;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return kBadInput;
  }
  return status;
}
