// Runs the game binary as a player or CI would and captures what it prints.
#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/Dumps.h"

namespace e2e {

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

inline RunResult RunCommand(const std::string& command) {
  RunResult r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int status = ::pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline RunResult RunGame(const std::string& args, const std::string& env = "") {
  return RunCommand(env + " " + TOVRIK_BINARY + std::string(" ") + args);
}

// A dump the game wrote, or nothing when it is missing or still being written.
inline std::optional<nlohmann::json> ReadJsonIfComplete(const std::filesystem::path& p) { return TryReadJson(p); }

inline void WriteText(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// Width and height from a PNG's header; {0, 0} if it is not a PNG.
inline std::pair<int, int> PngSize(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

// A run of the game in a real window under Xvfb; `skip` says why there was none.
struct WindowRun {
  std::string skip;
  RunResult result;
};

// Starts the game (`env` before it, `args` after it) in a 1280x720 Xvfb screen, waits for its
// window and then for `readyFile`, which the game's script writes once the scene is up (keys and
// clicks before the first frame is on screen are lost), runs the shell `actions` with the
// window's id in $w, and waits for the game to end. Files go to `dir`.
inline WindowRun RunInXvfb(const std::filesystem::path& dir, const std::string& env, const std::string& args,
                           const std::filesystem::path& readyFile, const std::string& actions) {
  if (RunCommand("command -v xvfb-run && command -v xdotool").exitCode != 0)
    return {"xvfb-run or xdotool is missing", {}};
  const auto script = dir / "window-run.sh";
  // The test programs run with SDL's offscreen driver; the game must open a real X window here.
  WriteText(script, "set -e\nunset SDL_VIDEODRIVER\n" + env + " '" TOVRIK_BINARY "' " + args +
                        " &\n"
                        "game=$!\n"
                        "for i in $(seq 100); do w=$(xdotool search --name Tovrik 2>/dev/null | head -1); "
                        "[ -n \"$w\" ] && break; sleep 0.1; done\n"
                        "for i in $(seq 600); do [ -s '" +
                        readyFile.string() +
                        "' ] && break; sleep 0.1; done\n"
                        "sleep 0.5\n"
                        "xdotool windowfocus \"$w\" || true\n" +
                        actions + "\nwait $game\n");
  WindowRun run;
  run.result = RunCommand("xvfb-run -a -s '-screen 0 1280x720x24' bash " + script.string());
  if (run.result.output.find("xvfb-run: error") != std::string::npos) run.skip = run.result.output;
  return run;
}

}  // namespace e2e
