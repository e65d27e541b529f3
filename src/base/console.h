// The process's console: every line goes to standard error and to the subscribers. Safe on any thread.
// Game code logs through DebugUtility, whose switch can silence it; the engine, the libraries, and the
// few game lines that must appear whatever that switch says write here directly.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace purlwick {

enum class LogKind { Error, Assert, Warning, Log, Exception };

struct ConsoleLine {
  LogKind kind = LogKind::Log;
  std::string text;
  std::string stackTrace;
};

class Console {
 public:
  static void Log(std::string_view text) { Write(LogKind::Log, text); }
  static void Warning(std::string_view text) { Write(LogKind::Warning, text); }
  static void Error(std::string_view text) { Write(LogKind::Error, text); }
  static void Exception(const std::exception& error);
  static void Write(LogKind kind, std::string_view text, std::string_view stackTrace = {});

  // Which lines reach standard error; subscribers hear all of them.
  enum class Echo { None, Errors, All };
  static void SetEcho(Echo echo);
  // Whether a line of this kind would reach standard error or a subscriber: a line that costs much to
  // make need not be made for nobody.
  static bool Heard(LogKind kind);
};

// Hears every console line while it lives, on the thread that wrote it.
class [[nodiscard]] ConsoleListener {
 public:
  explicit ConsoleListener(std::function<void(const ConsoleLine&)> handler);
  ConsoleListener(const ConsoleListener&) = delete;
  ConsoleListener& operator=(const ConsoleListener&) = delete;
  ~ConsoleListener();

 private:
  friend class Console;
  std::function<void(const ConsoleLine&)> handler_;
};

// The logger's lines carry rich-text tags, which a terminal cannot show.
std::string WithoutMarkup(std::string_view text);

// "type: message".
std::string DescribeException(const std::exception& error);

// The calling thread's return addresses, a frame a line.
std::string CurrentStackTrace();

}  // namespace purlwick
