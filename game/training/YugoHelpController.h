// The help page of the fusion panel; its close button hides it.
#pragma once

#include "game/ui/battle/CommonBaseClass.h"

class YugoHelpController : public CommonBaseClass {
 public:
  void PushCloseBtn() { CanvasGroupEnable(false); }
};
