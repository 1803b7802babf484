/*
 * Turns script text into numbered lines of words and works through them against a World, one Tick
 * per frame. Tick holds the position in the script and tries RunBuiltin first, then the registered
 * command handlers. A command that is not done keeps its start time, start frame and state_ until
 * the next Tick, while a finished one lets the following line run in the same Tick. Failures are
 * thrown as exceptions and end in Tick, which stores the message and stops the script. The dump
 * functions build the JSON that dump prints and until compares.
 */
#include "engine/automation/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "engine/automation/Commands.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"

namespace engine::automation {

// A quote opens a quoted word only at the start of a word; further in it is an ordinary character.
// The pair "" gives an empty word, and text right after a closing quote begins a new word. The
// carriage return counts as a blank, so lines with Windows endings split the same way.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string::npos) throw ScriptError("unterminated quote");
      w = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    }
    words.push_back(std::move(w));
  }
  return words;
}

// A target with a slash is looked up only as a path, never as a tag. Without one, a tagged object
// wins over an object that merely has that name.
GameObject* ResolveTarget(World& world, const std::string& target) {
  if (target.find('/') != std::string::npos) return world.FindIncludingInactive(target);
  if (GameObject* tagged = world.FindWithTag(target)) return tagged;
  return world.FindIncludingInactive(target);
}

// Recurses through the children, so one call gives the whole subtree. Keys stay in the order they
// are set here, because ordered_json keeps insertion order.
nlohmann::ordered_json DumpObject(GameObject& object) {
  nlohmann::ordered_json o;
  o["name"] = object.name;
  o["tag"] = object.tag;
  o["active"] = object.activeInHierarchy();
  o["path"] = object.Path();
  const Vec3 p = object.transform().position();
  o["position"] = {p.x, p.y, p.z};
  const Vec3 f = object.transform().forward(), u = object.transform().up();
  o["forward"] = {f.x, f.y, f.z};
  o["up"] = {u.x, u.y, u.z};
  nlohmann::ordered_json comps = nlohmann::ordered_json::object();
  for (const auto& c : object.components()) {
    if (!c->IsAlive()) continue;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    c->DumpFields(fields);
    // Set after DumpFields, so the behaviour's own flag replaces any field of that name.
    if (auto* b = dynamic_cast<const Behaviour*>(c.get())) fields["enabled"] = b->enabled();
    // The first of a type under its class name, the next ones as "Name#2", "Name#3".
    std::string key = c->TypeName();
    for (int n = 2; comps.contains(key); ++n) key = fmt::format("{}#{}", c->TypeName(), n);
    comps[key] = std::move(fields);
  }
  o["components"] = std::move(comps);
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (Transform* child : object.transform().children())
    if (!child->gameObject().IsDestroyed()) children.push_back(DumpObject(child->gameObject()));
  o["children"] = std::move(children);
  return o;
}

nlohmann::ordered_json DumpWorld(World& world) {
  nlohmann::ordered_json d;
  d["time"] = world.time().scaledTime;
  d["unscaledTime"] = world.time().unscaledTotal;
  d["frame"] = world.time().frames;
  d["timeScale"] = world.time().timeScale;
  nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
  for (Scene* s : world.LoadedScenes()) scenes.push_back(s->name());
  d["scenes"] = std::move(scenes);
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  // Only objects without a parent are added here; DumpObject reaches the rest through them, and
  // listing them too would repeat them.
  for (GameObject* o : world.AllObjects())
    if (!o->transform().parent()) objects.push_back(DumpObject(*o));
  d["objects"] = std::move(objects);
  return d;
}

ScriptRunner ScriptRunner::FromText(const std::string& text, std::string name) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so messages give the line number an
    // editor shows.
    ++number;
    const size_t first = raw.find_first_not_of(" \t\r");
    // Lines kept past this point have a non-blank character, so SplitWords returns at least one
    // word and words[0] exists for RunBuiltin and Tick.
    if (first == std::string::npos || raw[first] == '#') continue;
    try {
      lines.push_back({number, raw.substr(first), SplitWords(raw)});
    } catch (const ScriptError& e) {
      throw ScriptError(fmt::format("{}:{}: {}: {}", name, number, Excerpt(raw), e.what()));
    }
  }
  return ScriptRunner(std::move(name), std::move(lines));
}

ScriptRunner ScriptRunner::FromFile(const std::filesystem::path& path) {
  std::string text;
  if (!platform::ReadFile(path, text, platform::kDataFileLimit))
    throw ScriptError(fmt::format("cannot read script '{}': it must be a readable file of at most {} MiB",
                                  path.string(), platform::kDataFileLimit >> 20));
  // Only the file name goes on, so error messages begin with it and not with the full path.
  return FromText(text, path.filename().string());
}

