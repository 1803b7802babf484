/*
 * Feeds arbitrary bytes to the game's readers of saves, tables, preferences and records, and
 * checks that whatever they accept survives being written and read again. Targets lists the entry
 * functions; they return 0, also for input a reader refuses, and end the process through Fail when
 * a check does not hold. Entries that need files make a ScratchFolder first, write their input
 * into it and only then load, because the save, the preferences and the records are singletons
 * that must be reset or reloaded to see new files. The Check functions share one parsed table
 * between several table readers.
 */
#include "FuzzEntries.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/rules/BattleTables.h"
#include "game/rules/CO.h"
#include "game/rules/DataError.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/RunRecords.h"
#include "game/rules/SaveData.h"
#include "game/rules/SaveFile.h"
#include "game/rules/ShareGameManager.h"
#include "game/rules/StringEncryptor.h"
#include "game/rules/TextTable.h"
#include "game/rules/TimeText.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Built at first use, so it does not depend on the order in which statics of different files are
// set up. While it is empty, Fail leaves the input out of its message.
std::string& InputName() {
  static std::string name;
  return name;
}

// Aborting instead of throwing means that no catch block around a check, such as those for
// DataError, can swallow a failure, and the process ends at the failing check.
[[noreturn]] void Fail(const char* what) {
  // The joined string is a temporary that lives until the end of this whole call, so its c_str()
  // stays valid while fprintf reads it.
  std::fprintf(stderr, "fuzz check failed: %s%s%s\n", what,
               InputName().empty() ? "" : " (input: ", InputName().empty() ? "" : (InputName() + ")").c_str());
  std::abort();
}

// Unlike assert, the condition is evaluated in every build, which matters because some checks do
// work of their own, such as Save() or AddRun(). The loop makes the macro a single statement, so
// it can follow an if without braces.
#define FUZZ_CHECK(cond, what) \
  do {                         \
    if (!(cond)) Fail(what);   \
  } while (0)

// Only a view: the bytes are not copied and must outlive it.
std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process for the targets that read and write files: in memory when the system
// has one, so that the synced writes of the save cost nothing.
const fs::path& ScratchRoot() {
  static const fs::path root = [] {
    std::error_code ec;
    // A folder that exists but cannot be written does not count, and the system's temporary folder
    // is taken instead.
    fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                        : fs::temp_directory_path();
    // The process number keeps runs side by side from emptying each other's folder.
    fs::path dir = base / ("tovrik-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir, ec);
    std::atexit([] {
      std::error_code e;
      fs::remove_all(ScratchRoot(), e);
    });
    return dir;
  }();
  return root;
}

// The data folder for one input: empty at the start; the folder used before comes back afterwards.
class ScratchFolder {
 public:
  // The old folder is noted before the switch. The scratch folder is emptied before the
  // preferences are reloaded, so they start without values from the input before.
  ScratchFolder() : previous_(engine::platform::DataDir()) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ScratchRoot(), ec)) fs::remove_all(e.path(), ec);
    engine::platform::SetDataDir(ScratchRoot());
    engine::platform::Preferences::Reload();
    SaveData::ResetInstanceForTests();
  }
  // The preferences are reloaded after the folder is switched back, since a reload before it would
  // read the scratch file again. Being a destructor, this also runs when an entry returns early.
  ~ScratchFolder() {
    SaveData::ResetInstanceForTests();
    engine::platform::SetDataDir(previous_);
    engine::platform::Preferences::Reload();
  }
  // A second owner would switch the data folder back while the first still works in it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  fs::path operator/(const char* name) const { return ScratchRoot() / name; }
  // A failed write ends the run here, as later checks would otherwise blame the reader for a file
  // that was never there.
  void Write(const char* name, std::string_view bytes) const {
    FUZZ_CHECK(engine::platform::WriteFileAtomically(ScratchRoot() / name, bytes),
               "the scratch folder is not writable");
  }
  // Whether some file in the folder holds exactly these bytes.
  bool Holds(std::string_view bytes) const {
    std::error_code ec;
    // Contents are compared and names ignored, because a load may keep an unreadable file under
    // another name.
    for (const auto& e : fs::directory_iterator(ScratchRoot(), ec)) {
      std::string text;
      if (engine::platform::ReadFile(e.path(), text) && text == bytes) return true;
    }
    return false;
  }

 private:
  fs::path previous_;
};

