// Small builders of UI objects shared by the game's screens: a placed box and a one-line label.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace uicontent {

inline constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Headings and amounts of the battle's screens, and their translucent panels.
inline constexpr engine::Vec4 kGold{1.0f, 0.9f, 0.55f, 1.0f};
inline constexpr engine::Vec4 kPanel{0.08f, 0.1f, 0.16f, 0.72f};

// An object with a RectTransform of `size`, its `pivot` at `pos` from `anchor` of the parent.
engine::GameObject* UiBox(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                          engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot);

// A single line of text, vertically centred in its box; the pivot is the anchor unless given.
engine::ui::Text* Label(engine::World& w, const std::string& name, engine::Transform* parent, const std::string& text,
                        engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float fontSize,
                        engine::ui::HAlign align, engine::Vec4 color = kWhite,
                        engine::Vec2 pivot = engine::Vec2(-1.0f));

// The panels' colours of every screen: a dark blue plate with a light border.
inline constexpr engine::Vec4 kPanelTop{0.16f, 0.2f, 0.34f, 0.92f};
inline constexpr engine::Vec4 kPanelBottom{0.09f, 0.11f, 0.2f, 0.92f};
inline constexpr engine::Vec4 kPanelBorder{0.55f, 0.62f, 0.85f, 0.95f};

// A picture that takes no touches.
engine::ui::Image* Picture(engine::World& w, const char* name, engine::Transform* parent, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot, int sprite,
                           engine::Vec4 color = kWhite);

// A rounded panel of its own size, from `top` to `bottom` colour with a border.
engine::ui::Image* Plate(engine::World& w, const char* name, engine::Transform* parent, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, engine::Vec2 pivot, float radius = 18.0f,
                         engine::Vec4 top = kPanelTop, engine::Vec4 bottom = kPanelBottom,
                         engine::Vec4 border = kPanelBorder);

// Big lettering: a dark outline of copies around the face colour; returns the face.
engine::ui::Text* OutlinedLabel(engine::World& w, const char* name, engine::Transform* parent, const std::string& text,
                                engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float fontSize,
                                engine::Vec4 face, engine::Vec4 outline, float width);

// A box filled with `color` that lets touches through.
engine::GameObject* Panel(engine::World& w, const std::string& name, engine::Transform* parent, engine::Vec2 anchor,
                          engine::Vec2 pos, engine::Vec2 size, engine::Vec4 color, engine::Vec2 pivot);

// The sprite of a pressable plate of `size` in `color` (lit top, darker bottom, a lip), as the
// menu's buttons have.
int ButtonPlate(engine::Vec2 size, engine::Vec4 color);

// A pressable button with a centred caption, its pivot at its anchor; the caption in `caption`.
engine::ui::Button* PushButton(engine::World& w, const std::string& name, engine::Transform* parent,
                               const std::string& text, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                               engine::Vec4 color, engine::ui::Text** caption = nullptr, float fontSize = 30);

// A dialog canvas over the battle: a dimmed screen that takes the touches under it and a panel of
// `size` centred in the safe area, returned in `panel`.
engine::GameObject* DialogCanvas(engine::World& w, const std::string& name, int sortOrder, engine::Vec2 size,
                                 engine::GameObject** panel);

// Makes a counter swell when its amount changes (and its shadow copy with it, when it has one).
engine::ui::Text* Punchy(engine::ui::Text* counter);

}  // namespace uicontent
