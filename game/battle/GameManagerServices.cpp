// The battle scene's buttons to the services around the game: the material exchange and the
// crystal shop behind the counters' "+" buttons, the store's review and its reminder, the support mail.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/frontend/InAppReviewFlow.h"
#include "game/frontend/KakinUIController.h"
#include "game/frontend/OpenMailer.h"
#include "game/frontend/ReviewReminderController.h"
#include "game/ui/battle/MaterialChangeDialogController.h"
#include "game/ui/battle/ScreenSwitch.h"

namespace {

// Resolves the reference and finds the component in one step, so callers need a single null test:
// null means either that the object is gone or that it has no T.
template <class T>
T* On(const engine::Ref<engine::GameObject>& o) {
  engine::GameObject* g = o.get();
  return g ? g->GetComponent<T>() : nullptr;
}

}  // namespace

// StartProc runs before the panel is shown. With no shop controller the press is logged and ends
// there, so an empty panel is not opened.
void GameManager::PushCrystalAddBtn() {
  auto* shop = On<KakinUIController>(KakinUI);
  if (!shop) {
    engine::LogError("shop: the battle scene has no crystal shop");
    return;
  }
  shop->StartProc();
  screens::Show(KakinUI.get(), true);
}

// The two material buttons share the one dialog in MtChangeUI and differ only in the number given
// to InitSetup: 0 here, 1 for the other. It is set on each press because the dialog may last have
// been opened by the other button.
void GameManager::PushMyEnegyAddBtn() {
  if (auto* dialog = On<MaterialChangeDialogController>(MtChangeUI)) dialog->InitSetup(0);
  screens::Show(MtChangeUI.get(), true);
}

void GameManager::PushMyKyokaAddBtn() {
  if (auto* dialog = On<MaterialChangeDialogController>(MtChangeUI)) dialog->InitSetup(1);
  screens::Show(MtChangeUI.get(), true);
}

void GameManager::PushReviewBtn() { InAppReviewFlow::Start(world()); }

void GameManager::OpenReviewReminder() { InAppReviewFlow::Start(world()); }

// The result tells the caller whether a reminder was opened; false means the dialog object or its
// controller is absent and nothing was shown.
bool GameManager::ShowReviewReminder() {
  auto* reminder = On<ReviewReminderController>(ReviewReminderDialog);
  if (!reminder) return false;
  reminder->Open();
  return true;
}

// The mailer is added on the first press and found again on later ones, so repeated presses do not
// pile up components.
void GameManager::PushSupportBtn() {
  auto* mailer = gameObject().GetComponent<OpenMailer>();
  if (!mailer) mailer = gameObject().AddComponent<OpenMailer>();
  mailer->OpenMailerProc();
}

void GameManager::AfterReviewReminderDialog() { PushPaueseEscapeBtn(); }

ENGINE_METHODS(GameManager, ENGINE_METHOD(GameManager, PushCrystalAddBtn),
               ENGINE_METHOD(GameManager, PushMyEnegyAddBtn), ENGINE_METHOD(GameManager, PushMyKyokaAddBtn),
               ENGINE_METHOD(GameManager, PushReviewBtn), ENGINE_METHOD(GameManager, OpenReviewReminder),
               ENGINE_METHOD(GameManager, ShowReviewReminder), ENGINE_METHOD(GameManager, PushSupportBtn),
               ENGINE_METHOD(GameManager, AfterReviewReminderDialog));
