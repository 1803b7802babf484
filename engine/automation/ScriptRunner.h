// Runs a script that drives the game the way a player or a test does: one command per line,
// '#' starts a comment line, words are separated by blanks and may be "double quoted".
// Built-in commands: wait SECONDS, frames N, call TARGET METHOD [ARGS...], dump WHAT [FILE],
// until TARGET FIELD VALUE [SECONDS], screenshot FILE, quit [CODE]; modules add more (engine/automation/Commands.h).
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::automation {

struct ScriptLine {
  int number;
  std::string text;
  std::vector<std::string> words;
};

// Splits one script line into words; throws ScriptError on an unterminated quote.
std::vector<std::string> SplitWords(const std::string& line);

// At most `most` bytes of `text` (never cutting a character), saying how much was left off: a
// script line or word quoted in a message.
std::string Excerpt(std::string_view text, size_t most = 120);

// TARGET of `call` and `dump`: a path with '/', else a tag, else an object name (inactive included).
GameObject* ResolveTarget(World& world, const std::string& target);

// The state dump: time, frame, loaded scenes and the object tree with component fields.
nlohmann::ordered_json DumpWorld(World& world);
nlohmann::ordered_json DumpObject(GameObject& object);

class ScriptRunner {
 public:
  // Throws ScriptError if the file cannot be read to its end (not a regular file, too large, a read
  // error) or a line cannot be split.
  static ScriptRunner FromFile(const std::filesystem::path& path);
  static ScriptRunner FromText(const std::string& text, std::string name = "script");

  // Saves a screenshot of the last frame; returns an error text, empty on success.
  using ScreenshotHandler = std::function<std::string(const std::filesystem::path&)>;
  void SetScreenshotHandler(ScreenshotHandler handler) { screenshot_ = std::move(handler); }

  // Runs commands until one needs frames to pass. Call before every frame.
  void Tick(World& world);
  bool finished() const { return finished_; }
  // The line of the command running or next to run (0 once the script has ended).
  int currentLine() const { return next_ < lines_.size() ? lines_[next_].number : 0; }
  int exitCode() const { return exitCode_; }
  // The script ended with `quit`, as a player closing the game (not by running out of lines).
  bool quitAsked() const { return quitAsked_; }
  // Why the script failed ("script.txt:3: call Foo Bar: ..."), empty if it did not.
  const std::string& error() const { return error_; }

 private:
  ScriptRunner(std::string name, std::vector<ScriptLine> lines) : name_(std::move(name)), lines_(std::move(lines)) {}
  bool RunBuiltin(World& world, const ScriptLine& line, bool& done);

  std::string name_;
  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  bool active_ = false;  // the command at next_ has begun and is still running
  int calls_ = 0;
  double startTime_ = 0;
  long long startFrame_ = 0;
  std::any state_;
  bool finished_ = false;
  int exitCode_ = 0;
  bool quitAsked_ = false;
  std::string error_;
  ScreenshotHandler screenshot_;
};

}  // namespace engine::automation
