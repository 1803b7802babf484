// How a mesh is coloured: an RGBA colour (alpha below 1 blends) and lit or unlit shading.
#pragma once

#include "engine/core/Math.h"

namespace engine::render {

enum class Shading {
  Lit,    // Lambert from the directional light plus ambient, with shadows
  Unlit,  // the colour as it is
};

struct Material {
  Vec4 color{1.0f};
  Shading shading = Shading::Lit;
  bool transparent() const { return color.a < 0.999f; }
};

}  // namespace engine::render
