/*
 * Picks both sprites by index, each from its own list, and keeps the treasure number as shown.
 */
#include "game/training/HihouIconController.h"

#include "engine/core/Methods.h"
#include "game/training/TrainingUi.h"

void HihouIconController::InitSetup(int bkNo, int hihoNo) {
  training::ShowSprite(BkImage, BkList, bkNo);
  training::ShowSprite(IconImage, HihouIconList, hihoNo);
  shownHihou = hihoNo;
}

ENGINE_METHODS(HihouIconController, ENGINE_METHOD(HihouIconController, InitSetup));
