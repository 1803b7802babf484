/*
 * Checks the platform layer that stands between the game and its files: preferences, atomic
 * writes, bounded reads, number and JSON parsing, resource paths and device facts. Tests that
 * touch the data folder use a fixture that points it at a temporary directory and reloads the
 * preferences, since both are shared by the whole process. Several tests write prefs.json by hand
 * and then call Reload, which is what makes the preferences read the file again. The parsing tests
 * need no fixture and run tables of input against expected values.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>

#include "engine/platform/CheckedNumbers.h"
#include "engine/platform/Device.h"
#include "engine/platform/JsonRead.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "support/TempDir.h"

using namespace engine::platform;

namespace {

// Gives each test an empty data folder of its own and puts the previous one back afterwards.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = DataDir();
    SetDataDir(dir.path());
    // Must follow SetDataDir: it drops values held from the earlier folder, so the next access
    // works with the new one.
    Preferences::Reload();
  }
  void TearDown() override {
    SetDataDir(previous);
    // Reloaded after the folder is restored, so that no value set by this test leaks into the
    // next.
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
  // Throws away what is in memory, so the values checked below can only have come from the file.
  Preferences::Reload();
  auto& again = Preferences::Instance();
  EXPECT_EQ(again.GetInt("ALREADY_CLIP", 0), 1);
  EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.25f);
  EXPECT_EQ(again.GetString("name"), "たまご");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.tmp"));
}

TEST_F(PlatformTest, UnsavedPreferencesAreLostAndACorruptFileGivesDefaults) {
  // Not followed by Save, so the value exists in memory only and the reload must lose it.
  Preferences::Instance().SetInt("k", 5);
  Preferences::Reload();
  EXPECT_FALSE(Preferences::Instance().HasKey("k"));
  // The temporary stream closes at the end of the statement, so the text is on disk before Reload.
  std::ofstream(dir.path() / "prefs.json") << "{not json";
  Preferences::Reload();
  EXPECT_EQ(Preferences::Instance().GetInt("k", 9), 9);
}

TEST_F(PlatformTest, AtomicWriteReplacesTheWholeFile) {
  const auto f = dir.path() / "SaveData";
  ASSERT_TRUE(WriteFileAtomically(f, "first version, long"));
  ASSERT_TRUE(WriteFileAtomically(f, "second"));
  std::string text;
  ASSERT_TRUE(ReadFile(f, text));
  EXPECT_EQ(text, "second");
  // A missing parent folder is not created; the write reports failure.
  EXPECT_FALSE(WriteFileAtomically(dir.path() / "missing-folder" / "x", "y"));
}

// Odd numbers in the preferences file: each is held within the type asked for, or gives the
// default; none stops the game or loses the other keys.
TEST_F(PlatformTest, OddNumbersInThePreferencesAreHeldInRange) {
  struct Case {
    const char* json;
    int asInt;
    float asFloat;
  };
  // The default is -7 in both reads, a value no valid row yields, so a fallback can be told from a
  // clamped number. Integers are cut towards zero and clamped: 2.9 gives 2, 3e9 gives INT_MAX.
  // Floats are not clamped: 1e39 fits a double, so as an int it is INT_MAX, but as a float it
  // gives the default.
  const Case cases[] = {
      {"3e9", INT_MAX, 3e9f},
      {"-3e9", INT_MIN, -3e9f},
      {"3000000000", INT_MAX, 3e9f},
      {"18446744073709551615", INT_MAX, 1.8446744e19f},
      {"-9223372036854775808", INT_MIN, -9.223372e18f},
      {"2.9", 2, 2.9f},
      {"-2.9", -2, -2.9f},
      {"1e39", INT_MAX, -7.0f},  // beyond float: the default
      {"1e400", -7, -7.0f},      // beyond double: the default, and the rest of the file still reads
      {"\"5\"", -7, -7.0f},
      {"true", -7, -7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The second key shows that an odd number costs only its own value: it must read as 4 in every
    // row.
    std::ofstream(dir.path() / "prefs.json") << "{\"ALREADY_CLIP\":" << c.json << ",\"other\":4}";
    Preferences::Reload();
    EXPECT_EQ(Preferences::Instance().GetInt("ALREADY_CLIP", -7), c.asInt);
    EXPECT_FLOAT_EQ(Preferences::Instance().GetFloat("ALREADY_CLIP", -7.0f), c.asFloat);
    EXPECT_EQ(Preferences::Instance().GetInt("other", 0), 4);
  }
}

TEST(CheckedNumbersTest, FloatsBecomeIntsWithinRange) {
  const double inf = std::numeric_limits<double>::infinity();
  // The fraction is dropped before the range matters: 2147483647.5 becomes INT_MAX and
  // -2147483648.9 becomes INT_MIN, without the undefined behaviour of a plain cast for values such
  // as 3e9 or infinity.
  const std::pair<double, int> cases[] = {
      {2.99, 2},      {-2.99, -2},     {3e9, INT_MAX},          {-3e9, INT_MIN},         {3.4e38, INT_MAX},
      {inf, INT_MAX}, {-inf, INT_MIN}, {2147483647.5, INT_MAX}, {-2147483648.9, INT_MIN}};
  for (const auto& [v, expected] : cases) EXPECT_EQ(CheckedInt(v), expected) << v;
  // NaN has no nearest int, so the caller's fallback is returned.
  EXPECT_EQ(CheckedInt(std::nan(""), 42), 42);
  // Unlike CheckedInt, an unrepresentable float gives no value instead of the nearest limit.
  EXPECT_EQ(CheckedFloat(1e39), std::nullopt);
  EXPECT_EQ(CheckedFloat(-inf), std::nullopt);
  EXPECT_EQ(CheckedFloat(0.25), 0.25f);
}

TEST(CheckedNumbersTest, DecimalTextReadsTheSameOnEveryLibrary) {
  struct Case {
    const char* text;
    std::optional<double> asDouble;
    std::optional<float> asFloat;
  };
  // The whole text must be a number: a leading plus, spaces, a decimal comma, hex, or an exponent
  // without digits is refused. A missing digit on one side of the point is allowed, but not on
  // both. Values that would underflow to zero are refused like those that overflow, while a
  // written zero is accepted. The sign of -0.000 is not really checked, since -0.0 equals 0.0.
  const Case cases[] = {
      {"0", 0.0, 0.0f},
      {"-12", -12.0, -12.0f},
      {"0.5", 0.5, 0.5f},
      {".25", 0.25, 0.25f},
      {"3.", 3.0, 3.0f},
      {"3e-2", 0.03, 0.03f},
      {"1E+3", 1000.0, 1000.0f},
      {"-0.000", -0.0, -0.0f},
      {"1e39", 1e39, std::nullopt},    // beyond float
      {"1e-50", 1e-50, std::nullopt},  // a float would read it as zero
      {"1e400", std::nullopt, std::nullopt},
      {"1e-400", std::nullopt, std::nullopt},
      {"+1", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"1 ", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt},
      {"1e", std::nullopt, std::nullopt},
      {"1e+", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"1,5", std::nullopt, std::nullopt},
      {"--1", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseFiniteDouble(c.text), c.asDouble) << c.text;
    EXPECT_EQ(ParseFiniteFloat(c.text), c.asFloat) << c.text;
  }
}

TEST(JsonReadTest, NumbersTooLargeReadAsNullAndOtherFaultsAreFound) {
  // Only number tokens out of range turn into null, at any depth; the same characters inside
  // quotes stay a string.
  auto j = ParseJsonLeniently<nlohmann::json>(R"({"a":1e400,"b":[2,-1e999],"c":"1e400"})");
  ASSERT_FALSE(j.is_discarded());
  EXPECT_TRUE(j["a"].is_null());
  EXPECT_EQ(j["b"], nlohmann::json::parse("[2,null]"));
  EXPECT_EQ(j["c"], "1e400");
  // Leniency covers the size of numbers only: the object is cut off, so the whole text is
  // discarded.
  EXPECT_TRUE(ParseJsonLeniently<nlohmann::json>(R"({"a":1e400,)").is_discarded());
  const std::string text = "{\n\"a\": 1,\n\"b\": 1e950\n}";
  const auto fault = FindJsonFault<nlohmann::json>(text);
  ASSERT_TRUE(fault);
  EXPECT_TRUE(fault->numberOutOfRange);
  EXPECT_EQ(fault->token, "1e950");
  EXPECT_EQ(LineAt(text, fault->offset), 3);
  EXPECT_FALSE(FindJsonFault<nlohmann::json>("{}"));
}

// Reads take regular files of a bounded size only: a pipe would block the start for ever and a
// device would read until memory runs out.
TEST_F(PlatformTest, ReadsTakeOnlyRegularFilesWithinTheLimit) {
  const auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto zero = dir.path() / "zero";
  // A link is judged by what it points to, here a device that never reaches its end.
  std::filesystem::create_symlink("/dev/zero", zero);
  const auto big = dir.path() / "big";
  std::ofstream(big) << "";
  // Grows the file to 1024 bytes without writing them, which lets the limit be tested on both
  // sides.
  std::filesystem::resize_file(big, 1024);
  std::string text = "untouched";
  EXPECT_FALSE(ReadFile(fifo, text));
  EXPECT_FALSE(ReadFile(zero, text, kDataFileLimit));
  EXPECT_FALSE(ReadFile(dir.path(), text));
  // This one calls itself a regular file, yet a read from its start fails, so the file type alone
  // is not enough to go by.
  EXPECT_FALSE(ReadFile("/proc/self/mem", text));
  // The limit is inclusive: 1024 bytes fail against 1023 and pass against 1024.
  EXPECT_FALSE(ReadFile(big, text, 1023));
  // A refused read leaves the caller's string as it was, so old contents are not lost to a failed
  // load.
  EXPECT_EQ(text, "untouched");
  EXPECT_TRUE(ReadFile(big, text, 1024));
  EXPECT_EQ(text.size(), 1024u);
}

TEST_F(PlatformTest, InjectedFaultsFailWritesAndAFailedFolderSyncIsAFailedWrite) {
  const auto f = dir.path() / "SaveData";
  ASSERT_TRUE(WriteFileAtomically(f, "old"));
  // The hook is asked about each file operation, and answering true makes that operation fail.
  SetFileFaultForTests([](FileOp op, const std::filesystem::path&) { return op == FileOp::Write; });
  EXPECT_FALSE(WriteFileAtomically(f, "new"));
  std::string text;
  ASSERT_TRUE(ReadFile(f, text));
  EXPECT_EQ(text, "old");
  SetFileFaultForTests([](FileOp op, const std::filesystem::path&) { return op == FileOp::SyncFolder; });
  // The folder is synced after the rename, so the call reports failure although the file already
  // holds "new"; the read further down relies on that.
  EXPECT_FALSE(WriteFileAtomically(f, "new")) << "the rename may not survive a power loss";
  SetFileFaultForTests([](FileOp op, const std::filesystem::path&) { return op == FileOp::Rename; });
  EXPECT_FALSE(RenameFile(f, dir.path() / "moved"));
  EXPECT_FALSE(WriteFileAtomically(f, "newer"));
  // An empty function removes the hook, which is global and would otherwise break writes in later
  // tests.
  SetFileFaultForTests({});
  ASSERT_TRUE(ReadFile(f, text));
  EXPECT_EQ(text, "new");
  // Failed writes must not leave their temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "SaveData.tmp"));
  EXPECT_TRUE(RenameFile(f, dir.path() / "moved"));
}

TEST_F(PlatformTest, ResourcePathsResolveUnderAssetsAndNeverLeaveIt) {
  testsupport::TempDir assets;
  const auto previousAssets = AssetsDir();
  SetAssetsDir(assets.path());
  std::filesystem::create_directories(assets.path() / "data");
  std::ofstream(assets.path() / "data" / "lvExp.txt") << "0,0\n";
  std::ofstream(assets.path() / "Master Data Repository.json") << "{}";
  // Names are given without an extension: the first is found as .txt, the second as .json.
  EXPECT_EQ(Resources::LoadText("data/lvExp").value_or(""), "0,0\n");
  EXPECT_EQ(Resources::LoadText("Master Data Repository").value_or(""), "{}");
  EXPECT_FALSE(Resources::LoadText("data/none").has_value());
  // Both a climb through ".." and an absolute path are refused when resolving, before a file is
  // opened.
  EXPECT_FALSE(Resources::Resolve("../etc/passwd").has_value());
  EXPECT_FALSE(Resources::Resolve("/etc/passwd").has_value());
  SetAssetsDir(previousAssets);
}

TEST(DeviceTest, FactsAndLanguageNames) {
  EXPECT_EQ(LanguageNameForCode("ja"), "Japanese");
  // The language code is matched without regard to case.
  EXPECT_EQ(LanguageNameForCode("EN"), "English");
  EXPECT_EQ(LanguageNameForCode("xx"), "Unknown");
  const DeviceInfo d = GetDeviceInfo();
  EXPECT_FALSE(d.model.empty());
  EXPECT_FALSE(d.operatingSystem.empty());
  EXPECT_FALSE(AppVersion().empty());
}

}  // namespace
