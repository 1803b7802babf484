#include "engine/devtools/OverlayCanvas.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::devtools {

GameObject* OverlayCanvas(World& world) {
  if (GameObject* canvas = world.FindIncludingInactive(kOverlayCanvasName)) return canvas;
  GameObject* canvas = ui::CreateCanvas(world, kOverlayCanvasName, kOverlaySortOrder);
  world.DontDestroyOnLoad(canvas);
  return canvas;
}

Plate CreatePlate(World& world, std::string name, float fontSize) {
  World::BuildBatch batch(world);
  Plate p;
  p.plate = ui::CreateUiObject(world, std::move(name), &OverlayCanvas(world)->transform());
  auto* back = p.plate->AddComponent<ui::Image>();
  back->color = Vec4(0.0f, 0.0f, 0.0f, 0.55f);
  back->raycastTarget = false;
  GameObject* label = ui::CreateUiObject(world, "Label", &p.plate->transform());
  auto* rect = label->GetComponent<ui::RectTransform>();
  rect->Stretch();
  rect->SetOffsets(Vec2(10.0f, 4.0f), Vec2(-10.0f, -4.0f));
  p.label = label->AddComponent<ui::Text>();
  p.label->fontSize = fontSize;
  p.label->wrap = false;
  p.label->vAlign = ui::VAlign::Middle;
  return p;
}

}  // namespace engine::devtools
