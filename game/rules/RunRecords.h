// The player's own records on this device, kept apart from the save record: the best of each
// level, the last runs, and the archive of the enemies met, the treasures found and the best
// weapon forged of each kind. File "Records.json" in the data folder, replaced atomically at each
// change as the save is; a file that cannot be read is set aside under a name of its own and the
// records start anew, with a message for the player.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct SobiData;

class RunRecords {
 public:
  static constexpr const char* kFileName = "Records.json";
  static constexpr int kLastRuns = 20;
  static constexpr int kLevels = 6;
  static constexpr int kEnemyKinds = 6;
  static constexpr int kWeaponKinds = 6;
  // Levels of each enemy kind kept with their stats (the highest ones).
  static constexpr int kEnemyLevelsKept = 8;

  struct Run {
    int level = 1;
    bool clear = false;
    int day = 0;
    int kills = 0;
    int deaths = 0;
    int eggDamage = 0;
    int seconds = 0;
    int rank = -1;  // the clear's rank (0 = E to 5 = SS), -1 for a game over
  };
  struct LevelBest {
    int runs = 0;
    int clears = 0;
    int bestRank = -1;
    int fastestClear = -1;  // seconds
    int fewestDeaths = -1;  // in a clear
    int bestDay = 0;
  };
  struct EnemyStats {
    int hp = 0;
    int atk = 0;
    int def = 0;
  };
  struct Weapon {
    int rank = -1;
    int atk = 0;
    int def = 0;
  };

  std::vector<Run> lastRuns;  // newest first
  std::array<LevelBest, kLevels> levels{};
  std::map<int, std::map<int, EnemyStats>> enemiesMet;  // enemy kind -> its level -> stats
  std::set<int> treasuresFound;
  std::map<int, Weapon> weaponsForged;  // weapon kind -> the best forged
  // What the player is told after a damaged file was set aside; empty when nothing happened.
  std::string notice;

  // The records of the data folder, read at first use.
  static RunRecords& Instance();
  static void ResetInstanceForTests();

  // Each adds to the records and writes the file; false when it could not be written.
  bool AddRun(const Run& run);
  // Takes the newest run back out, as it was before AddRun (a game over that was continued).
  bool UndoLastRun();
  bool MeetEnemy(int kind, int level, EnemyStats stats);
  bool FindTreasure(int no);
  bool ForgeWeapon(const SobiData& piece);
  // The notice was shown: it is not shown again.
  void NoticeShown() { notice.clear(); }

  nlohmann::ordered_json ToJson() const;
  // Reads what it can of `j` (a missing or odd field keeps its default); false if `j` is no record.
  bool FromJson(const nlohmann::ordered_json& j);

 private:
  void Load();
  // The runs and bests before the newest run, while it may still be taken back.
  std::vector<Run> runsBefore_;
  std::array<LevelBest, kLevels> levelsBefore_{};
  bool canUndo_ = false;
  bool Save() const;
};
