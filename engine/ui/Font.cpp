#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/AssetReader.h"

namespace engine::ui {

namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;

// System fonts: used for the characters the shipped font lacks, or for everything when the assets
// hold no font (a source-tree run before the build made one).
struct FontFile {
  const char* path;
  long face;
};
constexpr FontFile kSystemFonts[] = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
    {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", 0},
};

// One font: the shipped one (its bytes, read once through the asset reader) or a system file.
struct FontSource {
  std::string name;   // for messages
  std::string bytes;  // the font file when it came from the assets
  std::string path;   // the font file when it is a system font
  long face = 0;
  std::map<int, TTF_Font*> sizes;  // open font per pixel size

  FontSource() = default;
  FontSource(const FontSource&) = delete;
  FontSource& operator=(const FontSource&) = delete;
  ~FontSource() { Close(); }
  void Close() {
    for (auto& [px, f] : sizes) TTF_CloseFont(f);
    sizes.clear();
  }
  bool usable() const { return !bytes.empty() || !path.empty(); }
  TTF_Font* At(int px) {
    if (!usable()) return nullptr;
    auto it = sizes.find(px);
    if (it != sizes.end()) return it->second;
    TTF_Font* f = !bytes.empty() ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                                                       1, px, face)
                                 : TTF_OpenFontIndex(path.c_str(), px, face);
    if (!f) {
      LogError(LogCategory::Render, "cannot open font '{}' at {} px: {}", name, px, TTF_GetError());
      return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    sizes.emplace(px, f);
    return f;
  }
  void Forget() {
    Close();
    bytes.clear();
    path.clear();
  }
};

struct Glyph {
  bool visible = false;  // has pixels (a blank has only an advance)
  int page = 0;
  Vec2 offset{0.0f};  // top left of the bitmap relative to the pen at the line's top
  Vec2 size{0.0f};
  Vec2 uvMin{0.0f}, uvMax{0.0f};
  float advance = 0.0f;
  bool fallback = false;  // drawn with the system font (the shipped one lacks it)
};

// Characters that must not begin a line (closing brackets, small kana, the long-vowel mark,
// Japanese and Latin punctuation): a wrap moves the character before them along with them.
bool NoLineStart(uint32_t c) {
  static constexpr char32_t kSet[] =
      U"、。，．・：；？！ー）」』】〕〉》ゃゅょっぁぃぅぇぉゎャュョッァィゥェォヮヵヶ"
      U"ｰ､｡｣ﾞﾟｧｨｩｪｫｬｭｮｯ,.)!?:;]}%’”";
  for (char32_t k : kSet)
    if (k == c) return true;
  return false;
}

// Opening brackets stay with what follows them.
bool NoLineEnd(uint32_t c) {
  static constexpr char32_t kSet[] = U"「『（【〔〈《｢([{‘“";
  for (char32_t k : kSet)
    if (k == c) return true;
  return false;
}

// Characters after which (or before which) a line may break without a blank: CJK scripts and
// half-width katakana.
bool BreaksAnywhere(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsBlank(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// A break may come between `before` and `after`: after a blank, or between characters of scripts
// without blanks, but never before a character that may not begin a line or after an opening one.
bool MayBreakBetween(uint32_t before, uint32_t after) {
  if (NoLineStart(after) || IsBlank(after) || NoLineEnd(before)) return false;
  return IsBlank(before) || BreaksAnywhere(after) || BreaksAnywhere(before);
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + k]);
      if ((cb & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += len;
  }
  return out;
}

struct Fonts::Impl {
  bool ttfStarted = false;
  FontSource main;      // lays out every text: line height, kerning
  FontSource fallback;  // draws the characters `main` lacks
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::set<uint32_t> reportedMissing;
  std::vector<AtlasPage> pages;
  // Shelf packing on the last page.
  int shelfX = 0, shelfY = 0, shelfH = 0;

  ~Impl() {
    main.Close();
    fallback.Close();
    if (ttfStarted) TTF_Quit();
  }

  TTF_Font* FontAt(int px) { return main.At(px); }

  // The font that draws `c` at `px`: the main one when it has the character, else the fallback
  // when that has it; a character neither has is drawn by the main one (as its missing glyph).
  TTF_Font* FontFor(TTF_Font* mainFont, int px, uint32_t c, bool& isFallback) {
    isFallback = false;
    if (c < 0x80 || TTF_GlyphIsProvided32(mainFont, c)) return mainFont;
    TTF_Font* other = fallback.At(px);
    const bool covered = other && TTF_GlyphIsProvided32(other, c);
    if (reportedMissing.insert(c).second)
      LogWarning(LogCategory::Render, "character U+{:04X} is not in the font '{}'{}", c, main.name,
                 covered ? fmt::format("; drawn with '{}'", fallback.name) : std::string());
    if (!covered) return mainFont;
    isFallback = true;
    return other;
  }

  // Room for a w x h bitmap; returns the page and the top-left corner.
  int Allocate(int w, int h, int& x, int& y) {
    if (pages.empty() || shelfX + w + kPadding > kPageSize) {
      shelfY += shelfH;
      shelfX = 0;
      shelfH = 0;
    }
    if (pages.empty() || shelfY + h + kPadding > kPageSize) {
      AtlasPage p;
      p.width = kPageSize;
      p.height = kPageSize;
      p.rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
      // White everywhere so that bilinear filtering at glyph borders never darkens them.
      for (size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = 255;
      pages.push_back(std::move(p));
      shelfX = shelfY = shelfH = 0;
    }
    x = shelfX + kPadding;
    y = shelfY + kPadding;
    shelfX += w + kPadding;
    shelfH = std::max(shelfH, h + kPadding);
    return static_cast<int>(pages.size()) - 1;
  }

  const Glyph& GlyphFor(TTF_Font* mainFont, int px, uint32_t c) {
    const uint64_t key = (static_cast<uint64_t>(px) << 32) | c;
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    Glyph g;
    TTF_Font* font = FontFor(mainFont, px, c, g.fallback);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = static_cast<float>(advance);
    if (!IsBlank(c) && c != '\n') {
      SDL_Surface* s = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
      if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (rgba) {
          SDL_LockSurface(rgba);
          const auto* px8 = static_cast<const uint8_t*>(rgba->pixels);
          int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
          for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
              if (px8[y * rgba->pitch + x * 4 + 3] != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
              }
          if (x1 >= x0 && y1 >= y0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            int ax = 0, ay = 0;
            g.page = Allocate(w, h, ax, ay);
            AtlasPage& page = pages[g.page];
            for (int y = 0; y < h; ++y)
              for (int x = 0; x < w; ++x)
                page.rgba[(static_cast<size_t>(ay + y) * kPageSize + ax + x) * 4 + 3] =
                    px8[(y0 + y) * rgba->pitch + (x0 + x) * 4 + 3];
            ++page.version;
            g.visible = true;
            // The rendered surface starts at the pen, or at the glyph's left edge when it reaches
            // left of the pen; its first row is the font's ascent line.
            g.offset = Vec2(static_cast<float>(x0 + std::min(0, minx)), static_cast<float>(y0));
            g.size = Vec2(static_cast<float>(w), static_cast<float>(h));
            g.uvMin = Vec2(static_cast<float>(ax) / kPageSize, static_cast<float>(ay) / kPageSize);
            g.uvMax = Vec2(static_cast<float>(ax + w) / kPageSize, static_cast<float>(ay + h) / kPageSize);
          }
          SDL_UnlockSurface(rgba);
          SDL_FreeSurface(rgba);
        }
      }
    }
    return glyphs.emplace(key, g).first->second;
  }
};

Fonts& Fonts::Instance() {
  static Fonts f;
  return f;
}

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {
  if (TTF_Init() != 0) {
    LogError(LogCategory::Render, "cannot start SDL_ttf: {}", TTF_GetError());
    return;
  }
  impl_->ttfStarted = true;
  // A phone has no system Japanese font: the game ships its own in the assets.
  FontSource& main = impl_->main;
  std::string error;
  if (auto bytes = platform::ReadAsset(TOVRIK_FONT_ASSET, &error)) {
    main.name = TOVRIK_FONT_ASSET;
    main.bytes = std::move(*bytes);
    if (!main.At(24)) main.Forget();
  } else {
    LogWarning(LogCategory::Render, "no shipped font ({}); using a system font", error);
  }
  for (const FontFile& f : kSystemFonts) {
    std::error_code ec;
    if (!std::filesystem::exists(f.path, ec)) continue;
    FontSource& slot = main.usable() ? impl_->fallback : main;
    slot.name = f.path;
    slot.path = f.path;
    slot.face = f.face;
    if (slot.At(24)) break;
    slot.Forget();
  }
  if (!main.usable()) LogError(LogCategory::Render, "no Japanese font found: text will not be drawn");
}

Fonts::~Fonts() = default;

bool Fonts::available() const { return impl_->main.usable(); }
const std::string& Fonts::fontName() const { return impl_->main.name; }
int Fonts::pageCount() const { return static_cast<int>(impl_->pages.size()); }
const AtlasPage& Fonts::page(int index) const { return impl_->pages.at(index); }

float Fonts::LineHeight(float pixelSize) {
  const int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
  TTF_Font* font = impl_->FontAt(px);
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

TextLayout Fonts::Layout(std::string_view utf8, const TextLayoutOptions& o) {
  TextLayout out;
  const int px = std::clamp(static_cast<int>(std::lround(o.pixelSize)), 1, 512);
  TTF_Font* font = impl_->FontAt(px);
  if (!font || utf8.empty()) return out;
  const float lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  const float lineStep = lineHeight * o.lineSpacing;
  const std::vector<uint32_t> text = DecodeUtf8(utf8);

  struct Item {
    uint32_t c;
    const Glyph* g;
    float x;  // pen position on its line
  };
  std::vector<std::vector<Item>> lines;
  std::vector<Item> line;
  float pen = 0.0f;
  uint32_t prev = 0;
  size_t lastBreak = 0;  // index in `line` before which a break may happen (0 = none)
  auto finishLine = [&] {
    lines.push_back(std::move(line));
    line.clear();
    pen = 0.0f;
    prev = 0;
    lastBreak = 0;
  };
  for (uint32_t c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      finishLine();
      continue;
    }
    const Glyph& g = impl_->GlyphFor(font, px, c);
    // Kerning pairs exist within one font only.
    if (prev && !g.fallback && !line.empty() && !line.back().g->fallback)
      pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, prev, c));
    if (!line.empty() && MayBreakBetween(line.back().c, c)) lastBreak = line.size();
    line.push_back({c, &g, pen});
    pen += g.advance;
    prev = c;
    if (o.maxWidth > 0.0f && !IsBlank(c) && pen > o.maxWidth && line.size() > 1) {
      // Wrap at the last opportunity, else (one long word) just before this character.
      const size_t at = lastBreak > 0 ? lastBreak : line.size() - 1;
      std::vector<Item> rest(line.begin() + static_cast<long>(at), line.end());
      line.resize(at);
      finishLine();
      while (!rest.empty() && IsBlank(rest.front().c)) rest.erase(rest.begin());
      const float shift = rest.empty() ? 0.0f : rest.front().x;
      for (Item& it : rest) {
        it.x -= shift;
        line.push_back(it);
      }
      pen = line.empty() ? 0.0f : line.back().x + line.back().g->advance;
      prev = line.empty() ? 0 : line.back().c;
      for (size_t k = 1; k < line.size(); ++k)
        if (MayBreakBetween(line[k - 1].c, line[k].c)) lastBreak = k;
    }
  }
  finishLine();

