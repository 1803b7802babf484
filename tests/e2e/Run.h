// Runs the game binary as a player or CI would and captures what it prints.
#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

// A shell script for xvfb-run: starts the game in a window with `gameArgs`, waits for the window
// and for `readyFile` (the game's first dump: clicks before the first frame is on screen are lost,
// and a sanitizer build takes a while to build its scene), then runs `actions` with `$w` the window
// and `click X Y` a click that waits `clickPause` seconds, and waits for the game to end.
inline std::string XvfbPlayScript(const std::string& gameArgs, const std::string& readyFile, const std::string& actions,
                                  double clickPause) {
  return "set -e\nunset SDL_VIDEODRIVER\n"
         "SDL_AUDIODRIVER=dummy '" TOVRIK_BINARY "' " +
         gameArgs +
         " &\n"
         "game=$!\n"
         "for i in $(seq 100); do w=$(xdotool search --name Tovrik 2>/dev/null | head -1); "
         "[ -n \"$w\" ] && break; sleep 0.1; done\n"
         "for i in $(seq 600); do [ -s '" +
         readyFile +
         "' ] && break; sleep 0.1; done\n"
         "sleep 0.5\n"
         "xdotool windowfocus \"$w\" || true\n"
         "click() { xdotool mousemove --window \"$w\" $1 $2 click 1; sleep " +
         std::to_string(clickPause) + "; }\n" + actions + "wait $game\n";
}

}  // namespace e2e
