// The one asset reader: tables, sounds and pictures come from whatever root is set (here a fresh
// folder), paths cannot leave it, and no other code names the root or opens asset files itself.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/AssetRoot.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Sprites.h"
#include "support/Png.h"
#include "support/TempDir.h"

namespace {

using namespace engine::platform;

class AssetReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = AssetsDir();
    SetAssetsDir(root_.path());
    engine::audio::AudioClip::ClearCache();
  }
  void TearDown() override {
    SetAssetsDir(previous_);
    engine::audio::AudioClip::ClearCache();
  }
  void Put(const std::string& relative, const std::string& bytes) {
    const auto p = root_.path() / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  testsupport::TempDir root_;
  std::filesystem::path previous_;
};

TEST_F(AssetReaderTest, ReadsATableASoundAndAPictureFromTheRoot) {
  Put("data/lvExp.txt", "0,0\r\n1,20\n");
  EXPECT_EQ(Resources::LoadText("data/lvExp").value_or("?"), "0,0\r\n1,20\n");

  // A real clip of the game under another name: decoded through the reader, it gives the same
  // samples as the game's own copy.
  std::ifstream ogg(std::filesystem::path(TOVRIK_SOURCE_DIR) / "assets/audio/SeButtonPush.ogg", std::ios::binary);
  Put("audio/Click.ogg", std::string(std::istreambuf_iterator<char>(ogg), {}));
  const engine::audio::AudioClipRef click = engine::audio::AudioClip::Load("Click");
  ASSERT_NE(click, nullptr);
  EXPECT_GT(click->length(), 0.0f);
  SetAssetsDir(std::filesystem::path(TOVRIK_SOURCE_DIR) / "assets");
  const engine::audio::AudioClipRef original = engine::audio::AudioClip::Load("SeButtonPush");
  SetAssetsDir(root_.path());
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(click->frequency(), original->frequency());
  EXPECT_EQ(click->channels(), original->channels());
  EXPECT_EQ(click->samples(), original->samples());

  // 3x2: top row red, bottom row half-transparent blue; rows stay in order.
  std::vector<uint8_t> px;
  for (int i = 0; i < 3; ++i) px.insert(px.end(), {255, 0, 0, 255});
  for (int i = 0; i < 3; ++i) px.insert(px.end(), {0, 0, 255, 128});
  Put("icons/icon.png", testsupport::EncodePng(3, 2, px));
  const int id = engine::ui::Sprites::Load("icons/icon.png");
  ASSERT_NE(id, 0);
  const engine::ui::SpriteImage* s = engine::ui::Sprites::Get(id);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 3);
  EXPECT_EQ(s->height, 2);
  EXPECT_EQ(s->rgba, px);
  EXPECT_EQ(engine::ui::Sprites::Load("icons/icon.png"), id) << "a picture loads once";
  EXPECT_EQ(engine::ui::Sprites::Find("icons/icon.png"), id);
}

TEST_F(AssetReaderTest, ReadsBytesAsTheyAre) {
  std::string bytes;
  for (int i = 0; i < 70000; ++i) bytes.push_back(static_cast<char>(i * 7));
  Put("blob.bin", bytes);
  std::string error;
  EXPECT_EQ(ReadAsset("blob.bin", &error).value_or(""), bytes) << error;
  EXPECT_TRUE(AssetExists("blob.bin"));
}

TEST_F(AssetReaderTest, RefusesWhatIsNotAnAssetInTheRoot) {
  Put("data/lvExp.txt", "0,0\n");
  const std::filesystem::path outside = root_.path().parent_path() / "outside.txt";
  std::ofstream(outside) << "secret";
  struct Case {
    std::string path;
    std::string error;  // part of the message
  };
  const Case cases[] = {
      {"", "not a path inside the assets folder"},
      {"../outside.txt", "not a path inside the assets folder"},
      {"data/../../outside.txt", "not a path inside the assets folder"},
      {outside.string(), "not a path inside the assets folder"},
      {"data", "no asset 'data' in " + root_.path().string()},
      {"data/none.txt", "no asset 'data/none.txt' in " + root_.path().string()},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadAsset(c.path, &error).has_value()) << c.path;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
    EXPECT_FALSE(AssetExists(c.path)) << c.path;
  }
  std::filesystem::remove(outside);
  // No root (none was found): nothing is read relative to the working folder either.
  SetAssetsDir({});
  std::string error;
  EXPECT_FALSE(ReadAsset("data/lvExp.txt", &error).has_value());
  EXPECT_NE(error.find("no assets folder"), std::string::npos) << error;
  SetAssetsDir(root_.path());
  EXPECT_EQ(engine::audio::AudioClip::Load("Missing"), nullptr);
  EXPECT_EQ(engine::ui::Sprites::Load("icons/missing.png"), 0);
}

// Only the reader and the root search name the asset root, and no loader opens files by path:
// code elsewhere would read from the source tree on a desktop and find nothing in an APK.
TEST(AssetReaderSources, NoOtherCodeOpensAssetFiles) {
  const std::filesystem::path source(TOVRIK_SOURCE_DIR);
  // System fonts (not assets) are still opened by path, with TTF_OpenFontIndex.
  const char* forbidden[] = {"AssetsDir(", "ov_fopen(",       "IMG_Load(",    "SDL_LoadWAV(",
                             "Mix_Load",   "SDL_RWFromFile(", "TTF_OpenFont("};
  const std::set<std::string> allowed = {"engine/platform/AssetRoot.cpp", "engine/platform/AssetRoot.h",
                                         "engine/platform/AssetReader.cpp"};
  std::vector<std::string> offenders;
  for (const char* folder : {"engine", "game", "content", "app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string rel = std::filesystem::relative(entry.path(), source).generic_string();
      if (allowed.count(rel)) continue;
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      for (const char* call : forbidden)
        for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1))
          if (at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) {
            offenders.push_back(rel + ": " + call);
            break;
          }
    }
  }
  EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
