/*
 * Checks the text helpers on their edge cases: format patterns, Unicode, calendar arithmetic and
 * the log buffer. The log tests read each message twice, as the console shows it with its markup
 * and as the buffer keeps it, split into tag and message. Buffered capture is shared state, so
 * these tests switch it on first and off again before they assert.
 */
#include <gtest/gtest.h>

#include "base/date_time.h"
#include "base/debug_utility.h"
#include "base/strings.h"
#include "support/console_capture.h"

namespace purlwick {
namespace {

enum class Mood { Sad = -1, Calm, Glad = 5 };

TEST(FormatTest, Forms) {
  // Halves round away from zero (12.345 gives 12.35, 0.5 gives 1) and a value that rounds to zero
  // loses its minus sign. An enum value without a name prints its number, as Mood{3} does. A
  // placeholder with no argument or no valid index stays as written.
  const std::pair<std::string, std::string> cases[] = {
      {Format("{1}{0:D2} {2}", 7, "x", true), "x07 True"},
      {Format("{0:0.00} {1:0.##} {2:0.#}", 12.345, 1.5f, 999.96), "12.35 1.5 1000"},
      {Format("{0:F0} {1:F3} {2:0.0}", 0.5, 0.0004, -0.04), "1 0.000 0.0"},
      {Format("{0:N0} {1:X4} {2:P0}", -1234567, 255, 0.256), "-1,234,567 00FF 26%"},
      {Format("[{0,3}][{0,-3}] {{{1}}}", 1, 0.1f), "[  1][1  ] {0.1}"},
      {Format("{0} {1} {2}", Mood::Sad, Mood::Glad, Mood{3}), "Sad Glad 3"},
      {Format("{1} {x} {0 } {", "a"), "{1} {x} a {"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(StringsTest, Unicode) {
  EXPECT_EQ(Trim("\u3000 猫 \n"), "猫");
  // Counts UTF-16 units: one each for the letter and the character, two for the emoji.
  EXPECT_EQ(Utf16Length("a猫😺"), 4u);
  // The three-byte sequence lacks its last byte; it becomes one replacement character and the
  // emoji after it survives.
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("a\xE7\x8C😺")), "a\uFFFD😺");
}

TEST(DateTimeTest, CalendarAndPatterns) {
  const DateTime leap(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(leap.UnixSeconds(), 1709251198);
  EXPECT_EQ(leap.DayOfWeek(), 4);
  // 58 + 2.5 seconds passes midnight at the end of a leap day, so day, month and milliseconds all
  // change.
  EXPECT_EQ(leap.AddSeconds(2.5).ToString("yyyyMMdd HH:mm:ss.fff"), "20240301 00:00:00.500");
  EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX).Year(), 9999);
}

TEST(DebugUtilityTest, TheRingKeepsTheLastEntriesOnceEach) {
  const test::ConsoleCapture console;
  DebugUtility::ConfigureBufferedLogCapture(true, true);
  // Switching on capture that is already on must not store entries twice; if it did, the oldest
  // entry kept would be a much later warning than 2.
  DebugUtility::ConfigureBufferedLogCapture(true, false);
  for (int i = 1; i <= 500; ++i) DebugUtility::LogWarning("Tag", i, nullptr);
  Console::Write(LogKind::Error, "failed", "trace");
  const auto entries = DebugUtility::GetBufferedLogs();
  DebugUtility::ConfigureBufferedLogCapture(false, true);

  ASSERT_EQ(entries.size(), 500u);
  // 500 warnings and one error make 501 entries for 500 places, so warning 1 has dropped out.
  EXPECT_EQ(entries.front().Message, "2; ; ");
  EXPECT_EQ(entries.back().Sequence - entries.front().Sequence, 499);
  // A line written straight to the console is tagged Engine, with its trace joined to the message.
  EXPECT_EQ(entries.back().Tag + entries.back().Message, "Enginefailed\ntrace");
  EXPECT_EQ(console.lines.front().text, "<color=orange><b>[Tag]</b></color> 1; ; ");
}

TEST(DebugUtilityTest, NoLineGetsASecondPairOfBrackets) {
  const test::ConsoleCapture console;
  DebugUtility::ConfigureBufferedLogCapture(true, true);
  DebugUtility::LogWarning("[DailyFirstAdBonus] 配置为空，跳过发奖。");
  DebugUtility::LogError("Singleton", "[X]类使用前需要通过SingleontManager注册");
  DebugUtility::Log("[LevelGame]", "开始打开 PurlwickHudPanel。");
  const auto entries = DebugUtility::GetBufferedLogs();
  DebugUtility::ConfigureBufferedLogCapture(false, true);

  ASSERT_EQ(console.lines.size(), 3u);
  EXPECT_EQ(console.lines[0].text, "<color=orange><b>[DailyFirstAdBonus] 配置为空，跳过发奖。</b></color>");
  EXPECT_EQ(console.lines[1].text,
            "<color=red><b>[Singleton]</b></color> [X]类使用前需要通过SingleontManager注册; ");
  EXPECT_EQ(console.lines[2].text, "<b>[LevelGame]</b> 开始打开 PurlwickHudPanel。; ");
  ASSERT_EQ(entries.size(), 3u);
  // A lone argument is taken whole as the tag, which leaves the message empty. Its opening bracket
  // is enough to keep a second pair away.
  EXPECT_EQ(entries[0].Tag, "[DailyFirstAdBonus] 配置为空，跳过发奖。");
  EXPECT_EQ(entries[0].Message, "");
}

}  // namespace
}  // namespace purlwick