// The same record; a file without the shop's time texts gives each reading of it "a day before
// now", so those may differ by the moments between two readings.
bool SameRecord(const std::optional<SaveData>& fromFile, const SaveData& loaded) {
  // A text that did not decode has no record, so it can never match what was loaded.
  if (!fromFile) return false;
  SaveData a = *fromFile;
  // Both texts must decode and lie less than a minute apart; the larger minus the smaller gives
  // the distance whichever was read first. Such a text is then copied over, so that the final
  // comparison is exact for everything else. Texts three seconds apart are levelled, while texts
  // two minutes apart stay different and fail.
  auto close = [](const std::string& x, const std::string& y) {
    const auto tx = TimeText::Decode(x), ty = TimeText::Decode(y);
    return tx && ty && (*tx > *ty ? *tx - *ty : *ty - *tx) < std::chrono::minutes(1);
  };
  if (close(a.LastDayOfDayFreeCrystal, loaded.LastDayOfDayFreeCrystal))
    a.LastDayOfDayFreeCrystal = loaded.LastDayOfDayFreeCrystal;
  if (close(a.LastTimeOfCrystalWatchVideo, loaded.LastTimeOfCrystalWatchVideo))
    a.LastTimeOfCrystalWatchVideo = loaded.LastTimeOfCrystalWatchVideo;
  return a == loaded;
}

// The preferences come first because the save is read according to them. The call gives up the
// current instance, so a caller that wants to compare with the earlier record must copy it
// beforehand.
SaveData& LoadAsAtStart() {
  engine::platform::Preferences::Reload();
  SaveData::ResetInstanceForTests();
  return SaveData::Instance();
}

// The number reading of the tables, from text and back.
void CheckNumbers(const TextTable::Rows& rows) {
  size_t checked = 0;
  for (const auto& row : rows)
    for (const std::string& field : row) {
      // At most 256 fields of a table are tried, which bounds the cost of an input with very many
      // fields.
      if (++checked > 256) return;
      if (auto v = TextTable::ParseInt(field))
        FUZZ_CHECK(TextTable::ParseInt(std::to_string(*v)) == v, "an integer field does not read back");
      if (auto f = TextTable::ParseFloat(field)) {
        FUZZ_CHECK(std::isfinite(*f), "a number field reads as a value that is not finite");
        char buf[64];
        // Without a given precision, to_chars writes the shortest text that reads back as the same
        // float, so the exact comparison below is fair. It adds no terminating zero; the length
        // comes from the end pointer.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);
        FUZZ_CHECK(ec == std::errc(), "a number field cannot be written");
        FUZZ_CHECK(TextTable::ParseFloat(std::string_view(buf, static_cast<size_t>(end - buf))) == f,
                   "a number field does not read back");
      }
    }
}

void CheckExpTable(const TextTable::Rows& rows) {
  try {
    ShareGameManager share;
    share.expData = ShareGameManager::CheckedExpTable(rows);
    // Every level up to the highest finds the row of its next level.
    for (int level = 1; level <= Const::CO::MAX_CHARA_LV; ++level) share.GetExpTableValue(level + 1);
  } catch (const DataError& e) {
    FUZZ_CHECK(e.file() == ShareGameManager::kExpTable, "a level table fault names another file");
  }
}

