// The game run from a copy of its assets in a temporary folder, as an installed or packed game
// would be: it plays its first seconds from the copy with the shipped font, reads every table from
// the folder it was given (a table taken out of the copy stops it, naming the table), and a
// folder that is not there stops it with a message naming that folder.
#include <gtest/gtest.h>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

class RelocatedAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(TOVRIK_STAGED_ASSETS_DIR, copy_, std::filesystem::copy_options::recursive);
    e2e::WriteText(script_, "wait 3\ndump OpeningUICanvas " + (dir_.path() / "title.json").string() + "\nquit 0\n");
  }
  e2e::RunResult Run(const std::string& args, const std::string& env = "") {
    return e2e::RunGame("--headless --fixed-dt 0.05 --data-dir " + (dir_.path() / "data").string() + " --script " +
                            script_.string() + " " + args,
                        "env -u TOVRIK_ASSETS " + env);
  }

  testsupport::TempDir dir_;
  std::filesystem::path copy_ = dir_.path() / "copied assets";
  std::filesystem::path script_ = dir_.path() / "start.txt";
};

TEST_F(RelocatedAssetsTest, FirstSecondsRunFromTheCopyWithTheShippedFont) {
  const auto r = Run("--assets '" + copy_.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("no shipped font"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("is not in the font"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "title.json")) << "the title screen is up";
}

TEST_F(RelocatedAssetsTest, TablesComeFromTheFolderGiven) {
  std::filesystem::remove(copy_ / "data" / "lvExp.txt");
  struct Case {
    const char* name;
    std::string args, env;
  };
  const Case cases[] = {
      {"--assets", "--assets '" + copy_.string() + "'", ""},
      {"TOVRIK_ASSETS", "", "TOVRIK_ASSETS='" + copy_.string() + "'"},
  };
  for (const Case& c : cases) {
    const auto r = Run(c.args, c.env);
    EXPECT_EQ(r.exitCode, 4) << c.name << ": the game stops with its own message, not an abort: " << r.output;
    EXPECT_NE(r.output.find("tovrik: data/lvExp"), std::string::npos) << c.name << ": " << r.output;
  }
}

TEST_F(RelocatedAssetsTest, MissingFolderStopsTheGameNamingIt) {
  const auto missing = dir_.path() / "no such folder";
  const auto r = Run("--assets '" + missing.string() + "'");
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_NE(r.output.find("the assets folder '" + missing.string() + "' given by --assets does not exist"),
            std::string::npos)
      << r.output;
}

}  // namespace
