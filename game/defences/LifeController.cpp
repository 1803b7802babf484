/*
 * Handles what the egg shows, while the life total itself stays with the run controller. Life
 * changes asked for here are forwarded to it, and it calls back DispZobunHp for the floating
 * number. The model is a separate object, EggObj, which the explosion, the clear fade and the
 * showing or hiding work on; each of them checks that it is still there, since the fade and
 * EggDelete destroy it.
 */
#include "game/defences/LifeController.h"

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/render/MeshExplosion.h"
#include "game/audio/SFXManager.h"
#include "game/battle/GameManager.h"
#include "game/defences/EggColorController.h"
#include "game/defences/FadeoutScript.h"
#include "game/enemies/DamageTextController.h"

// Invoke finds EggExprosionProc by its name, so a rename must be made here and in that string
// alike.
ENGINE_METHODS(LifeController, ENGINE_METHOD(LifeController, updateBaseLife),
               ENGINE_METHOD(LifeController, DispZobunHp), ENGINE_METHOD(LifeController, EggExposion),
               ENGINE_METHOD(LifeController, EggExprosionProc), ENGINE_METHOD(LifeController, ClearProck),
               ENGINE_METHOD(LifeController, EggActive), ENGINE_METHOD(LifeController, EggDelete));

void LifeController::Awake() {
  // A model that is already assigned is kept.
  if (!EggObj)
    if (engine::Transform* egg = transform().Find("Egg")) EggObj = &egg->gameObject();
}

void LifeController::updateBaseLife(int zobun, bool dispFlg) {
  if (engine::GameObject* gmObj = world().FindWithTag("GameManager"))
    if (auto* gm = gmObj->GetComponent<GameManager>()) gm->updateBaseLife(zobun, dispFlg);
}

void LifeController::DispZobunHp(int zobunHp) {
  DamageTextController::CreateZobun(world(), damageTextPrefab, transform().position() + engine::Vec3(0, 2, 0), zobunHp);
}

void LifeController::EggExposion(float delay) { Invoke("EggExprosionProc", delay); }

void LifeController::EggExprosionProc() {
  if (engine::GameObject* egg = EggObj.get()) {
    engine::render::ExplodeMesh(*egg);
    exploded = true;
  }
  // Found at first use and kept; the sound plays even when the model is gone.
  if (!E_EFX) E_EFX = world().FindObjectOfType<SFXManager>();
  if (auto* sfx = E_EFX.get()) sfx->PlayEggBroken();
}

void LifeController::ClearProck() {
  engine::GameObject* egg = EggObj.get();
  if (!egg) return;
  world().InstantiateIfPresent(ClearEffect, egg->transform().position() + engine::Vec3(0, 0.5f, 0),
                               engine::IdentityQuat());
  // The fade's Start derives its rate from FadeoutTime, so it is set right after the component is
  // added. The jewels get 1.5 s and are out well before the egg's 3.5 s end.
  egg->AddComponent<FadeoutScript>()->FadeoutTime = 3.5f;
  if (auto* jewels = egg->GetComponent<EggColorController>()) jewels->EggJewelFadeOut(1.5f);
}

void LifeController::EggActive(bool activeFlg) {
  engine::GameObject* egg = EggObj.get();
  if (!egg) return;
  egg->SetActive(activeFlg);
  // Showing the model again clears the mark; hiding leaves it set.
  if (activeFlg) exploded = false;
  if (auto* jewels = egg->GetComponent<EggColorController>()) jewels->EggJewelSetActive(activeFlg);
}

void LifeController::EggDelete() {
  if (engine::GameObject* egg = EggObj.get()) world().Destroy(egg);
}

void LifeController::DumpFields(nlohmann::ordered_json& out) const {
  if (engine::GameObject* gmObj = world().FindWithTag("GameManager"))
    if (auto* gm = gmObj->GetComponent<GameManager>()) {
      out["baseLife"] = gm->baseLife;
      out["baseLifeMax"] = gm->baseLifeMax;
    }
  out["exploded"] = exploded;
}
