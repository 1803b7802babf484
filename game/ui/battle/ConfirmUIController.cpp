/*
 * Fills the dialog's labels and turns its two buttons into one answer. Both buttons go through
 * Answer, which hides the dialog and then passes 1 or 0 to CompleteHandler. The handler is kept
 * after the call, so a caller reusing the dialog must set its own before showing it.
 */
#include "game/ui/battle/ConfirmUIController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/ui/battle/ScreenSwitch.h"

namespace {
void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (engine::ui::Text* t = label.get()) t->text = std::move(text);
}
}  // namespace

void ConfirmUIController::SetConfirmMes(std::string mes) { SetText(DispMes, std::move(mes)); }
void ConfirmUIController::SetConfrimBtnMes(std::string btnMes) { SetText(BtnMes, std::move(btnMes)); }
void ConfirmUIController::SetCloseBtnMes(std::string btnMes) { SetText(CloseBtnMes, std::move(btnMes)); }

void ConfirmUIController::Show(bool show) { screens::Show(&gameObject(), show); }

bool ConfirmUIController::IsShown() const { return screens::IsShown(&gameObject()); }

void ConfirmUIController::Answer(int result) {
  // Hidden first, so that the handler may show the dialog again.
  Show(false);
  // Calling an empty std::function would throw, so without a handler an answer just closes the
  // dialog.
  if (CompleteHandler) {
    auto handler = CompleteHandler;  // the handler may replace itself
    handler(result);
  }
}

void ConfirmUIController::PushConfirmBtn() { Answer(1); }
void ConfirmUIController::PushCloseBtn() { Answer(0); }

ENGINE_METHODS(ConfirmUIController, ENGINE_METHOD(ConfirmUIController, PushConfirmBtn),
               ENGINE_METHOD(ConfirmUIController, PushCloseBtn), ENGINE_METHOD(ConfirmUIController, SetConfirmMes),
               ENGINE_METHOD(ConfirmUIController, Show));
