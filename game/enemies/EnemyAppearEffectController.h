// Tints every visible part of an enemy: the red-orange of its appearance fading to its own
// colours, and the held colours of the treasure stop and slow. Parts tagged "Effect" keep theirs.
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class EnemyAppearEffectController : public engine::Behaviour {
 public:
  float ChangeColorTime = 0;
  engine::Vec4 StartColor{1.0f};
  int ChangeColorKbn = 0;
  float Zero2one = 0;
  float AddZero2OnePerSec = 0;
  float delta = 0;
  // Own colour of every tinted part, by the part's object.
  std::map<const engine::GameObject*, engine::Vec4> colorMap;

  void SetBaseColor();
  void SetChangeColor(int argKbn, engine::Vec4 argColor, float argTime);
  // kbn 0 records, 1 lerps own -> tint, 2 lerps tint -> own, 99 restores.
  void MaterialEdit(int kbn, engine::GameObject* obj, engine::Vec4 setColor, float setColorPer);

  void Update() override;
  void DumpFields(nlohmann::ordered_json& out) const override;
};
