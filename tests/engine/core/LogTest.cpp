// The log's lines on the terminal: the game's format, for every category, above the threshold.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

using engine::LogCategory;
using engine::LogLevel;

// The threshold is shared by the whole process, so a test that lowers it would leave later tests
// printing. Restoring it in TearDown covers tests that stop early on a failure as well.
class LogTest : public ::testing::Test {
 protected:
  // The suite runs with errors only; every test leaves it so.
  void TearDown() override { engine::SetLogThreshold(LogLevel::Error); }
  // Returns all that reaches stderr while the one line is logged, or an empty string when the
  // threshold drops it. The threshold stays as set here until the next call or TearDown.
  static std::string Printed(LogLevel threshold, LogCategory category, LogLevel level, const char* text) {
    engine::SetLogThreshold(threshold);
    ::testing::internal::CaptureStderr();
    engine::LogLine(category, level, text);
    return ::testing::internal::GetCapturedStderr();
  }
};

// A line passes when its level is at or above the threshold: with Warning, an Info line gives ""
// and a Warning line is printed. The category never shows in the expected text.
TEST_F(LogTest, LinesKeepTheGameFormatAndTheThreshold) {
  struct Case {
    LogLevel threshold;
    LogCategory category;
    LogLevel level;
    const char* expected;
  };
  const Case cases[] = {
      {LogLevel::Info, LogCategory::App, LogLevel::Info, "[tovrik info] a line\n"},
      {LogLevel::Info, LogCategory::Audio, LogLevel::Warning, "[tovrik warning] a line\n"},
      {LogLevel::Info, LogCategory::Save, LogLevel::Error, "[tovrik error] a line\n"},
      {LogLevel::Info, LogCategory::Input, LogLevel::Info, "[tovrik info] a line\n"},
      {LogLevel::Warning, LogCategory::Render, LogLevel::Info, ""},
      {LogLevel::Warning, LogCategory::Render, LogLevel::Warning, "[tovrik warning] a line\n"},
      {LogLevel::Error, LogCategory::App, LogLevel::Warning, ""},
      {LogLevel::Error, LogCategory::Save, LogLevel::Error, "[tovrik error] a line\n"},
  };
  for (const Case& c : cases) {
    // All rows share one EXPECT_EQ, so the trace is what tells which row failed.
    SCOPED_TRACE(testing::Message() << "threshold " << static_cast<int>(c.threshold) << " category "
                                    << static_cast<int>(c.category) << " level " << static_cast<int>(c.level));
    EXPECT_EQ(Printed(c.threshold, c.category, c.level, "a line"), c.expected);
  }
}

TEST_F(LogTest, ALongLineIsPrintedWhole) {
  // Long enough to show a cut by a fixed-size buffer; the comparison takes in the prefix and the
  // final newline too.
  const std::string text(10000, 'x');
  EXPECT_EQ(Printed(LogLevel::Info, LogCategory::App, LogLevel::Error, text.c_str()), "[tovrik error] " + text + "\n");
}

TEST_F(LogTest, TheFormattingHelpersGoToTheirLevel) {
  // Info lets both lines through; under the suite's usual Error threshold neither would be
  // printed.
  engine::SetLogThreshold(LogLevel::Info);
  ::testing::internal::CaptureStderr();
  engine::LogWarning(LogCategory::Audio, "audio: {} channels", 16);
  engine::LogInfo("assets: {}", "here");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[tovrik warning] audio: 16 channels\n[tovrik info] assets: here\n");
}

}  // namespace
