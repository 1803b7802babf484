/*
 * Wraps the shared UI helpers in the scene's own look and defaults. Plate goes through Picture,
 * and the dialog builder uses Plate for its panel, so a change to Picture reaches all of these.
 * Pictures and plates let touches through, while buttons and the dialog's dimming layer keep their
 * Image's own touch setting. The builders return the new object or component for the caller to
 * wire up.
 */
#include "content/training/TrainingWidgets.h"

#include <algorithm>

#include "content/ui/Plates.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/battle/SafeAreaPadding.h"

namespace trainingcontent {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec4;

// The values are the top, bottom and border colours and the caption's font size; the caption
// colour is left out and stays white.
const ButtonLook kTabLook{{0.42f, 0.5f, 0.78f, 1}, {0.25f, 0.3f, 0.58f, 1}, {0.12f, 0.14f, 0.32f, 1}, 30};
const ButtonLook kBlueLook{{0.4f, 0.7f, 1.0f, 1}, {0.18f, 0.42f, 0.85f, 1}, {0.08f, 0.2f, 0.45f, 1}, 30};
const ButtonLook kGreenLook{{0.45f, 0.85f, 0.5f, 1}, {0.2f, 0.6f, 0.3f, 1}, {0.08f, 0.3f, 0.12f, 1}, 30};
const ButtonLook kRedLook{{0.95f, 0.5f, 0.45f, 1}, {0.78f, 0.22f, 0.2f, 1}, {0.4f, 0.08f, 0.08f, 1}, 28};
const ButtonLook kGreyLook{{0.6f, 0.64f, 0.72f, 1}, {0.38f, 0.42f, 0.5f, 1}, {0.2f, 0.22f, 0.28f, 1}, 28};
const ButtonLook kGoldLook{{1.0f, 0.78f, 0.3f, 1}, {0.92f, 0.5f, 0.12f, 1}, {0.5f, 0.25f, 0.05f, 1}, 34};

ui::Image* Plate(engine::World& w, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                 Vec2 pivot, float radius, Vec4 top, Vec4 bottom, Vec4 border) {
  // A big plate is painted at half size and drawn stretched: its edges stay soft and it costs a
  // quarter of the painting.
  const float k = size.x * size.y > 120000.0f ? 0.5f : 1.0f;
  // Size and radius shrink by the same factor, so the corners keep their shape when stretched: a
  // 760 x 600 panel with radius 24 is painted at 380 x 300 with radius 12.
  const int sprite = uicontent::PlateSprite(static_cast<int>(size.x * k), static_cast<int>(size.y * k), radius * k, top,
                                            bottom, border, false);
  return Picture(w, name, parent, anchor, pos, size, pivot, sprite);
}

ui::Image* Picture(engine::World& w, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   Vec2 pivot, int sprite, Vec4 color) {
  auto* img = uicontent::UiBox(w, name, parent, anchor, pos, size, pivot)->AddComponent<ui::Image>();
  img->sprite = sprite;
  img->color = color;
  // Lets a picture lie on a button, as in the equipment slot, without taking its touches.
  img->raycastTarget = false;
  return img;
}

ui::Text* Text(engine::World& w, const std::string& name, Transform* parent, const std::string& text, Vec2 anchor,
               Vec2 pos, Vec2 size, float fontSize, ui::HAlign align, Vec4 color, bool wrap) {
  ui::Text* t = uicontent::Label(w, name, parent, text, anchor, pos, size, fontSize, align, color);
  t->wrap = wrap;
  // Wrapped text starts at the top of its box and grows downwards; a single line keeps the
  // vertical alignment Label gave it.
  if (wrap) t->vAlign = ui::VAlign::Top;
  return t;
}

ui::Button* PushButton(engine::World& w, const std::string& name, Transform* parent, const std::string& caption,
                       Vec2 anchor, Vec2 pos, Vec2 size, const ButtonLook& look, std::function<void()> onClick) {
  GameObject* o = uicontent::UiBox(w, name, parent, anchor, pos, size, anchor);
  // The corner radius follows the height up to a limit: 15 for a height of 50, but 20 for a height
  // of 80, where 0.3 would give 24.
  o->AddComponent<ui::Image>()->sprite =
      uicontent::PlateSprite(static_cast<int>(size.x), static_cast<int>(size.y), std::min(20.0f, size.y * 0.3f),
                             look.top, look.bottom, look.border);
  auto* b = o->AddComponent<ui::Button>();
  b->SetDisabledColor(Vec4(0.55f, 0.55f, 0.6f, 1.0f));
  if (!caption.empty())
    uicontent::Label(w, "Label", &o->transform(), caption, {0.5f, 0.5f}, {0, -size.y * 0.04f}, size, look.fontSize,
                     ui::HAlign::Center, look.text);
  // An empty function is not added, because calling an empty std::function throws.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  return b;
}

GameObject* SubCanvas(engine::World& w, const std::string& name, Transform* parent, bool shown) {
  GameObject* o = ui::CreateCanvas(w, name, 0, parent);
  // Only the Canvas component is switched off; the object stays active. Showing it later therefore
  // means enabling the Canvas, not calling SetActive.
  if (!shown) o->GetComponent<ui::Canvas>()->SetEnabled(false);
  return o;
}

GameObject* DialogPanel(engine::World& w, Transform* parent, Vec2 anchor, Vec2 centre, Vec2 size) {
  // The dimming layer and the panel are siblings under `parent`, and only the panel is returned.
  // Hiding that panel alone would leave the screen dimmed, so a dialog should be shown and hidden
  // through `parent`.
  GameObject* dim = ui::CreateUiObject(w, "Dim", parent);
  dim->GetComponent<ui::RectTransform>()->Stretch();
  dim->AddComponent<ui::Image>()->color = Vec4(0.02f, 0.03f, 0.08f, 0.55f);
  return &Plate(w, "Panel", parent, anchor, centre, size, {0.5f, 0.5f}, 24)->gameObject();
}

// Content belongs under the returned transform, not under the canvas itself, or it would miss the
// padding. Pass nullptr for `canvas` when the root object is not needed.
Transform* SafeCanvas(engine::World& w, const std::string& name, int sortOrder, GameObject** canvas) {
  GameObject* c = ui::CreateCanvas(w, name, sortOrder);
  GameObject* safe = ui::CreateUiObject(w, "SafeArea", &c->transform());
  safe->GetComponent<ui::RectTransform>()->Stretch();
  safe->AddComponent<SafeAreaPadding>();
  if (canvas) *canvas = c;
  return &safe->transform();
}

}  // namespace trainingcontent
