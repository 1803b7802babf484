// Shows one bonus-chest reward: a material picture with "x amount", or the heal picture with its text.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
class Image;
class CanvasGroup;
}  // namespace engine::ui

class AdGetItemDispController : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::CanvasGroup> GetItemObjsCG, GetEffectObjsCG;
  engine::Ref<engine::ui::Image> GetItemImage, GetEffectImage;
  engine::Ref<engine::ui::Text> GetItemValue, GetEffectText;
  std::array<std::string, 3> ItemSpList{"materialEnergy", "materialKyoka", "materialCrystal"};
  std::array<std::string, 1> EffectSpList{"effectHeal"};

  void InitSetup(int mtKbn, int mtValue);
  void DumpFields(nlohmann::ordered_json& out) const override;
};
