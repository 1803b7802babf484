/*
 * Checks the frame rate counter and the overlay that shows it beside other figures. The counter
 * gathers frames into windows of at least half a second and divides their number by the time they
 * took; the overlay prints that in its first row and further rows below. The tests step the world
 * by fixed times and read the text from the tools, from the label in the world, or from both.
 */
#include <gtest/gtest.h>

#include "DevToolsFixture.h"
#include "engine/devtools/FrameRate.h"
#include "engine/ui/Graphic.h"

namespace {

using devtoolstest::DevToolsFixture;
using engine::devtools::FrameRateCounter;

// The label can be found here only while the overlay is shown, so a null result also serves as the
// sign that it is hidden.
constexpr const char* kLabelPath = "DevToolsCanvas/Stats/Label";

// The name becomes part of the test's own name, so it may hold only letters, digits and
// underscores.
struct RateCase {
  const char* name;
  float framesPerSecond;
  float timeScale;
  const char* shown;
};

// The frame rate's row, the overlay's first.
std::string FirstRow(const std::string& text) { return text.substr(0, text.find('\n')); }

class FrameRateLabelTest : public DevToolsFixture, public ::testing::WithParamInterface<RateCase> {};

// The figure counts real frames: the game's time scale (a pause, a video) changes nothing.
class StatsOverlayTest : public DevToolsFixture {};

TEST_P(FrameRateLabelTest, ShowsFramesPerSecondOfRealTime) {
  const RateCase& c = GetParam();
  world.time().timeScale = c.timeScale;
  auto& tools = Tools({.stats = true});
  const float dt = 1.0f / c.framesPerSecond;
  // The frames in half a second: 30 at 60 a second, 15 at 30.
  const int half = static_cast<int>(c.framesPerSecond / 2);
  // One frame short of a window. At 60 a second that is 29 frames, or about 0.48 s, so there is no
  // figure yet.
  Steps(half - 1, dt);
  EXPECT_EQ(FirstRow(tools.stats().Text()), "FPS --") << "before the first half second is over";
  // The first frame completes the window and the others fill about two more, which leaves room for
  // rounding in dt.
  Steps(1 + 2 * half, dt);
  EXPECT_EQ(FirstRow(tools.stats().Text()), c.shown);
  const engine::GameObject* label = world.Find(kLabelPath);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(FirstRow(label->GetComponent<engine::ui::Text>()->text), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Steps, FrameRateLabelTest,
                         ::testing::Values(RateCase{"Sixty", 60, 1, "FPS 60"}, RateCase{"Thirty", 30, 1, "FPS 30"},
                                           RateCase{"SixtyPaused", 60, 0, "FPS 60"},
                                           RateCase{"ThirtySlowMotion", 30, 0.25f, "FPS 30"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameRateCounterTest, AWindowLastsAtLeastHalfASecondAndStandsOnItsOwn) {
  FrameRateCounter counter;
  // A hitch: ten quick frames, then one of 0.4 s end the window at 0.6 s with 11 frames.
  for (int i = 0; i < 10; ++i) counter.Tick(0.02);
  // Ten frames make 0.2 s, so the window is still open and the counter has no value to give.
  EXPECT_FALSE(counter.figure());
  counter.Tick(0.4);
  ASSERT_TRUE(counter.figure());
  EXPECT_NEAR(*counter.figure(), 11 / 0.6, 1e-6);
  // The next window does not blend in the hitch.
  for (int i = 0; i < 15; ++i) counter.Tick(1.0 / 30.0);
  // Fifteen frames in 0.5 s are 30 a second; any share of the earlier 18.3 would pull the figure
  // below that.
  EXPECT_NEAR(*counter.figure(), 30.0, 1e-6);
  // A single frame longer than a window is a window of its own.
  counter.Tick(2.0);
  // One frame in 2 s is half a frame a second.
  EXPECT_NEAR(*counter.figure(), 0.5, 1e-9);
}

TEST_F(StatsOverlayTest, StatsAreOffUntilF3AndF3TogglesThem) {
  auto& tools = Tools();
  // Forty frames are about 0.67 s, longer than a window, so a figure is ready by the time F3 is
  // pressed.
  Steps(40);
  EXPECT_FALSE(tools.stats().shown());
  EXPECT_EQ(world.FindIncludingInactive("DevToolsCanvas"), nullptr) << "nothing is made before it is asked for";
  Press("f3");
  EXPECT_TRUE(tools.stats().shown());
  ASSERT_NE(world.Find(kLabelPath), nullptr);
  EXPECT_EQ(FirstRow(world.Find(kLabelPath)->GetComponent<engine::ui::Text>()->text), "FPS 60")
      << "the frames before it was shown count too";
  Press("f3");
  EXPECT_FALSE(tools.stats().shown());
  EXPECT_EQ(world.Find(kLabelPath), nullptr) << "hidden";
}

TEST_F(StatsOverlayTest, StatsSurviveSceneLoadsAndTakeMoreRows) {
  world.RegisterScene("Other", [](engine::World& w) { w.CreateGameObject("Thing"); });
  auto& tools = Tools({.stats = true});
  int calls = 0;
  // The row returns a new number whenever it is asked, so the label's text tells how recent the
  // last call was.
  tools.stats().AddRow("Extra", [&calls] { return std::to_string(++calls); });
  world.LoadScene("Other");
  Steps(2);
  const engine::GameObject* label = world.Find(kLabelPath);
  ASSERT_NE(label, nullptr) << "the overlay outlives the scene it was made in";
  const std::string text = label->GetComponent<engine::ui::Text>()->text;
  // Two frames are far less than half a second, so the first row still has no figure.
  EXPECT_EQ(FirstRow(text), "FPS --");
  const std::string last = "\nExtra " + std::to_string(calls);
  // Compares the end of the text. Taking the smaller size keeps the unsigned subtraction from
  // wrapping if the text is shorter than the row.
  EXPECT_EQ(text.substr(text.size() - std::min(text.size(), last.size())), last) << text;
  EXPECT_GE(calls, 2) << "asked every frame while shown";
}

TEST_F(StatsOverlayTest, TheRunnersFrameFiguresShowInTheirRowsAndTheDump) {
  auto& tools = Tools({.stats = true});
  // These figures are handed in from outside and not measured by the overlay, so exact values can
  // be expected.
  tools.SetFrameStats({.updateMs = 1.25, .renderMs = 3.5, .drawCalls = 42, .triangles = 12345});
  Steps(2);
  const std::string text = world.Find(kLabelPath)->GetComponent<engine::ui::Text>()->text;
  // The leading line break makes sure that each text starts a row of its own. Times get two
  // decimals, so 3.5 shows as 3.50.
  for (const char* row : {"\nUpdate 1.25 ms", "\nRender 3.50 ms", "\nDraw calls 42", "\nTriangles 12345"})
    EXPECT_NE(text.find(row), std::string::npos) << row << " in " << text;
  // The dump keeps plain numbers, without the units and rounding of the rows.
  const auto json = tools.StatsJson();
  EXPECT_EQ(json["drawCalls"], 42);
  EXPECT_EQ(json["triangles"], 12345);
  EXPECT_DOUBLE_EQ(json["updateMs"].get<double>(), 1.25);
}

}  // namespace
