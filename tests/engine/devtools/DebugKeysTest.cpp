/*
 * Checks that actions hung on debug keys run once per press, in debug runs alone, and that a key
 * cannot be taken twice. The registry is shared by the whole process, so the fixture hangs F9
 * before a test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "DevToolsFixture.h"
#include "engine/devtools/DebugKeys.h"

namespace {

using engine::devtools::DebugKeys;

// Hangs a counting action on a key for one test.
class DebugKeysTest : public devtoolstest::DevToolsFixture {
 protected:
  void SetUp() override {
    DebugKeys::Get().Hang("F9", "count presses", [this](engine::World& w) {
      EXPECT_EQ(&w, &world);
      ++presses;
    });
  }
  // The action captures this fixture and the registry outlives it, so leaving it there would keep
  // a dangling pointer. It would also upset the test that expects a single key.
  void TearDown() override { DebugKeys::Get().Remove("f9"); }
  int presses = 0;
};

TEST_F(DebugKeysTest, ActOncePerPressOnlyInDebugRuns) {
  Tools({.debug = false});
  Press("f9");
  EXPECT_EQ(presses, 0) << "a player's run ignores debug keys";

  Tools({.debug = true});
  Press("f9");
  EXPECT_EQ(presses, 1);
  engine::platform::InputQueue::Get().Push(engine::platform::KeyEvent{true, "f9"});
  Steps(10);
  EXPECT_EQ(presses, 2) << "held down, it acts once";
}

TEST_F(DebugKeysTest, AKeyIsHungOnceAndTheToolsKeysAreNotFree) {
  EXPECT_NE(DebugKeys::Get().Find("f9"), nullptr) << "key names are kept in lower case";
  // Names in upper case are refused as well, so a clash is found whatever the case.
  for (const char* key : {"f9", "F2", "f3", "f12", ""})
    EXPECT_THROW(DebugKeys::Get().Hang(key, "clash", [](engine::World&) {}), std::invalid_argument) << key;
  EXPECT_THROW(DebugKeys::Get().Hang("f10", "no action", nullptr), std::invalid_argument);
  EXPECT_FALSE(DebugKeys::Get().Remove("f10"));
}

TEST(ShippedDebugKeysTest, OnlyTheDebugCameraIsHung) {
  ASSERT_EQ(DebugKeys::Get().all().size(), 1u);
  EXPECT_EQ(DebugKeys::Get().all().front().key, "f2");
}

}  // namespace
