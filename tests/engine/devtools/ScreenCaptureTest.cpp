/*
 * Follows a screenshot from the key press to the file and the notice on screen. Most tests give
 * the tools a source that returns a made-up frame, push an F12 event, step the world and then call
 * OnFrameDrawn. That order is needed: the step takes in the key press, and the frame is read back
 * once it has been drawn. Files may still be in the making after that, so tests that open them
 * first wait with FinishCaptures or WaitAll.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>

#include "DevToolsFixture.h"
#include "engine/devtools/ScreenCapture.h"
#include "engine/ui/Sprites.h"
#include "support/LoadPicture.h"

namespace {

using devtoolstest::DevToolsFixture;
using engine::devtools::CaptureFileName;
using engine::devtools::Frame;
using engine::devtools::ScreenCapture;

// 2026-12-25 10:01:02 UTC.
const std::chrono::system_clock::time_point kChristmasMorning =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 25} + std::chrono::hours{10} + std::chrono::minutes{1} +
    std::chrono::seconds{2};

// A frame whose every pixel says where it is, so that a flipped or shifted file shows.
Frame Pattern(int width, int height) {
  // The cast comes first so that the product is worked out in size_t and not in int. There are
  // four bytes to a pixel and no padding between rows.
  Frame f{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &f.rgba[(static_cast<size_t>(y) * width + x) * 4];
      // Multiplying by 4 spreads the values out but stays unique only for sides up to 64 pixels;
      // beyond that the byte wraps. The largest frame used here, 48 by 32, reaches 188 and 124.
      p[0] = static_cast<uint8_t>(x * 4);
      p[1] = static_cast<uint8_t>(y * 4);
      p[2] = 200;
      p[3] = 255;
    }
  return f;
}

std::vector<std::filesystem::path> Files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  // With the error code given, a folder that is missing or is really a plain file yields an empty
  // list and no exception.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) out.push_back(e.path());
  // Folders are listed in no set order. Sorted by name, a "_2" file comes after the plain one of
  // the same second, because '.' sorts before '_', so the last entry is the latest capture.
  std::sort(out.begin(), out.end());
  return out;
}

class ScreenCaptureTest : public DevToolsFixture {};

TEST(CaptureFileNameTest, UtcDateAndTimeThenACountWithinTheSecond) {
  EXPECT_EQ(CaptureFileName(kChristmasMorning, 1), "2026-12-25_10-01-02.png");
  // The 999 milliseconds are dropped and not rounded up, so the name stays in the same second and
  // the count of 2 is what sets it apart.
  EXPECT_EQ(CaptureFileName(kChristmasMorning + std::chrono::milliseconds(999), 2), "2026-12-25_10-01-02_2.png");
  EXPECT_EQ(CaptureFileName(kChristmasMorning + std::chrono::seconds(1), 1), "2026-12-25_10-01-03.png");
}

TEST_F(ScreenCaptureTest, CapturesInOneSecondGetNamesOfTheirOwnAndSkipFilesOnDisk) {
  const auto folder = ScreenCapture::Folder();
  std::filesystem::create_directories(folder);
  // Takes the name the second capture would otherwise get, so that one has to move on to "_3".
  std::ofstream(folder / "2026-12-25_10-01-02_2.png") << "an older capture";
  ScreenCapture capture;
  EXPECT_EQ(capture.Write(Pattern(4, 4), kChristmasMorning).filename(), "2026-12-25_10-01-02.png");
  // The first file may not be on disk yet; the second name must differ all the same.
  EXPECT_EQ(capture.Write(Pattern(4, 4), kChristmasMorning).filename(), "2026-12-25_10-01-02_3.png");
  // A new second starts without a suffix again.
  EXPECT_EQ(capture.Write(Pattern(4, 4), kChristmasMorning + std::chrono::seconds(1)).filename(),
            "2026-12-25_10-01-03.png");
  // Write hands back the name straight away; waiting gives one result for each capture and makes
  // sure that the files are complete.
  const auto results = capture.WaitAll();
  ASSERT_EQ(results.size(), 3u);
  for (const auto& r : results) EXPECT_EQ(r.error, "") << r.path;
  std::ifstream older(folder / "2026-12-25_10-01-02_2.png");
  std::string text;
  std::getline(older, text);
  EXPECT_EQ(text, "an older capture") << "an older file is never written over";
}

TEST_F(ScreenCaptureTest, F12TwiceWritesTwoPngsOfTheFrameWithUniqueNames) {
  auto& tools = Tools();
  int reads = 0;
  tools.SetFrameSource([&reads] {
    ++reads;
    return Pattern(48, 32);
  });
  Steps(2);
  tools.OnFrameDrawn();
  EXPECT_EQ(reads, 0) << "no capture asked for";
  for (int i = 0; i < 2; ++i) {
    // The fixture's Press steps twice without a break, but here OnFrameDrawn has to run between
    // the two steps, so the events are pushed by hand.
    engine::platform::InputQueue::Get().Push(engine::platform::KeyEvent{true, "f12"});
    world.Step(1.0f / 60.0f);
    tools.OnFrameDrawn();
    engine::platform::InputQueue::Get().Push(engine::platform::KeyEvent{false, "f12"});
    world.Step(1.0f / 60.0f);
    tools.OnFrameDrawn();
  }
  EXPECT_EQ(reads, 2) << "one read-back per press, in the frame of the press";
  // Without this wait the folder could be read before both files are on disk.
  tools.FinishCaptures();

  const auto files = Files(dataDir() / "screenshots");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_NE(files[0].filename(), files[1].filename());
  const Frame expected = Pattern(48, 32);
  for (const auto& file : files) {
    EXPECT_EQ(file.extension(), ".png");
    const int id = testsupport::LoadPicture(file);
    ASSERT_NE(id, 0) << file << " is not a readable PNG";
    // The picture is compared byte by byte after decoding, so a flip, a shift or swapped channels
    // would show.
    const auto* image = engine::ui::Sprites::Get(id);
    ASSERT_EQ(image->width, 48);
    ASSERT_EQ(image->height, 32);
    EXPECT_EQ(image->rgba, expected.rgba) << file << " holds the frame as drawn, top row first";
  }
  EXPECT_EQ(tools.notice().shownText(),
            "スクリーンショットを保存しました: screenshots/" + files.back().filename().string())
      << "the last capture is said on screen";
  // Enough frames for the notice's whole time at 60 a second, and two to spare for rounding.
  Steps(static_cast<int>(engine::devtools::Notice::kSeconds * 60) + 2);
  EXPECT_EQ(tools.notice().shownText(), "") << "the notice goes away by itself";
}

TEST_F(ScreenCaptureTest, ACaptureThatCannotBeWrittenIsSaidAndBreaksNothing) {
  // A plain file under the folder's name makes the folder impossible to create, whatever rights
  // the test runs with.
  std::ofstream(dataDir() / "screenshots") << "a file where the folder should be";
  auto& tools = Tools();
  tools.SetFrameSource([] { return Pattern(8, 8); });
  engine::platform::InputQueue::Get().Push(engine::platform::KeyEvent{true, "f12"});
  world.Step(1.0f / 60.0f);
  tools.OnFrameDrawn();
  // One more frame is enough for the failure to reach the notice.
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(tools.notice().shownText(), "スクリーンショットを保存できませんでした");
}

TEST_F(ScreenCaptureTest, WithoutARendererF12WritesNothing) {
  // No frame source is set, so the key has nothing to read from.
  Tools();
  Press("f12");
  Steps(2);
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "screenshots"));
}

TEST_F(ScreenCaptureTest, AnEmptyFrameIsNoCapture) {
  auto& tools = Tools();
  // A frame without size or pixels counts as a failed capture: it gives the same notice as a
  // failed write and leaves no file.
  tools.SetFrameSource([] { return Frame{}; });
  engine::platform::InputQueue::Get().Push(engine::platform::KeyEvent{true, "f12"});
  world.Step(1.0f / 60.0f);
  tools.OnFrameDrawn();
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(tools.notice().shownText(), "スクリーンショットを保存できませんでした");
  EXPECT_TRUE(Files(dataDir() / "screenshots").empty());
}

}  // namespace
