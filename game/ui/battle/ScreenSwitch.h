// Switching the battle's screens on and off (their canvas, or the object itself when it has none)
// and their buttons' pressable state, shared by the screens and the run controller.
#pragma once

namespace engine {
class GameObject;
}

namespace screens {

void Show(engine::GameObject* screen, bool show);
bool IsShown(const engine::GameObject* screen);
// The button on `button`, pressable or not.
void SetPressable(engine::GameObject* button, bool pressable);
bool IsPressable(const engine::GameObject* button);

}  // namespace screens