// The result can be longer than `most`, since the note on the remaining bytes comes on top. For
// the three bytes of "aé" and a limit of 2, the cut would fall on the second byte of "é", so it
// moves back to 1 and gives "a... (2 more bytes)".
std::string Excerpt(std::string_view text, size_t most) {
  if (text.size() <= most) return std::string(text);
  size_t cut = most;
  // Never inside a UTF-8 character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return fmt::format("{}... ({} more bytes)", text.substr(0, cut), text.size() - cut);
}

namespace {

// An hour is the longest anybody should make a script wait for something.
constexpr double kMaxUntilSeconds = 3600.0;

// Counts the arguments without the command word itself, so min and max match the usage text.
void Need(const ScriptLine& line, size_t min, size_t max, const char* usage) {
  const size_t n = line.words.size() - 1;
  if (n < min || n > max) throw ScriptError(fmt::format("usage: {}", usage));
}

void WriteDump(const nlohmann::ordered_json& j, const ScriptLine& line) {
  const std::string text = j.dump(2);
  if (line.words.size() >= 3) {
    std::ofstream out(line.words[2]);
    if (!out) throw ScriptError(fmt::format("cannot write '{}'", line.words[2]));
    out << text << "\n";
  } else {
    std::cout << text << std::endl;
  }
}
}  // namespace

// Returns false only when the command is not a built-in, which sends Tick on to the registered
// handlers; a built-in therefore hides a handler of the same name. Whether the command has
// finished goes into `done`, and bad arguments throw.
bool ScriptRunner::RunBuiltin(World& world, const ScriptLine& line, bool& done) {
  const std::string& cmd = line.words[0];
  const Time& t = world.time();
  if (cmd == "wait") {
    Need(line, 1, 1, "wait SECONDS");
    const double s = ParseNumber(line.words[1], "SECONDS", 0);
    // Measured in unscaled game time since the command began. The small margin absorbs rounding in
    // summed frame times: 0.999995 s passed is enough for "wait 1".
    done = t.unscaledTotal - startTime_ + 1e-5 >= s;
  } else if (cmd == "frames") {
    Need(line, 1, 1, "frames N");
    const double n = ParseNumber(line.words[1], "N", 0);
    // With "frames 2" begun at frame 10, the Ticks at 10 and 11 leave it waiting and the one at 12
    // finishes it.
    done = static_cast<double>(t.frames - startFrame_) >= n;
  } else if (cmd == "call") {
    if (line.words.size() < 3) throw ScriptError("usage: call TARGET METHOD [ARGS...]");
    GameObject* target = ResolveTarget(world, line.words[1]);
    if (!target) throw ScriptError(fmt::format("no object, tag or path '{}'", line.words[1]));
    const std::string& method = line.words[2];
    std::string names;
    for (const auto& c : target->components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b || !b->IsAlive()) continue;
      // The first live behaviour that has the method takes the call, and the return below ends the
      // search. Those passed over are gathered in `names` for the error message.
      if (const MethodInfo* info = Methods::Find(*b, method)) {
        std::vector<std::string> words(line.words.begin() + 3, line.words.end());
        std::vector<Arg> args;
        try {
          args = Methods::ParseArgs(*info, words);
        } catch (const std::runtime_error& e) {
          throw ScriptError(e.what());
        }
        for (size_t i = 0; i < args.size(); ++i)
          if (const float* f = std::get_if<float>(&args[i]); f && !std::isfinite(*f))
            throw ScriptError(
                fmt::format("argument {} of '{}' must be a finite number, not '{}'", i + 1, method, words[i]));
        Methods::Call(*b, method, args);
        done = true;
        return true;
      }
      names += (names.empty() ? "" : ", ") + c->TypeName();
    }
    throw ScriptError(fmt::format("unknown method '{}' on '{}' (components: {})", method, target->Path(),
                                  names.empty() ? "none" : names));
  } else if (cmd == "dump") {
    Need(line, 1, 2, "dump all|save|TARGET [FILE]");
    const std::string& what = line.words[1];
    if (what == "all") {
      WriteDump(DumpWorld(world), line);
    } else if (const DumpProvider* p = FindDumpProvider(what)) {
      WriteDump((*p)(world), line);
    } else if (GameObject* o = ResolveTarget(world, what)) {
      WriteDump(DumpObject(*o), line);
    } else {
      throw ScriptError(fmt::format("nothing to dump named '{}'", what));
    }
    done = true;
  } else if (cmd == "until") {
    Need(line, 3, 4, "until save|platform|TARGET FIELD VALUE [SECONDS]");
    using Steady = std::chrono::steady_clock;
    const double most = line.words.size() == 5 ? ParseNumber(line.words[4], "SECONDS", 0, kMaxUntilSeconds) : 30.0;
    nlohmann::ordered_json::json_pointer field;
    try {
      field = nlohmann::ordered_json::json_pointer(line.words[2]);
    } catch (const nlohmann::ordered_json::exception&) {
      throw ScriptError(
          fmt::format("FIELD must be a path into the dump such as /components/Text/text, not '{}'", line.words[2]));
    }
    // VALUE is JSON (true, 3, "text"); a bare word is a text.
    nlohmann::ordered_json want = nlohmann::ordered_json::parse(line.words[3], nullptr, false);
    if (want.is_discarded()) want = line.words[3];
    // The deadline is set on the first call only and kept in state_ between Ticks; setting it each
    // time would push it back forever.
    if (!state_.has_value())
      state_ = Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(most));
    const std::string& what = line.words[1];
    nlohmann::ordered_json seen;
    if (const DumpProvider* p = FindDumpProvider(what)) {
      seen = (*p)(world);
    } else if (GameObject* o = ResolveTarget(world, what)) {
      seen = DumpObject(*o);
    } else {
      throw ScriptError(fmt::format("nothing to dump named '{}'", what));
    }
    const bool has = seen.contains(field);
    // The value is compared before the deadline is looked at, so a match is accepted even when
    // late, and a limit of 0 still gets one comparison.
    done = has && seen[field] == want;
    if (!done && Steady::now() >= std::any_cast<Steady::time_point>(state_))
      throw ScriptError(fmt::format("{} is still {} after {} s of real time", line.words[2],
                                    has ? Excerpt(seen[field].dump(), 200) : std::string("missing"), most));
    // Frames in between stay cheap: what is awaited works in real time, the game waits for it.
    if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } else if (cmd == "screenshot") {
    Need(line, 1, 1, "screenshot FILE");
    if (!screenshot_) throw ScriptError("screenshots need a renderer (run with a window or --offscreen)");
    // The frame before this command has been drawn; take it now.
    if (std::string err = screenshot_(line.words[1]); !err.empty()) throw ScriptError(err);
    done = true;
  } else if (cmd == "quit") {
    Need(line, 0, 1, "quit [CODE]");
    // The shell sees the code modulo 256: anything outside would reach it as another code.
    const int code = line.words.size() == 2 ? static_cast<int>(ParseInteger(line.words[1], "CODE", 0, 255)) : 0;
    finished_ = true;
    // Tells an explicit quit from running out of lines, which sets only finished_.
    quitAsked_ = true;
    exitCode_ = code;
    done = true;
  } else {
    return false;
  }
  return true;
}

