// One placed soldier of the run, as the run controller lists them, oldest first.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct SoldierManager {
  engine::Ref<engine::GameObject> m_Instance;
};
