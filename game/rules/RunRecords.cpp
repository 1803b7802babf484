/*
 * Keeps the records in one shared object and mirrors them to a JSON file. The first Instance()
 * call loads the file; from then on a change updates the fields in memory, and Save() writes the
 * whole set out through ToJson(). A change whose write failed stays in memory and goes out with
 * the next write that succeeds. FromJson() is the way back in: it checks types and ranges, so an
 * edited file cannot bring in an enemy kind, weapon kind or treasure number outside the tables.
 */
#include "game/rules/RunRecords.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/JsonRead.h"
#include "engine/platform/Paths.h"
#include "game/rules/SaveData.h"
#include "game/rules/SaveFile.h"
#include "game/rules/SobiData.h"

using nlohmann::ordered_json;

namespace {

// Null until the first Instance() call and again after ResetInstanceForTests(), which makes the
// next Instance() read the file anew.
std::unique_ptr<RunRecords>& Slot() {
  static std::unique_ptr<RunRecords> records;
  return records;
}

std::filesystem::path FilePath() { return engine::platform::DataDir() / RunRecords::kFileName; }

// A whole number of `j[key]` into `out`, when it is one.
void Read(const ordered_json& j, const char* key, int& out) {
  // An array entry that is not an object leaves every field at its default.
  if (!j.is_object()) return;
  const auto it = j.find(key);
  // Only JSON integers count: 12 is taken, while 12.0 or "12" leaves `out` as it was.
  if (it != j.end() && it->is_number_integer()) {
    const auto v = it->get<long long>();
    // The clamp comes before the narrowing to int, so 5000000000 becomes 99999999 instead of
    // wrapping. The low end is -1 because rank, fastestClear and fewestDeaths use it for "none
    // yet".
    out = static_cast<int>(std::clamp<long long>(v, -1, 99999999));
  }
}

}  // namespace

RunRecords& RunRecords::Instance() {
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<RunRecords>();
    slot->Load();
  }
  return *slot;
}

// References obtained from Instance() earlier dangle after this.
void RunRecords::ResetInstanceForTests() { Slot().reset(); }

void RunRecords::Load() {
  const auto path = FilePath();
  std::error_code ec;
  // A missing file is the normal first start and gives no notice. symlink_status does not follow
  // links, so a link with a missing target still counts as present and is handled as an unreadable
  // file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  std::string text;
  const bool read = engine::platform::ReadFile(path, text, engine::platform::kDataFileLimit);
  const auto j = read ? engine::platform::ParseJsonLeniently<ordered_json>(text) : ordered_json();
  if (read && FromJson(j)) return;
  *this = RunRecords();
  // The reset just above empties `notice` too, so the message can only be set after it.
  if (auto kept = SaveFile::SetAside(path)) {
    engine::LogWarning("the records could not be read; kept as \"{}\"", *kept);
    notice = "記録ファイルが読めなかったため、「" + *kept + "」として残し、新しい記録を始めます。";
  } else {
    engine::LogError("the records could not be read, nor kept under another name");
    notice = "記録ファイルが読めなかったため、新しい記録を始めます。";
  }
}

bool RunRecords::Save() const {
  const bool ok = engine::platform::WriteFileAtomically(FilePath(), ToJson().dump(1));
  if (!ok) engine::LogWarning("the records could not be written");
  return ok;
}

// Copies the runs and bests first, so that UndoLastRun() can restore them exactly. There is one
// such copy, so only the newest run can be taken back.
bool RunRecords::AddRun(const Run& run) {
  runsBefore_ = lastRuns;
  levelsBefore_ = levels;
  canUndo_ = true;
  lastRuns.insert(lastRuns.begin(), run);
  // The newest run is at the front, so the cut drops the oldest. The copy made above still holds
  // that one, and an undo brings it back.
  if (static_cast<int>(lastRuns.size()) > kLastRuns) lastRuns.resize(kLastRuns);
  // Levels count from 1 and the array from 0. A run with a level outside 1 to 6 stays in the list
  // of runs but touches no best.
  if (run.level >= 1 && run.level <= kLevels) {
    LevelBest& b = levels[static_cast<size_t>(run.level - 1)];
    ++b.runs;
    b.bestDay = std::max(b.bestDay, run.day);
    if (run.clear) {
      ++b.clears;
      b.bestRank = std::max(b.bestRank, run.rank);
      // A negative value means no clear yet and must not enter the min, or -1 would win for good.
      // A first clear of 900 seconds sets 900, a later 1000 keeps it, and 800 replaces it.
      b.fastestClear = b.fastestClear < 0 ? run.seconds : std::min(b.fastestClear, run.seconds);
      b.fewestDeaths = b.fewestDeaths < 0 ? run.deaths : std::min(b.fewestDeaths, run.deaths);
    }
  }
  return Save();
}

// Restores runs and bests only; enemies, treasures and weapons recorded during the run stay. The
// copy is not in the file, so after a restart there is nothing to undo and the call returns true
// without writing.
bool RunRecords::UndoLastRun() {
  if (!canUndo_) return true;
  canUndo_ = false;
  lastRuns = runsBefore_;
  levels = levelsBefore_;
  return Save();
}

// `kind` must be 0 to 5, since FromJson() drops other kinds at the next start.
bool RunRecords::MeetEnemy(int kind, int level, EnemyStats stats) {
  auto& seen = enemiesMet[kind];
  const auto it = seen.find(level);
  if (it != seen.end() && it->second.hp == stats.hp && it->second.atk == stats.atk && it->second.def == stats.def)
    return true;  // nothing new: no write
  // The map is sorted by level, so erasing from its front removes the lowest: with levels 1 to 8
  // kept, meeting level 9 pushes out level 1.
  seen[level] = stats;
  while (static_cast<int>(seen.size()) > kEnemyLevelsKept) seen.erase(seen.begin());
  return Save();
}

