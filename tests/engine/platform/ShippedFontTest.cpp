// Text is laid out with the font shipped in the assets; a character the subset lacks is drawn by
// the system font where one exists instead of being left blank.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/AssetRoot.h"
#include "engine/ui/Font.h"

namespace {

TEST(ShippedFont, LaysOutTextAndFallsBackToTheSystemFontForWhatItLacks) {
  const std::filesystem::path previous = engine::platform::AssetsDir();
  engine::platform::SetAssetsDir(TOVRIK_STAGED_ASSETS_DIR);
  engine::ui::Fonts& fonts = engine::ui::Fonts::Instance();  // first use in this program: reads the root
  engine::platform::SetAssetsDir(previous);
  ASSERT_TRUE(fonts.available());
  EXPECT_EQ(fonts.fontName(), TOVRIK_FONT_ASSET);

  // U+4E10 is a second-level kanji no text of the game uses: left out of the subset.
  constexpr uint32_t kRareKanji = 0x4E10;
  engine::platform::SetAssetsDir(TOVRIK_STAGED_ASSETS_DIR);
  const auto missing = engine::ui::CharactersMissingFromFontAsset(TOVRIK_FONT_ASSET, {U'あ', 'A', kRareKanji, U'卵'});
  engine::platform::SetAssetsDir(previous);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(*missing, std::vector<uint32_t>{kRareKanji});

  if (!std::filesystem::exists("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc") &&
      !std::filesystem::exists("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"))
    GTEST_SKIP() << "no system Japanese font to fall back to";
  engine::ui::TextLayoutOptions o;
  o.pixelSize = 40.0f;
  const engine::ui::TextLayout rare = fonts.Layout("\xE4\xB8\x90", o);     // U+4E10
  const engine::ui::TextLayout box = fonts.Layout("\xF4\x8F\xBF\xBD", o);  // U+10FFFD: in no font
  // The shipped font's missing glyph is blank: a character no font has leaves no pixels.
  EXPECT_TRUE(box.glyphs.empty());
  ASSERT_EQ(rare.glyphs.size(), 1u) << "U+4E10 is drawn, from the system font";
  const engine::Vec2 size = rare.glyphs[0].max - rare.glyphs[0].min;
  EXPECT_GT(size.x * size.y, 0.2f * 40.0f * 40.0f) << "a full-size kanji";
}

}  // namespace
