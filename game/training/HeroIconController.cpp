/*
 * Shows a hero's face sprite and remembers its number, which HeroUIController's dump reads back;
 * the lock mark is switched separately.
 */
#include "game/training/HeroIconController.h"

#include "engine/core/Methods.h"
#include "game/training/TrainingUi.h"

void HeroIconController::DispHero(int heroNo) {
  shownHero = heroNo;
  training::ShowSprite(FaceImage, HeroSprite, heroNo);
}

void HeroIconController::DispLock(bool locked) {
  if (engine::GameObject* lock = RockImage.get()) lock->SetActive(locked);
}

ENGINE_METHODS(HeroIconController, ENGINE_METHOD(HeroIconController, DispHero));
