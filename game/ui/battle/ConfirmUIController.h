// The yes/no confirmation dialog: a message, the labels of its two buttons, and a handler that
// hears 1 (confirmed) or 0 (closed) after the dialog has hidden itself.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class ConfirmUIController : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> DispMes;
  engine::Ref<engine::ui::Text> BtnMes;
  engine::Ref<engine::ui::Text> CloseBtnMes;
  // Stays registered until a caller replaces it.
  std::function<void(int)> CompleteHandler;

  void SetConfirmMes(std::string mes);
  void SetConfrimBtnMes(std::string btnMes);
  void SetCloseBtnMes(std::string btnMes);
  void PushConfirmBtn();
  void PushCloseBtn();
  // Switches the dialog's canvas on or off.
  void Show(bool show);
  bool IsShown() const;

 private:
  void Answer(int result);
};
