// Save records for training-scene tests: pieces of equipment by their fields, and a record with a
// grown player (materials, clears, egg points) written to the current data folder.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/rules/SaveData.h"
#include "game/rules/SobiData.h"

namespace trainingtest {

struct Effect {
  int type;
  float value;
};

inline SobiData Piece(int sNum, int rank, int kind, int atk, int def, std::vector<Effect> effects = {}) {
  SobiData s;
  s.SNum = sNum;
  s.sobiRank = rank;
  s.sobiNo = kind;
  s.Atk = atk;
  s.Def = def;
  for (size_t i = 0; i < effects.size() && i < 5; ++i) {
    s.EffectType[i] = effects[i].type;
    s.EffectValue[i] = effects[i].value;
  }
  return s;
}

// Twenty pieces of every kind and ranks 1 to 3, serial numbers 100 to 119; piece 100 equipped.
inline std::vector<SobiData> TwentyPieces() {
  std::vector<SobiData> out;
  for (int i = 0; i < 20; ++i)
    out.push_back(Piece(100 + i, 1 + i % 3, i % 6, 20 + 5 * i, 15 + 3 * i,
                        i % 2 ? std::vector<Effect>{{1, 0.05f}, {3, 0.0125f}} : std::vector<Effect>{{0, 0.2f}}));
  return out;
}

// The record in memory, reset to `pieces` and a player who has cleared level 1 once.
inline SaveData& GrownSave(std::vector<SobiData> pieces) {
  SaveData::ResetInstanceForTests();
  SaveData& save = SaveData::Instance();
  save.SwordSobiList = std::move(pieces);
  save.CrSobiSNum = save.SwordSobiList.empty() ? 0 : save.SwordSobiList.front().SNum;
  save.MtKyoka = 5000;
  save.ClearCntAtLevel[0] = 1;
  save.EggPt = 0;
  return save;
}

// Writes a grown player's record with twenty pieces (then `change`) into the data folder `dir`, as
// the game will find it there; the data folder of the test comes back afterwards. False when the
// record could not be written.
inline bool WriteGrownSave(const std::filesystem::path& dir, const std::function<void(SaveData&)>& change = {}) {
  const auto previous = engine::platform::DataDir();
  engine::platform::SetDataDir(dir);
  engine::platform::Preferences::Reload();
  SaveData& save = GrownSave(TwentyPieces());
  if (change) change(save);
  const bool saved = save.Save();
  SaveData::ResetInstanceForTests();
  engine::platform::SetDataDir(previous);
  engine::platform::Preferences::Reload();
  return saved;
}

}  // namespace trainingtest
