/*
 * Builds the screens' UI objects in layers: UiBox creates and places an object, Label, Picture and
 * Panel put a graphic on it, and plates, buttons and dialogs are put together from those. The
 * rounded backgrounds come from PlateSprite, which shares one sprite between equal sizes and
 * colours. The builders return the object or component they made, so that the caller can adjust it
 * further.
 */
#include "content/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "content/ui/Plates.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/battle/SafeAreaAjaster.h"
#include "game/ui/battle/ValuePunch.h"

namespace uicontent {

namespace ui = engine::ui;

engine::GameObject* UiBox(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                          engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot) {
  engine::GameObject* o = ui::CreateUiObject(w, name, parent);
  o->GetComponent<ui::RectTransform>()->Place(anchor, pos, size, pivot);
  return o;
}

ui::Text* Label(engine::World& w, const std::string& name, engine::Transform* parent, const std::string& text,
                engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float fontSize, ui::HAlign align,
                engine::Vec4 color, engine::Vec2 pivot) {
  // A negative x is the mark of the default pivot, (-1, -1), and means the anchor is used instead.
  if (pivot.x < 0) pivot = anchor;
  auto* t = UiBox(w, name, parent, anchor, pos, size, pivot)->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->hAlign = align;
  t->vAlign = ui::VAlign::Middle;
  t->wrap = false;
  t->color = color;
  return t;
}

ui::Image* Picture(engine::World& w, const char* name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                   engine::Vec2 size, engine::Vec2 pivot, int sprite, engine::Vec4 color) {
  engine::GameObject* o = UiBox(w, name, parent, anchor, pos, size, pivot);
  auto* img = o->AddComponent<ui::Image>();
  img->sprite = sprite;
  img->color = color;
  // Keeps a decorative picture from taking touches meant for what lies under it.
  img->raycastTarget = false;
  return img;
}

ui::Image* Plate(engine::World& w, const char* name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                 engine::Vec2 size, engine::Vec2 pivot, float radius, engine::Vec4 top, engine::Vec4 bottom,
                 engine::Vec4 border) {
  // The casts drop fractions: a width of 200.7 gives a 200 pixel sprite shown in a box still 200.7
  // wide. The final false leaves out the lip and shine of a pressable plate.
  const int sprite =
      uicontent::PlateSprite(static_cast<int>(size.x), static_cast<int>(size.y), radius, top, bottom, border, false);
  return Picture(w, name, parent, anchor, pos, size, pivot, sprite);
}

ui::Text* OutlinedLabel(engine::World& w, const char* name, engine::Transform* parent, const std::string& text,
                        engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float fontSize, engine::Vec4 face,
                        engine::Vec4 outline, float width) {
  // Twelve copies, 30 degrees apart on a circle of radius `width`, with the whole circle moved by
  // half of `width` along y. With width 4 the offsets in y run from -2 to 6, so the outline is
  // heavier on one side.
  for (int i = 0; i < 12; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
    Label(w, std::string(name) + "Outline", parent, text, anchor,
          pos + engine::Vec2(std::cos(a), std::sin(a)) * width + engine::Vec2(0, width * 0.5f), size, fontSize,
          ui::HAlign::Center, outline, anchor);
  }
  // The face is created after its copies. Only the face is returned, so changing its text later
  // leaves the outline copies with the old text.
  return Label(w, name, parent, text, anchor, pos, size, fontSize, ui::HAlign::Center, face, anchor);
}

engine::GameObject* Panel(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                          engine::Vec2 pos, engine::Vec2 size, engine::Vec4 color, engine::Vec2 pivot) {
  engine::GameObject* o = UiBox(w, name, parent, anchor, pos, size, pivot);
  auto* img = o->AddComponent<ui::Image>();
  img->color = color;
  img->raycastTarget = false;
  return o;
}

int ButtonPlate(engine::Vec2 size, engine::Vec4 color) {
  // The menu's button plate: a lit top, a darker bottom and a lip.
  const engine::Vec4 top(glm::min(engine::Vec3(color) * 1.15f + 0.08f, engine::Vec3(1.0f)), 1.0f);
  // The alpha of `color` is ignored and the plate is opaque. A channel of 0.5 becomes 0.655 at the
  // top, 0.4 at the bottom and 0.2 in the border; the top is also capped at 1 for bright colours.
  const engine::Vec4 bottom(engine::Vec3(color) * 0.8f, 1.0f);
  const engine::Vec4 border(engine::Vec3(color) * 0.4f, 1.0f);
  // Corners take 30% of the height up to 22 pixels: a button 60 high gets 18, one 100 high gets
  // 22.
  return uicontent::PlateSprite(static_cast<int>(size.x), static_cast<int>(size.y), std::min(22.0f, size.y * 0.3f), top,
                                bottom, border);
}

ui::Button* PushButton(engine::World& w, const std::string& name, engine::Transform* parent, const std::string& text,
                       engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, engine::Vec4 color, ui::Text** caption,
                       float fontSize) {
  engine::GameObject* o = UiBox(w, name, parent, anchor, pos, size, anchor);
  o->AddComponent<ui::Image>()->sprite = ButtonPlate(size, color);
  auto* b = o->AddComponent<ui::Button>();
  b->SetPressedColor(engine::Vec4(0.8f, 0.8f, 0.8f, 1));
  // The caption is a child of the button and its box has the button's size, so it is centred on
  // the plate and moves with it.
  ui::Text* t = Label(w, "Label", &o->transform(), text, {0.5f, 0.5f}, {0, 0}, size, fontSize, ui::HAlign::Center);
  // Callers that never change the caption can pass null.
  if (caption) *caption = t;
  return b;
}

// Returns the canvas, which holds the whole dialog, and writes the panel through `panel`. That
// pointer must not be null, unlike the caption of PushButton.
engine::GameObject* DialogCanvas(engine::World& w, const std::string& name, int sortOrder, engine::Vec2 size,
                                 engine::GameObject** panel) {
  engine::GameObject* canvas = ui::CreateCanvas(w, name, sortOrder);
  // The dimming hangs from the canvas and not from the safe area, so it also covers the margins
  // outside that area.
  engine::GameObject* dim = ui::CreateUiObject(w, "Dim", &canvas->transform());
  dim->GetComponent<ui::RectTransform>()->Stretch();
  dim->AddComponent<ui::Image>()->color = engine::Vec4(0, 0, 0, 0.45f);  // takes the touches under the dialog
  engine::GameObject* safe = ui::CreateUiObject(w, "SafeArea", &canvas->transform());
  safe->GetComponent<ui::RectTransform>()->Stretch();
  safe->AddComponent<SafeAreaAjaster>();
  *panel = &Plate(w, "Panel", &safe->transform(), {0.5f, 0.5f}, {0, 0}, size, {0.5f, 0.5f}, 26)->gameObject();
  return canvas;
}

// Call it once the shadow copy exists, as the siblings are searched only during this call. A null
// counter is handed straight back.
ui::Text* Punchy(ui::Text* counter) {
  if (!counter) return counter;
  counter->gameObject().AddComponent<ValuePunch>();
  // The shadow is found by name among the children of the same parent: a counter named "Coins"
  // pairs with "CoinsShadow". Without a parent or a match, only the counter itself gets the
  // effect.
  if (engine::Transform* parent = counter->transform().parent())
    for (engine::Transform* c : parent->children())
      if (c->gameObject().name == counter->gameObject().name + "Shadow")
        if (auto* shadow = c->gameObject().GetComponent<ui::Text>())
          c->gameObject().AddComponent<ValuePunch>()->Target = shadow;
  return counter;
}

}  // namespace uicontent
