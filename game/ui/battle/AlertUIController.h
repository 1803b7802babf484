// The alert box (tag "AlertUI"): one short message, shown until its close button; a new message
// replaces the one shown.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class AlertUIController : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> AlertMes;

  void SetAlertMes(std::string dispMes);
  void PushCloseBtn();
  bool IsShown() const;
};