bool RunRecords::FindTreasure(int no) {
  if (!treasuresFound.insert(no).second) return true;
  return Save();
}

// Rank decides first and attack breaks a tie; defence is stored but not compared. Rank 4 with
// attack 40 replaces rank 3 with attack 50, while an equal piece changes nothing.
bool RunRecords::ForgeWeapon(const SobiData& piece) {
  Weapon& best = weaponsForged[piece.sobiNo];
  if (best.rank > piece.sobiRank || (best.rank == piece.sobiRank && best.atk >= piece.Atk)) return true;
  best = {piece.sobiRank, piece.Atk, piece.Def};
  return Save();
}

ordered_json RunRecords::ToJson() const {
  ordered_json j;
  j["version"] = 1;
  // ordered_json keeps its members in a vector, so adding a key can invalidate references to
  // earlier values. Each array is therefore filled before the next key is added.
  auto& runs = j["lastRuns"] = ordered_json::array();
  for (const Run& r : lastRuns)
    runs.push_back({{"level", r.level},
                    {"clear", r.clear},
                    {"day", r.day},
                    {"kills", r.kills},
                    {"deaths", r.deaths},
                    {"eggDamage", r.eggDamage},
                    {"seconds", r.seconds},
                    {"rank", r.rank}});
  auto& lv = j["levels"] = ordered_json::array();
  for (const LevelBest& b : levels)
    lv.push_back({{"runs", b.runs},
                  {"clears", b.clears},
                  {"bestRank", b.bestRank},
                  {"fastestClear", b.fastestClear},
                  {"fewestDeaths", b.fewestDeaths},
                  {"bestDay", b.bestDay}});
  // The nested maps are flattened to one entry per kind and level, and FromJson() rebuilds them
  // from those two numbers.
  auto& enemies = j["enemiesMet"] = ordered_json::array();
  for (const auto& [kind, seen] : enemiesMet)
    for (const auto& [level, s] : seen)
      enemies.push_back({{"kind", kind}, {"level", level}, {"hp", s.hp}, {"atk", s.atk}, {"def", s.def}});
  j["treasuresFound"] = treasuresFound;
  auto& weapons = j["weaponsForged"] = ordered_json::array();
  for (const auto& [kind, w] : weaponsForged)
    weapons.push_back({{"kind", kind}, {"rank", w.rank}, {"atk", w.atk}, {"def", w.def}});
  return j;
}

// Adds to the fields already there, so it expects a fresh object. The version key has to exist,
// but its value is not looked at.
bool RunRecords::FromJson(const ordered_json& j) {
  if (!j.is_object() || !j.contains("version")) return false;
  if (const auto it = j.find("lastRuns"); it != j.end() && it->is_array())
    for (const auto& e : *it) {
      // Entries are stored newest first, so stopping at 20 loses the oldest.
      if (static_cast<int>(lastRuns.size()) == kLastRuns) break;
      Run r;
      Read(e, "level", r.level);
      if (e.is_object() && e.contains("clear") && e["clear"].is_boolean()) r.clear = e["clear"].get<bool>();
      Read(e, "day", r.day);
      Read(e, "kills", r.kills);
      Read(e, "deaths", r.deaths);
      Read(e, "eggDamage", r.eggDamage);
      Read(e, "seconds", r.seconds);
      Read(e, "rank", r.rank);
      lastRuns.push_back(r);
    }
  // Entries belong to levels by position; a shorter array leaves the remaining levels at their
  // defaults.
  if (const auto it = j.find("levels"); it != j.end() && it->is_array())
    for (size_t i = 0; i < it->size() && i < levels.size(); ++i) {
      const auto& e = (*it)[i];
      LevelBest& b = levels[i];
      Read(e, "runs", b.runs);
      Read(e, "clears", b.clears);
      Read(e, "bestRank", b.bestRank);
      Read(e, "fastestClear", b.fastestClear);
      Read(e, "fewestDeaths", b.fewestDeaths);
      Read(e, "bestDay", b.bestDay);
    }
  if (const auto it = j.find("enemiesMet"); it != j.end() && it->is_array())
    for (const auto& e : *it) {
      // Starting at -1 makes an entry without a kind fail the range check below. If a kind and
      // level appear twice, the later entry wins.
      int kind = -1, level = 0;
      EnemyStats s;
      Read(e, "kind", kind);
      Read(e, "level", level);
      Read(e, "hp", s.hp);
      Read(e, "atk", s.atk);
      Read(e, "def", s.def);
      if (kind >= 0 && kind < kEnemyKinds) enemiesMet[kind][level] = s;
    }
  // The range is checked on the wide value before the cast, so 4294967296 is refused and does not
  // turn into treasure 0.
  if (const auto it = j.find("treasuresFound"); it != j.end() && it->is_array())
    for (const auto& e : *it)
      if (e.is_number_integer() && e.get<long long>() >= 0 && e.get<long long>() < SaveData::kHihouCount)
        treasuresFound.insert(static_cast<int>(e.get<long long>()));
  if (const auto it = j.find("weaponsForged"); it != j.end() && it->is_array())
    for (const auto& e : *it) {
      int kind = -1;
      Weapon w;
      Read(e, "kind", kind);
      Read(e, "rank", w.rank);
      Read(e, "atk", w.atk);
      Read(e, "def", w.def);
      if (kind >= 0 && kind < kWeaponKinds) weaponsForged[kind] = w;
    }
  return true;
}
