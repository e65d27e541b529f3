/*
 * Turns tagged calls into text and sends it to two outlets, a fixed-size ring in memory and the
 * console, each tested on its own. Lines that others write to the console come back through a
 * listener and join the same ring under the tag "Engine". A per-thread depth counter keeps the
 * logger's own console writes from being stored twice. Readers get a copy of the ring, made under
 * its lock.
 */
#include "base/debug_utility.h"

#include <array>
#include <mutex>
#include <optional>

#include "base/console.h"
#include "base/date_time.h"
#include "base/guard.h"

namespace purlwick {
namespace {

constexpr int kCapacity = DebugUtility::MaxBufferedLogCount;

// writeIndex is the slot the next entry takes; count stops at kCapacity, after which each new
// entry replaces the oldest.
struct Ring {
  std::mutex lock;
  std::array<DebugLogEntry, kCapacity> entries;
  int writeIndex = 0;
  int count = 0;
  int64_t sequence = 0;
  std::optional<ConsoleListener> engineLines;
};

// Never destroyed, so that destructors of statics may still log.
Ring& Buffered() {
  static auto& ring = *new Ring;
  return ring;
}

// How many of the logger's own console writes are under way: those are in the ring already.
thread_local int s_InternalEngineLogDepth = 0;

void AddBufferedLog(DebugLogLevel level, std::string_view tag, std::string message) {
  Ring& ring = Buffered();
  const std::scoped_lock lock(ring.lock);
  // The number and the time are taken under the lock, so sequence order is also the order in the
  // ring.
  ring.entries[ring.writeIndex] = {++ring.sequence, level, WallClock::Now().ToString("HH:mm:ss.fff"),
                                   std::string(tag), std::move(message)};
  ring.writeIndex = (ring.writeIndex + 1) % kCapacity;
  ring.count = std::min(ring.count + 1, kCapacity);
}

std::string WithStackTrace(const std::string& message, const std::string& stackTrace) {
  return stackTrace.empty() ? message : message + "\n" + stackTrace;
}

DebugLogLevel ToDebugLogLevel(LogKind kind) {
  switch (kind) {
    case LogKind::Error:
    case LogKind::Assert: return DebugLogLevel::Error;
    case LogKind::Warning: return DebugLogLevel::Warning;
    case LogKind::Exception: return DebugLogLevel::Exception;
    default: return DebugLogLevel::Info;
  }
}

void HandleEngineLogMessageReceived(const ConsoleLine& line) {
  if (s_InternalEngineLogDepth > 0) return;
  const DebugLogLevel level = ToDebugLogLevel(line.kind);
  // The comparison relies on the enum's order: Exception comes after Error, so both get the stack
  // trace.
  AddBufferedLog(level, "Engine",
                 level >= DebugLogLevel::Error ? WithStackTrace(line.text, line.stackTrace) : line.text);
}

void WriteToConsole(LogKind kind, std::string_view text) {
  // The count is per thread, so lines other threads write meanwhile are still captured. Finally
  // lowers it even if the write throws.
  ++s_InternalEngineLogDepth;
  const Finally done([] { --s_InternalEngineLogDepth; });
  Console::Write(kind, text);
}

}  // namespace

void DebugUtility::Write(DebugLogLevel level, std::string_view tag, std::initializer_list<FormatArg> items) {
  std::string message;
  // Items 3 and "x" give "3; x; ", with the separator after the last one too.
  for (const FormatArg& item : items) message += item.ToText() + "; ";

  if (s_BufferedLogCaptureEnabled) {
    AddBufferedLog(level, tag,
                   level == DebugLogLevel::Error ? WithStackTrace(message, CurrentStackTrace()) : message);
  }
  if (!OpenLog) return;
  // The bold source in brackets, then the message. Many callers pass a whole line, often opening with its
  // own "[Source]", as the tag and no items, and some tags carry their brackets already: neither gets a
  // second pair.
  const bool wholeLine = items.size() == 0;
  const bool bracketed = wholeLine || (tag.starts_with('[') && tag.ends_with(']'));
  const std::string source = Format(bracketed ? "<b>{0}</b>" : "<b>[{0}]</b>", tag);
  const std::string rest = wholeLine ? std::string() : " " + message;
  if (level == DebugLogLevel::Info) {
    WriteToConsole(LogKind::Log, source + rest);
  } else if (level == DebugLogLevel::Warning) {
    WriteToConsole(LogKind::Warning, "<color=orange>" + source + "</color>" + rest);
  } else {
    WriteToConsole(LogKind::Error, "<color=red>" + source + "</color>" + rest);
  }
}

void DebugUtility::LogException(const std::exception& error) {
  if (s_BufferedLogCaptureEnabled) {
    AddBufferedLog(DebugLogLevel::Exception, "Exception",
                   WithStackTrace(DescribeException(error), CurrentStackTrace()));
  }
  if (OpenLog) WriteToConsole(LogKind::Exception, DescribeException(error));
}

void DebugUtility::ConfigureBufferedLogCapture(bool enabled, bool clearExisting) {
  s_BufferedLogCaptureEnabled = enabled;
  if (enabled) {
    // emplace destroys a listener already held before making the new one, so enabling twice leaves
    // one.
    Buffered().engineLines.emplace(HandleEngineLogMessageReceived);
  } else {
    Buffered().engineLines.reset();
  }
  if (clearExisting) ClearBufferedLogs();
}

void DebugUtility::ClearBufferedLogs() {
  Ring& ring = Buffered();
  const std::scoped_lock lock(ring.lock);
  // sequence is not reset, so numbers go on rising across a clear.
  ring.entries.fill({});
  ring.writeIndex = ring.count = 0;
}

int DebugUtility::BufferedLogCount() {
  const std::scoped_lock lock(Buffered().lock);
  return Buffered().count;
}

std::vector<DebugLogEntry> DebugUtility::GetBufferedLogs() {
  Ring& ring = Buffered();
  const std::scoped_lock lock(ring.lock);
  // Once full, the next slot to overwrite holds the oldest entry: after 503 writes writeIndex is
  // 3, and the copy runs from slot 3 to 499, then 0 to 2. Before that, the oldest is in slot 0.
  const int start = ring.count == kCapacity ? ring.writeIndex : 0;
  std::vector<DebugLogEntry> entries;
  entries.reserve(ring.count);
  for (int i = 0; i < ring.count; ++i) entries.push_back(ring.entries[(start + i) % kCapacity]);
  return entries;
}

}  // namespace purlwick
