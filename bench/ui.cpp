// The UI's frame cost: laying out and drawing a battle-sized HUD (labels, gauges, buttons) when
// nothing changed, against the same HUD with every label's text changing each frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Owns the world and the widgets in it. `labels` holds plain pointers to components of that world,
// so they must not be used after the Hud is gone.
struct Hud {
  World world;
  std::vector<ui::Text*> labels;
  explicit Hud(int widgets) {
    // The size is set before the canvas is made, so the layout does not depend on an earlier
    // screen size.
    platform::Screen::Get().Resize(1280, 720);
    GameObject* canvas = ui::CreateCanvas(world, "Hud");
    for (int i = 0; i < widgets; ++i) {
      GameObject* o = ui::CreateUiObject(world, "W" + std::to_string(i), &canvas->transform());
      // Ten widgets to a row, 120 by 40 apart; `i / 10` is an integer division. Widget 37 goes to
      // (840, 120).
      o->GetComponent<ui::RectTransform>()->Place({0, 0}, {float(i % 10) * 120, float(i / 10) * 40}, {110, 36}, {0, 0});
      auto* img = o->AddComponent<ui::Image>();
      img->fillMethod = ui::FillMethod::Horizontal;
      img->fillAmount = 0.5f;
      o->AddComponent<ui::Button>();
      GameObject* label = ui::CreateUiObject(world, "Label", &o->transform());
      label->GetComponent<ui::RectTransform>()->Stretch();
      auto* t = label->AddComponent<ui::Text>();
      t->text = "敵の出現まで:" + std::to_string(i);
      t->fontSize = 20;
      labels.push_back(t);
    }
    // The first step runs here so that the initial layout stays out of the timed loops.
    world.Step(1.0f / 60.0f);
  }
};

void BM_HudFrameUnchanged(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    hud.world.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(ui::CurrentDrawList(hud.world)->vertices.data());
  }
}
BENCHMARK(BM_HudFrameUnchanged)->Arg(100);

void BM_HudFrameEveryLabelChanges(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // Each label's number moves on by one every frame, so no text repeats the frame before. Label
    // 99 starts at 99, shows 100 in frame 1 and wraps to 0 in frame 21.
    for (size_t i = 0; i < hud.labels.size(); ++i)
      hud.labels[i]->text = "敵の出現まで:" + std::to_string((frame + i) % 120);
    hud.world.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(ui::CurrentDrawList(hud.world)->vertices.data());
  }
}
BENCHMARK(BM_HudFrameEveryLabelChanges)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
