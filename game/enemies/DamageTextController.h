// The floating number shown for every life change of a fighter, the egg or a build object: it
// hops up towards the camera while shrinking a little, faces the camera and fades out.
// Green for a gain, black for a loss, yellow for a critical hit.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class World;
}

class DamageTextController : public engine::Behaviour {
 public:
  static constexpr float kFadeWait = 0.2f;
  static constexpr float kFadeTime = 0.4f;
  static constexpr float kHopTime = 0.6f;

  // Colour components as the caller passes them (0 or 255); channels of 1 or more show full.
  float Red = 0, Green = 0, Blue = 0;
  engine::Ref<engine::GameObject> CameraTransform;

  // Creates a number from `templateName` at `position` showing `text`; the caller colours it.
  static DamageTextController* Create(engine::World& world, const std::string& templateName, engine::Vec3 position,
                                      const std::string& text);
  // The usual case: the absolute value of `zobun` at `position`, coloured by its sign.
  static DamageTextController* CreateZobun(engine::World& world, const std::string& templateName, engine::Vec3 position,
                                           int zobun);

  void SetZobun(int zobun);
  void SetColor(float r, float g, float b);
  void SetType(int kbn);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  engine::Routine FadeRoutine(float wait, float fade);
  void SetTextColor(engine::Vec4 c);

  bool started_ = false;
  bool wasDisabled_ = false;
};