void CheckEggRankTable(const TextTable::Rows& rows) {
  using Const::CO;
  // The table is a static of CO, so it is copied here and put back at the end; otherwise one
  // input's table would be in use for the next.
  const auto kept = CO::eggRankTable;
  try {
    CO::initSetUpEggRankTable(rows);
    FUZZ_CHECK(!CO::eggRankTable.empty(), "an egg-rank table was taken without rows");
    // The ends of the int range are joined by the need of each rank and the value just below it,
    // the places where the rank can change. For needs 0, 10 and 30 that adds -1, 0, 9, 10, 29 and
    // 30.
    std::vector<int> points = {INT_MIN, -1, 0, 1, INT_MAX};
    for (size_t r = 1; r < CO::eggRankTable.size() && r < 200; ++r) {
      // Row 0 is not a rank. The unchecked dereference relies on initSetUpEggRankTable having
      // taken only rows whose second field is an integer.
      const int need = *TextTable::ParseInt(CO::eggRankTable[r][1]);
      points.push_back(need);
      // One below INT_MIN would overflow.
      if (need > INT_MIN) points.push_back(need - 1);
      // Not an equality, since rows with the same need may give the higher rank.
      FUZZ_CHECK(CO::GetEggRankForEggPt(need) >= static_cast<int>(r), "the points of a rank do not reach it");
    }
    // In rising order, comparing each rank with the one before is enough to show that more points
    // never lower it.
    std::sort(points.begin(), points.end());
    int previous = 0;
    for (int p : points) {
      const int rank = CO::GetEggRankForEggPt(p);
      FUZZ_CHECK(rank >= previous, "more egg points give a lower rank");
      FUZZ_CHECK(rank >= 0 && static_cast<size_t>(rank) < CO::eggRankTable.size(), "an egg rank beyond the table");
      previous = rank;
    }
  } catch (const DataError& e) {
    FUZZ_CHECK(e.file() == "data/eggRank", "an egg-rank table fault names another file");
    FUZZ_CHECK(CO::eggRankTable.empty(), "a refused egg-rank table was kept");
  }
  CO::eggRankTable = kept;
}

// The same rows are tried as both tables. Each has its own try block, so a refusal by the first
// reader does not skip the second.
void CheckBattleTables(const TextTable::Rows& rows) {
  try {
    const auto grid = BattleTables::DropTableFrom(rows);
    // The grid is matched to the rows by the same indices, without a header row: grid[2][1] must
    // be the integer in rows[2][1]. Rows and fields beyond the grid are not looked at.
    for (size_t j = 0; j < grid.size(); ++j)
      for (size_t k = 0; k < grid[j].size(); ++k)
        FUZZ_CHECK(TextTable::ParseInt(rows[j][k]) == grid[j][k], "a drop table value is not its field");
  } catch (const DataError& e) {
    FUZZ_CHECK(e.file() == BattleTables::kDropTable, "a drop table fault names another file");
  }
  try {
    for (const auto& row : BattleTables::WeaponStarTableFrom(rows))
      for (float v : row) FUZZ_CHECK(std::isfinite(v), "a weapon star value is not finite");
  } catch (const DataError& e) {
    FUZZ_CHECK(e.file() == BattleTables::kWeaponStarTable, "a weapon star table fault names another file");
  }
}

}  // namespace

void Init() { engine::SetLogThreshold(engine::LogLevel::Error); }

void SetInputName(std::string_view name) { InputName() = name; }

int SaveRecord(const std::uint8_t* data, std::size_t size) {
  // Without this, data[0] would be read from nothing and size - 1 would wrap round to a huge
  // length.
  if (size == 0) return 0;
  // The lowest bit of the first byte picks the form and the rest is the file's text: '1' (0x31) is
  // odd and means encrypted, '0' (0x30) means plain.
  const bool encrypted = (data[0] & 1) != 0;
  const auto object = SaveFile::Decode(Text(data + 1, size - 1), encrypted);
  if (!object) return 0;
  SaveData record = SaveData::FromJson(*object);
  auto readBack = [](const std::string& text, bool asEncrypted) {
    const auto again = SaveFile::Decode(text, asEncrypted);
    FUZZ_CHECK(again.has_value(), "a written record cannot be read");
    return SaveData::FromJson(*again);
  };
  // Checked before the migration, so that a change made by reading or writing alone is not hidden
  // by it.
  FUZZ_CHECK(readBack(record.ToJsonText(), false) == record, "a record read from a file changes when written");
  record.MigrateToVersion("fuzz-version");
  for (const SobiData& sobi : record.SwordSobiList) FUZZ_CHECK(sobi.sobiRank >= 1, "a migrated piece has no rank");
  // The second call with the same version must return false, or each start would migrate the
  // record anew.
  FUZZ_CHECK(!record.MigrateToVersion("fuzz-version"), "a migrated record migrates again");
  const std::string json = record.ToJsonText();
  FUZZ_CHECK(readBack(StringEncryptor::Encrypt(json), true) == record, "a migrated record does not read back");
  // A save interrupted between the file and the preference reads the other way.
  FUZZ_CHECK(readBack(StringEncryptor::Encrypt(json), false) == record, "an encrypted file is lost without the flag");
  FUZZ_CHECK(readBack(json, true) == record, "a plain file is lost with the flag");
  return 0;
}

