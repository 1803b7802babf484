// Where the game finds its assets: --assets, TOVRIK_ASSETS, beside the binary, the install
// prefix, the source tree, in that order; a folder asked for by name must exist; when none is
// found the message names every place the search looked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/platform/AssetRoot.h"
#include "support/TempDir.h"

namespace {

using namespace engine::platform;

// One folder per source, each present or not.
enum Present : unsigned {
  // Each folder has its own bit, so a row can combine them: kAll is 1+2+4+8+16+32 = 63, and kAll &
  // ~kCli is 62, every folder but the command line's.
  kCli = 1,
  kEnv = 2,
  kBeside = 4,
  kInstallRelative = 8,
  kInstallAbsolute = 16,
  kSource = 32,
  kAll = 63,
};

// One row of the search table: which folders exist, which of them are named, and what the search
// must answer.
struct Case {
  const char* name;
  unsigned present;         // folders that exist
  // Kept apart from `present` on purpose: a folder that is named but does not exist must give an
  // error instead of falling through to the next source.
  bool cliGiven, envGiven;  // whether --assets / TOVRIK_ASSETS name their folder
  bool bundle;
  AssetRootSource expected;
  const char* expectedDir;  // relative to the test folder; empty with an error
  const char* error;        // part of the message when nothing is found
};

// The rows walk down the order of precedence by taking away the winner of the row before, while
// lower sources stay present to show that they lose. In the two missing-folder rows the other
// folders exist too, so an error there proves that the search did not move on.
const Case kCases[] = {
    {"CommandLineFirst", kAll, true, true, false, AssetRootSource::CommandLine, "cli", ""},
    {"ThenEnvironment", kAll & ~kCli, false, true, false, AssetRootSource::Environment, "env", ""},
    {"ThenBesideTheBinary", kAll & ~(kCli | kEnv), false, false, false, AssetRootSource::BesideBinary, "bin/assets",
     ""},
    {"ThenInstallPrefixBesideTheBinary", kInstallRelative | kInstallAbsolute | kSource, false, false, false,
     AssetRootSource::InstallPrefix, "share/tovrik/assets", ""},
    {"ThenConfiguredInstallPrefix", kInstallAbsolute | kSource, false, false, false, AssetRootSource::InstallPrefix,
     "prefix/share/tovrik/assets", ""},
    {"ThenSourceTree", kSource, false, false, false, AssetRootSource::SourceTree, "src/assets", ""},
    {"AppBundleAfterNamedFolders", kAll & ~(kCli | kEnv), false, false, true, AssetRootSource::Bundle, "", ""},
    {"NamedFolderBeatsAppBundle", kEnv, false, true, true, AssetRootSource::Environment, "env", ""},
    {"MissingCommandLineFolderIsAnError", kAll & ~kCli, true, true, false, AssetRootSource::CommandLine, "",
     "given by --assets does not exist"},
    {"MissingEnvironmentFolderIsAnError", kAll & ~kEnv, false, true, false, AssetRootSource::Environment, "",
     "given by TOVRIK_ASSETS does not exist"},
    {"NothingFound", 0, false, false, false, AssetRootSource::SourceTree, "",
     "no assets folder found; looked at --assets (not given), TOVRIK_ASSETS (not set)"},
};

// Holds no state of its own; each row builds its folders in a fresh temporary directory inside the
// test body.
class AssetRootSearchTest : public ::testing::TestWithParam<Case> {};

// Creates the folders the row asks for, fills an AssetRootSearch by hand instead of from the real
// environment, and compares the result with the row.
TEST_P(AssetRootSearchTest, FindsTheFirstSourceInOrder) {
  const Case& c = GetParam();
  testsupport::TempDir t;
  const auto at = [&](const char* rel) { return t.path() / rel; };
  const std::pair<unsigned, const char*> folders[] = {
      {kCli, "cli"},
      {kEnv, "env"},
      {kBeside, "bin/assets"},
      {kInstallRelative, "share/tovrik/assets"},
      {kInstallAbsolute, "prefix/share/tovrik/assets"},
      {kSource, "src/assets"},
  };
  // The bin folder is made even when bin/assets is not wanted, because the relative install path
  // goes through it: bin/../share/tovrik/assets can only be resolved on disk when bin exists.
  std::filesystem::create_directories(at("bin"));
  for (const auto& [bit, rel] : folders)
    if (c.present & bit) std::filesystem::create_directories(at(rel));

  AssetRootSearch s;
  // The path is set whether or not the folder was created above; that is how the missing-folder
  // rows come about.
  if (c.cliGiven) s.commandLine = at("cli").string();
  if (c.envGiven) s.environment = at("env").string();
  s.binaryDir = at("bin");
  // The first entry is relative and is taken from binaryDir, the second is absolute. With both
  // present the relative one wins, as in ThenInstallPrefixBesideTheBinary, which expects
  // share/tovrik/assets and not prefix/share/tovrik/assets.
  s.installDirs = {"../share/tovrik/assets", at("prefix/share/tovrik/assets")};
  s.sourceDir = at("src/assets");
  s.bundle = c.bundle;

  const AssetRoot r = FindAssetRoot(s);
  // An empty error text marks a row that must succeed. Error rows stop here, so their `expected`
  // source is not compared.
  if (*c.error) {
    EXPECT_FALSE(r.found());
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    return;
  }
  ASSERT_TRUE(r.found()) << r.error;
  EXPECT_EQ(r.source, c.expected) << AssetRootSourceName(r.source);
  // The expected path is normalised, so the result must come back without the ".." of the install
  // entry. For the app bundle an empty path is the right answer: found() is true there although
  // dir names no folder.
  EXPECT_EQ(r.dir, *c.expectedDir ? at(c.expectedDir).lexically_normal() : std::filesystem::path());
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Sources, AssetRootSearchTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AssetRootSearch, NothingFoundNamesEveryPlace) {
  AssetRootSearch s;
  s.binaryDir = "/nowhere/bin";
  s.installDirs = {"../share/tovrik/assets", "/nowhere/prefix/share/tovrik/assets"};
  s.sourceDir = "/nowhere/src/assets";
  s.environment = "";  // set but empty counts as not set
  const AssetRoot r = FindAssetRoot(s);
  ASSERT_FALSE(r.found());
  // The message shows the relative install path as it was joined, with the ".." still in it,
  // unlike the normalised path of a successful search.
  for (const char* place :
       {"/nowhere/bin/assets (beside the binary)", "/nowhere/bin/../share/tovrik/assets (install prefix)",
        "/nowhere/prefix/share/tovrik/assets (install prefix)", "/nowhere/src/assets (source tree)"})
    EXPECT_NE(r.error.find(place), std::string::npos) << place << " in: " << r.error;
}

// Covers what the table above bypasses: how the search is filled from the command line value, the
// environment and the running binary.
TEST(AssetRootSearch, DefaultSearchReadsTheEnvironmentAndTheBinaryFolder) {
  setenv("TOVRIK_ASSETS", "/from/env", 1);
  const AssetRootSearch withEnv = DefaultAssetRootSearch("/from/cli");
  // Removed before the checks so that the second default search, a few lines down, sees the
  // variable as not set rather than as empty.
  unsetenv("TOVRIK_ASSETS");
  EXPECT_EQ(withEnv.commandLine, "/from/cli");
  EXPECT_EQ(withEnv.environment.value_or(""), "/from/env");
  EXPECT_FALSE(DefaultAssetRootSearch().environment.has_value());

  char exe[4096] = {};
  // readlink does not end its result with a zero byte; reading one byte less than the buffer
  // holds, into a zeroed array, keeps the string terminated.
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  // Joining an empty name adds a trailing separator, which normalising keeps, so binaryDir is
  // expected to end in one, as /a/b/ for a binary /a/b/tests.
  EXPECT_EQ(std::filesystem::path(withEnv.binaryDir).lexically_normal(),
            (std::filesystem::path(exe).parent_path() / "").lexically_normal());
  EXPECT_FALSE(withEnv.installDirs.empty());
  EXPECT_EQ(withEnv.sourceDir, std::filesystem::path(TOVRIK_SOURCE_DIR) / "assets");
}

// Only a binary run from its build folder falls back to the source tree; an installed copy never does.
TEST(AssetRootSearch, TheSourceTreeIsForBinariesInTheBuildFolder) {
  testsupport::TempDir t;
  const auto build = t.path() / "build" / "release";
  for (const char* d : {"build/release/tests", "build/release2", "prefix/bin"})
    std::filesystem::create_directories(t.path() / d);
  const auto source = t.path() / "src" / "assets";
  // Folders are compared by whole path components: build/release2 starts with the same letters as
  // build/release but is not inside it. A trailing separator or a detour through ".." changes
  // nothing, the parent of the build folder does not count, and an unknown (empty) binary folder
  // gets no fallback.
  const std::pair<std::filesystem::path, bool> cases[] = {
      {build, true},
      {build / "", true},
      {build / "tests", true},
      {build / "tests" / ".." / "tests", true},
      {t.path() / "build" / "release2", false},
      {t.path() / "build", false},
      {t.path() / "prefix" / "bin", false},
      {"", false},
  };
  for (const auto& [bin, fallsBack] : cases)
    EXPECT_EQ(SourceTreeFallback(bin, build, source), fallsBack ? source : std::filesystem::path()) << bin;
  // An empty build folder must not match every binary; it switches the fallback off even when a
  // source folder is given.
  EXPECT_EQ(SourceTreeFallback(build, "", source), std::filesystem::path()) << "a build without the fallback";
  EXPECT_EQ(SourceTreeFallback(build, build, ""), std::filesystem::path());
}

}  // namespace
