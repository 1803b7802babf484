// The local analytics service: one JSON line per event in the data folder, appended.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/Paths.h"
#include "support/TempDir.h"

namespace {

// Parses the file line by line, so a line that is not valid JSON throws and fails the test; a file
// that cannot be opened gives an empty vector, which the caller's size check catches.
std::vector<nlohmann::json> Lines(const std::filesystem::path& p) {
  std::vector<nlohmann::json> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(AnalyticsTest, LocalServiceAppendsOneLinePerEventInTheDataFolder) {
  testsupport::TempDir dir;
  const auto previous = engine::platform::DataDir();
  engine::platform::SetDataDir(dir.path());
  engine::platform::LocalAnalytics local;
  local.LogEvent("StartLv 3", {{"level", 3}});
  local.LogEvent(engine::platform::Analytics::kEventSelectContent,
                 {{engine::platform::Analytics::kParameterItemId, "5"},
                  {engine::platform::Analytics::kParameterContentType, "Clear 3"}});
  // Null parameters must still be written as a JSON object, so a reader of the log can look keys
  // up in each of these three lines without a null check.
  local.LogEvent("NoParameters", nullptr);
  const auto lines = Lines(dir.path() / "analytics.jsonl");
  // The process-wide data folder is put back before the first ASSERT, because a failing ASSERT
  // returns at once and would leave later tests pointing at the temporary folder.
  engine::platform::SetDataDir(previous);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "StartLv 3");
  EXPECT_EQ(lines[0]["parameters"]["level"], 3);
  EXPECT_EQ(lines[1]["parameters"]["content_type"], "Clear 3");
  EXPECT_TRUE(lines[2]["parameters"].is_object());
  EXPECT_TRUE(
      std::regex_match(lines[0]["time"].get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z)")))
      << lines[0]["time"];
}

TEST(AnalyticsTest, ReplacedServiceReceivesEventsUntilPutBack) {
  engine::platform::RecordingAnalytics recorder;
  engine::platform::Analytics::Set(&recorder);
  engine::platform::Analytics::Get().LogEvent("A", {{"x", 1}});
  // The recorder lives on this test's stack, so it is unhooked before any check can return early;
  // Set(nullptr) makes Get() hand out another service again.
  engine::platform::Analytics::Set(nullptr);
  EXPECT_NE(&engine::platform::Analytics::Get(), &recorder);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].name, "A");
}

}  // namespace
