// The quality levels: what each one draws, the automatic choice between them, and the choice kept
// in the preferences.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "support/TempDir.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr int kW = 200, kH = 200;

// A window frame of one sample, as the desktop opens it unless High is pinned: the renderer
// multisamples its own frame at High and draws straight into the window's below it.
TEST(QualityLevelsTest, HighSmoothsEdgesOnAFrameOfOneSampleAndLowDropsTheShadows) {
  std::string why;
  auto context = OffscreenContext::Create(kW, kH, &why, 0);
  if (!context) GTEST_SKIP() << "no OpenGL ES 3 context: " << why;
  auto renderer = Renderer::Create();
  World world;
  GameObject* camObj = world.CreateGameObject("Camera");
  auto* camera = camObj->AddComponent<Camera>();
  camera->backgroundColor = Vec4(1, 1, 1, 1);
  camera->fogEnd = 0;
  camObj->transform().SetPosition(Vec3(0, 0, -5));
  camObj->transform().LookAt(Vec3(0));
  world.CreateGameObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles(Vec3(50, -30, 0));
  auto* box = world.CreateGameObject("Box")->AddComponent<MeshRenderer>(Primitive(PrimitiveShape::Box),
                                                                        Material{Vec4(0, 0, 0, 1), Shading::Unlit});
  box->transform().SetEulerAngles(Vec3(0, 0, 27));
  struct Case {
    Quality quality;
    bool smooth, shadows;
  };
  for (const Case c : {Case{Quality::High, true, true}, Case{Quality::Standard, false, true},
                       Case{Quality::Low, false, false}, Case{Quality::High, true, true}}) {
    renderer->SetQuality(c.quality);
    world.Step(0.02f);
    renderer->Render(world, kW, kH);
    const std::vector<uint8_t> px = renderer->ReadPixels(kW, kH);
    // The sky's colour changes only from row to row: within a row a pixel between the box's
    // black and the sky is a blended edge.
    int blended = 0, dark = 0;
    for (int y = 0; y < kH; ++y) {
      const int sky = px[static_cast<size_t>(y) * kW * 4];
      for (int x = 0; x < kW; ++x) {
        const int v = px[(static_cast<size_t>(y) * kW + x) * 4];
        blended += v > 30 && v < sky - 30;
        dark += v <= 30;
      }
    }
    const int level = static_cast<int>(c.quality);
    EXPECT_GT(dark, 1000) << "level " << level << ": the box is drawn";
    // Without several samples a pixel is either the box or the background.
    if (c.smooth)
      EXPECT_GT(blended, 50) << "level " << level;
    else
      EXPECT_LT(blended, 10) << "level " << level;
    EXPECT_EQ(renderer->stats().shadowDrawCalls > 0, c.shadows) << "level " << level;
  }
}

// Frame times in, levels out: `frames` frames of `seconds` each.
struct Span {
  int frames;
  double seconds;
};

Quality Feed(QualityGovernor& g, const std::vector<Span>& spans, QualityChoice choice = QualityChoice::Auto,
             bool realTime = true) {
  Quality q = g.level();
  for (const Span& s : spans)
    for (int i = 0; i < s.frames; ++i) q = g.Frame(choice, s.seconds, realTime);
  return q;
}

TEST(QualityGovernorTest, AutoStepsDownWhileFramesRunOverAndBackUpOnceTheLevelAboveFits) {
  // Binary fractions, so that the governor's half-second windows hold whole frames.
  constexpr double kFast = 1.0 / 128, kSlow = 1.0 / 32, kHalfSlow = 1.0 / 64;
  struct Case {
    const char* what;
    std::vector<Span> spans;
    Quality want;
  };
  const Case cases[] = {
      {"fast frames stay at High", {{600, kFast}}, Quality::High},
      {"a second over budget is not enough", {{32, kSlow}}, Quality::High},
      {"a few seconds over budget step down once", {{80, kSlow}}, Quality::Standard},
      {"and on to Low while they stay over", {{200, kSlow}}, Quality::Low},
      {"long frames (loads, pauses) are no measure", {{40, 1.0}}, Quality::High},
      // High took 1/40 s, Standard then 1/80: High is back once a Standard frame takes well
      // under half the budget.
      {"back up once the level above fits", {{100, kSlow}, {100, kHalfSlow}, {1000, 1.0 / 250}}, Quality::High},
      {"no step up while the level above would not fit", {{100, kSlow}, {1000, kHalfSlow}}, Quality::Standard},
  };
  for (const Case& c : cases) {
    QualityGovernor g;
    EXPECT_EQ(Feed(g, c.spans), c.want) << c.what;
  }
}

TEST(QualityGovernorTest, AFixedChoiceOrAFixedClockDecides) {
  struct Case {
    QualityChoice choice;
    bool realTime;
    Quality want;
  };
  for (const Case c :
       {Case{QualityChoice::High, true, Quality::High}, Case{QualityChoice::Standard, true, Quality::Standard},
        Case{QualityChoice::Low, true, Quality::Low}, Case{QualityChoice::Auto, false, Quality::High}}) {
    QualityGovernor g;
    EXPECT_EQ(Feed(g, {{300, 1.0 / 20}}, c.choice, c.realTime), c.want) << static_cast<int>(c.choice);
  }
  // Auto measured anew after a fixed level: slow frames before do not count.
  QualityGovernor g;
  Feed(g, {{60, 1.0 / 20}});
  Feed(g, {{1, 1.0 / 20}}, QualityChoice::High);
  EXPECT_EQ(Feed(g, {{40, 1.0 / 20}}), Quality::High);
}

TEST(QualityChoiceTest, IsKeptInThePreferencesAndAutoWithoutOne) {
  testsupport::TempDir dir;
  const std::filesystem::path previous = platform::DataDir();
  platform::SetDataDir(dir.path());
  platform::Preferences::Reload();
  EXPECT_EQ(StoredQualityChoice(), QualityChoice::Auto);
  for (QualityChoice c : {QualityChoice::High, QualityChoice::Standard, QualityChoice::Low, QualityChoice::Auto}) {
    StoreQualityChoice(c);
    platform::Preferences::Reload();
    EXPECT_EQ(StoredQualityChoice(), c) << QualityChoiceName(c);
  }
  platform::Preferences::Instance().SetString("graphicsQuality", "ultra");
  EXPECT_EQ(StoredQualityChoice(), QualityChoice::Auto);
  platform::SetDataDir(previous);
  platform::Preferences::Reload();
}

}  // namespace
