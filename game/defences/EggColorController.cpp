/*
 * Recolours, fades or switches the jewels of an egg as a group. Each method walks the same
 * EggJewels list and skips references that are empty.
 */
#include "game/defences/EggColorController.h"

#include "engine/core/Methods.h"
#include "engine/render/MeshRenderer.h"
#include "game/defences/FadeoutScript.h"

ENGINE_METHODS(EggColorController, ENGINE_METHOD(EggColorController, UpdateEggColor),
               ENGINE_METHOD(EggColorController, EggJewelFadeOut),
               ENGINE_METHOD(EggColorController, EggJewelSetActive));

void EggColorController::UpdateEggColor(int argType) {
  EggTypeNo = argType;
  // The number is stored even when it is out of range, but the jewels then keep their material;
  // with three colours, 0 to 2 recolour.
  if (EggTypeNo < 0 || EggTypeNo >= static_cast<int>(JewelColor.size())) return;
  for (auto& jewel : EggJewels)
    if (engine::GameObject* j = jewel.get())
      if (auto* r = j->GetComponent<engine::render::MeshRenderer>()) r->material = JewelColor[EggTypeNo];
}

void EggColorController::EggJewelFadeOut(float time) {
  for (auto& jewel : EggJewels)
    if (engine::GameObject* j = jewel.get()) j->AddComponent<FadeoutScript>()->FadeoutTime = time;
}

void EggColorController::EggJewelSetActive(bool activeFlg) {
  for (auto& jewel : EggJewels)
    if (engine::GameObject* j = jewel.get()) j->SetActive(activeFlg);
}
