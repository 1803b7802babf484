// Text in the 3D world (floating numbers, labels): UTF-8, Japanese included, laid out with the
// UI's font atlas. The text lies in its object's local x/y plane, readable from -z (as a camera
// looking along +z sees it), or, as a billboard, always turned to the camera.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine::render {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class TextMesh : public Behaviour {
 public:
  std::string text;
  Vec4 color{1.0f};
  float characterSize = 0.5f;                    // height of one line in metres
  float fontPixelSize = 48.0f;                   // raster size of the glyphs
  TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the text sits at the object
  ui::HAlign alignment = ui::HAlign::Center;     // of lines against each other
  bool billboard = false;
  // A dark rim keeps numbers readable over any background; alpha 0 draws none.
  Vec4 outlineColor{0.0f};
  float outlineWidth = 0.04f;  // as a fraction of characterSize

  // One glyph quad in local space (metres, y up, the anchor at the origin).
  struct Quad {
    Vec2 min;
    Vec2 max;
    Vec2 uvMin;
    Vec2 uvMax;
    int page = 0;
  };
  // The glyph quads of the current text (cached until text, size or font pages change).
  const std::vector<Quad>& quads() const;
  // Extent of the laid-out text in metres.
  Vec2 size() const;

  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  void Rebuild() const;
  mutable std::vector<Quad> quads_;
  mutable Vec2 size_{0.0f};
  mutable std::string builtText_;
  mutable float builtSize_ = -1.0f, builtPixels_ = -1.0f;
  mutable TextAnchor builtAnchor_ = TextAnchor::MiddleCenter;
  mutable ui::HAlign builtAlign_ = ui::HAlign::Center;
  mutable int builtPages_ = -1;
  mutable bool built_ = false;
};

}  // namespace engine::render
