/*
 * Writes the state of images and labels into ordered JSON, with colours as arrays in r, g, b, a
 * order.
 */
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Image::DumpFields(nlohmann::ordered_json& out) const {
  out["fillAmount"] = fillAmount;
  out["color"] = {color.r, color.g, color.b, color.a};
  out["sprite"] = sprite;
}

void Text::DumpFields(nlohmann::ordered_json& out) const {
  out["text"] = text;
  out["fontSize"] = fontSize;
  out["color"] = {color.r, color.g, color.b, color.a};
}

}  // namespace engine::ui
