// Script commands that play a game controller through SDL's virtual joystick:
// `pad press BUTTON [SECONDS]`, `pad stick left|right X Y SECONDS` (y up) and `pad unplug`.
#include <fmt/format.h>

#include <string>

#include "engine/automation/Commands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/Gamepad.h"

namespace engine::platform {

namespace {

using automation::CommandContext;
using automation::CommandStatus;
using automation::ScriptError;

// A controller plugged in shows up a frame or two later; a slow machine gets this long.
constexpr int kConnectFrames = 120;

// Lives in the command's context between frames. `waited` counts frames spent without a
// controller, and `since` is the unscaled time at which the button or stick was set.
struct PadState {
  int stage = 0;  // 0 waiting for the controller, 1 held, 2 let go
  int waited = 0;
  double since = 0;
};

// Called once a frame, it checks the words again each time, then moves one stage on when it can:
// wait for a controller, apply the input, hold it, let go, Done.
CommandStatus Pad(CommandContext& c) {
  constexpr const char* kUsage = "pad press BUTTON [SECONDS] | pad stick left|right X Y SECONDS | pad unplug";
  if (c.args.empty()) throw ScriptError(std::string("usage: ") + kUsage);
  const std::string& what = c.args[0];
  if (what == "unplug") {
    if (c.args.size() != 1) throw ScriptError("usage: pad unplug");
    // The unplugging call answers Running, so a frame passes with the controller gone before the
    // next command starts.
    if (c.calls > 0) return CommandStatus::Done;
    VirtualGamepad::Unplug();
    return CommandStatus::Running;
  }
  const bool press = what == "press";
  if (!press && what != "stick") throw ScriptError(std::string("usage: ") + kUsage);
  if (press && (c.args.size() < 2 || c.args.size() > 3)) throw ScriptError("usage: pad press BUTTON [SECONDS]");
  if (!press && (c.args.size() != 5 || (c.args[1] != "left" && c.args[1] != "right")))
    throw ScriptError("usage: pad stick left|right X Y SECONDS");
  // Parsed ahead of the plugging below, so a bad SECONDS fails the script before a controller
  // appears. A press without SECONDS gets 0.
  const double seconds = press ? (c.args.size() == 3 ? automation::ParseNumber(c.args[2], "SECONDS", 0) : 0.0)
                               : automation::ParseNumber(c.args[4], "SECONDS", 0);
  if (c.calls == 0) {
    if (std::string err = VirtualGamepad::Plug(); !err.empty()) throw ScriptError(err);
    // Releasing a button that is not held serves as a test of its name, so a misspelt one fails at
    // once and not after the wait for the connection.
    if (press && !VirtualGamepad::SetButton(c.args[1], false))
      throw ScriptError(
          fmt::format("unknown button '{}' (a, b, x, y, start, back, leftshoulder, rightshoulder, "
                      "dpup, dpdown, dpleft, dpright...)",
                      automation::Excerpt(c.args[1], 40)));
    c.state = PadState{};
  }
  // A reference into the any, not a copy: the changes to stage, waited and since must last until
  // the next call.
  auto& st = std::any_cast<PadState&>(c.state);
  const double now = c.world.time().unscaledTime();
  const std::string x = c.args.size() == 5 ? c.args[1] + "x" : "", y = c.args.size() == 5 ? c.args[1] + "y" : "";
  switch (st.stage) {
    case 0:
      if (OpenGamepadCount() == 0) {
        if (++st.waited > kConnectFrames) throw ScriptError("the virtual controller did not connect");
        return CommandStatus::Running;
      }
      if (press) {
        VirtualGamepad::SetButton(c.args[1], true);
      } else {
        const double vx = automation::ParseNumber(c.args[2], "X", -1, 1);
        const double vy = automation::ParseNumber(c.args[3], "Y", -1, 1);
        VirtualGamepad::SetAxis(x, static_cast<float>(vx));
        // The script's y points up while SDL's stick axes grow downwards, so Y 1 is sent as -1.
        VirtualGamepad::SetAxis(y, static_cast<float>(-vy));
      }
      st.stage = 1;
      st.since = now;
      return CommandStatus::Running;
    case 1:
      // The tolerance keeps rounding in summed frame times from adding a frame. With 0 seconds the
      // input is still held for one frame, since setting and releasing happen in separate calls.
      if (now - st.since + 1e-6 < seconds) return CommandStatus::Running;
      if (press) {
        VirtualGamepad::SetButton(c.args[1], false);
      } else {
        VirtualGamepad::SetAxis(x, 0);
        VirtualGamepad::SetAxis(y, 0);
      }
      // One more frame runs before Done, so the release is played before the next command can
      // press again.
      st.stage = 2;
      return CommandStatus::Running;
    default:
      return CommandStatus::Done;
  }
}

}  // namespace

ENGINE_SCRIPT_COMMAND("pad", Pad);

}  // namespace engine::platform
