// One piece of equipment: serial number, rank, weapon kind, attack, defence and five effect slots.
// Saved in the record's equipment list and used in memory by the battle and the training scene.
#pragma once

#include <array>
#include <string>

#include "game/rules/SaveJson.h"

struct SobiData {
  static constexpr int kEffectSlots = 5;

  int SNum = 0;
  int sobiRank = -1;
  std::string Name;
  int sobiType = 0;
  int sobiNo = 0;
  int Atk = 0;
  int Def = 0;
  // Effect kind per slot, -1 for an empty slot; filled slots come first, in rising order of kind.
  std::array<int, kEffectSlots> EffectType{-1, -1, -1, -1, -1};
  std::array<float, kEffectSlots> EffectValue{0, 0, 0, 0, 0};

  SaveJson ToJson() const;
  static SobiData FromJson(const SaveJson& object);

  bool operator==(const SobiData&) const = default;
};