int SaveFiles(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The input is a byte of flags, the save file's text, a zero byte and the backup's text. The
  // bytes 07 'A' 'B' 00 'C' set all three flags, with "AB" as the save file and "C" as the backup.
  const std::uint8_t flags = data[0];
  const std::string_view rest = Text(data + 1, size - 1);
  const size_t zero = rest.find('\0');
  // Without a zero byte, zero is npos and the save file takes all the rest. The backup is then
  // empty, yet it is still written as an empty file when its flag is set.
  const std::string main(rest.substr(0, zero));
  const std::string backup(zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1));
  const bool clip = (flags & 1) != 0, hasMain = (flags & 2) != 0, hasBackup = (flags & 4) != 0;

  ScratchFolder folder;
  if (clip) folder.Write("prefs.json", R"({"ALREADY_CLIP":1})");
  if (hasMain) folder.Write(SaveFile::kFileName, main);
  if (hasBackup) folder.Write(SaveFile::kBackupFileName, backup);

  SaveData& save = LoadAsAtStart();
  const SaveLoadReport report = SaveData::LoadOutcome();
  // Decodes with the flag the input put in the preferences, to judge independently of the load
  // which of the two texts was readable.
  auto recordOf = [&](const std::string& text) -> std::optional<SaveData> {
    auto j = SaveFile::Decode(text, clip);
    return j ? std::optional<SaveData>(SaveData::FromJson(*j)) : std::nullopt;
  };
  // Each status is held against the files that were there: the save file goes before the backup,
  // the backup counts only when the save file is absent or unreadable, and a fresh start needs a
  // file that could not be read.
  switch (report.status) {
    case SaveLoadStatus::Loaded:
      FUZZ_CHECK(hasMain && SameRecord(recordOf(main), save), "the record loaded is not the save file's");
      break;
    case SaveLoadStatus::RestoredFromBackup:
      FUZZ_CHECK(hasBackup && SameRecord(recordOf(backup), save), "the record restored is not the backup's");
      FUZZ_CHECK(!hasMain || !recordOf(main), "a readable save file was passed over for the backup");
      break;
    case SaveLoadStatus::NewRecord:
      FUZZ_CHECK(!hasMain && !hasBackup, "a start with a file was taken for a first start");
      break;
    case SaveLoadStatus::StartedFresh:
      FUZZ_CHECK(hasMain || hasBackup, "a start without files was reported as unreadable files");
      FUZZ_CHECK(!(hasMain && recordOf(main)) && !(hasBackup && recordOf(backup)), "a readable file was passed over");
      break;
  }
  FUZZ_CHECK(report.NeedsNotice() ==
                 (report.status == SaveLoadStatus::RestoredFromBackup || report.status == SaveLoadStatus::StartedFresh),
             "the player is not told of an unreadable save");
  // Nothing that was in the folder is lost by the load: an unreadable file is kept under a name.
  FUZZ_CHECK(!hasMain || folder.Holds(main), "the load lost the save file");
  FUZZ_CHECK(!hasBackup || folder.Holds(backup), "the load lost the backup");

  save.MigrateToVersion("fuzz-version");
  FUZZ_CHECK(save.Save(), "the first save after a load failed");
  // A copy, because save refers to the instance that the next load resets.
  const SaveData saved = save;
  SaveData& again = LoadAsAtStart();
  FUZZ_CHECK(SaveData::LoadOutcome().status == SaveLoadStatus::Loaded, "a saved record does not load from the file");
  FUZZ_CHECK(again == saved, "a saved record loads changed");
  // The load above reloaded the preferences, so this value comes from the file and not from what
  // Save left in memory.
  FUZZ_CHECK(engine::platform::Preferences::Instance().GetInt(SaveFile::kClipPreference, 0) == SaveFile::CLIP_FLG,
             "a save left the preference unset");
  return 0;
}

