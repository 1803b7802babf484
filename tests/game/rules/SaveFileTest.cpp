/*
 * Checks what a start of the game loads when its save file is whole, damaged, missing or could not
 * be replaced. Where a test first saves two records, EggPt tells which file was read: 2 from the
 * save file, 1 from the backup. The test then changes the folder and calls Restart(), after which
 * LoadOutcome() describes that load. The record is one shared instance that reads the folder when
 * first asked for after a reset, so the files must be in place before Instance() or Restart() is
 * called.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/rules/StringEncryptor.h"
#include "tests/game/rules/SaveTestSupport.h"

namespace {

using rulestest::SaveFolderTest;

class SaveFileTest : public SaveFolderTest {
 protected:
  // Two saves: the file holds EggPt 2 and the backup EggPt 1.
  void SaveTwice() {
    SaveData& s = SaveData::Instance();
    s.EggPt = 1;
    ASSERT_TRUE(s.Save());
    s.EggPt = 2;
    ASSERT_TRUE(s.Save());
  }
  // The one file set aside, which must hold exactly `bytes`.
  void ExpectSetAside(const std::string& bytes, const std::string& prefix = "SaveData.unreadable-") {
    const std::string& name = SaveData::LoadOutcome().setAsideFile;
    // rfind with position 0 can match only at the start, so this is a prefix test. The default
    // prefix does not match a set-aside backup, whose name starts with "SaveData.bak.".
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    EXPECT_TRUE(Files().count(name));
    EXPECT_EQ(ReadFile(dir_.path() / name), bytes);
  }
};

TEST_F(SaveFileTest, SaveKeepsThePreviousFileAsBackup) {
  SaveTwice();
  auto backup = StringEncryptor::TryDecrypt(ReadFile(BackupPath()));
  ASSERT_TRUE(backup);
  EXPECT_EQ(nlohmann::json::parse(*backup)["EggPt"], 1);
  EXPECT_EQ(Restart().EggPt, 2);
  // Comparing the whole set also proves that no temporary file is left behind.
  EXPECT_EQ(Files(), (std::set<std::string>{"SaveData", "SaveData.bak"}));
}

struct Damage {
  const char* name;
  std::string (*apply)(const std::string& good);
};

const Damage kDamages[] = {
    {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
    {"last block cut off",
     [](const std::string& t) {
       // The cut is made on the decoded bytes, and the rest is encoded again, so the text stays
       // valid base64 and only the encrypted content is short.
       const std::string c = *StringEncryptor::Base64Decode(t);
       return StringEncryptor::Base64Encode(c.substr(0, c.size() - 16));
     }},
    {"one character changed",
     [](const std::string& t) {
       std::string s = t;
       // Choosing between 'A' and 'B' guarantees a real change that is still a base64 character.
       s[s.size() / 2] = s[s.size() / 2] == 'A' ? 'B' : 'A';
       return s;
     }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"not base64", [](const std::string&) { return std::string("this is not a save ~~~"); }},
    {"another key",
     [](const std::string&) {
       // The content is a well-formed record. If it were accepted, EggPt would be 999 instead of
       // the backup's 1.
       return StringEncryptor::EncryptWith(R"({"EggPt":999})",
                                           StringEncryptor::DeriveKeyAndIv("otherpassword00", "saltsaltsalt"));
     }},
    {"encrypted non-JSON", [](const std::string&) { return StringEncryptor::Encrypt("{\"EggPt\":"); }},
    {"encrypted JSON that is not an object", [](const std::string&) { return StringEncryptor::Encrypt("[1,2,3]"); }},
};

TEST_F(SaveFileTest, UnreadableFileIsKeptAsideAndTheBackupIsUsed) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    for (const auto& f : Files()) std::filesystem::remove(dir_.path() / f);
    // The instance still holds the previous round's record. It is dropped after the folder is
    // emptied, so that SaveTwice() starts from nothing.
    SaveData::ResetInstanceForTests();
    SaveTwice();
    const std::string bad = d.apply(ReadFile(MainPath()));
    WriteFile(MainPath(), bad);

    SaveData& s = Restart();
    EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::RestoredFromBackup);
    EXPECT_EQ(s.EggPt, 1);
    ExpectSetAside(bad);
    EXPECT_FALSE(std::filesystem::exists(MainPath())) << "nothing is written until the game saves";
    EXPECT_NE(SaveData::LoadOutcome().Message().find(SaveData::LoadOutcome().setAsideFile), std::string::npos);

    // The next save writes a new file and leaves both the bad file and the backup alone.
    s.EggPt = 3;
    // There is no save file at this point, so nothing may take the backup's place: it must still
    // hold EggPt 1 below.
    ASSERT_TRUE(s.Save());
    ExpectSetAside(bad);
    auto backup = StringEncryptor::TryDecrypt(ReadFile(BackupPath()));
    ASSERT_TRUE(backup);
    EXPECT_EQ(nlohmann::json::parse(*backup)["EggPt"], 1);
    EXPECT_EQ(Restart().EggPt, 3);
  }
}

TEST_F(SaveFileTest, UnreadableFileWithoutBackupStartsFresh) {
  // No Save() comes before the load in this test, so the preference is set by hand like the file.
  SetClip(1);
  WriteFile(MainPath(), "garbage");
  const SaveData& s = SaveData::Instance();
  EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::StartedFresh);
  EXPECT_TRUE(SaveData::LoadOutcome().NeedsNotice());
  // A default record is the yardstick: once the two times are copied over, equality shows that
  // nothing from the garbage reached any compared field.
  SaveData fresh;
  fresh.LastDayOfDayFreeCrystal = s.LastDayOfDayFreeCrystal;  // made a moment apart
  fresh.LastTimeOfCrystalWatchVideo = s.LastTimeOfCrystalWatchVideo;
  EXPECT_EQ(s, fresh);
  ExpectSetAside("garbage");
  EXPECT_NE(SaveData::LoadOutcome().Message().find("新しいデータ"), std::string::npos);
}

TEST_F(SaveFileTest, UnreadableFileAndBackupAreBothKeptAside) {
  SetClip(1);
  WriteFile(MainPath(), "bad main");
  WriteFile(BackupPath(), "bad backup");
  SaveData::Instance();
  EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::StartedFresh);
  ExpectSetAside("bad main");
  // setAsideFile names only the main file, so the backup's copy is found by its prefix. The count
  // catches both a lost copy and a second one.
  int backups = 0;
  for (const auto& f : Files())
    if (f.rfind("SaveData.bak.unreadable-", 0) == 0) {
      ++backups;
      EXPECT_EQ(ReadFile(dir_.path() / f), "bad backup");
    }
  EXPECT_EQ(backups, 1);
}

TEST_F(SaveFileTest, MissingFileWithBackupRestoresTheBackup) {
  SaveTwice();
  std::filesystem::remove(MainPath());
  EXPECT_EQ(Restart().EggPt, 1);
  EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::RestoredFromBackup);
  // With no main file there is nothing to set aside, yet the message must still report the
  // restore.
  EXPECT_TRUE(SaveData::LoadOutcome().setAsideFile.empty());
  EXPECT_FALSE(SaveData::LoadOutcome().Message().empty());
}

TEST_F(SaveFileTest, RestoredBackupIsStillThereAfterAStartWithoutSaving) {
  SaveTwice();
  WriteFile(MainPath(), "damaged");
  EXPECT_EQ(Restart().EggPt, 1);
  // The first start moved the damaged file away and wrote nothing, so this one has only the backup
  // to read.
  EXPECT_EQ(Restart().EggPt, 1) << "the second start finds the backup again";
}

TEST_F(SaveFileTest, EncryptedFileIsReadEvenIfThePreferenceWasLost) {
  SaveTwice();
  SetClip(0);
  EXPECT_EQ(Restart().EggPt, 2);
  EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::Loaded);
}

TEST_F(SaveFileTest, FailedWriteKeepsTheFileAndReportsIt) {
  SaveTwice();
  const std::string before = ReadFile(MainPath());
  std::filesystem::create_directory(dir_.path() / "SaveData.tmp");  // the temporary file cannot be made
  // The second round starts from whatever the first failed save left in the folder, so a failure
  // must be repeatable.
  for (int egg : {5, 6}) {
    SaveData::Instance().EggPt = egg;
    EXPECT_FALSE(SaveData::Instance().Save());
    EXPECT_EQ(ReadFile(MainPath()), before);
    // The backup is the save file itself by now: nothing of its refresh stays behind.
    EXPECT_FALSE(Files().count("SaveData.bak.tmp")) << "after the save of " << egg;
  }
  std::filesystem::remove(dir_.path() / "SaveData.tmp");
  // EggPt is still 6 in memory from the last failed save, so this retry writes it without setting
  // it again.
  ASSERT_TRUE(SaveData::Instance().Save());
  EXPECT_EQ(Files(), (std::set<std::string>{"SaveData", "SaveData.bak"}));
  EXPECT_EQ(Restart().EggPt, 6);
}

TEST(SaveLoadReportTest, MessagesAreJapaneseAndOnlyWhenNeeded) {
  // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
  EXPECT_TRUE((SaveLoadReport{SaveLoadStatus::NewRecord, ""}.Message().empty()));
  EXPECT_TRUE((SaveLoadReport{SaveLoadStatus::Loaded, ""}.Message().empty()));
  const std::string restored = SaveLoadReport{SaveLoadStatus::RestoredFromBackup, "SaveData.unreadable-x"}.Message();
  EXPECT_NE(restored.find("バックアップ"), std::string::npos);
  EXPECT_NE(restored.find("SaveData.unreadable-x"), std::string::npos);
  const std::string fresh = SaveLoadReport{SaveLoadStatus::StartedFresh, ""}.Message();
  EXPECT_NE(fresh.find("セーブデータ"), std::string::npos);
}

}  // namespace
