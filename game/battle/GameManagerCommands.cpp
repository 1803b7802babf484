// The run controller's battle commands: the function buttons, placing build objects and soldiers
// for material energy, the soldier list and the hero's full heal.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "game/audio/SFXManager.h"
#include "game/battle/GameManager.h"
#include "game/defences/BuildObjectController.h"
#include "game/defences/PutAjaster.h"
#include "game/defences/SoldierController.h"
#include "game/player/CharactorBaseClass.h"
#include "game/player/MyCharaController.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

ENGINE_METHODS(GameManager, ENGINE_METHOD(GameManager, PushFunctionBtnProc), ENGINE_METHOD(GameManager, PushPutBtn),
               ENGINE_METHOD(GameManager, removeFromSoldierList), ENGINE_METHOD(GameManager, PlayerHealAll),
               ENGINE_METHOD(GameManager, NavimeshUpdateDelay), ENGINE_METHOD(GameManager, UpdateNeedMtForPut),
               ENGINE_METHOD(GameManager, UpdateMtSozaiBySave));

namespace {
constexpr float kNextPreviewDelay = 0.2f;
}  // namespace

// The caption is chosen by comparing the name with PutIcon, so a sprite other than that one brings
// the attack caption. The caption changes even when the sprite itself cannot be found.
void GameManager::SetActionIcons(const std::string& sprite) {
  if (engine::ui::Text* caption = ActionBtnCaption.get())
    caption->text = sprite == PutIcon ? PutCaption : AttackCaption;
  const int id = engine::ui::Sprites::Find(sprite);
  // An id of 0 means that the sprite is unknown; both buttons then keep the picture they had.
  if (!id) return;
  for (auto* ref : {&ActionBtnImage, &ActionBtn2Image})
    if (engine::ui::Image* img = ref->get()) img->sprite = id;
}

// The price follows the button pressed last: 4 and 5 are soldiers, and every other number, 0
// included, is measured against the build price. Energy equal to the price is enough.
bool GameManager::GetAbleBuild() const {
  const int cost = pushFunctionBtnNo == 4 || pushFunctionBtnNo == 5 ? NeedMtForSol : needMtForBuild;
  return crMtEnergy >= cost;
}

// Switches between attacking (0) and placing (the other numbers). The number is remembered because
// GetAbleBuild and PushPutBtn read it later, and the old preview goes first because PushPutBtn
// finds the preview by its tag and expects a single one.
void GameManager::PushFunctionBtnProc(int btnNo) {
  pushFunctionBtnNo = btnNo;
  if (GameObject* preview = world().FindWithTag("PreBuildObj")) world().Destroy(preview);
  if (btnNo == 0) {
    crBattleMode = 0;
    SetActionIcons(AttackIcon);
    return;
  }
  crBattleMode = 1;
  SetActionIcons(PutIcon);
  PutAbleTimingFlg = true;
  const std::string* prefab = nullptr;
  int putKbn = 0;
  switch (btnNo) {
    case 1:
      prefab = &BuildBlockPrefab;
      break;
    case 2:
      prefab = &BuildStepPrefab;
      break;
    case 4:
      prefab = &PreSwordSoldierPrefab;
      putKbn = 1;
      break;
    case 5:
      prefab = &PreArcherSoldierPrefab;
      putKbn = 1;
      break;
    default:
      return;  // button 3 (wall) is not offered: placement mode without a preview
  }
  if (!world().HasTemplate(*prefab)) {
    engine::LogError("no preview template '{}'", *prefab);
    return;
  }
  GameObject* preview = world().Instantiate(*prefab);
  // putKbn tells PushPutBtn which way to go: 0 places a build object, 1 a soldier. For build
  // objects the button number doubles as objType, the same 1 and 2 that RestoreBuildObjSoldier
  // turns back into prefabs.
  if (auto* put = preview->GetComponent<PutAjaster>()) {
    put->putKbn = putKbn;
    if (putKbn == 0) put->objType = btnNo;
  }
  if (auto* build = preview->GetComponent<BuildObjectController>()) build->objType = btnNo;
}

