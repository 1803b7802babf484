// Reads the move stick for the hero's mover, each axis limited to ±0.65 on its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Joystick;
}
class PlayerMoveController;

class MLScript : public engine::Behaviour {
 public:
  static constexpr float JOYSTIC_LIMIT = 0.65f;

  engine::Ref<engine::ui::Joystick> MoveJoystick;
  engine::Ref<PlayerMoveController> M_PlayerMoveController;

  void Start() override;
  void Update() override;
};
