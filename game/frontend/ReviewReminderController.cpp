/*
 * Runs the rating dialog around one saved flag: opening copies the flag into the toggle, and both
 * buttons write it back and finish in CloseDialog. CloseDialog writes the record first, then hides
 * the dialog and tells the run controller last, so whatever the controller starts next finds the
 * answer stored and the dialog gone. Without a run controller the dialog still saves and closes.
 */
#include "game/frontend/ReviewReminderController.h"

#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "game/battle/GameManager.h"
#include "game/frontend/InAppReviewFlow.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/ScreenSwitch.h"

void ReviewReminderController::Awake() {
  if (!M_GM)
    if (engine::GameObject* gm = world().FindWithTag("GameManager")) M_GM = gm->GetComponent<GameManager>();
}

void ReviewReminderController::Open() {
  if (engine::ui::Toggle* t = NotDispTg.get()) t->SetIsOn(SaveData::Instance().NotDispReview, false);
  gameObject().SetActive(true);
  screens::Show(&gameObject(), true);
}

void ReviewReminderController::PushCloseBtn() {
  engine::ui::Toggle* t = NotDispTg.get();
  // A missing toggle counts as off, so the flag is then stored as false.
  SaveData::Instance().NotDispReview = t && t->isOn();
  CloseDialog();
}

void ReviewReminderController::PushReviewBtn() {
  SaveData::Instance().NotDispReview = true;
  InAppReviewFlow::Start(world());
  CloseDialog();
}

void ReviewReminderController::CloseDialog() {
  SaveData::Instance().Save();
  // The run controller found by its tag, as the dialog may outlive the reference it was given.
  GameManager* gm = nullptr;
  if (engine::GameObject* o = world().FindWithTag("GameManager")) gm = o->GetComponent<GameManager>();
  gameObject().SetActive(false);
  if (gm) gm->AfterReviewReminderDialog();
}

bool ReviewReminderController::IsShown() const {
  // Open both activates the object and shows it through the screen switch, so both conditions must
  // hold.
  return gameObject().activeInHierarchy() && screens::IsShown(&gameObject());
}

void ReviewReminderController::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = IsShown();
  const engine::ui::Toggle* t = NotDispTg.get();
  out["NotDispTg"] = t && t->isOn();
  out["NotDispReview"] = SaveData::Instance().NotDispReview;
}

ENGINE_METHODS(ReviewReminderController, ENGINE_METHOD(ReviewReminderController, Open),
               ENGINE_METHOD(ReviewReminderController, PushCloseBtn),
               ENGINE_METHOD(ReviewReminderController, PushReviewBtn),
               ENGINE_METHOD(ReviewReminderController, CloseDialog));
