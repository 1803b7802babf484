/*
 * Asks for a save notice every frame and passes any text on to the alert box.
 */
#include "game/ui/battle/SaveNoticeController.h"

#include "engine/core/GameObject.h"
#include "game/rules/SaveWriteNotice.h"
#include "game/ui/battle/AlertUIController.h"

void SaveNoticeController::Update() {
  auto* alert = gameObject().GetComponent<AlertUIController>();
  // Left before Take, so without an alert box no notice is taken.
  if (!alert) return;
  if (std::string mes = SaveWriteNotice::Take(); !mes.empty()) alert->SetAlertMes(std::move(mes));
}
