// Shows the save notices (saving failed, saving works again) in the alert box it sits on.
#pragma once

#include "engine/core/Component.h"

class SaveNoticeController : public engine::Behaviour {
 public:
  void Update() override;
};
