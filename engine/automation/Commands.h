// The script runner's command table. Modules add their own commands (tap, stick, press, key...)
// and dump providers (save...). A handler is called once per frame, before the frame runs, until it
// answers Done; it fails the script by throwing ScriptError with a message saying why.
#pragma once

#include <any>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace engine::automation {

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CommandContext {
  World& world;
  std::vector<std::string> args;  // words after the command name
  int line = 0;
  int calls = 0;                 // 0 on the first call of this command
  double startUnscaledTime = 0;  // unscaled time when the command began
  long long startFrame = 0;
  std::any state;  // the handler's own state between calls
};

enum class CommandStatus { Done, Running };

// A number word of a command, which must be finite and within [min, max]; otherwise throws a
// ScriptError naming `what` and the allowed range in words ("SECONDS must be a number of at least
// 0, not 'nan'").
double ParseNumber(const std::string& word, const char* what, double min = std::numeric_limits<double>::lowest(),
                   double max = std::numeric_limits<double>::max());
// A whole number word within [min, max], likewise.
long long ParseInteger(const std::string& word, const char* what, long long min, long long max);
// "a number of at least 0", "a whole number from 0 to 255", "a number": the range in words.
std::string RangeInWords(bool whole, double min, double max);
using CommandHandler = std::function<CommandStatus(CommandContext&)>;
using DumpProvider = std::function<nlohmann::ordered_json(World&)>;

void RegisterCommand(const std::string& name, CommandHandler handler);
const CommandHandler* FindCommand(const std::string& name);
// `dump WHAT` with WHAT = name calls the provider ("save" is the game's save record).
void RegisterDumpProvider(const std::string& name, DumpProvider provider);
const DumpProvider* FindDumpProvider(const std::string& name);

}  // namespace engine::automation

#define ENGINE_SCRIPT_COMMAND(Name, Handler)                                 \
  [[maybe_unused]] static const bool ENGINE_CMD_CONCAT(kCommand, __LINE__) = \
      (::engine::automation::RegisterCommand(Name, Handler), true)
#define ENGINE_CMD_CONCAT_INNER(a, b) a##b
#define ENGINE_CMD_CONCAT(a, b) ENGINE_CMD_CONCAT_INNER(a, b)
