// Builders of the training scene's UI: panels on rounded plates, pressable buttons with a caption,
// pictures, labels, nested canvases shown and hidden on their own, and dimmed dialogs.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace trainingcontent {

struct ButtonLook {
  engine::Vec4 top, bottom, border;
  float fontSize;
  engine::Vec4 text{1.0f};
};
extern const ButtonLook kTabLook, kBlueLook, kGreenLook, kRedLook, kGreyLook, kGoldLook;

inline constexpr engine::Vec4 kInk{0.1f, 0.08f, 0.16f, 1.0f};
inline constexpr engine::Vec4 kGold{1.0f, 0.86f, 0.35f, 1.0f};
inline constexpr engine::Vec4 kSoft{0.8f, 0.85f, 0.98f, 1.0f};

// A rounded plate of the scene's panel colours (or the given ones), not taking touches.
engine::ui::Image* Plate(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot, float radius = 18.0f,
                         engine::Vec4 top = {0.16f, 0.2f, 0.34f, 0.95f},
                         engine::Vec4 bottom = {0.09f, 0.11f, 0.2f, 0.95f},
                         engine::Vec4 border = {0.55f, 0.62f, 0.85f, 0.95f});
engine::ui::Image* Picture(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot, int sprite,
                           engine::Vec4 color = engine::Vec4(1.0f));
// A label; `wrap` lets it run over several lines of its box.
engine::ui::Text* Text(engine::World& w, const std::string& name, engine::Transform* parent, const std::string& text,
                       engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float fontSize,
                       engine::ui::HAlign align, engine::Vec4 color = engine::Vec4(1.0f), bool wrap = false);
// A pressable button; `onClick` runs on a click (after the button sound, when `sfx` is set).
engine::ui::Button* PushButton(engine::World& w, const std::string& name, engine::Transform* parent,
                               const std::string& caption, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                               const ButtonLook& look, std::function<void()> onClick);
// A nested canvas over the whole of `parent`, shown by enabling it.
engine::GameObject* SubCanvas(engine::World& w, const std::string& name, engine::Transform* parent, bool shown);
// A dialog: a dimmed screen that takes the touches under it and a panel centred at `centre` from
// `anchor` of `parent`; returns the panel.
engine::GameObject* DialogPanel(engine::World& w, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 centre,
                                engine::Vec2 size);
// A root canvas with a child "SafeArea" kept on the screen's safe area; returns the safe area.
engine::Transform* SafeCanvas(engine::World& w, const std::string& name, int sortOrder, engine::GameObject** canvas);

}  // namespace trainingcontent
