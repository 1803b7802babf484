#include "content/ui/Widgets.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/battle/SafeAreaAjaster.h"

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

engine::GameObject* Panel(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                          engine::Vec2 pos, engine::Vec2 size, engine::Vec4 color, engine::Vec2 pivot) {
  engine::GameObject* o = UiBox(w, name, parent, anchor, pos, size, pivot);
  auto* img = o->AddComponent<ui::Image>();
  img->color = color;
  img->raycastTarget = false;
  return o;
}

ui::Button* PushButton(engine::World& w, const std::string& name, engine::Transform* parent, const std::string& text,
                       engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, engine::Vec4 color, ui::Text** caption,
                       float fontSize) {
  engine::GameObject* o = UiBox(w, name, parent, anchor, pos, size, anchor);
  o->AddComponent<ui::Image>()->color = color;
  auto* b = o->AddComponent<ui::Button>();
  ui::Text* t = Label(w, "Label", &o->transform(), text, {0.5f, 0.5f}, {0, 0}, size, fontSize, ui::HAlign::Center);
  if (caption) *caption = t;
  return b;
}

engine::GameObject* DialogCanvas(engine::World& w, const std::string& name, int sortOrder, engine::Vec2 size,
                                 engine::GameObject** panel) {
  engine::GameObject* canvas = ui::CreateCanvas(w, name, sortOrder);
  engine::GameObject* dim = ui::CreateUiObject(w, "Dim", &canvas->transform());
  dim->GetComponent<ui::RectTransform>()->Stretch();
  dim->AddComponent<ui::Image>()->color = engine::Vec4(0, 0, 0, 0.45f);  // takes the touches under the dialog
  engine::GameObject* safe = ui::CreateUiObject(w, "SafeArea", &canvas->transform());
  safe->GetComponent<ui::RectTransform>()->Stretch();
  safe->AddComponent<SafeAreaAjaster>();
  *panel =
      Panel(w, "Panel", &safe->transform(), {0.5f, 0.5f}, {0, 0}, size, {0.12f, 0.14f, 0.22f, 0.96f}, {0.5f, 0.5f});
  return canvas;
}

}  // namespace uicontent
