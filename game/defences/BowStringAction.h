// The archer's bow string: two lines from the bow's ends to the pull point, which draws back while
// aiming, snaps forward on release and rests otherwise.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::render {
class LineRenderer;
}

class BowStringAction : public engine::Behaviour {
 public:
  int StringKbn = 0;  // 0 rest, 1 drawing, 2 snapping forward
  engine::Ref<engine::GameObject> TopStringStart, UnderStringStart, PullPt, BaseString;
  engine::Ref<engine::render::LineRenderer> TopStringLine, UnderStringLine;
  engine::Vec4 StringMaterial{0.92f, 0.9f, 0.8f, 1.0f};
  engine::Vec3 basePos{0.0f};
  bool HomingFlg = false;
  engine::Ref<engine::GameObject> ArrowObj;

  void Start() override;
  void FixedUpdate() override;
  void SetStringKbn(int kbn);
  void SetArrowObj(engine::GameObject* argObj);
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  void UpdateLines();
};
