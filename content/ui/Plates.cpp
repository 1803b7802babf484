#include "content/ui/Plates.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"

namespace uicontent {

using engine::Vec2;
using engine::Vec4;

int PlateSprite(int width, int height, float radius, Vec4 top, Vec4 bottom, Vec4 border, bool pressable) {
  const std::string name =
      fmt::format("front/plate_{}x{}_{}_{:.2f}{:.2f}{:.2f}{:.2f}_{:.2f}{:.2f}{:.2f}{:.2f}_{:.2f}{:.2f}{:.2f}", width,
                  height, radius, top.r, top.g, top.b, top.a, bottom.r, bottom.g, bottom.b, bottom.a, border.r,
                  border.g, border.b) +
      (pressable ? "_p" : "");
  if (int id = engine::ui::Sprites::Find(name)) return id;
  // Every shape below is a rounded box centred across the plate, inset at most 10 pixels: past the
  // corners and the insets a column looks like the next one, so a narrow plate is painted and
  // widened (the same pixels as a plate painted whole).
  const int edge = static_cast<int>(std::ceil(radius)) + 12;
  const int paintedWidth = std::min(width, 2 * edge + 1);
  SpriteCanvas c(paintedWidth, height);
  const float w = static_cast<float>(paintedWidth), h = static_cast<float>(height);
  const float lip = pressable ? std::max(3.0f, h * 0.07f) : 0.0f;
  // The shadowed lip under the plate makes it read as something to press.
  c.Fill([&](Vec2 p) { return RoundedBox(p, {w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, radius); }, Darker(border, 0.8f));
  c.Fill([&](Vec2 p) { return RoundedBox(p, {w / 2, (h - lip) / 2}, {w / 2 - 1, (h - lip) / 2 - 1}, radius); }, border);
  c.Fill(
      [&](Vec2 p) {
        return RoundedBox(p, {w / 2, (h - lip) / 2}, {w / 2 - 4, (h - lip) / 2 - 4}, radius - 3);
      },
      [&](Vec2 p) { return Mix(top, bottom, p.y / (h - lip)); });
  // A soft shine across the upper half.
  if (pressable)
    c.Fill(
        [&](Vec2 p) {
          return RoundedBox(p, {w / 2, h * 0.22f}, {w / 2 - 10, h * 0.12f}, std::min(radius, h * 0.12f));
        },
        Vec4(1, 1, 1, 0.16f * top.a));
  return (paintedWidth < width ? c.WidenedTo(width, edge) : c).Register(name);
}

}  // namespace uicontent
