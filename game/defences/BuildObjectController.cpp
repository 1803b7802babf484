/*
 * Carries a build object from placement to breaking. Awake caches the hero, the run controller and
 * the sound; putObject then makes the preview solid, gives it hp and tags it. UpdateHp applies
 * each change, and once hp reaches zero it releases the contacts, calls DestroyBuildObj for
 * fragments and blast, and asks for a navigation update. The treasure effects are looked up in
 * SaveData at the moment they apply, so one gained after placement can still act on breaking,
 * while the hp is fixed when the object is placed.
 */
#include "game/defences/BuildObjectController.h"

#include <cstdlib>

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/BuildObjectSoundController.h"
#include "game/battle/GameManager.h"
#include "game/defences/BuildObjCollisionManager.h"
#include "game/defences/BuildObjHahenController.h"
#include "game/defences/BuildObjReach.h"
#include "game/defences/PutAjaster.h"
#include "game/enemies/DamageTextController.h"
#include "game/enemies/EnemyDamageFromDistance.h"
#include "game/player/CharactorBaseClass.h"
#include "game/player/PlayerNearDamageInterval.h"
#include "game/rules/CO.h"
#include "game/rules/SaveData.h"

using Const::CO;
using engine::GameObject;
using engine::Vec3;

using UpdateHero = void (BuildObjectController::*)();
// UpdatePlayerObj has two overloads; the cast selects the one without a parameter, which can be
// called by name with no argument.
ENGINE_METHODS(BuildObjectController, ENGINE_METHOD(BuildObjectController, putObject),
               ENGINE_METHOD(BuildObjectController, UpdateHp), ENGINE_METHOD(BuildObjectController, DestroyBuildObj),
               ENGINE_METHOD(BuildObjectController, AddNearDamageComponent),
               engine::MakeMethod<static_cast<UpdateHero>(&BuildObjectController::UpdatePlayerObj)>("UpdatePlayerObj"));

namespace {

bool HihouOwned(int no) { return SaveData::Instance().HihouList[no] == 1; }

struct Fragment {
  Vec3 rotation;
  Vec3 jump;
};
// One fragment is spawned per entry. The jump is an offset from the fragment's own starting point,
// so a y of -1 lands it one unit lower.
constexpr Fragment kFragments[3] = {
    {{-45, 45, -52}, {1, -1, -1}},
    {{9.3f, -13, 31}, {-1, -1, -1}},
    {{10, 81, 40}, {0, -1, 1}},
};

}  // namespace

void BuildObjectController::Awake() {
  playerObj = world().FindWithTag("Player");
  Def = kDef;
  if (GameObject* gm = world().FindWithTag("GameManager")) E_GM = gm->GetComponent<GameManager>();
  E_BOS = gameObject().GetComponent<BuildObjectSoundController>();
}

void BuildObjectController::putObject() {
  PutAjaster* preview = gameObject().GetComponent<PutAjaster>();
  // An object without a PutAjaster is placed with no check of the spot.
  if (preview && !preview->putAble) return;
  SaveData& save = SaveData::Instance();
  // Serial numbers count up and wrap: a stored 7 gives this object 8, and a stored SNUM_MAX gives
  // 0. The new number is saved before anything else is set up.
  const int serial = save.Build_Next_SNum >= CO::SNUM_MAX ? 0 : save.Build_Next_SNum + 1;
  save.Build_Next_SNum = serial;
  save.Save();
  BSNum = serial;
  maxHp = hp = HihouOwned(10) ? static_cast<int>(CO::BASE_BUILDOBJ_HP * CO::HIHOU_10_PER) : CO::BASE_BUILDOBJ_HP;

  auto* box = gameObject().GetComponent<engine::BoxCollider>();
  // The shell copies the centre and size of the box, so it is made before a step gives that box up
  // below.
  if (box) BuildObjReach::AddTo(gameObject(), box->center, box->size);
  // A step swaps its box for the mesh collider, which follows its shape; the other types keep the
  // box and make it solid.
  if (objType == 2) {
    if (box) world().Destroy(box);
    if (auto* mesh = gameObject().GetComponent<engine::MeshCollider>()) {
      mesh->isTrigger = false;
      mesh->SetEnabled(true);
    }
  } else if (box) {
    box->isTrigger = false;
  }
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
    body->useGravity = true;
    // A kinematic body is not moved by gravity or by contacts, so the object stays where it was
    // put although useGravity is on.
    body->isKinematic = true;
  }
  if (preview) {
    preview->putFlg = true;
    preview->SetEnabled(false);
  }
  // Added only on placement, so a preview without this component takes no missile hits and records
  // no contacts.
  if (!gameObject().GetComponent<BuildObjCollisionManager>()) gameObject().AddComponent<BuildObjCollisionManager>();
  gameObject().tag = "BuildObj";
  for (engine::Transform* child : transform().children())
    if (auto* r = child->gameObject().GetComponent<engine::render::MeshRenderer>()) r->material = WoodMaterial;
  if (HihouOwned(19)) AddNearDamageComponent();
  if (GameObject* root = world().FindWithTag("BuildNavimesh")) transform().SetParent(&root->transform());
}

