// The replay file: what a recording writes comes back whole, and a damaged, cut, foreign or
// older file is refused with a message saying which.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/automation/Replay.h"
#include "support/TempDir.h"

namespace {

namespace replay = engine::automation::replay;
using engine::platform::KeyEvent;
using engine::platform::PadEvent;
using engine::platform::PointerEvent;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// The temporary stream is closed at the end of the statement, so the text is on disk before a
// following Load reads it.
void WriteAll(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// gtest builds a new fixture for each test, so each one gets its own recording, made in SetUp, and
// may overwrite it freely.
class ReplayFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.build = "2.0.0";
    settings.seed = 77;
    settings.fixedDt = 0.02f;
    settings.scene = "SampleScene";
    settings.width = 1920;
    settings.height = 1080;
    settings.notch = 40;
    settings.script = "frames 2\ntap \"StartBtn\"\n";
    // The explicit length of 16 carries the NUL into the string; without it the text would stop
    // there, after 10 bytes.
    settings.dataFiles = {{"SaveData", std::string("\x01\x02 binary\n\0 save", 16)}, {"prefs.json", "{}"}};
    replay::FrameInput a;
    a.dt = 0.02f;
    a.pointers = {{PointerEvent::Type::Down, -1, {10.5f, 20}}, {PointerEvent::Type::Up, -1, {11, 21}}};
    a.keys = {{true, "w"}, {false, "space"}};
    a.pads = {{PadEvent::Type::ButtonDown, 0, 0}, {PadEvent::Type::Axis, 1, -0.5f}, {PadEvent::Type::Removed, 0, 0}};
    a.lifecycle = {true, false};
    a.resize = std::make_pair(800, 600);
    replay::FrameInput b;
    // 0.5 is exact in binary, so it is written as 0.5 and the damage test can find it in the
    // file's text.
    b.dt = 0.5f;
    frames = {a, b};
    replay::Recorder rec(file(), settings);
    rec.Frame(a);
    rec.Frame(b);
    rec.Check(2, "00000000000000aa");
    rec.Finish(2, "1234567890abcdef", true);
  }
  std::filesystem::path file() const { return dir.path() / "run.replay"; }
  // An empty string means the file loaded. Only ReplayError is turned into text; another exception
  // type escapes and fails the test.
  std::string LoadError(const std::string& build = "2.0.0") {
    try {
      replay::Player::Load(file(), build);
    } catch (const replay::ReplayError& e) {
      return e.what();
    }
    return "";
  }

  testsupport::TempDir dir;
  replay::Settings settings;
  std::vector<replay::FrameInput> frames;
};

TEST_F(ReplayFileTest, WhatIsRecordedComesBack) {
  const replay::Player p = replay::Player::Load(file(), "2.0.0");
  const replay::Settings& s = p.settings();
  EXPECT_EQ(s.seed, 77u);
  EXPECT_FLOAT_EQ(s.fixedDt, 0.02f);
  EXPECT_EQ(s.scene, "SampleScene");
  EXPECT_EQ(s.width, 1920);
  EXPECT_EQ(s.height, 1080);
  EXPECT_FLOAT_EQ(s.notch, 40);
  EXPECT_EQ(s.script, settings.script);
  EXPECT_EQ(s.dataFiles, settings.dataFiles);
  ASSERT_EQ(p.frames().size(), 2u);
  const replay::FrameInput& a = p.frames()[0];
  ASSERT_EQ(a.pointers.size(), 2u);
  EXPECT_EQ(a.pointers[1].type, PointerEvent::Type::Up);
  EXPECT_EQ(a.pointers[0].id, -1);
  EXPECT_FLOAT_EQ(a.pointers[0].position.x, 10.5f);
  ASSERT_EQ(a.keys.size(), 2u);
  EXPECT_EQ(a.keys[1].key, "space");
  EXPECT_FALSE(a.keys[1].down);
  ASSERT_EQ(a.pads.size(), 3u);
  EXPECT_EQ(a.pads[1].type, PadEvent::Type::Axis);
  EXPECT_FLOAT_EQ(a.pads[1].value, -0.5f);
  EXPECT_EQ(a.pads[2].type, PadEvent::Type::Removed);
  EXPECT_EQ(a.lifecycle, (std::vector<bool>{true, false}));
  EXPECT_EQ(a.resize, std::make_optional(std::make_pair(800, 600)));
  EXPECT_FLOAT_EQ(p.frames()[1].dt, 0.5f);
  // The second frame recorded nothing but its dt, so input carried over from the first would show
  // here.
  EXPECT_TRUE(p.frames()[1].keys.empty());
  EXPECT_EQ(p.checks().at(2), "00000000000000aa");
  EXPECT_EQ(p.finalHash(), "1234567890abcdef");
  // This is the third argument SetUp gave to Finish.
  EXPECT_TRUE(p.tickedAfterLastFrame());
}

TEST_F(ReplayFileTest, DamagedCutForeignAndOlderFilesAreRefused) {
  const std::string good = ReadAll(file());
  // Only the second frame matches, since the first has a dt of 0.02.
  const size_t dt = good.find("\"dt\":0.5");
  ASSERT_NE(dt, std::string::npos);
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  std::string edited = good;
  // Offset 6 is the decimal point, so 0.5 becomes 095: one byte differs while the length and the
  // lines stay the same.
  edited[dt + 6] = '9';
  // For the missing end line, the search starts at size - 2 to pass over the final newline:
  // "a\nb\nend\n" has 8 characters, the newline is found at 3, and the first 4 characters,
  // "a\nb\n", are kept.
  const Case cases[] = {
      {"an edited frame", edited, "is damaged or was changed"},
      {"the end cut off", good.substr(0, good.size() / 2), "is not a whole replay"},
      {"no end line", good.substr(0, good.rfind('\n', good.size() - 2) + 1), "not a whole replay"},
      {"another file", "hello\nworld\n", "is not a replay of this game"},
      {"empty", "", "not a whole replay"},
  };
  for (const Case& c : cases) {
    WriteAll(file(), c.text);
    EXPECT_NE(LoadError().find(c.message), std::string::npos) << c.what << ": " << LoadError();
  }
  // The untouched text must load again, which shows that the refusals came from the edits and not
  // from rewriting the file.
  WriteAll(file(), good);
  EXPECT_EQ(LoadError(), "");
  EXPECT_NE(LoadError("2.1.0").find("was recorded by Tovrik 2.0.0; this is Tovrik 2.1.0"), std::string::npos)
      << LoadError("2.1.0");
}

TEST_F(ReplayFileTest, ChecksumIsSha256) {
  // A fixed digest from the standard pins the algorithm itself, which a recording read back by the
  // same code could not.
  EXPECT_EQ(replay::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