  out.lineCount = static_cast<int>(lines.size());
  float width = 0.0f;
  for (const auto& l : lines) {
    float w = 0.0f;
    for (const Item& it : l)
      if (!IsBlank(it.c)) w = it.x + it.g->advance;
    out.lineWidths.push_back(w);
    width = std::max(width, w);
  }
  const float height = lineHeight + lineStep * static_cast<float>(lines.size() - 1);
  out.size = Vec2(width, height);
  const Vec2 box(o.boxSize.x > 0 ? o.boxSize.x : width, o.boxSize.y > 0 ? o.boxSize.y : height);
  const float top = o.vAlign == VAlign::Top      ? 0.0f
                    : o.vAlign == VAlign::Middle ? (box.y - height) * 0.5f
                                                 : box.y - height;
  for (size_t li = 0; li < lines.size(); ++li) {
    const float w = out.lineWidths[li];
    const float left = o.hAlign == HAlign::Left ? 0.0f : o.hAlign == HAlign::Center ? (box.x - w) * 0.5f : box.x - w;
    const float y = top + lineStep * static_cast<float>(li);
    for (const Item& it : lines[li]) {
      if (!it.g->visible) continue;
      PlacedGlyph pg;
      pg.min = Vec2(std::round(left + it.x), std::round(y)) + it.g->offset;
      pg.max = pg.min + it.g->size;
      pg.uvMin = it.g->uvMin;
      pg.uvMax = it.g->uvMax;
      pg.page = it.g->page;
      pg.codepoint = it.c;
      out.glyphs.push_back(pg);
    }
  }
  return out;
}

std::optional<std::vector<uint32_t>> CharactersMissingFromFontAsset(std::string_view assetPath,
                                                                    const std::vector<uint32_t>& chars,
                                                                    std::string* error) {
  if (TTF_Init() != 0) {
    if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return std::nullopt;
  }
  struct Quit {
    ~Quit() { TTF_Quit(); }
  } quit;
  FontSource font;
  font.name = std::string(assetPath);
  auto bytes = platform::ReadAsset(assetPath, error);
  if (!bytes) return std::nullopt;
  font.bytes = std::move(*bytes);
  TTF_Font* f = font.At(24);
  if (!f) {
    if (error) *error = fmt::format("'{}' is not a font SDL_ttf can open", assetPath);
    return std::nullopt;
  }
  std::vector<uint32_t> missing;
  std::set<uint32_t> seen;
  for (uint32_t c : chars)
    if (seen.insert(c).second && !TTF_GlyphIsProvided32(f, c)) missing.push_back(c);
  return missing;
}

}  // namespace engine::ui
