// Text layout with the Japanese font: widths, line breaks, wrapping, alignment and the atlas.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Font.h"

namespace {

using engine::Vec2;
using engine::ui::Fonts;
using engine::ui::HAlign;
using engine::ui::TextLayout;
using engine::ui::TextLayoutOptions;
using engine::ui::VAlign;

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Fonts::Instance().available()) GTEST_SKIP() << "no Japanese font installed";
  }
  static TextLayout Lay(const char* text, float px = 32, float maxWidth = 0) {
    TextLayoutOptions o;
    o.pixelSize = px;
    o.maxWidth = maxWidth;
    return Fonts::Instance().Layout(text, o);
  }
};

TEST_F(FontTest, JapaneseAndHalfWidthKatakanaHaveSaneWidths) {
  const float px = 32;
  const TextLayout full = Lay("クリティカル率", px);
  const TextLayout half = Lay("ｸﾘﾃｨｶﾙ率", px);
  ASSERT_EQ(full.lineCount, 1);
  EXPECT_EQ(full.glyphs.size(), 7u);
  EXPECT_EQ(half.glyphs.size(), 7u);
  // Full-width characters are about one em each, half-width ones about half an em.
  EXPECT_NEAR(full.size.x, 7 * px, 0.15f * 7 * px);
  EXPECT_NEAR(half.size.x, 6 * px * 0.5f + px, 0.2f * (4 * px));
  EXPECT_LT(half.size.x, full.size.x * 0.75f);
  // Every glyph has ink, and they advance left to right without overlapping much.
  for (size_t i = 0; i < half.glyphs.size(); ++i) {
    EXPECT_GT(half.glyphs[i].max.x, half.glyphs[i].min.x);
    if (i > 0) {
      EXPECT_GT(half.glyphs[i].min.x, half.glyphs[i - 1].min.x);
    }
  }
  // The font's own line height (Noto's is about 1.45 em), not the pixel size.
  EXPECT_GT(full.size.y, px * 1.1f);
  EXPECT_LT(full.size.y, px * 1.8f);
}

TEST_F(FontTest, LineBreaksAndLineSpacing) {
  const TextLayout one = Lay("敵の出現まで:120");
  const TextLayout two = Lay("敵の出現\nまで:120");
  const TextLayout blank = Lay("上\n\n下");
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_EQ(two.lineCount, 2);
  EXPECT_EQ(blank.lineCount, 3);
  const float line = one.size.y;
  EXPECT_NEAR(two.size.y, 2 * line, 1.0f);
  EXPECT_NEAR(blank.glyphs.back().min.y - blank.glyphs.front().min.y, 2 * line, 2.0f);
  TextLayoutOptions o;
  o.pixelSize = 32;
  o.lineSpacing = 1.5f;
  const TextLayout spaced = Fonts::Instance().Layout("敵の出現\nまで:120", o);
  EXPECT_NEAR(spaced.size.y, line * 2.5f, 1.0f);
  EXPECT_LT(two.size.x, one.size.x);
}

