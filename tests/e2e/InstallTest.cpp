// The game as `cmake --install` lays it out in a prefix: the binary, its assets, the desktop entry
// and the icon in the places desktops look; the installed binary plays from the installed assets
// and tells its version.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

TEST(InstallTest, InstalledGameFindsItsAssetsAndCarriesItsDesktopEntry) {
  testsupport::TempDir dir;
  const auto prefix = dir.path() / "prefix";
  const auto build = std::filesystem::path(TOVRIK_BINARY).parent_path();
  const auto install = e2e::RunCommand("cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "'");
  ASSERT_EQ(install.exitCode, 0) << install.output;

  const auto binary = prefix / "bin" / "tovrik";
  ASSERT_TRUE(std::filesystem::exists(binary));
  const std::string desktop = [&] {
    std::ifstream in(prefix / "share" / "applications" / "tovrik.desktop");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  EXPECT_NE(desktop.find("Exec=tovrik\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("Icon=tovrik\n"), std::string::npos) << desktop;
  for (int size : {48, 64, 128, 256}) {
    const auto icon = prefix / "share" / "icons" / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                      "apps" / "tovrik.png";
    EXPECT_EQ(e2e::PngSize(icon), std::make_pair(size, size)) << icon;
  }
  EXPECT_TRUE(std::filesystem::exists(prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / "tovrik.svg"));
  const auto metainfo = prefix / "share" / "metainfo" / "example.tovrik.Tovrik.metainfo.xml";
  ASSERT_TRUE(std::filesystem::exists(metainfo));
  // The desktop's own checkers, where they are installed (tools/setup.sh test installs them).
  const std::pair<const char*, std::filesystem::path> checks[] = {
      {"desktop-file-validate", prefix / "share" / "applications" / "tovrik.desktop"},
      {"appstreamcli validate --no-net", metainfo},
  };
  for (const auto& [tool, file] : checks) {
    const std::string name = std::string(tool).substr(0, std::string(tool).find(' '));
    if (e2e::RunCommand("command -v " + name).exitCode != 0) {
      std::printf("%s is not installed: %s not checked\n", name.c_str(), file.filename().c_str());
      continue;
    }
    const auto checked = e2e::RunCommand(std::string(tool) + " '" + file.string() + "'");
    EXPECT_EQ(checked.exitCode, 0) << tool << " " << file << "\n" << checked.output;
  }

  const auto version = e2e::RunCommand("'" + binary.string() + "' --version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output.rfind("tovrik ", 0), 0u) << version.output;

  const auto script = dir.path() / "start.txt";
  e2e::WriteText(script, "wait 2\ndump OpeningUICanvas " + (dir.path() / "title.json").string() + "\nquit 0\n");
  const std::string run = "env -u TOVRIK_ASSETS '" + binary.string() + "' --headless --fixed-dt 0.05 --data-dir '" +
                          (dir.path() / "data").string() + "' --script '" + script.string() + "'";
  const auto played = e2e::RunCommand(run);
  ASSERT_EQ(played.exitCode, 0) << played.output;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "title.json")) << "the title screen is up";
  // The tables come from the installed folder: one taken out of it stops the game, naming it.
  std::filesystem::remove(prefix / "share" / "tovrik" / "assets" / "data" / "lvExp.txt");
  const auto missing = e2e::RunCommand(run);
  EXPECT_EQ(missing.exitCode, 4) << missing.output;
  EXPECT_NE(missing.output.find("data/lvExp"), std::string::npos) << missing.output;
  // Without its installed assets the game stops and says where it looked: never the source tree.
  std::filesystem::remove_all(prefix / "share" / "tovrik" / "assets");
  const auto none = e2e::RunCommand(run);
  EXPECT_EQ(none.exitCode, 3) << none.output;
  EXPECT_NE(none.output.find("no assets folder found; looked at"), std::string::npos) << none.output;
  EXPECT_NE(none.output.find((prefix / "bin" / "assets").string()), std::string::npos) << none.output;
  EXPECT_EQ(none.output.find("source tree"), std::string::npos) << none.output;
}

}  // namespace