// For the lines "call", "frames 1" and "dump", the first Tick makes the call and begins the wait;
// the Tick one frame later ends the wait and writes the dump.
void ScriptRunner::Tick(World& world) {
  while (!finished_) {
    if (next_ >= lines_.size()) {
      finished_ = true;
      return;
    }
    const ScriptLine& line = lines_[next_];
    // Runs once per command. Clearing state_ matters because until takes an empty one as its first
    // call and would otherwise find what an earlier command left.
    if (!active_) {
      active_ = true;
      calls_ = 0;
      startTime_ = world.time().unscaledTotal;
      startFrame_ = world.time().frames;
      state_.reset();
    }
    bool done = false;
    try {
      if (!RunBuiltin(world, line, done)) {
        const CommandHandler* h = FindCommand(line.words[0]);
        if (!h) throw ScriptError(fmt::format("unknown command '{}'", line.words[0]));
        // The handler gets the state by move and it is moved back afterwards, so what it stores is
        // there on its next call. `calls_` is 0 on the first call.
        CommandContext ctx{world,
                           {line.words.begin() + 1, line.words.end()},
                           line.number,
                           calls_,
                           startTime_,
                           startFrame_,
                           std::move(state_)};
        done = (*h)(ctx) == CommandStatus::Done;
        state_ = std::move(ctx.state);
      }
    } catch (const std::exception& e) {
      error_ = fmt::format("{}:{}: {}: {}", name_, line.number, Excerpt(line.text), Excerpt(e.what(), 400));
      finished_ = true;
      exitCode_ = 1;
      return;
    }
    ++calls_;
    // Leaves active_ and next_ alone, so the next Tick resumes this same command.
    if (!done) return;
    active_ = false;
    ++next_;
  }
}

}  // namespace engine::automation
