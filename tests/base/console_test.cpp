/*
 * Walks through echo settings with and without a listener and checks which kinds of line count as
 * heard. Warnings go with logs, exceptions with errors.
 */
#include "base/console.h"

#include <gtest/gtest.h>

#include <optional>

namespace purlwick {
namespace {

// A line that costs much to make is made only where it would reach standard error or a subscriber.
TEST(ConsoleTest, AKindIsHeardWhereItIsEchoedOrSomeoneListens) {
  using Echo = Console::Echo;
  struct Case {
    Echo echo;
    bool listening;
    bool log_heard;
    bool error_heard;
  };
  // A listener makes every kind heard, even with the echo off; without one, the echo setting alone
  // decides.
  const Case cases[] = {
      {Echo::All, false, true, true}, {Echo::Errors, false, false, true}, {Echo::None, false, false, false},
      {Echo::None, true, true, true}, {Echo::Errors, true, true, true},
  };
  for (const Case& each : cases) {
    Console::SetEcho(each.echo);
    // Lives for one case only, so it cannot make lines heard in the next.
    std::optional<ConsoleListener> listener;
    if (each.listening) listener.emplace([](const ConsoleLine&) {});
    const auto name = testing::Message()
                      << "echo " << static_cast<int>(each.echo) << ", listening " << each.listening;
    EXPECT_EQ(Console::Heard(LogKind::Log), each.log_heard) << name;
    EXPECT_EQ(Console::Heard(LogKind::Warning), each.log_heard) << name;
    EXPECT_EQ(Console::Heard(LogKind::Error), each.error_heard) << name;
    EXPECT_EQ(Console::Heard(LogKind::Exception), each.error_heard) << name;
  }
  // The setting is shared by the whole program, so it is put back for later tests.
  Console::SetEcho(Echo::All);
}

}  // namespace
}  // namespace purlwick