int Base64Aes(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = Text(data, size);
  if (auto bytes = StringEncryptor::Base64Decode(text)) {
    const std::string encoded = StringEncryptor::Base64Encode(*bytes);
    // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 = 2 groups and 8
    // characters, and no bytes give none.
    FUZZ_CHECK(encoded.size() == 4 * ((bytes->size() + 2) / 3), "a Base64 text of the wrong length");
    FUZZ_CHECK(StringEncryptor::Base64Decode(encoded) == bytes, "Base64 does not read back");
  }
  if (auto plain = StringEncryptor::TryDecrypt(text))
    FUZZ_CHECK(StringEncryptor::TryDecrypt(StringEncryptor::Encrypt(*plain)) == plain,
               "a decrypted text does not seal again");
  // Here the input itself is the plain text, so this runs for every input, also an empty one or
  // one with zero bytes.
  FUZZ_CHECK(StringEncryptor::TryDecrypt(StringEncryptor::Encrypt(text)) == std::string(text),
             "an encrypted text does not decrypt");
  return 0;
}

int MasterData(const std::uint8_t* data, std::size_t size) {
  constexpr const char* kFile = "Master Data Repository.json";
  try {
    const MasterDataRepository m = MasterDataRepository::FromJsonText(Text(data, size), kFile);
    // The number is compared and not the address, so a file that holds a number twice passes
    // whichever record the lookup finds.
    for (const auto& e : m.enemys.Sheet1)
      FUZZ_CHECK(m.GetMstEnemy(e.no) && m.GetMstEnemy(e.no)->no == e.no, "an enemy record is not found");
    for (const auto& e : m.hihous.Sheet1)
      FUZZ_CHECK(m.GetMstHihou(e.no) && m.GetMstHihou(e.no)->no == e.no, "a treasure record is not found");
    for (const auto& e : m.heros.Sheet1)
      FUZZ_CHECK(m.GetMstHero(e.no) && m.GetMstHero(e.no)->no == e.no, "a hero record is not found");
    for (const auto& e : m.others.Kyokasozairyo)
      FUZZ_CHECK(m.GetMstKyokasozairyo(e.kyokalv) && m.GetMstKyokasozairyo(e.kyokalv)->kyokalv == e.kyokalv,
                 "a price record is not found");
    // These numbers may be missing from the file: null is a right answer, a record with another
    // number is not.
    for (int no : {INT_MIN, -1, 0, 5, 21, INT_MAX}) {
      const MstEnemyEntity* e = m.GetMstEnemy(no);
      FUZZ_CHECK(!e || e->no == no, "a lookup found another number");
    }
  } catch (const DataError& e) {
    FUZZ_CHECK(e.file() == kFile && e.line() >= 0, "a master data fault names another file");
  }
  return 0;
}

int TextTables(const std::uint8_t* data, std::size_t size) {
  const TextTable::Rows rows = TextTable::Parse(Text(data, size));
  // The lines and fields, written again one line each, read the same.
  std::string joined;
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      // Since no field holds a comma or a line end, joining with them can be undone without
      // quoting. The rows {a, b} and {c} become "a,b", a line end, "c" and a line end, and that
      // last one must not read as a further row.
      FUZZ_CHECK(row[i].find_first_of(",\r\n") == std::string::npos, "a field holds a separator");
      joined += (i ? "," : "") + row[i];
    }
    joined += '\n';
  }
  FUZZ_CHECK(TextTable::Parse(joined) == rows, "a table read, written and read again changes");
  CheckNumbers(rows);
  CheckExpTable(rows);
  CheckEggRankTable(rows);
  CheckBattleTables(rows);
  return 0;
}

