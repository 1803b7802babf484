/*
 * Draws a bow string as two line segments that meet at a movable pull point. Start looks up the
 * child objects, hides the plain string mesh and creates the lines; after that FixedUpdate moves
 * the pull point according to StringKbn and redraws. SetStringKbn and SetArrowObj change that
 * state from outside: once an arrow is given, the point follows it until state 0 puts the point
 * back at rest.
 */
#include "game/defences/BowStringAction.h"

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

ENGINE_METHODS(BowStringAction, ENGINE_METHOD(BowStringAction, SetStringKbn));

namespace {
engine::GameObject* Child(engine::GameObject& root, const char* name) {
  engine::Transform* t = root.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}
}  // namespace

void BowStringAction::Start() {
  TopStringStart = Child(gameObject(), "TopStringStart");
  UnderStringStart = Child(gameObject(), "UnderStringStart");
  PullPt = Child(gameObject(), "PullPt");
  BaseString = Child(gameObject(), "string");
  HomingFlg = false;
  // Kept in local coordinates, so the rest position stays right when the bow moves or turns.
  if (engine::GameObject* p = PullPt.get()) basePos = p->transform().localPosition();
  if (engine::GameObject* s = BaseString.get())
    if (auto* r = s->GetComponent<engine::render::MeshRenderer>()) r->SetEnabled(false);
  for (auto* line : {&TopStringLine, &UnderStringLine}) {
    engine::GameObject* o = world().CreateGameObject("Line", &transform());
    auto* lr = o->AddComponent<engine::render::LineRenderer>();
    lr->positions.assign(2, engine::Vec3(0.0f));
    lr->SetWidth(0.02f);
    lr->SetColor(StringMaterial);
    *line = lr;
  }
  UpdateLines();
}

void BowStringAction::FixedUpdate() {
  const float dt = world().time().deltaTime();
  if (engine::GameObject* p = PullPt.get()) {
    engine::Transform& t = p->transform();
    // Movement is along the point's own right axis. In a step of 0.02 s state 2 moves it by 0.12
    // units and state 1 by -0.026.
    if (StringKbn == 2) t.SetPosition(t.position() + t.right() * (6.0f * dt));
    if (StringKbn == 1) t.SetPosition(t.position() + t.right() * (-1.3f * dt));
    // Comes after both moves, so the arrow's position wins over them in the same step.
    if (HomingFlg)
      if (engine::GameObject* arrow = ArrowObj.get()) t.SetPosition(arrow->transform().position());
  }
  UpdateLines();
}

void BowStringAction::UpdateLines() {
  engine::GameObject* top = TopStringStart.get();
  engine::GameObject* under = UnderStringStart.get();
  engine::GameObject* pull = PullPt.get();
  // With one of the three points gone, the lines keep their last positions.
  if (!top || !under || !pull) return;
  const engine::Vec3 pullAt = pull->transform().position();
  if (auto* l = TopStringLine.get()) l->positions = {top->transform().position(), pullAt};
  if (auto* l = UnderStringLine.get()) l->positions = {pullAt, under->transform().position()};
}

void BowStringAction::SetStringKbn(int kbn) {
  StringKbn = kbn;
  // States 1 and 2 leave the pull point and the homing alone; only 0 resets them.
  if (kbn != 0) return;
  if (engine::GameObject* p = PullPt.get()) p->transform().SetLocalPosition(basePos);
  HomingFlg = false;
}

void BowStringAction::SetArrowObj(engine::GameObject* argObj) {
  HomingFlg = true;
  ArrowObj = argObj;
}

void BowStringAction::DumpFields(nlohmann::ordered_json& out) const { out["StringKbn"] = StringKbn; }
