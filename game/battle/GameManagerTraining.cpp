// The run controller's side of the training scene: switching the battle off while the training
// scene is shown over it, and taking back what the player changed there.
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/player/CharactorBaseClass.h"
#include "game/player/MyCharaController.h"
#include "game/player/PlayerEquipmentController.h"
#include "game/rules/SaveData.h"
#include "game/rules/ShareGameManager.h"

namespace {

// Used both to load the scene and to recognise its unload, so the two must stay the same string.
constexpr const char* kIkuseiScene = "IkuseiScene";

bool StaysOn(const engine::GameObject& o) { return o.CompareTag("SoundManager") || o.CompareTag("AudioSource"); }

}  // namespace

// Saves the run, switches off the active root objects of the battle and loads the training scene
// beside them. ikuseiUnloadWatched_ is the guard: a second press while it is set would clear
// ActObjects, and the roots already switched off would not be listed again, so nothing could bring
// them back.
void GameManager::PushIkuseiBtn() {
  if (ikuseiUnloadWatched_) return;  // already shown
  SaveData& save = SaveData::Instance();
  if (!sgm) sgm = ShareGameManager::Instance();
  if (crState != STATE_IDLE) {
    // Kept for OnSceneUnloaded, which compares it with the saved level to see whether it changed
    // during training.
    PreKyokaHpLv = save.Kyoka_Hp;
    if (auto* hero = playerObj ? playerObj->GetComponent<CharactorBaseClass>() : nullptr)
      if (sgm) sgm->CrHp = hero->hp;
    save.Save();
    SaveProc();
  }
  // Only roots that are active now go into the list, so an object that was already off stays off
  // when the battle returns.
  ActObjects.clear();
  if (engine::Scene* battle = gameObject().scene())
    for (engine::GameObject* o : battle->GetRootGameObjects())
      if (o->activeSelf() && !StaysOn(*o)) ActObjects.emplace_back(o);
  for (const auto& ref : ActObjects)
    if (engine::GameObject* o = ref.get()) o->SetActive(false);
  if (sgm) sgm->IkuseiSceneMode = 1;
  engine::World& w = world();
  w.LoadScene(kIkuseiScene, engine::LoadSceneMode::Additive);
  // The callback is registered once and then stays; ikuseiUnloadWatched_ decides whether an unload
  // matters to it. It captures a Ref, not a raw pointer, so it can test whether the manager still
  // exists.
  if (!ikuseiUnloadRegistered_) {
    ikuseiUnloadRegistered_ = true;
    engine::Ref<GameManager> self = this;
    w.OnSceneUnloaded([self](const std::string& scene) {
      if (GameManager* gm = self.get(); gm && gm->ikuseiUnloadWatched_) gm->OnSceneUnloaded(scene);
    });
  }
  ikuseiUnloadWatched_ = true;
}

void GameManager::OnSceneUnloaded(const std::string& scene) {
  // Any unload ends the watch; only the training scene's brings the battle back.
  ikuseiUnloadWatched_ = false;
  if (scene != kIkuseiScene) return;
  SaveData& save = SaveData::Instance();
  if (!sgm) sgm = ShareGameManager::Instance();
  for (const auto& ref : ActObjects) {
    engine::GameObject* o = ref.get();
    if (!o) continue;
    // The object is switched on first, and only then is the animator state of its fighters
    // refreshed.
    o->SetActive(true);
    if (o->CompareTag("Enemy") || o->CompareTag("Soldier") || o->CompareTag("Player"))
      for (auto* c : o->GetComponents<CharactorBaseClass>()) c->UpdateAnimatorState();
  }
  UpdateInfomationIcon();

  // With the same character the present hero takes over the new equipment and training values in
  // place. With another one updateCharactor runs first, and playerObj is read again after it, so
  // that enemies are handed the hero of the new character.
  if (save.CrCharaNo == crChara) {
    if (auto* equipment = playerObj ? playerObj->GetComponent<PlayerEquipmentController>() : nullptr)
      equipment->UpdateEquipment(save.CrSobiSNum);
    if (auto* hero = playerObj ? playerObj->GetComponent<MyCharaController>() : nullptr) {
      hero->UpdateCrSobiData();
      hero->SetIkuseiParametor();
    }
  } else {
    crChara = save.CrCharaNo;
    updateCharactor();
    if (auto* hero = playerObj ? playerObj->GetComponent<MyCharaController>() : nullptr) hero->GameStartProc(false);
    engine::GameObject* newHero = playerObj.get();
    for (const auto& ref : ActObjects) {
      engine::GameObject* o = ref.get();
      if (!o) continue;
      if (o->CompareTag("Enemy"))
        if (auto* enemy = o->GetComponent<EnemyController>()) enemy->UpdatePlayerObj(newHero);
      if (o->CompareTag("BuildObj")) {
        // Build objects find the new hero themselves when asked by name.
        try {
          // No argument is passed, which fits the overload registered under this name: the one
          // that looks up the "Player" tag itself. The catch keeps one failing object from
          // stopping the loop.
          o->SendMessage("UpdatePlayerObj");
        } catch (const std::exception& e) {
          engine::LogError("build object '{}' could not take the new hero: {}", o->name, e.what());
        }
      }
    }
  }

  if (auto* equipment = playerObj ? playerObj->GetComponent<PlayerEquipmentController>() : nullptr)
    equipment->UpdateWeaponImage();
  if (auto* hero = playerObj ? playerObj->GetComponent<MyCharaController>() : nullptr) {
    // The order matters: the hp carried over from before is set first, then a changed Kyoka_Hp
    // overrides it with a full heal. Level 3 before and 4 after heals; 3 and 3 keeps CrHp.
    if (sgm) hero->SetHoseHp(sgm->CrHp);
    if (save.Kyoka_Hp != PreKyokaHpLv) hero->HealHpAll();
    hero->updateHp(0, false);
  }
  UpdateNeedMtForPut();
  // A changed maximum also refills the base: at 40 of 100 with a new maximum of 120, the life
  // becomes 120, not 60. An unchanged maximum leaves earlier damage in place.
  if (baseLifeMax != GetMaxLife()) {
    baseLife = baseLifeMax = GetMaxLife();
    updateBaseLife(0, false);
  }
  CrMtKyoka = save.MtKyoka;
  UpdateMtKyoka(0);
  ActObjects.clear();
}

ENGINE_METHODS(GameManager, ENGINE_METHOD(GameManager, PushIkuseiBtn));
