// A fresh data folder (save file, backup, preferences) for each save test, and the openssl command
// line used to check the file's encryption from outside the game.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/rules/SaveData.h"
#include "game/rules/SaveFile.h"
#include "support/GameDataFolder.h"
#include "support/TempDir.h"

namespace rulestest {

// Every key of the record, in the order of the file.
inline const std::vector<std::string> kSaveKeys = {"NotDispReview",
                                                   "GameClearCnt",
                                                   "EggPt",
                                                   "mtValue",
                                                   "MtKyoka",
                                                   "MtCrystal",
                                                   "crStage",
                                                   "playerDeathDCnt",
                                                   "PassTimeSec",
                                                   "EggAllDamage",
                                                   "EggDestroyCnt",
                                                   "GameCrState",
                                                   "GameIntervalNokoriSec",
                                                   "CrHp",
                                                   "CrSelectedLevel",
                                                   "CrCharaNo",
                                                   "CrSobiSNum",
                                                   "crCharaLv",
                                                   "crCharaRank",
                                                   "crNeedExp",
                                                   "BaseLife",
                                                   "InfomationIconDispKbn",
                                                   "RebornAbleCnt",
                                                   "Kyoka_Hp",
                                                   "Kyoka_Atk",
                                                   "Kyoka_Def",
                                                   "Kyoka_AtkSp",
                                                   "Kyoka_Heal",
                                                   "Kyoka_Lack",
                                                   "Kyoka_Shigen",
                                                   "Kyoka_KenheiLv",
                                                   "Kyoka_YumiheiLv",
                                                   "Kyoka_Egg",
                                                   "LastDayOfDayFreeCrystal",
                                                   "LastTimeOfCrystalWatchVideo",
                                                   "Build_Next_SNum",
                                                   "Soldier_Next_SNum",
                                                   "Weapon_Next_SNum",
                                                   "SwordSobiList",
                                                   "ArrowSobiList",
                                                   "BuildObjSaveFlg",
                                                   "SaveBuildObjList",
                                                   "SoldierSaveFlg",
                                                   "SaveSoldierList",
                                                   "HeroList",
                                                   "ClearCntAtLevel",
                                                   "CelarCntAll",
                                                   "MaxPassDayAtLevel",
                                                   "HihouList",
                                                   "localVersion"};

// Each test works on the files below dir_, while the record and the preferences live in
// process-wide instances. A test usually writes or damages files through these helpers, calls
// Restart() to drop what is in memory, and then looks at what was loaded.
class SaveFolderTest : public ::testing::Test {
 protected:
  std::filesystem::path MainPath() const { return dir_.path() / "SaveData"; }
  std::filesystem::path BackupPath() const { return dir_.path() / "SaveData.bak"; }
  // ASSERT_TRUE leaves only this helper when the write fails; the calling test is marked as failed
  // but runs on unless it checks HasFatalFailure().
  void WriteFile(const std::filesystem::path& p, const std::string& text) const {
    ASSERT_TRUE(engine::platform::WriteFileAtomically(p, text));
  }
  // This returns a value, so ASSERT_TRUE cannot be used here. After a failed read the test is
  // marked as failed and the caller still gets whatever text holds.
  std::string ReadFile(const std::filesystem::path& p) const {
    std::string text;
    EXPECT_TRUE(engine::platform::ReadFile(p, text)) << p;
    return text;
  }
  // A missing key and a stored 0 look the same here, because 0 is the default.
  int Clip() const { return engine::platform::Preferences::Instance().GetInt("ALREADY_CLIP", 0); }
  // Save() must follow SetInt(), so that the value is not merely in memory when Restart() reloads
  // the preferences.
  void SetClip(int v) const {
    engine::platform::Preferences::Instance().SetInt("ALREADY_CLIP", v);
    engine::platform::Preferences::Instance().Save();
  }
  // Names in the data folder other than the preferences file.
  std::set<std::string> Files() const {
    // The order of a directory_iterator is unspecified; the set sorts the names so that tests can
    // compare them with a fixed list.
    std::set<std::string> out;
    // Only the top level is listed: a subfolder counts by its name, its contents do not.
    for (auto& e : std::filesystem::directory_iterator(dir_.path()))
      if (e.path().filename() != "prefs.json") out.insert(e.path().filename().string());
    return out;
  }
  // Reads the folder again as a new start of the game would.
  SaveData& Restart() {
    // The order matters: the old record is dropped and the preferences are reloaded before
    // Instance() is asked for the record, so nothing from the previous start is left when it
    // loads.
    SaveData::ResetInstanceForTests();
    engine::platform::Preferences::Reload();
    return SaveData::Instance();
  }

  // GoogleTest builds a new fixture object for each test, so no two tests share this folder
  // object.
  testsupport::GameDataFolder dir_;
};

// Output of a shell command, or nothing if it failed.
inline std::optional<std::string> RunCommand(const std::string& command) {
  // The redirection is appended to the command text, so in a pipeline or a list it silences only
  // the last command.
  FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
  // This catches only a failed pipe or fork. A program that does not exist shows up later, as the
  // shell's exit status 127 from pclose().
  if (!p) return std::nullopt;
  std::string out;
  // Output is taken in pieces of up to 4096 bytes and appended by length, so zero bytes in it are
  // kept.
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // pclose() waits for the shell and gives 0 only for a normal exit with code 0; otherwise the
  // output already read is thrown away. A command that succeeds and prints nothing gives an empty
  // string, not nullopt.
  return ::pclose(p) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

// Starts a process on every call; the version text itself is ignored, only the exit status counts.
inline bool HaveOpenssl() { return RunCommand("openssl version").has_value(); }

// Takes any range whose elements convert to unsigned char; the tests pass both std::string and
// byte vectors.
template <class Bytes>
std::string Hex(const Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The element is converted to unsigned char first: with a signed char, the byte 0xe3 would be
  // negative and index before the start of digits.
  for (unsigned char b : bytes) {
    // High half first: 0xe3 gives 14 and 3, so "e3".
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Hex digits from openssl's output, separators and line ends dropped, in lower case.
inline std::string HexDigitsOf(const std::string& text) {
  // Every hex digit is kept wherever it stands, so "0C:60" becomes "0c60", but a label such as
  // "key=" would add an "e".
  std::string out;
  for (char c : text)
    if (std::isxdigit(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(c));
  return out;
}

}  // namespace rulestest
