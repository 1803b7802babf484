/*
 * Runs short text scripts against a live World and checks what they did to it, how many frames
 * they took and what they reported on failure. Script text goes through ScriptRunner::FromText,
 * which throws on an unterminated quote; from then on Tick carries out the commands, and exitCode
 * and error hold the outcome. The fixture builds a fresh world with a tagged object for each test,
 * and its RunToEnd alternates Tick with World::Step, so waiting commands see time pass. Some tests
 * call the dump, word-splitting and excerpt functions directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/automation/Commands.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/World.h"
#include "support/TempDir.h"

using namespace engine;
using engine::automation::ScriptRunner;

namespace {

// Target of the call commands. opened adds up over calls, so 3 after Open(1, ..) and Open(2, ..)
// shows that both arrived, while angle only keeps the last value and is left out of the dump.
struct Door : Behaviour {
  int opened = 0;
  float angle = 0;
  // The parameter types decide which script words are accepted: 'x' is refused for the int, and
  // 'nan' or '-inf' for the float.
  void Open(int times, float a) {
    opened += times;
    angle = a;
  }
  // The key written here becomes the last part of the path /components/Door/opened that until
  // commands look up.
  void DumpFields(nlohmann::ordered_json& out) const override { out["opened"] = opened; }
};
ENGINE_METHODS(Door, ENGINE_METHOD(Door, Open));

// Opens a little more every frame.
struct Winch : Behaviour {
  int turns = 0;
  void Update() override { ++turns; }
  void DumpFields(nlohmann::ordered_json& out) const override {
    out["turns"] = turns;
    // Turns true at the fourth Update, which gives an until command a value that changes after a
    // known number of frames.
    out["open"] = turns >= 4;
  }
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* o = world.CreateGameObject("Gate");
    // The tag differs from the name, so a script that says GateTag can only have found the object
    // by its tag.
    o->tag = "GateTag";
    door = o->AddComponent<Door>();
    world.CreateGameObject("Inner", &o->transform());
  }
  // Runs the script frame by frame; returns the number of frames it took.
  int RunToEnd(ScriptRunner& s, float dt = 0.1f, int limit = 1000) {
    // Counts world steps, not ticks: "frames 5" is still running after five ticks and ends in the
    // sixth, which gives 5. A script that ends in its first tick gives 0. One that never ends
    // gives limit without failing the test by itself, so callers must check the result or the exit
    // code.
    int frames = 0;
    for (; frames < limit; ++frames) {
      s.Tick(world);
      // Tested between Tick and Step, so the world does not move on after the script's last
      // command.
      if (s.finished()) break;
      world.Step(dt);
    }
    return frames;
  }
  World world;
  Door* door = nullptr;
};

TEST_F(ScriptRunnerTest, CallsReachNamedMethodsByTagNameOrPath) {
  auto s = ScriptRunner::FromText("# comment\n\ncall GateTag Open 1 2.5\ncall Gate Open 2 0\n");
  RunToEnd(s);
  EXPECT_EQ(s.exitCode(), 0) << s.error();
  EXPECT_EQ(door->opened, 3);
}

TEST_F(ScriptRunnerTest, WaitCountsUnscaledTimeSoItWorksWhilePaused) {
  // With a scale of 0 the game's delta time stays 0, so a wait that counted scaled time would run
  // into the frame limit.
  world.time().timeScale = 0.0f;
  auto s = ScriptRunner::FromText("wait 1.0\nquit 7\n");
  const int frames = RunToEnd(s);
  // Ten steps of 0.1 s make up the 1.0 s.
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(s.exitCode(), 7);
}

TEST_F(ScriptRunnerTest, UntilRunsFramesTillAFieldOfTheDumpHasTheValue) {
  world.Find("Gate")->AddComponent<Winch>();
  auto s = ScriptRunner::FromText(
      "until GateTag /components/Winch/open true\nuntil Gate /components/Winch/turns 6\n"
      "until Gate /name Gate\nquit 3\n");
  // open turns true after 4 steps and turns reaches 6 after 2 more. The name already matches, so
  // that until and the quit go through in the same tick and add no frame.
  EXPECT_EQ(RunToEnd(s), 6);
  EXPECT_EQ(s.exitCode(), 3) << s.error();
}

TEST_F(ScriptRunnerTest, FramesRunsThatManyFrames) {
  auto s = ScriptRunner::FromText("frames 5\n");
  EXPECT_EQ(RunToEnd(s), 5);
}

// Each case looks for a part of the message only. All cases share one world, and the case that
// waits for opened to become 1 needs it to be still 0: every call listed before it fails before
// Open runs, and a successful one added there would break it.
TEST_F(ScriptRunnerTest, FailingStepsNameTheLineTheCommandAndWhy) {
  struct Case {
    // A std::string because one script holds a NUL byte: its case passes the length 10 explicitly,
    // where a plain literal would end at the NUL.
    std::string script;
    const char* expected;
  };
  const Case cases[] = {
      {"frames 1\ncall Gate Close\n", "script:2: call Gate Close: unknown method 'Close' on 'Gate' (components: Door)"},
      {"call Nowhere Open 1 1\n", "script:1: call Nowhere Open 1 1: no object, tag or path 'Nowhere'"},
      {"call Gate Open x 1\n", "must be int, not 'x'"},
      {"wait soon\n", "SECONDS must be a number"},
      {"fly away\n", "unknown command 'fly'"},
      {"screenshot a.png\n", "screenshots need a renderer"},
      {"quit later\n", "CODE must be a whole number from 0 to 255, not 'later'"},
      // Numbers that would never end a command, or reach the shell as another exit code.
      {"wait nan\n", "SECONDS must be a number from 0 to 86400, not 'nan'"},
      {"wait inf\n", "SECONDS must be a number from 0 to 86400, not 'inf'"},
      {"wait -1\n", "SECONDS must be a number from 0 to 86400, not '-1'"},
      {"wait 1e999\n", "SECONDS must be a number from 0 to 86400, not '1e999'"},
      {"frames nan\n", "N must be a number from 0 to 10368000, not 'nan'"},
      {"frames -inf\n", "N must be a number from 0 to 10368000, not '-inf'"},
      {"quit 256\n", "CODE must be a whole number from 0 to 255, not '256'"},
      {"quit -1\n", "CODE must be a whole number from 0 to 255, not '-1'"},
      {"call Gate Open 1 nan\n", "argument 2 of 'Open' must be a finite number, not 'nan'"},
      {"call Gate Open 1 -inf\n", "argument 2 of 'Open' must be a finite number, not '-inf'"},
      {"until Gate /components/Door/opened 1 0.05\n", "/components/Door/opened is still 0 after 0.05 s"},
      {"until Gate /components/Lock/shut true 0\n", "/components/Lock/shut is still missing after 0 s"},
      {"until Gate components/Door 1\n", "FIELD must be a path into the dump"},
      {"until Nowhere /name Gate\n", "nothing to dump named 'Nowhere'"},
      {"until Gate /name\n", "usage: until"},
      {"until Gate /name Gate nan\n", "SECONDS must be a number from 0 to 3600, not 'nan'"},
      // Spans that would outlast anybody's patience.
      {"frames 1e30\n", "N must be a number from 0 to 10368000, not '1e30'"},
      {"wait 1e308\n", "SECONDS must be a number from 0 to 86400, not '1e308'"},
      // A NUL is shown in the message, which goes on after it.
      {std::string("fl\0y away\n", 10), "unknown command 'fl\\x00y'"},
  };
  for (const Case& c : cases) {
    auto s = ScriptRunner::FromText(c.script);
    RunToEnd(s);
    EXPECT_NE(s.exitCode(), 0) << c.script;
    EXPECT_NE(s.error().find(c.expected), std::string::npos) << s.error() << " -- wanted: " << c.expected;
  }
}

// The limit passed to Excerpt counts bytes. Each of the three characters in its sample takes 3
// bytes, so a limit of 4 falls inside the second one; the cut moves back to 3 and leaves 6 of the
// 9 bytes.
TEST_F(ScriptRunnerTest, ALongLineIsCutInMessages) {
  const std::string word(5'000'000, 'x');
  auto s = ScriptRunner::FromText("frames 1\nfly " + word + "\n");
  RunToEnd(s);
  EXPECT_EQ(s.exitCode(), 1);
  EXPECT_LT(s.error().size(), 700u);
  // rfind with position 0 matches only at the very start, so this is a prefix test that does not
  // search the whole message.
  EXPECT_EQ(s.error().rfind("script:2: fly xxx", 0), 0u) << s.error().substr(0, 200);
  EXPECT_NE(s.error().find("more bytes"), std::string::npos);
  // An unterminated quote is refused when the script is read, with the line cut the same way.
  try {
    ScriptRunner::FromText("tap \"" + word + "\n");
    ADD_FAILURE() << "an unterminated quote was accepted";
  } catch (const automation::ScriptError& e) {
    EXPECT_LT(std::string(e.what()).size(), 700u);
    EXPECT_NE(std::string(e.what()).find("unterminated quote"), std::string::npos);
  }
  // Cuts fall between characters, never inside one.
  EXPECT_EQ(automation::Excerpt("たまご", 4), "た... (6 more bytes)");
}

// A successful open is not enough to accept a script: /dev/zero can be opened and read but has no
// end, and /tmp is a directory.
TEST_F(ScriptRunnerTest, ScriptsThatCannotBeReadToTheirEndAreRefused) {
  for (const char* path : {"/proc/self/mem", "/dev/zero", "/nonexistent/script.txt", "/tmp"}) {
    SCOPED_TRACE(path);
    try {
      ScriptRunner::FromFile(path);
      ADD_FAILURE() << "read as a script";
    } catch (const automation::ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("cannot read script"), std::string::npos) << e.what();
    }
  }
}

TEST_F(ScriptRunnerTest, DumpShowsTreeAndComponentFields) {
  const auto d = automation::DumpWorld(world);
  // Inner must show up under Gate's children and not as a second root. The assertion also guards
  // the [0] below, since indexing a const JSON array past its end is undefined.
  ASSERT_EQ(d["objects"].size(), 1u);
  const auto& gate = d["objects"][0];
  EXPECT_EQ(gate["name"], "Gate");
  EXPECT_EQ(gate["tag"], "GateTag");
  EXPECT_EQ(gate["components"]["Door"]["opened"], 0);
  EXPECT_EQ(gate["children"][0]["path"], "Gate/Inner");
}

// The first Door, from SetUp, keeps the plain key; later ones are numbered from 2 in the order
// they were added.
TEST_F(ScriptRunnerTest, DumpKeepsEveryComponentOfOneType) {
  world.Find("Gate")->AddComponent<Door>()->opened = 2;
  world.Find("Gate")->AddComponent<Door>()->opened = 3;
  const auto dump = automation::DumpWorld(world);
  const auto& comps = dump["objects"][0]["components"];
  EXPECT_EQ(comps["Door"]["opened"], 0);
  EXPECT_EQ(comps["Door#2"]["opened"], 2);
  EXPECT_EQ(comps["Door#3"]["opened"], 3);
}

TEST_F(ScriptRunnerTest, QuotedWordsKeepBlanks) {
  EXPECT_EQ(automation::SplitWords("call A B \"敵の 出現\" 3"),
            (std::vector<std::string>{"call", "A", "B", "敵の 出現", "3"}));
  EXPECT_THROW(automation::SplitWords("call \"open"), automation::ScriptError);
}

TEST_F(ScriptRunnerTest, AByteOrderMarkAndLineEndsOfOtherSystemsAreSkipped) {
  // The mark stands in a literal of its own because a hex escape takes in every hex digit after
  // it: joined to "call", the last escape would swallow the c and the a.
  auto s = ScriptRunner::FromText(
      "\xEF\xBB\xBF"
      "call Gate Open 1 0\r\ncall Gate Open 2 0\r\nquit 4\r\n");
  RunToEnd(s);
  EXPECT_EQ(s.exitCode(), 4) << s.error();
  EXPECT_EQ(door->opened, 3);
}

TEST_F(ScriptRunnerTest, AConfinedScriptWritesItsFilesOnlyIntoItsFolder) {
  testsupport::TempDir dir;
  const auto outside = dir.path() / "outside";
  const auto inside = dir.path() / "inside";
  // sub has to exist for the path that goes through sub/.. to lead to the victim on disk.
  std::filesystem::create_directories(outside / "sub");
  const auto victim = outside / "victim.txt";
  std::ofstream(victim) << "keep";
  // Writing through this link would change the victim, so the case shows that the link is not
  // followed.
  std::filesystem::create_symlink(victim, outside / "link.json");
  struct Case {
    std::string named;  // the file the script names
    std::string lands;  // where it is written, inside the folder
  };
  const Case cases[] = {
      {victim.string(), "victim.txt"},
      {(outside / "sub" / ".." / "victim.txt").string(), "victim.txt"},
      {"../../outside/victim.txt", "victim.txt"},
      {(outside / "link.json").string(), "link.json"},
      {"plain.json", "plain.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    // Several cases land on the same victim.txt, so a file left by an earlier case would hide a
    // missing write. It also means the folder does not exist when the script starts.
    std::filesystem::remove_all(inside);
    std::filesystem::path shot;
    auto s = ScriptRunner::FromText("dump Gate \"" + c.named + "\"\nscreenshot \"" + c.named + "\"\n");
    // The handler only records the path and writes nothing, so the file found below comes from the
    // dump command. The empty string it returns counts as success.
    s.SetScreenshotHandler([&](const std::filesystem::path& p) {
      shot = p;
      return std::string();
    });
    s.ConfineFilesTo(inside);
    RunToEnd(s);
    EXPECT_EQ(s.exitCode(), 0) << s.error();
    EXPECT_TRUE(std::filesystem::is_regular_file(inside / c.lands));
    EXPECT_EQ(shot, inside / c.lands);
    std::stringstream kept;
    kept << std::ifstream(victim).rdbuf();
    EXPECT_EQ(kept.str(), "keep");
  }
  // None of these ends in a usable file name, so there is nothing to place inside the folder and
  // the command fails.
  for (const char* nothing : {"/", "..", "sub/.."}) {
    auto s = ScriptRunner::FromText(std::string("dump Gate ") + nothing + "\n");
    s.ConfineFilesTo(inside);
    RunToEnd(s);
    EXPECT_EQ(s.exitCode(), 1) << nothing;
    EXPECT_NE(s.error().find("names no file to write"), std::string::npos) << s.error();
  }
}

TEST_F(ScriptRunnerTest, ModuleCommandsRunUntilDone) {
  int calls = 0;
  automation::RegisterCommand("hold", [&](automation::CommandContext& c) {
    ++calls;
    // calls counts the earlier calls of this command: it is 0, 1 and 2 here, so the third call
    // ends it, with one frame after each of the first two.
    return c.calls < 2 ? automation::CommandStatus::Running : automation::CommandStatus::Done;
  });
  auto s = ScriptRunner::FromText("hold\n");
  EXPECT_EQ(RunToEnd(s), 2);
  EXPECT_EQ(calls, 3);
}

}  // namespace
