// Things the UI draws: a base with colour and the touch flag, images (colour, sprite, fill) and
// text labels.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine::ui {

class Graphic : public Behaviour {
 public:
  Vec4 color{1.0f};
  // Takes touches (hit-tested). A touch on a target reaches the nearest button, toggle or scroll
  // area at or above it; a target without one still keeps the touch from the sticks.
  bool raycastTarget = true;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  bool HasFrameHooks() const override { return typeid(*this) != typeid(Image); }
  int sprite = 0;  // sprite id (engine/ui/Sprites.h); 0 = plain colour
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;  // 0..1, used by the fill methods
  // Horizontal: fill from the left (true) or the right. Vertical: from the bottom (true) or top.
  // Radial360: start at the top and go clockwise (true) or anticlockwise.
  bool fillFromStart = true;

  void DumpFields(nlohmann::ordered_json& out) const override;
};

class Text : public Graphic {
 public:
  bool HasFrameHooks() const override { return typeid(*this) != typeid(Text); }
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 28.0f;  // canvas units
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  float lineSpacing = 1.0f;
  bool wrap = true;  // wrap at the rectangle's width

  // Laid out as last drawn (in screen pixels); empty before the first layout.
  const TextLayout& lastLayout() const { return layout_; }
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  friend class UiSystem;
  TextLayout layout_;
  std::string layoutText_;
  float layoutPixels_ = -1.0f, layoutWidth_ = -1.0f, layoutSpacing_ = -1.0f, layoutAlign_ = -1.0f;
  Vec2 layoutBox_{-1.0f};
};

}  // namespace engine::ui
