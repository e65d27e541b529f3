/*
 * Sends each line to standard error, as far as the echo level allows, and to the registered
 * listeners. One lock guards the listener list and is held while the handlers run, so lines from
 * different threads arrive one after another. The helpers below turn exceptions and call stacks
 * into text.
 */
#include "base/console.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "base/guard.h"
#include "base/names.h"
#include "base/strings.h"

namespace purlwick {
namespace {

struct State {
  // Recursive, because a handler runs under this lock and may itself write a line or create a
  // listener.
  std::recursive_mutex lock;
  std::vector<ConsoleListener*> listeners;
  // Atomic, so that Heard can read it without the lock.
  std::atomic<Console::Echo> echo = Console::Echo::All;
};

// Never destroyed, so that destructors of statics may still log.
State& Shared() {
  static auto& state = *new State;
  return state;
}

const char* Prefix(LogKind kind) {
  switch (kind) {
    case LogKind::Log: return "";
    case LogKind::Warning: return "warning: ";
    case LogKind::Exception: return "exception: ";
    default: return "error: ";
  }
}

bool IsError(LogKind kind) { return kind != LogKind::Log && kind != LogKind::Warning; }

}  // namespace

void Console::Exception(const std::exception& error) { Write(LogKind::Exception, DescribeException(error)); }

void Console::Write(LogKind kind, std::string_view text, std::string_view stackTrace) {
  State& state = Shared();
  const std::scoped_lock lock(state.lock);
  // Relies on the order None, Errors, All in Echo: at Errors, only the error kinds pass.
  if (state.echo >= (IsError(kind) ? Echo::Errors : Echo::All))
    std::fprintf(stderr, "%s%s\n", Prefix(kind), WithoutMarkup(text).c_str());
  const ConsoleLine line{kind, std::string(text), std::string(stackTrace)};
  // Goes by index and reads the size each time, since a handler that adds a listener may move the
  // vector's storage.
  for (size_t i = 0; i < state.listeners.size(); ++i) state.listeners[i]->handler_(line);
}

void Console::SetEcho(Echo echo) { Shared().echo = echo; }

bool Console::Heard(LogKind kind) {
  State& state = Shared();
  if (state.echo >= (IsError(kind) ? Echo::Errors : Echo::All)) return true;
  const std::scoped_lock lock(state.lock);
  return !state.listeners.empty();
}

ConsoleListener::ConsoleListener(std::function<void(const ConsoleLine&)> handler)
    : handler_(std::move(handler)) {
  const std::scoped_lock lock(Shared().lock);
  Shared().listeners.push_back(this);
}

ConsoleListener::~ConsoleListener() {
  // Waits for a line being delivered on another thread, so that thread cannot call a handler that
  // is gone.
  const std::scoped_lock lock(Shared().lock);
  std::erase(Shared().listeners, this);
}

std::string WithoutMarkup(std::string_view text) {
  std::string plain(text);
  // Only these exact tags are removed; a colour other than orange or red stays in the text.
  for (const char* tag : {"<b>", "</b>", "<color=orange>", "<color=red>", "</color>"}) {
    plain = Replace(plain, tag, "");
  }
  return plain;
}

std::string DescribeException(const std::exception& error) {
  return TypeName(typeid(error)) + ": " + error.what();
}

std::string CurrentStackTrace() {
  void* frames[24];
  const int count = backtrace(frames, std::size(frames));
  char** symbols = backtrace_symbols(frames, count);
  if (!symbols) return {};
  // The symbols come in a single allocated block, so one free releases them all.
  const Finally release([&] { std::free(symbols); });
  std::string trace;
  // Starts at 1 to leave out this function's own frame.
  for (int i = 1; i < count; ++i) trace.append(symbols[i]).append("\n");
  return trace;
}

void LogCurrentException() {
  try {
    // Rethrows the exception being handled, so this may be called only from within a catch block;
    // elsewhere it ends the process.
    throw;
  } catch (const std::exception& error) {
    Console::Exception(error);
  } catch (...) {
    Console::Write(LogKind::Exception, "an exception of unknown type");
  }
}

}  // namespace purlwick
