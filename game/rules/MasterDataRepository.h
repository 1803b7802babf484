// The master data asset "Master Data Repository": enemy types, heroes, treasures and enhancement
// prices, each an ordered table of records looked up by number.
#pragma once

#include <string_view>

#include "game/rules/HeroData.h"
#include "game/rules/HihouData.h"
#include "game/rules/MstEnemyExcel.h"
#include "game/rules/MstOther.h"

class MasterDataRepository {
 public:
  static constexpr const char* kResourcePath = "Master Data Repository";

  // The asset, read on the first call and shared afterwards (it never changes). Throws DataError
  // naming the file, and the line or record, when it is missing or malformed.
  static const MasterDataRepository& Load();
  // A repository from the asset's JSON text; `file` names it in errors.
  static MasterDataRepository FromJsonText(std::string_view text, std::string_view file);

  // The first record whose number is `no`, or nullptr.
  const MstEnemyEntity* GetMstEnemy(int no) const;
  const MstHihouEntity* GetMstHihou(int no) const;
  const MstHeroEntity* GetMstHero(int no) const;
  // The first price record whose `kyokalv` is `no`, or nullptr.
  const MstKyokasozairyo* GetMstKyokasozairyo(int no) const;

  MstEnemyExcel enemys;
  HihouData hihous;
  MstOther others;
  HeroData heros;
};