int TimeTexts(const std::uint8_t* data, std::size_t size) {
  if (auto t = TimeText::Decode(Text(data, size))) {
    const std::string text = TimeText::Encode(*t);
    FUZZ_CHECK(!text.empty() && text[0] == '-', "a time text is not of the local kind");
    FUZZ_CHECK(TimeText::Decode(text) == t, "a time text does not read back");
  }
  if (size >= 8) {
    std::int64_t binary = 0;
    // The first byte ends up highest: six zero bytes followed by 01 02 give 258. The shift is made
    // on the unsigned value, so bits may move into the sign.
    for (int i = 0; i < 8; ++i) binary = static_cast<std::int64_t>(static_cast<std::uint64_t>(binary) << 8 | data[i]);
    if (auto t = TimeText::FromBinary(binary)) {
      const std::int64_t ticks = TimeText::TicksSinceYearOne(*t);
      FUZZ_CHECK(ticks >= 0, "a moment before year 1");
      // The moments are compared and not the numbers, so ToBinary may write another number than
      // the one read.
      FUZZ_CHECK(TimeText::FromBinary(TimeText::ToBinary(*t)) == t, "a moment does not read back");
    }
  }
  return 0;
}

int PreferencesFile(const std::uint8_t* data, std::size_t size) {
  using engine::platform::Preferences;
  const std::string_view text = Text(data, size);
  ScratchFolder folder;
  folder.Write("prefs.json", text);
  // The folder's constructor already loaded the preferences while it was empty, so the file just
  // written needs a second reload.
  Preferences::Reload();
  // The keys the game reads, and those of the file.
  std::set<std::string> keys = {SaveFile::kClipPreference, "FirstBattleHintSeen", ""};
  // With exceptions turned off, a broken text gives a discarded value, which is no object, and
  // only the fixed keys are tried.
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_object())
    for (const auto& [key, value] : parsed.items())
      if (keys.size() < 64) keys.insert(key);
  struct Value {
    bool has;
    int i;
    float f;
    std::string s;
    bool operator==(const Value&) const = default;
  };
  auto read = [&](const std::string& key) {
    // Each key is read as every type, whatever the file holds for it. The unusual defaults make a
    // value that falls back after the save differ from most real ones.
    const Preferences& p = Preferences::Instance();
    Value v{p.HasKey(key), p.GetInt(key, -7), p.GetFloat(key, -7.5f), p.GetString(key, "-")};
    FUZZ_CHECK(std::isfinite(v.f), "a preference reads as a float that is not finite");
    return v;
  };
  std::vector<Value> before;
  for (const auto& key : keys) before.push_back(read(key));
  Preferences::Instance().SetInt(SaveFile::kClipPreference, SaveFile::CLIP_FLG);
  FUZZ_CHECK(Preferences::Instance().Save(), "the preferences cannot be saved");
  Preferences::Reload();
  FUZZ_CHECK(Preferences::Instance().GetInt(SaveFile::kClipPreference, 0) == SaveFile::CLIP_FLG,
             "a saved preference is lost");
  size_t i = 0;
  for (const auto& key : keys) {
    if (key != SaveFile::kClipPreference) FUZZ_CHECK(read(key) == before[i], "saving one preference changed another");
    // Counts for the skipped key too. The set is walked in the same order both times, so before[i]
    // stays in step with its key.
    ++i;
  }
  return 0;
}

