/*
 * Registers the close handler, defined in the header, as an engine method.
 */
#include "game/training/YugoHelpController.h"

#include "engine/core/Methods.h"

ENGINE_METHODS(YugoHelpController, ENGINE_METHOD(YugoHelpController, PushCloseBtn));
