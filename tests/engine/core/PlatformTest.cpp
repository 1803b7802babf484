/*
 * Checks stored preferences, whole-file writes, resource lookup and device facts against real
 * files in temporary folders. The data folder and the loaded preferences are shared by the
 * process, so the fixture redirects both before each test and puts them back afterwards. Reload
 * plays the part of a restart: it drops what is in memory and reads the current data folder again.
 * The device test touches no folder and does without the fixture.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "support/TempDir.h"

using namespace engine::platform;

namespace {

class PlatformTest : public ::testing::Test {
 protected:
  // The old folder must be read before it is replaced, and Reload must come after the switch, or
  // the preferences would still hold values from the old folder.
  void SetUp() override {
    previous = DataDir();
    SetDataDir(dir.path());
    Preferences::Reload();
  }
  void TearDown() override {
    SetDataDir(previous);
    Preferences::Reload();
  }
  testsupport::TempDir dir;
  std::filesystem::path previous;
};

TEST_F(PlatformTest, PreferencesSurviveARestart) {
  auto& p = Preferences::Instance();
  EXPECT_EQ(p.GetInt("ALREADY_CLIP", 0), 0);
  p.SetInt("ALREADY_CLIP", 1);
  p.SetFloat("volume", 0.25f);
  p.SetString("name", "たまご");
  ASSERT_TRUE(p.Save());
  // Without this the reads below could be answered from memory and would prove nothing about the
  // file.
  Preferences::Reload();
  auto& again = Preferences::Instance();
  EXPECT_EQ(again.GetInt("ALREADY_CLIP", 0), 1);
  EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
  EXPECT_EQ(again.GetString("name"), "たまご");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.tmp"));
}

TEST_F(PlatformTest, UnsavedPreferencesAreLostAndACorruptFileGivesDefaults) {
  Preferences::Instance().SetInt("k", 5);
  Preferences::Reload();
  EXPECT_FALSE(Preferences::Instance().HasKey("k"));
  // The unnamed stream closes at the end of this statement, so the broken text is on disk before
  // Reload reads it.
  std::ofstream(dir.path() / "prefs.json") << "{not json";
  Preferences::Reload();
  EXPECT_EQ(Preferences::Instance().GetInt("k", 9), 9);
}

TEST_F(PlatformTest, AtomicWriteReplacesTheWholeFile) {
  const auto f = dir.path() / "SaveData";
  // The first text is the longer one on purpose: writing over it in place would leave
  // "secondversion, long".
  ASSERT_TRUE(WriteFileAtomically(f, "first version, long"));
  ASSERT_TRUE(WriteFileAtomically(f, "second"));
  std::string text;
  ASSERT_TRUE(ReadFile(f, text));
  EXPECT_EQ(text, "second");
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "missing-folder" / "x", "y"));
}

TEST_F(PlatformTest, ResourcePathsResolveUnderAssetsAndNeverLeaveIt) {
  testsupport::TempDir assets;
  const auto previousAssets = AssetsDir();
  // TearDown does not restore the assets folder, so the last line here does; the checks between
  // are EXPECTs, which let the test run on to it.
  SetAssetsDir(assets.path());
  std::filesystem::create_directories(assets.path() / "data");
  std::ofstream(assets.path() / "data" / "lvExp.txt") << "0,0\n";
  std::ofstream(assets.path() / "Master Data Repository.json") << "{}";
  EXPECT_EQ(Resources::LoadText("data/lvExp").value_or(""), "0,0\n");
  EXPECT_EQ(Resources::LoadText("Master Data Repository").value_or(""), "{}");
  EXPECT_FALSE(Resources::LoadText("data/none").has_value());
  EXPECT_FALSE(Resources::Resolve("../etc/passwd").has_value());
  EXPECT_FALSE(Resources::Resolve("/etc/passwd").has_value());
  SetAssetsDir(previousAssets);
}

TEST(DeviceTest, FactsAndLanguageNames) {
  EXPECT_EQ(LanguageNameForCode("ja"), "Japanese");
  // Capital letters are accepted too, and an unlisted code gives "Unknown" rather than an empty
  // name.
  EXPECT_EQ(LanguageNameForCode("EN"), "English");
  EXPECT_EQ(LanguageNameForCode("xx"), "Unknown");
  const DeviceInfo d = GetDeviceInfo();
  EXPECT_FALSE(d.model.empty());
  EXPECT_FALSE(d.operatingSystem.empty());
  EXPECT_FALSE(AppVersion().empty());
}

}  // namespace
