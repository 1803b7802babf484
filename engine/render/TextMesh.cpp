/*
 * Turns a text into glyph quads in local metres on demand and caches them. Both getters go through
 * the same rebuild, which returns early while its inputs and the font page count match those of
 * the last build. The component is entered in the world's RenderRegistry when enabled and taken
 * out when disabled.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine::render {

const std::vector<TextMesh::Quad>& TextMesh::quads() const {
  Rebuild();
  return quads_;
}

Vec2 TextMesh::size() const {
  Rebuild();
  return size_;
}

void TextMesh::Rebuild() const {
  auto& fonts = ui::Fonts::Instance();
  const int pages = fonts.pageCount();
  // Colours and outline width are not compared: quads hold only positions, UVs and a page, so
  // changing those needs no new layout.
  if (built_ && builtText_ == text && builtSize_ == characterSize && builtPixels_ == fontPixelSize &&
      builtAnchor_ == anchor && builtAlign_ == alignment && builtPages_ == pages)
    return;
  ui::TextLayoutOptions options;
  options.pixelSize = fontPixelSize;
  options.hAlign = alignment;
  const ui::TextLayout layout = fonts.Layout(text, options);
  // Laying out may have added glyphs (and pages); remember the count after it.
  builtPages_ = fonts.pageCount();
  built_ = true;
  builtText_ = text;
  builtSize_ = characterSize;
  builtPixels_ = fontPixelSize;
  builtAnchor_ = anchor;
  builtAlign_ = alignment;

  // Pixels to metres: one line of text is `characterSize` high.
  const float lineHeight = layout.lineCount > 0 ? layout.size.y / static_cast<float>(layout.lineCount) : fontPixelSize;
  const float scale = characterSize / std::max(lineHeight, 1.0f);
  size_ = layout.size * scale;
  // Relies on the enum's order, three columns per row: LowerCenter is 7, so column 1 gives half
  // the width and row 2 the full height.
  const int a = static_cast<int>(anchor);
  const float ax = (a % 3) * 0.5f * layout.size.x;  // anchor in layout pixels (y down)
  const float ay = (a / 3) * 0.5f * layout.size.y;
  quads_.clear();
  quads_.reserve(layout.glyphs.size());
  for (const ui::PlacedGlyph& g : layout.glyphs) {
    Quad q;
    // Layout y grows downwards; local y grows upwards.
    q.min = Vec2(g.min.x - ax, ay - g.max.y) * scale;
    q.max = Vec2(g.max.x - ax, ay - g.min.y) * scale;
    // V is swapped because y was flipped; otherwise each glyph would be drawn upside down.
    q.uvMin = Vec2(g.uvMin.x, g.uvMax.y);
    q.uvMax = Vec2(g.uvMax.x, g.uvMin.y);
    q.page = g.page;
    quads_.push_back(q);
  }
}

void TextMesh::OnEnable() { RenderRegistry::Add(world().GetOrAddSubsystem<RenderRegistry>().texts, this); }
void TextMesh::OnDisable() { RenderRegistry::Remove(world().GetOrAddSubsystem<RenderRegistry>().texts, this); }

void TextMesh::DumpFields(nlohmann::ordered_json& out) const {
  out["text"] = text;
  out["color"] = {color.r, color.g, color.b, color.a};
}

}  // namespace engine::render
