/*
 * Builds shadowed labels and plate buttons on top of the uicontent helpers. Label makes the dark
 * copy first and the real label second, under the same parent and with related names. LiveLabel
 * finds that copy by its name and gives it a ShadowFollower, while PushButton goes through Label
 * for its caption.
 */
#include "content/frontend/FrontWidgets.h"

#include <algorithm>

#include "content/frontend/FrontSprites.h"
#include "content/ui/Plates.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace frontcontent {

namespace {

using engine::Transform;
using engine::Vec2;
using engine::Vec4;
namespace ui = engine::ui;

// Keeps a label's shadow copy saying what the label says.
struct ShadowFollower : engine::Behaviour {
  engine::Ref<ui::Text> source;
  void LateUpdate() override {
    auto* mine = gameObject().GetComponent<ui::Text>();
    // In LateUpdate, so text set during Update reaches the shadow in the same frame; an unchanged
    // string is not rewritten.
    if (auto* s = source.get(); s && mine && mine->text != s->text) mine->text = s->text;
  }
};

}  // namespace

ui::Text* Label(engine::World& w, const char* name, Transform* parent, const std::string& text, Vec2 anchor, Vec2 pos,
                Vec2 size, float fontSize, ui::HAlign align, Vec4 color, bool shadow, Vec2 pivot) {
  if (shadow) {
    // The offset never falls below 2: font size 26 gives 2, size 46 gives 2.875.
    const float drop = std::max(2.0f, fontSize / 16);
    uicontent::Label(w, std::string(name) + "Shadow", parent, text, anchor, pos + Vec2(drop), size, fontSize, align,
                     Vec4(0, 0, 0, 0.55f * color.a), pivot);
  }
  return uicontent::Label(w, name, parent, text, anchor, pos, size, fontSize, align, color, pivot);
}

ui::Text* LiveLabel(engine::World& w, const char* name, Transform* parent, const std::string& text, Vec2 anchor,
                    Vec2 pos, Vec2 size, float fontSize, ui::HAlign align, Vec4 color) {
  ui::Text* t = Label(w, name, parent, text, anchor, pos, size, fontSize, align, color);
  // Relies on Label's default shadow and its "Shadow" suffix. The name must be unique under the
  // parent, or the follower also lands on another label's shadow.
  for (Transform* c : parent->children())
    if (c->gameObject().name == std::string(name) + "Shadow")
      c->gameObject().AddComponent<ShadowFollower>()->source = t;
  return t;
}

ui::Button* PushButton(engine::World& w, const char* name, Transform* parent, const std::string& caption, Vec2 anchor,
                       Vec2 pos, Vec2 size, const ButtonStyle& style, Vec2 pivot) {
  // A negative pivot, the default, means "same as the anchor": anchor {1, 0.5} pins the button by
  // its right edge.
  if (pivot.x < 0) pivot = anchor;
  engine::GameObject* o = uicontent::UiBox(w, name, parent, anchor, pos, size, pivot);
  auto* img = o->AddComponent<ui::Image>();
  img->sprite = uicontent::PlateSprite(static_cast<int>(size.x), static_cast<int>(size.y),
                                       std::min(24.0f, size.y * 0.3f), style.top, style.bottom, style.border);
  auto* b = o->AddComponent<ui::Button>();
  b->SetPressedColor(Vec4(0.8f, 0.8f, 0.8f, 1));
  // Greyed but opaque, so that a cover laid over a disabled button hides what is under it.
  b->SetDisabledColor(Vec4(0.62f, 0.62f, 0.68f, 1.0f));
  // Dark captions such as kInk, with red at 0.1, get no shadow.
  if (!caption.empty())
    Label(w, "Label", &o->transform(), caption, {0.5f, 0.5f}, {0, -size.y * 0.035f}, size, style.fontSize,
          ui::HAlign::Center, style.textColor, style.textColor.r > 0.5f);
  return b;
}

}  // namespace frontcontent
