// Playing the game binary in a real window under Xvfb as a person would: the shell lines that start
// it, wait for its window and its first dump and define `click X Y`; and reading the dumps it leaves.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace e2e {

// A dump, or nothing when it is missing or still being written.
inline std::optional<nlohmann::json> ReadJsonIfComplete(const std::filesystem::path& p) {
  std::ifstream in(p);
  if (!in) return std::nullopt;
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// Starts the game with `args` in the background (its pid in $game), waits for its window ($w) and
// for `firstDump`: clicks before the first frame is on screen are lost, and a sanitizer build takes
// a while to build the scene.
inline std::string XvfbPrelude(const std::string& args, const std::string& firstDump) {
  return "set -e\nunset SDL_VIDEODRIVER\n"
         "SDL_AUDIODRIVER=dummy '" TOVRIK_BINARY "' " +
         args +
         " &\n"
         "game=$!\n"
         "for i in $(seq 100); do w=$(xdotool search --name Tovrik 2>/dev/null | head -1); "
         "[ -n \"$w\" ] && break; sleep 0.1; done\n"
         "for i in $(seq 600); do [ -s '" +
         firstDump +
         "' ] && break; sleep 0.1; done\n"
         "sleep 0.5\n"
         "xdotool windowfocus \"$w\" || true\n"
         "click() { xdotool mousemove --window \"$w\" $1 $2 click 1; sleep 1.5; }\n";
}

}  // namespace e2e
