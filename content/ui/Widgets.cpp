#include "content/ui/Widgets.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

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

}  // namespace uicontent
