// The desktop runner: reads the command line and runs the game on the backend it names, a window
// with an OpenGL ES 3 context by default, --offscreen for pictures without a display, --headless
// for tests (no window, no GL, null audio, fixed steps as fast as the machine goes). Scripts drive
// any of them.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>

#include "app/Options.h"
#include "app/Runner.h"
#include "engine/automation/Replay.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/CheckedNumbers.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RewardedAd.h"

namespace {

namespace replay = engine::automation::replay;

// A numeric flag's check: a finite number (a whole one when `whole`) for which `ok` holds; the
// message says what is allowed in words ("must be a whole number of at least 0, not '-3'").
CLI::Validator NumberFlag(const std::string& allowed, bool whole, std::function<bool(double)> ok) {
  return CLI::Validator(
      [allowed, whole, ok](std::string& text) -> std::string {
        const char* first = text.data();
        const char* last = text.data() + text.size();
        double v = 0;
        bool parsed = false;
        if (whole) {
          long long n = 0;
          const auto [end, ec] = std::from_chars(first, last, n);
          parsed = ec == std::errc() && end == last;
          v = static_cast<double>(n);
        } else if (const auto number = engine::platform::ParseFiniteDouble(text)) {
          v = *number;
          parsed = true;
        }
        if (!text.empty() && parsed && ok(v)) return {};
        return "must be " + allowed + ", not '" + engine::automation::Excerpt(text, 40) + "'";
      },
      allowed);
}

// Every option of the command line, checked as it is read.
// The exit codes, for --help's end and the README.
constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  the game ended normally (window closed, script or autoplay done)\n"
    "  1  a script step failed, or the autoplay's run stalled\n"
    "  2  a bad option or file: unknown option, value out of range,\n"
    "     missing script, recording refused, screenshot not written\n"
    "  3  the game cannot start: no display, no assets, SDL or the\n"
    "     save folder failed\n"
    "  4  the game's data are broken, or an unexpected error\n"
    "  5  a replay no longer matches this build\n"
    "  6  an invariant broke (--check-invariants, --autoplay)\n"
    "  A script's `quit CODE` ends with CODE.\n";

// Every option of the command line, checked as it is read. The help stays within 80 columns:
// the value's text is set by hand and long descriptions are broken into lines.
void AddOptions(CLI::App& app, Options& o, std::string& ads) {
  app.get_formatter()->column_width(26);
  app.footer(kExitCodes);
  app.add_flag("--headless", o.headless, "No window, no GPU, silent audio; fixed steps\nas fast as the machine goes");
  app.add_flag("--offscreen", o.offscreen, "Render without a window (pictures without a\ndisplay)");
  app.add_option("--scene", o.scene, "Scene to start in (default SampleScene)")->option_text("NAME");
  app.add_option("--data-dir", o.dataDir, "Folder of the save file and preferences")->option_text("DIR");
  app.add_option("--assets", o.assets,
                 "Folder of the game's assets (default:\n$TOVRIK_ASSETS, else assets/ beside the binary,\n"
                 "else the install prefix's)")
      ->option_text("DIR");
  const auto atLeast0 = [](double v) { return v >= 0; };
  app.add_option("--seed", o.seed, "Seed of the random generator (0 to 4294967295)")
      ->check(
          NumberFlag("a whole number from 0 to 4294967295", true, [](double v) { return v >= 0 && v <= 4294967295.0; }))
      ->option_text("N");
  app.add_option("--fixed-dt", o.fixedDt,
                 "Seconds per frame in headless and offscreen runs\n(above 0, at most 1; default 1/60)")
      ->check(NumberFlag("a number of seconds above 0 and at most 1", false, [](double v) { return v > 0 && v <= 1; }))
      ->option_text("S");
  app.add_option("--frames", o.frames, "Stop after this many frames")
      ->check(NumberFlag("a whole number of at least 0", true, atLeast0))
      ->option_text("N");
  app.add_option("--seconds", o.seconds, "Stop after this much real (unscaled) time")
      ->check(NumberFlag("a number of seconds of at least 0", false, atLeast0))
      ->option_text("S");
  app.add_option("--script", o.script, "Script to run (one command per line)")
      ->check(CLI::ExistingFile)
      ->option_text("FILE");
  app.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame")->option_text("FILE");
  const auto windowSide =
      NumberFlag("a whole number of pixels from 1 to 16384", true, [](double v) { return v >= 1 && v <= 16384; });
  app.add_option("--width", o.width, "Window width in pixels (default 1280)")->check(windowSide)->option_text("W");
  app.add_option("--height", o.height, "Window height in pixels (default 720)")->check(windowSide)->option_text("H");
  auto* notch = app.add_option("--notch", o.notch, "Simulate a notch of PX pixels on the left edge")
                    ->check(NumberFlag("a number of pixels from 0 to 16384", false,
                                       [](double v) { return v >= 0 && v <= 16384; }))
                    ->option_text("PX");
  app.set_version_flag("--version", "tovrik " + engine::platform::AppVersion(), "Print the version and stop");
  auto* record = app.add_option("--record", o.record, "Record the run (settings and every input)")->option_text("FILE");
  auto* replayFlag = app.add_option("--replay", o.replay,
                                    "Play a recorded run back (its settings come from\nthe file; excludes the options "
                                    "they set)")
                         ->check(CLI::ExistingFile)
                         ->excludes(record)
                         ->option_text("FILE");
  for (const char* taken : {"--seed", "--fixed-dt", "--scene", "--data-dir", "--script", "--width", "--height"})
    replayFlag->excludes(app.get_option(taken));
  replayFlag->excludes(notch);
  auto* autoplayFlag = app.add_flag("--autoplay", o.autoplay,
                                    "Play a run from the title to its end as a player\nwould, in a window unless "
                                    "--headless is given;\nprint one line and stop");
  app.add_option("--level", o.level, "The level the autoplay plays (1 to 6; a higher\none is opened in the save)")
      ->check(NumberFlag("a whole number from 1 to 6", true, [](double v) { return v >= 1 && v <= 6; }))
      ->option_text("N");
  app.add_option("--max-day", o.maxDay, "The autoplay stops once this day is cleared\n(0 to 10; 0 plays the run out)")
      ->check(NumberFlag("a whole number from 0 to 10", true, [](double v) { return v >= 0 && v <= 10; }))
      ->option_text("D");
  app.add_flag("--check-invariants", o.checkInvariants,
               "Check the run's invariants after every frame; a\nbroken one stops the game (exit code 6)");
  autoplayFlag->excludes(record)->excludes(replayFlag);
  app.add_option("--campaign", o.campaign,
                 "Play this many runs from a fresh save in\n--data-dir, training between them; a row per run")
      ->check(NumberFlag("a whole number from 1 to 100000", true, [](double v) { return v >= 1 && v <= 100000; }))
      ->needs(app.get_option("--data-dir"))
      ->excludes(autoplayFlag)
      ->excludes(record)
      ->excludes(replayFlag)
      ->option_text("RUNS");
  app.add_flag("--debug", o.debug, "Debug keys act (F2: the debug camera)");
  app.add_flag("--stats", o.stats, "Show the stats overlay from the start (F3)");
  app.add_option("--ads", ads, "Local rewarded videos: ok (default), fail-load\nor fail-show")
      ->check(CLI::IsMember({"ok", "fail-load", "fail-show"}))
      ->option_text("MODE");
}

// A replay starts from the data folder the run found, in a folder of its own: the player's own
// save is never read nor written by it.
int RunReplay(Options& o) {
  const replay::Player player = replay::Player::Load(o.replay, engine::platform::AppVersion());
  const replay::Settings& rs = player.settings();
  o.seed = rs.seed;
  o.fixedDt = rs.fixedDt;
  o.scene = rs.scene;
  o.width = rs.width;
  o.height = rs.height;
  o.notch = rs.notch;
  o.scriptText = rs.script;
  std::string folder = (std::filesystem::temp_directory_path() / "tovrik-replay-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    std::fprintf(stderr, "tovrik: cannot make a folder for the replay's data\n");
    return 3;
  }
  struct RemoveFolder {
    std::filesystem::path path;
    ~RemoveFolder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } removeFolder{folder};
  for (const auto& [name, bytes] : rs.dataFiles)
    if (!engine::platform::WriteFileAtomically(removeFolder.path / name, bytes)) {
      std::fprintf(stderr, "tovrik: cannot write the replay's data into %s\n", folder.c_str());
      return 3;
    }
  o.dataDir = folder;
  return Run(o, &player);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"Tovrik: defend the egg for ten days."};
  std::string ads = "ok";
  AddOptions(app, o, ads);
  auto* adsFlag = app.get_option("--ads");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here with 0; every bad option with the game's own code.
    return app.exit(e) == 0 ? 0 : 2;
  }
  // Videos load and play in real time: an autoplay that is to repeat itself runs without them.
  if ((o.autoplay || o.campaign > 0) && adsFlag->count() == 0) ads = "fail-load";
  using engine::platform::LocalRewardedAdService;
  LocalRewardedAdService::Local().SetFailure(ads == "fail-load"   ? LocalRewardedAdService::Failure::Load
                                             : ads == "fail-show" ? LocalRewardedAdService::Failure::Show
                                                                  : LocalRewardedAdService::Failure::None);
  if (o.headless && o.offscreen) {
    std::fprintf(stderr, "tovrik: --headless and --offscreen exclude each other\n");
    return 2;
  }
  if (o.headless) engine::SetLogThreshold(engine::LogLevel::Warning);
  try {
    if (!o.record.empty() && !o.seed) o.seed = static_cast<unsigned>(std::random_device{}());
    if (o.replay.empty()) return Run(o, nullptr);
    return RunReplay(o);
  } catch (const replay::ReplayError& e) {
    std::fprintf(stderr, "tovrik: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tovrik: %s\n", e.what());
    return 4;
  }
}