// Turns the current preview into the real thing and pays for it. A soldier replaces its preview,
// while a build object is the preview itself, handed over by putObject. The refusals all come
// before anything is created or paid.
void GameManager::PushPutBtn() {
  GameObject* preview = world().FindWithTag("PreBuildObj");
  PutAjaster* put = preview ? preview->GetComponent<PutAjaster>() : nullptr;
  if (!put || !put->putAble) return;
  // Read now because the soldier branch destroys the preview before PutFeedback needs the place.
  const Vec3 putAt = preview->transform().position();
  if (put->putKbn != 0) {
    if (crMtEnergy < NeedMtForSol) return;
    // Checked after the price, so the alert about the limit appears only to a player who could
    // have paid.
    if (static_cast<int>(soldierList.size()) >= SOLDIER_PUT_LIMIT) {
      DispAlert("これ以上傭兵を設置できません");
      return;
    }
    const Vec3 pos = preview->transform().position();
    const Quat rot = preview->transform().rotation();
    world().Destroy(preview);
    int heroLv = 1;
    if (auto* hero = playerObj ? playerObj->GetComponent<CharactorBaseClass>() : nullptr) heroLv = hero->lv;
    // The same place is passed twice: once as the post the soldier belongs to and once as where it
    // stands now. The two differ only when a saved run is rebuilt.
    createSoldier(pushFunctionBtnNo == 4 ? 1 : 2, pos, rot, pos, rot, heroLv);
    updateMtEnergy(-NeedMtForSol);
  } else {
    if (crMtEnergy < needMtForBuild) return;
    auto* build = preview->GetComponent<BuildObjectController>();
    if (!build) return;
    build->putObject();
    updateMtEnergy(-needMtForBuild);
    NavimeshUpdate();
  }
  PutAbleTimingFlg = false;
  PutFeedback(putAt);
  // The delayed call may come after the controller is gone, for instance when the scene is loaded
  // again, so it holds a Ref and not a bare pointer. It reads the button number when it runs: if
  // the player has switched to 0 meanwhile, no new preview appears.
  engine::Ref<GameManager> self(this);
  DelayMethod(kNextPreviewDelay, [self] {
    if (GameManager* gm = self.get()) gm->PushFunctionBtnProc(gm->pushFunctionBtnNo);
  });
}

void GameManager::PutFeedback(Vec3 at) {
  lastPutPos = at;
  lastPutValid = true;
  if (SFXManager* sfx = E_SFXManager.get()) sfx->PlayPutObject();
  if (world().HasTemplate(PutDustEffect)) world().Instantiate(PutDustEffect, at, engine::IdentityQuat());
}

// Serves both a fresh placement and a resumed run. A resumed soldier also gets a new serial, since
// the saved one is not passed in. Returns null, with no serial used, when the template is missing.
GameObject* GameManager::createSoldier(int soldierType, Vec3 initPos, Quat initRotation, Vec3 dispPos,
                                       Quat dispRotation, int soldierLv) {
  const std::string& prefab = soldierType == 1 ? SwordSoldierPrefab : ArcherSoldierPrefab;
  if (!world().HasTemplate(prefab)) {
    engine::LogError("no soldier template '{}'", prefab);
    return nullptr;
  }
  GameObject* soldier = world().Instantiate(prefab, dispPos, dispRotation);
  SaveData& save = SaveData::Instance();
  // Serials count up and start again at 0 after SNUM_MAX: a counter of 7 gives 8, a counter at the
  // maximum gives 0. The counter is stored at once, so a later session goes on from it.
  const int serial = save.Soldier_Next_SNum >= Const::CO::SNUM_MAX ? 0 : save.Soldier_Next_SNum + 1;
  save.Soldier_Next_SNum = serial;
  save.Save();
  if (auto* c = soldier->GetComponent<SoldierController>()) {
    c->SSNum = serial;
    c->soldierType = soldierType;
    c->lv = soldierLv;
    c->InitPos = initPos;
    c->InitRotation = initRotation;
  }
  SoldierManager record;
  record.m_Instance = soldier;
  soldierList.push_back(record);
  return soldier;
}

// Drops only the list entry; the object itself is not destroyed. Entries whose object is already
// gone are passed over, and the search runs from the newest entry and stops at the first match.
void GameManager::removeFromSoldierList(int argNo) {
  for (int i = static_cast<int>(soldierList.size()) - 1; i >= 0; --i) {
    GameObject* s = soldierList[i].m_Instance.get();
    const auto* c = s ? s->GetComponent<SoldierController>() : nullptr;
    if (c && c->SSNum == argNo) {
      soldierList.erase(soldierList.begin() + i);
      return;
    }
  }
}
