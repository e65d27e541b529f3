/*
 * Turns console output into script failures: lines arrive through the listener into a bounded
 * history and a list of faults, and a later check throws for the first fault that no allowed text
 * matches. One mutex guards both lists.
 */
#include "drive/fault_watch.h"

#include "base/strings.h"
#include "drive/driver.h"
#include "engine/animation/missing.h"
#include "engine/text/localization.h"

namespace purlwick {
namespace {
constexpr size_t kLinesKept = 5000;
}

FaultWatch::FaultWatch(bool verbose)
    : verbose_(verbose), console_([this](const ConsoleLine& line) { Hear(line); }) {}

FaultWatch::~FaultWatch() { Console::SetEcho(Console::Echo::All); }

void FaultWatch::Attach() {
  Console::SetEcho(verbose_ ? Console::Echo::All : Console::Echo::None);
  // Both signals are turned into console errors, so they come back through Hear and count as
  // faults.
  missing_clips_ = MissingClipReported().Connect([](const std::string& what) { Console::Error(what); });
  missing_terms_ =
      Localization::TermMissing().Connect([](std::string key) { Console::Error("no term \"" + key + '"'); });
}

void FaultWatch::Allow(std::string text) { allowed_.push_back(std::move(text)); }

void FaultWatch::Hear(const ConsoleLine& line) {
  const std::scoped_lock lock(lock_);
  lines_.push_back(line.text);
  if (lines_.size() > kLinesKept) lines_.pop_front();
  if (line.kind != LogKind::Log && line.kind != LogKind::Warning) faults_.push_back(line.text);
}

void FaultWatch::Check() {
  const std::scoped_lock lock(lock_);
  // The list is emptied before the loop, so a throw also drops the faults behind the first, and
  // the next call starts afresh.
  for (const std::string& fault : std::exchange(faults_, {})) {
    // Matching happens here, not in Hear, so a text allowed after the error was logged but before
    // this call still excuses it.
    if (std::ranges::none_of(allowed_, [&](const std::string& text) { return Contains(fault, text); })) {
      throw DriveError("the game logged an error: " + WithoutMarkup(fault));
    }
  }
}

bool FaultWatch::WasLogged(std::string_view text) const {
  const std::scoped_lock lock(lock_);
  return std::ranges::any_of(lines_, [&](const std::string& line) { return Contains(line, text); });
}

}  // namespace purlwick
