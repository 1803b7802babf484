// Every character the game shows is in the font it ships: the text literals of the game and its
// content, the master data and the tables, and the labels of the built scenes, plus ASCII and
// kana. A character missing here would be drawn by a system font on a desktop and as a box on a
// phone.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/AssetRoot.h"
#include "engine/platform/Resources.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "support/GameDataFolder.h"

namespace {

// Where each character was first seen, for the failure message.
using Seen = std::map<uint32_t, std::string>;

void Note(Seen& seen, std::string_view utf8, const std::string& where) {
  for (uint32_t c : engine::ui::DecodeUtf8(utf8))
    if (c >= 0x20 && c != 0x7F) seen.emplace(c, where);
}

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The string literals of a C++ source (comments and character literals skipped; \u and \U escapes
// decoded, other escapes dropped).
std::vector<std::string> StringLiterals(const std::string& src) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < src.size()) {
    if (src.compare(i, 2, "//") == 0) {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
    } else if (src.compare(i, 2, "/*") == 0) {
      i = src.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (src[i] == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1]))) {
      ++i;  // a digit separator (1'000)
    } else if (src[i] == '\'') {
      for (++i; i < src.size() && src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
      ++i;
    } else if (src[i] == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
      const size_t open = src.find('(', i + 2);
      std::string close(1, ')');
      close.append(src, i + 2, open - i - 2).push_back('"');
      const size_t end = src.find(close, open);
      out.push_back(src.substr(open + 1, end - open - 1));
      i = end + close.size();
    } else if (src[i] == '"') {
      std::string lit;
      for (++i; i < src.size() && src[i] != '"'; ++i) {
        if (src[i] != '\\') {
          lit += src[i];
          continue;
        }
        const char e = src[++i];
        if (e == 'u' || e == 'U') {
          const int n = e == 'u' ? 4 : 8;
          AppendUtf8(lit, static_cast<uint32_t>(std::stoul(src.substr(i + 1, n), nullptr, 16)));
          i += n;
        }
      }
      ++i;
      out.push_back(std::move(lit));
    } else {
      ++i;
    }
  }
  return out;
}

void NoteJson(Seen& seen, const nlohmann::json& j, const std::string& where) {
  if (j.is_string()) Note(seen, j.get<std::string>(), where);
  if (!j.is_structured()) return;
  for (const auto& [key, value] : j.items()) {
    if (j.is_object()) Note(seen, key, where);
    NoteJson(seen, value, where);
  }
}

TEST(ShippedFontCoverage, EveryTextOfTheGameIsInTheShippedFont) {
  testsupport::GameDataFolder data;
  Seen seen;
  for (uint32_t c = 0x20; c < 0x7F; ++c) seen.emplace(c, "ASCII");
  for (uint32_t c = 0x3041; c <= 0x3096; ++c) seen.emplace(c, "hiragana");
  for (uint32_t c = 0x30A1; c <= 0x30FA; ++c) seen.emplace(c, "katakana");

  const std::filesystem::path source(TOVRIK_SOURCE_DIR);
  for (const char* folder : {"game", "content"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      const std::string where = std::filesystem::relative(entry.path(), source).string();
      for (const std::string& lit : StringLiterals(text)) Note(seen, lit, where);
    }

  // The game's data as the game reads it (the development assets).
  const auto master = engine::platform::Resources::LoadText("Master Data Repository");
  ASSERT_TRUE(master.has_value());
  NoteJson(seen, nlohmann::json::parse(*master), "Master Data Repository");
  for (const char* table : {"data/eggRank", "data/lvExp", "data/dropTable", "data/weaponStar"}) {
    const auto text = engine::platform::Resources::LoadText(table);
    ASSERT_TRUE(text.has_value()) << table;
    Note(seen, *text, table);
  }

  // Labels as the built scenes hold them after their first frames.
  for (const char* scene : {"SampleScene", "IkuseiScene", "Showcase", "CombatGallery"}) {
    engine::World world;
    if (!world.HasScene(scene)) continue;
    world.LoadScene(scene);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 30.0f);
    for (auto* t : world.FindObjectsOfType<engine::ui::Text>(true)) Note(seen, t->text, scene);
    for (auto* t : world.FindObjectsOfType<engine::render::TextMesh>(true)) Note(seen, t->text, scene);
  }
  ASSERT_GT(seen.size(), 300u) << "the walk found the game's texts";

  const std::filesystem::path previous = engine::platform::AssetsDir();
  engine::platform::SetAssetsDir(TOVRIK_STAGED_ASSETS_DIR);
  std::vector<uint32_t> chars;
  for (const auto& [c, where] : seen) chars.push_back(c);
  std::string error;
  const auto missing = engine::ui::CharactersMissingFromFontAsset(TOVRIK_FONT_ASSET, chars, &error);
  engine::platform::SetAssetsDir(previous);
  ASSERT_TRUE(missing.has_value()) << error;
  std::string report;
  for (uint32_t c : *missing) {
    std::string glyph;
    AppendUtf8(glyph, c);
    report += fmt::format("\n  U+{:04X} {} (from {})", c, glyph, seen[c]);
  }
  EXPECT_TRUE(missing->empty()) << missing->size() << " characters are not in the shipped font:" << report;
}

}  // namespace
