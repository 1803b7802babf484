/*
 * Hands the stick's direction to the mover each frame, looking the stick up by name at the start
 * if none was set.
 */
#include "game/player/MLScript.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Joystick.h"
#include "game/player/PlayerMoveController.h"

void MLScript::Start() {
  M_PlayerMoveController = gameObject().GetComponent<PlayerMoveController>();
  if (!MoveJoystick)
    if (engine::GameObject* stick = world().FindIncludingInactive("MoveStick"))
      MoveJoystick = stick->GetComponentInChildren<engine::ui::Joystick>(true);
}

void MLScript::Update() {
  engine::ui::Joystick* stick = MoveJoystick.get();
  PlayerMoveController* mover = M_PlayerMoveController.get();
  if (!mover) return;
  // No stick means a zero direction, so the mover does not keep an old one.
  const engine::Vec2 d = stick ? stick->Direction() : engine::Vec2(0.0f);
  mover->RunAxis = {std::clamp(d.x, -JOYSTIC_LIMIT, JOYSTIC_LIMIT), std::clamp(d.y, -JOYSTIC_LIMIT, JOYSTIC_LIMIT)};
}
