// One living enemy of the current day, as the run controller lists them in spawn order.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/enemies/EnemyController.h"

struct EnemyManager {
  engine::Ref<engine::GameObject> m_Instance;
  engine::Ref<EnemyController> m_EnemyController;
};
