// The rounded plates behind every button and panel: painted once per size and colours, shared by
// every screen.
#pragma once

#include "engine/core/Math.h"

namespace uicontent {

// A rounded plate of `width` x `height` pixels from `top` to `bottom` colour with a border, for
// buttons and panels (a pressable one has a lip and a shine); the same arguments give the same id.
int PlateSprite(int width, int height, float radius, engine::Vec4 top, engine::Vec4 bottom, engine::Vec4 border,
                bool pressable = true);

}  // namespace uicontent
