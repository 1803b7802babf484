/*
 * Keeps two process-wide tables, one of command handlers and one of dump providers, and turns
 * script words into checked numbers. The Register functions fill the tables and the Find functions
 * look names up, giving null for an unknown one. Both parsers build their error text from
 * RangeInWords and Quoted, so a bad word is reported along with the range it missed.
 */
#include "engine/automation/Commands.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "engine/platform/CheckedNumbers.h"

namespace engine::automation {

namespace {
// Being a static inside a function, the table is built on first use, so a registration run by
// another file's static initializer finds it ready whatever the order.
std::map<std::string, CommandHandler>& CommandTable() {
  static std::map<std::string, CommandHandler> t;
  return t;
}
std::map<std::string, DumpProvider>& DumpTable() {
  static std::map<std::string, DumpProvider> t;
  return t;
}
}  // namespace

void RegisterCommand(const std::string& name, CommandHandler handler) { CommandTable()[name] = std::move(handler); }

// The pointer leads into the map: adding other names leaves it valid, while registering the same
// name again replaces the handler behind it.
const CommandHandler* FindCommand(const std::string& name) {
  auto it = CommandTable().find(name);
  return it == CommandTable().end() ? nullptr : &it->second;
}

void RegisterDumpProvider(const std::string& name, DumpProvider provider) { DumpTable()[name] = std::move(provider); }

const DumpProvider* FindDumpProvider(const std::string& name) {
  auto it = DumpTable().find(name);
  return it == DumpTable().end() ? nullptr : &it->second;
}

std::string RangeInWords(bool whole, double min, double max) {
  const char* kind = whole ? "a whole number" : "a number";
  // The extreme values of double or long long count as no bound, so a minimum of 0 with the
  // default maximum reads "a number of at least 0".
  const bool low = min > std::numeric_limits<double>::lowest() && min > std::numeric_limits<long long>::min();
  const bool high =
      max < std::numeric_limits<double>::max() && max < static_cast<double>(std::numeric_limits<long long>::max());
  if (low && high) return fmt::format("{} from {} to {}", kind, min, max);
  if (low) return fmt::format("{} of at least {}", kind, min);
  if (high) return fmt::format("{} of at most {}", kind, max);
  return kind;
}

namespace {
// Error text quotes at most this much of a word.
std::string Quoted(const std::string& word) { return word.size() <= 40 ? word : word.substr(0, 40) + "..."; }
}  // namespace

double ParseNumber(const std::string& word, const char* what, double min, double max) {
  const std::optional<double> parsed = platform::ParseFiniteDouble(word);
  const double v = parsed.value_or(0);
  if (!parsed || v < min || v > max)
    throw ScriptError(fmt::format("{} must be {}, not '{}'", what, RangeInWords(false, min, max), Quoted(word)));
  return v;
}

long long ParseInteger(const std::string& word, const char* what, long long min, long long max) {
  long long v = 0;
  // from_chars stops at the first character that does not fit, so "12x" parses as 12 and is
  // refused because the end was not reached; overflow shows up in ec.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size() || v < min || v > max)
    throw ScriptError(fmt::format("{} must be {}, not '{}'", what,
                                  RangeInWords(true, static_cast<double>(min), static_cast<double>(max)),
                                  Quoted(word)));
  return v;
}

}  // namespace engine::automation