int RecordsFile(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = Text(data, size);
  ScratchFolder folder;
  folder.Write(RunRecords::kFileName, text);
  // Only after the file is written, so that Instance() reads this input and not records loaded
  // earlier.
  RunRecords::ResetInstanceForTests();
  RunRecords& records = RunRecords::Instance();
  if (!records.notice.empty()) {
    // A file is taken whole or not at all: with a notice, the records must equal those of a new
    // object.
    FUZZ_CHECK(records.ToJson() == RunRecords().ToJson(), "records set aside were kept in part");
    FUZZ_CHECK(folder.Holds(text), "a records file that could not be read was lost");
  }
  FUZZ_CHECK(static_cast<int>(records.lastRuns.size()) <= RunRecords::kLastRuns, "more runs than are kept");
  for (const auto& [kind, seen] : records.enemiesMet) {
    FUZZ_CHECK(kind >= 0 && kind < RunRecords::kEnemyKinds, "an enemy kind the game does not have");
    FUZZ_CHECK(static_cast<int>(seen.size()) <= RunRecords::kEnemyLevelsKept, "more levels of an enemy than are kept");
  }
  for (int no : records.treasuresFound) FUZZ_CHECK(no >= 0 && no < SaveData::kHihouCount, "a treasure out of range");
  for (const auto& [kind, weapon] : records.weaponsForged)
    FUZZ_CHECK(kind >= 0 && kind < RunRecords::kWeaponKinds, "a weapon kind the game does not have");
  // What was taken reads back the same from its own writing.
  const nlohmann::ordered_json taken = records.ToJson();
  RunRecords again;
  FUZZ_CHECK(again.FromJson(nlohmann::ordered_json::parse(taken.dump())) && again.ToJson() == taken,
             "records read from a file change when written");
  // The game goes on adding to them, and a start reads what it wrote.
  RunRecords::Run run;
  // The run is derived from the input's size, so the same input always gives the same run. A size
  // of 7 is odd: the run is not a clear and its rank is -1.
  run.level = 1 + static_cast<int>(size % RunRecords::kLevels);
  run.clear = size % 2 == 0;
  run.day = 10;
  run.rank = run.clear ? 3 : -1;
  const nlohmann::ordered_json beforeRun = records.ToJson();
  // All of the JSON is compared, so whatever AddRun changes besides the list of runs must also
  // come back.
  FUZZ_CHECK(records.AddRun(run) && records.UndoLastRun() && records.ToJson() == beforeRun,
             "a run taken back leaves other records");
  FUZZ_CHECK(records.AddRun(run), "a run could not be added");
  FUZZ_CHECK(records.MeetEnemy(static_cast<int>(size % RunRecords::kEnemyKinds), 1, {10, 2, 1}), "an enemy met lost");
  FUZZ_CHECK(records.FindTreasure(static_cast<int>(size % SaveData::kHihouCount)), "a treasure found lost");
  const nlohmann::ordered_json written = records.ToJson();
  // Nothing is saved explicitly here: the calls that add to the records must have written the file
  // themselves for the new instance to match.
  RunRecords::ResetInstanceForTests();
  FUZZ_CHECK(RunRecords::Instance().notice.empty(), "written records cannot be read");
  FUZZ_CHECK(RunRecords::Instance().ToJson() == written, "written records load changed");
  // ScratchFolder resets the save and the preferences but not the records, so this input's records
  // have to be dropped here.
  RunRecords::ResetInstanceForTests();
  return 0;
}

// A target's name is also its corpus folder and part of a test name, so it must be unique and made
// of letters, digits and underscores. A new target needs a folder with at least one input, or the
// replay tests fail.
const std::vector<Target>& Targets() {
  static const std::vector<Target> targets = {
      {"save_record", &SaveRecord, "save file text: decode, record, migration, written back"},
      {"save_files", &SaveFiles, "data folder: save file and backup loaded, migrated, saved, loaded"},
      {"base64_aes", &Base64Aes, "Base64 and the save encryption"},
      {"master_data", &MasterData, "the master data asset"},
      {"text_tables", &TextTables, "the level, egg-rank, drop and weapon-star tables"},
      {"time_text", &TimeTexts, "the shop's time texts"},
      {"preferences", &PreferencesFile, "the preferences file"},
      {"records", &RecordsFile, "the records file: runs, bests and the archive"},
  };
  return targets;
}

// The pointer leads into the static list and stays valid while the program runs; an unknown name
// gives null.
const Target* FindTarget(std::string_view name) {
  for (const Target& t : Targets())
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace fuzz