bool BuildObjectController::UpdateHp(int zobun) {
  // The change is signed: hp 5 with -7 gives -2, which counts as broken just as 0 does.
  hp += zobun;
  DamageTextController::CreateZobun(world(), damageTextPrefab, transform().position() + Vec3(0, 2, 0), zobun);
  if (hp > 0) return false;
  // The characters on it are told first, while the object can still be passed to them. The
  // navigation update comes last and with a delay, because the destroyed object remains until the
  // end of the frame.
  if (auto* contacts = gameObject().GetComponent<BuildObjCollisionManager>()) contacts->NofCollisionExitOnObj();
  DestroyBuildObj();
  if (GameManager* gm = E_GM.get()) gm->NavimeshUpdateDelay(kNavUpdateDelay);
  return true;
}

void BuildObjectController::DestroyBuildObj() {
  // A second call in the same frame would otherwise spawn the fragments and the blast twice.
  if (gameObject().IsDestroyed()) return;
  const Vec3 pos = transform().position();
  if (world().HasTemplate(HahenObj)) {
    // Fragments start one unit above the object's position, except for type 3, where they start at
    // it.
    const Vec3 lift = objType == 3 ? Vec3(0.0f) : Vec3(0, 1, 0);
    for (const Fragment& f : kFragments) {
      GameObject* piece = world().Instantiate(HahenObj, pos + lift, engine::EulerToQuat(f.rotation));
      if (auto* h = piece->GetComponent<BuildObjHahenController>()) h->AfterJumpPos = f.jump;
    }
  }
  BuildObjectSoundController* sound = E_BOS.get();
  // With treasure 9 the blast's sound replaces the breaking sound; the two are not played
  // together.
  if (HihouOwned(9)) {
    if (world().HasTemplate(Hihou9Effect)) world().Instantiate(Hihou9Effect, pos, engine::IdentityQuat());
    auto* area = gameObject().GetComponent<EnemyDamageFromDistance>();
    if (!area) area = gameObject().AddComponent<EnemyDamageFromDistance>();
    float heroAtk = 0;
    if (GameObject* hero = playerObj.get())
      if (auto* fighter = hero->GetComponent<CharactorBaseClass>()) heroAtk = fighter->atk;
    // The share is cut to a whole number and held to at least 1, so the blast keeps an attack
    // value even when there is no hero and heroAtk stays 0.
    const int atk = std::max(1, static_cast<int>(heroAtk * CO::HIHOU_9_PER));
    area->AroudDamage(CO::HIHOU_9_DISTANCE, static_cast<float>(atk), -1);
    if (sound) sound->PlayHihou9Sound();
  } else if (sound) {
    sound->PlayBreakSound();
  }
  world().Destroy(&gameObject());
}

void BuildObjectController::AddNearDamageComponent() {
  // An aura already present is kept with its settings, so calling this twice does not double the
  // damage.
  if (gameObject().GetComponent<PlayerNearDamageInterval>()) return;
  if (!gameObject().GetComponent<EnemyDamageFromDistance>()) gameObject().AddComponent<EnemyDamageFromDistance>();
  auto* aura = gameObject().AddComponent<PlayerNearDamageInterval>();
  aura->DamageNumber = -1;
  aura->DamageInterval = 1.0f;
  aura->DamageDistance = CO::HIHOU_19_DISTANCE;
  aura->PlayerAtkTimes = CO::HIHOU_19_PER;
  aura->UpdatePlayerObj(playerObj.get());
}

void BuildObjectController::UpdatePlayerObj(GameObject* argObj) {
  playerObj = argObj;
  // The aura is given its hero separately, so both have to change together, or it would go on with
  // the previous one.
  if (auto* aura = gameObject().GetComponent<PlayerNearDamageInterval>()) aura->UpdatePlayerObj(argObj);
}

void BuildObjectController::UpdatePlayerObj() { UpdatePlayerObj(world().FindWithTag("Player")); }

void BuildObjectController::DumpFields(nlohmann::ordered_json& out) const {
  out["BSNum"] = BSNum;
  out["objType"] = objType;
  out["hp"] = hp;
  out["maxHp"] = maxHp;
  out["Def"] = Def;
}
