// The menu's scene is alive while the menu is up: the hero idles beside the egg, the egg breathes
// and clouds drift across the sky. Outside the menu its figures are hidden and the egg keeps its
// own size; nothing here touches the run.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameManager;

class MenuLife : public engine::Behaviour {
 public:
  static constexpr float kBreathRate = 2.2f;     // radians a second
  static constexpr float kBreathDepth = 0.025f;  // of the egg's height
  static constexpr float kCloudSpeed = 0.9f;     // metres a second
  static constexpr float kCloudSpan = 70.0f;     // a cloud leaving one side comes back on the other

  engine::Ref<engine::GameObject> MenuUI;
  engine::Ref<GameManager> E_GM;
  engine::Ref<engine::GameObject> Scenery;  // the menu's own figures: the hero and the clouds
  engine::Ref<engine::GameObject> Egg;
  std::vector<engine::Ref<engine::GameObject>> Clouds;
  engine::Vec3 CloudDirection{1.0f, 0.0f, 0.0f};
  engine::Vec3 CloudCentre{0.0f};

  void Start() override;
  void Update() override;
  // The egg's scale `t` seconds into the menu, from its own scale.
  static engine::Vec3 BreathScale(engine::Vec3 base, float t);
  bool Alive() const { return alive_; }
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  void SetAlive(bool alive);
  bool alive_ = false;
  float clock_ = 0.0f;
  engine::Vec3 eggScale_{1.0f};
};
