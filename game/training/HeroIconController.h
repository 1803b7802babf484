// A hero's face, with a locked mark over a hero not yet unlocked.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
}

class HeroIconController : public engine::Behaviour {
 public:
  std::vector<int> HeroSprite;  // face sprite ids by hero number
  engine::Ref<engine::ui::Image> FaceImage;
  engine::Ref<engine::GameObject> RockImage;
  int shownHero = -1;

  void DispHero(int heroNo);
  void DispLock(bool locked);
};
