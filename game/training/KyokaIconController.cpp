/*
 * Puts the background and kind pictures on an icon, leaving a picture unchanged when its index
 * lies outside its list.
 */
#include "game/training/KyokaIconController.h"

#include "engine/core/Methods.h"
#include "game/training/TrainingUi.h"

void KyokaIconController::InitSetup(int bkNo, int kyokaNo) {
  training::ShowSprite(BkImage, BkList, bkNo);
  training::ShowSprite(IconImage, KyokaIconList, kyokaNo);
  shownIcon = kyokaNo;
}

ENGINE_METHODS(KyokaIconController, ENGINE_METHOD(KyokaIconController, InitSetup));
