// Script commands and dumps of the platform services: `clock shift SECONDS` moves the device's
// clock (as a player setting it forwards or backwards would), `sleep SECONDS` runs frames until that
// much wall-clock time has passed (services such as the local videos work in real time even when
// headless frames fly by), `dump platform` tells the last URL opened and how far the clock was moved.
#include <any>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "engine/automation/Commands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/platform/Device.h"
#include "engine/platform/WallClock.h"

namespace engine::platform {

namespace {

using automation::CommandContext;
using automation::CommandStatus;
using automation::ScriptError;

CommandStatus Clock(CommandContext& c) {
  if (c.args.size() != 2 || c.args[0] != "shift") throw ScriptError("usage: clock shift SECONDS");
  const double seconds = automation::ParseNumber(c.args[1], "SECONDS");
  // The clock counts nanoseconds in 64 bits: it holds 292 years either side of 1970, and the
  // moment it shows must stay inside them.
  using Clock = std::chrono::system_clock;
  const double most = static_cast<double>(Clock::duration::max().count()) * 0.999;
  const double shown =
      static_cast<double>(Clock::now().time_since_epoch().count() + SystemWallClock::Local().shift.count()) +
      seconds * 1e9;
  if (!(std::abs(shown) < most))
    throw ScriptError(
        fmt::format("SECONDS must keep the clock within 292 years of 1970 (what it can hold); {} would take it beyond",
                    automation::Excerpt(c.args[1], 40)));
  SystemWallClock::Local().shift += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  return CommandStatus::Done;
}

// A day is the longest anybody should make a script sleep.
constexpr double kMaxSleepSeconds = 86400.0;

CommandStatus Sleep(CommandContext& c) {
  using Steady = std::chrono::steady_clock;
  if (c.args.size() != 1) throw ScriptError("usage: sleep SECONDS");
  const double seconds = automation::ParseNumber(c.args[0], "SECONDS", 0.0, kMaxSleepSeconds);
  if (c.calls == 0)
    c.state = Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
  if (Steady::now() >= std::any_cast<Steady::time_point>(c.state)) return CommandStatus::Done;
  // Frames in between stay cheap: the game waits, it does not race.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return CommandStatus::Running;
}

nlohmann::ordered_json DumpPlatform(World&) {
  nlohmann::ordered_json out;
  out["lastOpenedUrl"] = LastOpenedUrl();
  out["clockShiftSeconds"] = std::chrono::duration<double>(SystemWallClock::Local().shift).count();
  return out;
}

[[maybe_unused]] const bool kRegistered =
    (automation::RegisterCommand("clock", Clock), automation::RegisterCommand("sleep", Sleep),
     automation::RegisterDumpProvider("platform", DumpPlatform), true);

}  // namespace

}  // namespace engine::platform
