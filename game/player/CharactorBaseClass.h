// Base of every fighter of the battle (hero, enemies, soldiers): the stat fields, base stats from
// master data, level and difficulty, and the wiring to the animator's state relays.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
struct AnimatorStateInfo;
}
class GameManager;
class MasterDataRepository;
class EnemyStateContoroller;

class CharactorBaseClass : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> gameManager;
  engine::Ref<GameManager> gameManagerCo;
  std::string damageTextPrefab;  // template name of the floating number
  // The master data; read on first use when nothing set it (tests set their own).
  const MasterDataRepository* masterDataRepository = nullptr;
  std::vector<engine::Ref<EnemyStateContoroller>> AnimeState;

  int charaKbn = 0;
  int detailNo = 0;
  int mstHp = 0;
  float mstAtk = 0, mstDef = 0, mstAtkSp = 0;
  int baseHp = 0;
  float baseAtk = 0, baseDef = 0, baseAtkSp = 0;
  int KyokaHp = 0;
  float KyokaAtk = 0, KyokaDef = 0, KyokaAtkSp = 0;
  int WeaponHp = 0;
  float WeaponAtk = 0, WeaponDef = 0, WeaponAtkSp = 0;
  int lv = 0;
  int rank = 0;
  int maxHp = 0, hp = 0;
  float atk = 0, def = 0, atkSp = 0;
  int getExp = 0;
  int baseExp = 0;
  int kinen = 0;
  float moveSp = 0;
  int needExpForNextLv = 0;
  float atkCnt = 0;
  bool aliveFlg = false;

  virtual void AnimeStartEvent(const engine::AnimatorStateInfo& info) {}
  virtual void AnimeEndEvent(const engine::AnimatorStateInfo& info) {}

  void InitSetUpForGameScene();
  void SetInitParametor(int argCharaKbn, int argDetailNo, int argLv, int argRank);
  void SetParameterForEnemy(int bossKbn);
  void SetParameterForSoldier();
  void HpMaxProc() { hp = maxHp; }
  void LvUpProc(int targetLv) { SetInitParametor(charaKbn, detailNo, targetLv, rank); }
  void UpdateAnimatorState();

  void DumpFields(nlohmann::ordered_json& out) const override;
};
