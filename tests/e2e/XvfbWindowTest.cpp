// The game's window as a desktop sees it: it carries the game's icon.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/Run.h"
#include "support/TempDir.h"

namespace {

TEST(XvfbWindowTest, TheWindowCarriesTheGamesIcon) {
  if (e2e::RunCommand("command -v xprop").exitCode != 0) GTEST_SKIP() << "xprop is missing";
  testsupport::TempDir dir;
  const auto at = [&](const std::string& n) { return (dir.path() / n).string(); };
  e2e::WriteText(dir.path() / "up.txt", "frames 2\ndump save " + at("ready.json") + "\nwait 3\nquit 0\n");
  const auto run = e2e::RunInXvfb(dir.path(), "SDL_AUDIODRIVER=dummy",
                                  "--script '" + at("up.txt") + "' --data-dir '" + at("data") + "'", at("ready.json"),
                                  "xprop -id \"$w\" _NET_WM_ICON > '" + at("icon.txt") + "'");
  if (!run.skip.empty()) GTEST_SKIP() << run.skip;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  std::ifstream in(at("icon.txt"));
  const std::string icon(std::istreambuf_iterator<char>(in), {});
  // xprop draws the property's picture and names its size.
  EXPECT_NE(icon.find("Icon (64 x 64)"), std::string::npos) << icon.substr(0, 200);
}

}  // namespace