TEST_F(FontTest, JapaneseWrapsBetweenAnyCharactersLatinAtBlanks) {
  const float em = 32;
  // Twelve kana in a box four ems wide: three lines of four.
  const TextLayout jp = Lay("あいうえおかきくけこさし", em, 4.2f * em);
  EXPECT_EQ(jp.lineCount, 3);
  for (float w : jp.lineWidths) EXPECT_LE(w, 4.2f * em);
  // Latin words move whole to the next line.
  const TextLayout en = Lay("alpha beta gamma", em, 3.5f * em);
  ASSERT_GE(en.lineCount, 2);
  for (const auto& g : en.glyphs)
    if (g.codepoint == 'b') {
      EXPECT_LT(g.min.x, em) << "'beta' starts its own line";
    }
  // A closing mark never begins a line: it goes down together with the character before it.
  const TextLayout kin = Lay("あいうえ。", em, 4.2f * em);
  ASSERT_EQ(kin.lineCount, 2);
  EXPECT_EQ(kin.glyphs.back().codepoint, U'。');
  EXPECT_LT(kin.glyphs.back().min.x, 2 * em) << "the line ends with 'え。' together";
  EXPECT_EQ(kin.glyphs[kin.glyphs.size() - 2].codepoint, U'え');
  EXPECT_LT(kin.glyphs[kin.glyphs.size() - 2].min.x, em);
  // An opening bracket goes down with what it opens.
  const TextLayout open = Lay("あいう「え」", em, 4.2f * em);
  ASSERT_EQ(open.lineCount, 2);
  EXPECT_EQ(open.glyphs[3].codepoint, U'「');
  EXPECT_GT(open.glyphs[3].min.y, open.glyphs[2].min.y) << "'「' begins the second line";
  // No wrapping without a width.
  EXPECT_EQ(Lay("あいうえおかきくけこさし", em).lineCount, 1);
}

TEST_F(FontTest, AlignmentInTheBox) {
  struct Case {
    HAlign h;
    VAlign v;
    float expectLeft;  // as a fraction of the free space
    float expectTop;
  };
  const Case cases[] = {{HAlign::Left, VAlign::Top, 0, 0},
                        {HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
                        {HAlign::Right, VAlign::Bottom, 1, 1}};
  const TextLayout natural = Lay("ゲーム終了", 32);
  const float inkLeft = natural.glyphs.front().min.x, inkTop = natural.glyphs.front().min.y;
  const Vec2 box(400, 200);
  for (const Case& k : cases) {
    TextLayoutOptions o;
    o.pixelSize = 32;
    o.boxSize = box;
    o.hAlign = k.h;
    o.vAlign = k.v;
    const TextLayout t = Fonts::Instance().Layout("ゲーム終了", o);
    const Vec2 free = box - natural.size;
    EXPECT_NEAR(t.glyphs.front().min.x - inkLeft, free.x * k.expectLeft, 1.0f);
    EXPECT_NEAR(t.glyphs.front().min.y - inkTop, free.y * k.expectTop, 1.0f);
  }
  // Lines of different widths each align on their own.
  TextLayoutOptions o;
  o.pixelSize = 32;
  o.boxSize = box;
  o.hAlign = HAlign::Right;
  const TextLayout t = Fonts::Instance().Layout("あ\nあいう", o);
  EXPECT_NEAR(t.glyphs[0].max.x, t.glyphs.back().max.x, 0.15f * 32);
}

TEST_F(FontTest, GlyphsAreCachedInAtlasPages) {
  Lay("新しい字：鬱");
  const int pages = Fonts::Instance().pageCount();
  ASSERT_GT(pages, 0);
  const uint64_t version = Fonts::Instance().page(pages - 1).version;
  const TextLayout again = Lay("新しい字：鬱");
  EXPECT_EQ(Fonts::Instance().page(pages - 1).version, version) << "known glyphs are not drawn again";
  const auto& page = Fonts::Instance().page(again.glyphs[0].page);
  // The glyph's pixels are in the alpha channel at its uv rectangle.
  const auto& g = again.glyphs[0];
  int inked = 0;
  for (int y = int(g.uvMin.y * page.height); y < int(g.uvMax.y * page.height); ++y)
    for (int x = int(g.uvMin.x * page.width); x < int(g.uvMax.x * page.width); ++x)
      inked += page.rgba[(size_t(y) * page.width + x) * 4 + 3] > 128;
  EXPECT_GT(inked, 10);
  Lay("龍");
  EXPECT_GT(Fonts::Instance().page(Fonts::Instance().pageCount() - 1).version, version);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  const auto cps = engine::ui::DecodeUtf8("a\xff\xe6\x95\xb5\xe6");
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xFFFD, 0x6575, 0xFFFD}));
}

}  // namespace
