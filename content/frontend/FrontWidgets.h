// Widgets in the look of the title and the menu: shadowed labels, labels the game rewrites, and
// plate buttons in a few colour styles; shared by the menu and the dialogs it opens.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace frontcontent {

inline constexpr engine::Vec4 kWhite{1, 1, 1, 1};
inline constexpr engine::Vec4 kGold{1.0f, 0.86f, 0.35f, 1};
inline constexpr engine::Vec4 kInk{0.1f, 0.08f, 0.16f, 1};

// A label with a soft dark copy behind it, so that it reads over pictures and the 3D view.
engine::ui::Text* Label(engine::World& w, const char* name, engine::Transform* parent, const std::string& text,
                        engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float fontSize,
                        engine::ui::HAlign align, engine::Vec4 color = kWhite, bool shadow = true,
                        engine::Vec2 pivot = engine::Vec2(-1.0f));

// A label whose text the game changes: its shadow follows it.
engine::ui::Text* LiveLabel(engine::World& w, const char* name, engine::Transform* parent, const std::string& text,
                            engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float fontSize,
                            engine::ui::HAlign align, engine::Vec4 color = kWhite);

struct ButtonStyle {
  engine::Vec4 top, bottom, border;
  float fontSize = 36;
  engine::Vec4 textColor = kWhite;
};
inline const ButtonStyle kOrange{{1.0f, 0.66f, 0.25f, 1}, {0.92f, 0.38f, 0.12f, 1}, {0.55f, 0.2f, 0.05f, 1}, 46};
inline const ButtonStyle kBlue{{0.4f, 0.7f, 1.0f, 1}, {0.18f, 0.42f, 0.85f, 1}, {0.08f, 0.2f, 0.45f, 1}, 38};
inline const ButtonStyle kGreen{{0.45f, 0.85f, 0.5f, 1}, {0.2f, 0.6f, 0.3f, 1}, {0.08f, 0.3f, 0.12f, 1}, 38};
inline const ButtonStyle kGrey{{0.6f, 0.64f, 0.72f, 1}, {0.38f, 0.42f, 0.5f, 1}, {0.2f, 0.22f, 0.28f, 1}, 26};
inline const ButtonStyle kLevel{{0.98f, 0.95f, 0.86f, 1}, {0.86f, 0.8f, 0.66f, 1}, {0.45f, 0.35f, 0.2f, 1}, 36, kInk};

// A button of its own plate and caption; the plate's lip shows it can be pressed, the greyed tint
// when it cannot.
engine::ui::Button* PushButton(engine::World& w, const char* name, engine::Transform* parent,
                               const std::string& caption, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                               const ButtonStyle& style, engine::Vec2 pivot = engine::Vec2(-1.0f));

}  // namespace frontcontent
