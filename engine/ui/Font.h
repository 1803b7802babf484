// Japanese-capable text: the font the game ships in its assets (a subset of Noto Sans CJK JP; a
// system font draws what it lacks, or everything when the assets hold no font) rasterised glyph by
// glyph into atlas pages that the renderer uploads, and text layout (lines, wrapping, alignment).
// CPU only: works headless, so layout is testable without a display.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

// One atlas page: RGBA, white glyphs in the alpha channel. `version` grows when glyphs are added.
// uv (0, 0) is the first row of `rgba` (the top of the page).
struct AtlasPage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint64_t version = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextLayoutOptions {
  float pixelSize = 24.0f;  // font size in pixels
  float maxWidth = 0.0f;    // wrap lines longer than this; 0 = no wrapping
  Vec2 boxSize{0.0f};       // alignment box; 0 = the text's own size
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  float lineSpacing = 1.0f;  // factor on the font's own line height
};

struct PlacedGlyph {
  Vec2 min;  // pixel rectangle, origin top left of the box, y down
  Vec2 max;
  Vec2 uvMin;
  Vec2 uvMax;
  int page = 0;
  uint32_t codepoint = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Vec2 size{0.0f};  // extent of the laid-out text
  int lineCount = 0;
  std::vector<float> lineWidths;  // width of each line, trailing blanks left out
};

class Fonts {
 public:
  static Fonts& Instance();
  ~Fonts();
  // A font file was found and opened.
  bool available() const;
  // The font that lays out text: the shipped font's asset path, or a system font's file.
  const std::string& fontName() const;
  TextLayout Layout(std::string_view utf8, const TextLayoutOptions& options);
  int pageCount() const;
  const AtlasPage& page(int index) const;
  // The font's own line height at a pixel size (0 without a font).
  float LineHeight(float pixelSize);

 private:
  Fonts();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The characters of `chars` that the font asset at `assetPath` has no glyph for, in their order
// (each once); nothing with the reason in `error` when the font cannot be read.
std::optional<std::vector<uint32_t>> CharactersMissingFromFontAsset(std::string_view assetPath,
                                                                    const std::vector<uint32_t>& chars,
                                                                    std::string* error = nullptr);

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view utf8);

}  // namespace engine::ui
