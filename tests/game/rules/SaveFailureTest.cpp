// Saves that cannot be written (a full disk, a folder that cannot take files, a folder sync that
// fails) and save files that cannot be read or kept: the player is told, and no good or damaged
// file is lost.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/rules/SaveWriteNotice.h"
#include "game/rules/StringEncryptor.h"
#include "tests/game/rules/SaveTestSupport.h"

namespace {

using engine::platform::FileOp;
using rulestest::SaveFolderTest;

class SaveFailureTest : public SaveFolderTest {
 protected:
  void TearDown() override { engine::platform::SetFileFaultForTests({}); }
  int EggPtOnDisk() const {
    auto plain = StringEncryptor::TryDecrypt(ReadFile(MainPath()));
    return plain ? nlohmann::json::parse(*plain)["EggPt"].get<int>() : -1;
  }
  bool SaveEggPt(int v) const {
    SaveData::Instance().EggPt = v;
    return SaveData::Instance().Save();
  }
};

// The ways a save fails on a player's phone; each must be told once, keep the last good file, and
// be tried again at the next save.
struct Failure {
  const char* name;
  void (*start)(const std::filesystem::path& folder);
  void (*end)(const std::filesystem::path& folder);
};

const Failure kFailures[] = {
    {"the temporary file cannot be made",
     [](const std::filesystem::path& d) { std::filesystem::create_directory(d / "SaveData.tmp"); },
     [](const std::filesystem::path& d) { std::filesystem::remove(d / "SaveData.tmp"); }},
    {"the disk is full",
     [](const std::filesystem::path&) {
       engine::platform::SetFileFaultForTests(
           [](FileOp op, const std::filesystem::path&) { return op == FileOp::Write; });
     },
     [](const std::filesystem::path&) { engine::platform::SetFileFaultForTests({}); }},
    {"the folder is read-only",
     [](const std::filesystem::path&) {
       engine::platform::SetFileFaultForTests(
           [](FileOp op, const std::filesystem::path&) { return op != FileOp::Link; });
     },
     [](const std::filesystem::path&) { engine::platform::SetFileFaultForTests({}); }},
    {"the folder's sync fails",
     [](const std::filesystem::path&) {
       engine::platform::SetFileFaultForTests(
           [](FileOp op, const std::filesystem::path&) { return op == FileOp::SyncFolder; });
     },
     [](const std::filesystem::path&) { engine::platform::SetFileFaultForTests({}); }},
};

TEST_F(SaveFailureTest, AFailedSaveIsToldOnceKeepsTheLastGoodFileAndIsTriedAgain) {
  for (const Failure& f : kFailures) {
    SCOPED_TRACE(f.name);
    for (const auto& name : Files()) std::filesystem::remove_all(dir_.path() / name);
    Restart();
    ASSERT_TRUE(SaveEggPt(1));
    EXPECT_EQ(SaveWriteNotice::Take(), "") << "nothing to tell while saving works";

    f.start(dir_.path());
    EXPECT_FALSE(SaveEggPt(2));
    EXPECT_EQ(SaveWriteNotice::Take(), SaveWriteNotice::kFailedMessage);
    EXPECT_FALSE(SaveEggPt(3));
    EXPECT_EQ(SaveWriteNotice::Take(), "") << "told once, not at every save";
    EXPECT_TRUE(SaveWriteNotice::Failing());
    f.end(dir_.path());
    if (std::string(f.name) != "the folder's sync fails") {
      EXPECT_EQ(EggPtOnDisk(), 1) << "the last good file stays";
    }

    ASSERT_TRUE(SaveEggPt(4));
    EXPECT_EQ(SaveWriteNotice::Take(), SaveWriteNotice::kWorkingAgainMessage);
    EXPECT_FALSE(SaveWriteNotice::Failing());
    EXPECT_EQ(Restart().EggPt, 4);
  }
}

TEST_F(SaveFailureTest, AFailureMendedBeforeAnyoneSawItNeedsNoNews) {
  std::filesystem::create_directory(dir_.path() / "SaveData.tmp");
  EXPECT_FALSE(SaveEggPt(1)) << "even the first save of a new folder";
  std::filesystem::remove(dir_.path() / "SaveData.tmp");
  ASSERT_TRUE(SaveEggPt(2));
  EXPECT_EQ(SaveWriteNotice::Take(), "");
}

TEST_F(SaveFailureTest, ADataFolderThatCannotExistFailsEverySaveAndSaysSo) {
  const auto blocker = dir_.path() / "not-a-folder";
  WriteFile(blocker, "a file where the folder should be");
  engine::platform::SetDataDir(blocker / "data");
  Restart();
  EXPECT_FALSE(SaveEggPt(1));
  EXPECT_EQ(SaveWriteNotice::Take(), SaveWriteNotice::kFailedMessage);
  EXPECT_EQ(ReadFile(blocker), "a file where the folder should be");
  engine::platform::SetDataDir(dir_.path());
}

// A save file that cannot be read and cannot be renamed or copied aside stays as it is: the notice
// says so, and no save overwrites it until it can be kept.
TEST_F(SaveFailureTest, ADamagedFileThatCannotBeKeptIsNeverOverwritten) {
  for (bool withBackup : {false, true}) {
    SCOPED_TRACE(withBackup ? "with a good backup" : "without a backup");
    for (const auto& name : Files()) std::filesystem::remove_all(dir_.path() / name);
    Restart();
    if (withBackup) {
      ASSERT_TRUE(SaveEggPt(1));
      ASSERT_TRUE(SaveEggPt(2));
    }
    WriteFile(MainPath(), "damaged");
    // Neither moved nor copied: renames and writes of names of the damaged file fail.
    engine::platform::SetFileFaultForTests([](FileOp op, const std::filesystem::path& p) {
      return op == FileOp::Rename || p.filename().string().find("unreadable") != std::string::npos;
    });
    SaveData& s = Restart();
    const SaveLoadReport& report = SaveData::LoadOutcome();
    EXPECT_EQ(report.status, withBackup ? SaveLoadStatus::RestoredFromBackup : SaveLoadStatus::StartedFresh);
    EXPECT_EQ(s.EggPt, withBackup ? 1 : 0);
    EXPECT_TRUE(report.setAsideFailed);
    EXPECT_EQ(report.Message().find("見つからなかった"), std::string::npos) << report.Message();
    EXPECT_NE(report.Message().find("読み込めなかった"), std::string::npos) << report.Message();
    EXPECT_NE(report.Message().find("保管できなかった"), std::string::npos) << report.Message();

    EXPECT_FALSE(SaveEggPt(5));
    EXPECT_EQ(ReadFile(MainPath()), "damaged");
    EXPECT_EQ(SaveWriteNotice::Take(), SaveWriteNotice::kFailedMessage);

    // Once the file can be kept, the next save keeps it and writes.
    engine::platform::SetFileFaultForTests({});
    ASSERT_TRUE(SaveEggPt(6));
    EXPECT_EQ(SaveWriteNotice::Take(), SaveWriteNotice::kWorkingAgainMessage);
    int kept = 0;
    for (const auto& name : Files())
      if (name.rfind("SaveData.unreadable-", 0) == 0) {
        ++kept;
        EXPECT_EQ(ReadFile(dir_.path() / name), "damaged");
      }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(Restart().EggPt, 6);
  }
}

// Things in the save file's place that are not save files: reading them must neither block nor
// read without end; each counts as a damaged file and is kept aside.
TEST_F(SaveFailureTest, APipeALinkToADeviceAndAnOversizedFileAreDamagedSaves) {
  struct Odd {
    const char* name;
    void (*make)(const std::filesystem::path& p);
  };
  const Odd odds[] = {
      {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a file above the size limit",
       [](const std::filesystem::path& p) {
         std::ofstream(p) << "";
         std::filesystem::resize_file(p, SaveFile::kSizeLimit + 1);
       }},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
  };
  for (const Odd& odd : odds) {
    SCOPED_TRACE(odd.name);
    for (const auto& name : Files()) std::filesystem::remove_all(dir_.path() / name);
    odd.make(MainPath());
    SaveData& s = Restart();
    EXPECT_EQ(SaveData::LoadOutcome().status, SaveLoadStatus::StartedFresh);
    EXPECT_EQ(SaveData::LoadOutcome().setAsideFile.rfind("SaveData.unreadable-", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(MainPath())));
    s.EggPt = 8;
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(Restart().EggPt, 8);
  }
}

}  // namespace
