// What must hold across the runs of a campaign, checked on the save record between them: the
// equipment is never lost or changed but by fusion, materials and egg points change only by the
// rules, the records agree with what the runs did, and the levels open as the clears say. Each
// check returns the first broken invariant as "NAME: what was found", else the empty text.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/SaveData.h"
#include "game/rules/SobiData.h"

namespace engine {
class World;
}

namespace autoplay {

// What a run did, as the campaign saw it.
struct RunOutcome {
  int level = 1;
  std::string result;  // "clear", "game over" or "stopped"
  int day = 0;
  int heroPlayed = -1;  // the hero number of the battle, -1 when none was seen
  // At a clear, the rewards shown and what the save held before they were taken.
  int rewardEggPt = 0, rewardMtKyoka = 0;
  int eggPtBeforeReward = 0, mtKyokaBeforeReward = 0;
};

// What a visit to the training grounds did: each fusion as the base and the material before it
// and the base after it, in the order made.
struct Fusion {
  SobiData base, material, result;
};
struct TrainingLog {
  std::vector<Fusion> fusions;
};

std::string CheckRun(const SaveData& before, const SaveData& after, const RunOutcome& run);
std::string CheckTraining(const SaveData& before, const SaveData& after, const TrainingLog& log);
// At the level select: each level's button can be pressed exactly when the clears open it.
std::string CheckLevelsOpen(engine::World& world, const SaveData& save);

// The nine enhancement levels of a record, in the order of the enhancement panel.
std::array<int, 9> KyokaLevels(const SaveData& save);
// The piece the record has equipped; null when it holds none with that serial number.
const SobiData* EquippedPiece(const SaveData& save);

// The price of raising an enhancement from `level` to the next, from the master data; -1 when none.
int KyokaPrice(int level);

}  // namespace autoplay
