// The egg: life rules with game over, floating numbers, enemy missiles, jewels, the explosion and
// the clear sequence; the fades and effect lifetimes; the enemy tint walk.
#include <gtest/gtest.h>

#include "engine/render/MeshExplosion.h"
#include "engine/render/MeshRenderer.h"
#include "game/defences/EffectController.h"
#include "game/defences/EggColorController.h"
#include "game/defences/FadeInScript.h"
#include "game/defences/FadeoutScript.h"
#include "game/defences/LifeCollisionManager.h"
#include "game/enemies/CombatFixture.h"
#include "game/player/ArrowMove.h"

namespace combattest {
namespace {

using engine::Vec4;
using engine::render::MeshRenderer;
using engine::render::PrimitiveShape;

// Drives the egg through damage, game over, explosion and clear, then checks the fades, the effect
// lifetime and the enemy tint on bare objects. Most egg tests call the run controller or the egg
// directly and then advance the world in fixed steps, because delays and fades only progress while
// stepping. SetUp adds a life label and a gauge to the fixture's egg so that life changes have
// somewhere to show. Where an object is expected to vanish, a Ref taken beforehand is tested
// instead of the raw pointer.
class EggTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    MakeEgg({0, 0, 0});
    label = world->CreateGameObject("LifeLb")->AddComponent<engine::ui::Text>();
    bar = world->CreateGameObject("LifeBar")->AddComponent<engine::ui::Image>();
    gm->lifeLabel = label;
    gm->baseLifeGage = bar;
  }
  // Gives the object a box mesh with its own start colour, so that fades and tints have a material
  // to change.
  MeshRenderer* Model(engine::GameObject* o, Vec4 colour) {
    return o->AddComponent<MeshRenderer>(engine::render::Primitive(PrimitiveShape::Box), colour);
  }
  // Builds a bare missile from just the tag, the kind and the attack value. It has no collider or
  // flight path, so a test hands it to TriggerBegin itself.
  engine::GameObject* Missile(int kbn, float mstAtk) {
    engine::GameObject* m = world->CreateGameObject("Fireball");
    m->tag = "Missile";
    auto* a = m->AddComponent<ArrowMove>();
    a->ArrowKbn = kbn;
    a->mstAtk = mstAtk;
    return m;
  }
  engine::ui::Text* label = nullptr;
  engine::ui::Image* bar = nullptr;
};

TEST_F(EggTest, LifeChangesShowTheLabelGaugeAndNumber) {
  gm->updateBaseLife(-37);
  const auto numbers = Numbers();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(TextOf(numbers[0]), "37");
  // The egg stands at the origin, so the number floats 2 above it.
  EXPECT_NEAR(numbers[0]->transform().position().y, 2, 1e-4f);
  EXPECT_EQ(label->text, "963/1000");
  gm->updateBaseLife(-13, false);
  EXPECT_EQ(Numbers().size(), 1u) << "no number without the display flag";
  EXPECT_EQ(label->text, "950/1000");
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.95f);
  // The total counts both hits, 37 + 13 = 50, including the one that showed no number.
  EXPECT_EQ(gm->eggAllDamage, 50);
  // 950 + 500 would be 1450; life is capped at the maximum of 1000.
  gm->updateBaseLife(500, true);
  EXPECT_EQ(gm->baseLife, 1000);
  EXPECT_EQ(gm->eggAllDamage, 50) << "healing adds nothing to the damage total";
  gm->updateBaseLife(0, false);
  EXPECT_EQ(label->text, "1000/1000");
}

TEST_F(EggTest, LifeReachingZeroEntersGameOverOnce) {
  gm->updateBaseLife(-1000, false);
  EXPECT_EQ(gm->baseLife, 0);
  EXPECT_EQ(gm->crState, GameManager::STATE_ENSHUTU);
  EXPECT_EQ(gm->eggDestroyCnt, 1);
  // Once life is 0, both further hits and healing are ignored. Otherwise the total would read 1010
  // and the egg would come back with 100. The display flag is set on purpose, to show that no
  // number appears either.
  gm->updateBaseLife(-10, true);
  gm->updateBaseLife(100, true);
  EXPECT_EQ(gm->baseLife, 0);
  EXPECT_EQ(gm->eggAllDamage, 1000);
  EXPECT_EQ(gm->eggDestroyCnt, 1);
  EXPECT_TRUE(Numbers().empty());
  // The egg shatters 2 s later.
  StepSeconds(1.9f);
  EXPECT_FALSE(egg->exploded);
  StepSeconds(0.2f);
  EXPECT_TRUE(egg->exploded);
}

TEST_F(EggTest, OnlyEnemyMissilesHurtTheEgg) {
  engine::GameObject* trigger = world->CreateGameObject("LifeTrigger", &egg->transform());
  auto* lcm = trigger->AddComponent<LifeCollisionManager>();
  // Kind 0 leaves the egg alone even with an attack of 50; only kind 1 counts as an enemy's.
  lcm->TriggerBegin(*Missile(0, 50));
  EXPECT_EQ(gm->baseLife, 1000);
  // The fraction is dropped: 30.7 takes 30 and leaves 970, where rounding would leave 969.
  lcm->TriggerBegin(*Missile(1, 30.7f));
  EXPECT_EQ(gm->baseLife, 970);
  engine::GameObject* other = world->CreateGameObject("Enemy");
  other->tag = "Enemy";
  lcm->TriggerBegin(*other);
  EXPECT_EQ(gm->baseLife, 970);
}

TEST_F(EggTest, JewelsTakeTheMaterialOfTheLevel) {
  engine::GameObject* eggModel = &egg->transform().Find("Egg")->gameObject();
  auto* colours = eggModel->AddComponent<EggColorController>();
  std::vector<MeshRenderer*> jewels;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* j = world->CreateGameObject("Jewel", &eggModel->transform());
    jewels.push_back(Model(j, Vec4(1)));
    colours->EggJewels.emplace_back(j);
  }
  // Entry i has red 0.1 x i, so the red channel alone tells which entry a jewel received.
  for (int i = 0; i < 6; ++i) colours->JewelColor.push_back({Vec4(0.1f * i, 0, 0, 1)});
  Step();
  EXPECT_FLOAT_EQ(jewels[0]->material.color.r, 0) << "level material 0 at creation";
  // The argument is a zero-based index: level 6 passes 5, whose red is 0.5.
  colours->UpdateEggColor(6 - 1);
  for (auto* j : jewels) EXPECT_FLOAT_EQ(j->material.color.r, 0.5f);
  egg->EggActive(false);
  EXPECT_FALSE(eggModel->activeSelf());
  // The jewels hang under the model, yet their own active flag is checked too, not just that of
  // the model.
  EXPECT_FALSE(jewels[1]->gameObject().activeSelf());
  egg->EggActive(true);
  EXPECT_TRUE(jewels[1]->gameObject().activeSelf());
}

TEST_F(EggTest, ExplosionHidesTheModelAndScattersPieces) {
  engine::GameObject* eggModel = &egg->transform().Find("Egg")->gameObject();
  // The model gets a mesh before the explosion is started, as the pieces are made from it.
  Model(eggModel, Vec4(1, 1, 0.8f, 1));
  egg->EggExprosionProc();
  EXPECT_FALSE(eggModel->activeSelf());
  auto* explosion = world->FindObjectOfType<engine::render::MeshExplosion>();
  ASSERT_NE(explosion, nullptr);
  ASSERT_GT(explosion->pieces.size(), 2u);
  engine::GameObject* piece = explosion->pieces.front().object.get();
  // The start is copied by value, since the same transform moves during the steps that follow. The
  // raw piece pointer is used only while the explosion still exists.
  const engine::Vec3 start = piece->transform().position();
  StepSeconds(0.3f);
  EXPECT_GT(glm::distance(piece->transform().position(), start), 0.5f);
  StepSeconds(3.0f);
  EXPECT_EQ(world->FindObjectOfType<engine::render::MeshExplosion>(), nullptr);
}

TEST_F(EggTest, ClearFadesTheEggAndItsJewels) {
  engine::GameObject* eggModel = &egg->transform().Find("Egg")->gameObject();
  Model(eggModel, Vec4(1));
  auto* colours = eggModel->AddComponent<EggColorController>();
  engine::GameObject* jewel = world->CreateGameObject("Jewel", &eggModel->transform());
  Model(jewel, Vec4(1));
  colours->EggJewels.emplace_back(jewel);
  engine::Ref<engine::GameObject> model(eggModel), gem(jewel);
  egg->ClearProck();
  ASSERT_NE(eggModel->GetComponent<FadeoutScript>(), nullptr);
  EXPECT_FLOAT_EQ(eggModel->GetComponent<FadeoutScript>()->FadeoutTime, 3.5f);
  // The jewel has the shorter fade: it is gone by 1.6 s, while the model with its 3.5 s is still
  // there. At 3.6 s the model has gone as well.
  StepSeconds(1.6f);
  EXPECT_FALSE(gem);
  EXPECT_TRUE(model);
  StepSeconds(2.0f);
  EXPECT_FALSE(model);
}

TEST_F(EggTest, FadeOutDestroysItsObjectJustAfterTheAlphaPassesZero) {
  engine::GameObject* o = world->CreateGameObject("Piece");
  MeshRenderer* r = Model(o, Vec4(0.2f, 0.4f, 0.6f, 1));
  o->AddComponent<FadeoutScript>()->FadeoutTime = 1.5f;
  engine::Ref<engine::GameObject> ref(o);
  // 38 steps make 0.76 s, so alpha is about 1 - 0.76 / 1.5 = 0.49. The colour channels must stay
  // as they were.
  StepSeconds(0.76f);
  EXPECT_NEAR(r->material.color.a, 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(r->material.color.b, 0.6f);
  // At 1.46 s alpha is still about 0.03 and the object lives; at 1.56 s the fade has passed zero
  // and the object is destroyed.
  StepSeconds(0.7f);
  EXPECT_TRUE(ref);
  StepSeconds(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(EggTest, FadeInRaisesEveryPartAndSwitchesOff) {
  engine::GameObject* o = world->CreateGameObject("Title");
  MeshRenderer* top = Model(o, Vec4(1, 0, 0, 1));
  engine::GameObject* child = world->CreateGameObject("Child", &o->transform());
  MeshRenderer* low = Model(child, Vec4(0, 1, 0, 1));
  auto* fade = o->AddComponent<FadeInScript>();
  fade->FadeinTime = 1.0f;
  // The parts start opaque, and the first step must already bring them down to near zero, or the
  // object would flash before fading in.
  Step();
  EXPECT_NEAR(low->material.color.a, 0, 0.03f);
  StepSeconds(0.5f);
  EXPECT_NEAR(top->material.color.a, 0.5f, 0.05f);
  EXPECT_NEAR(low->material.color.a, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(low->material.color.g, 1);
  // 1.12 s have now passed, beyond the 1 s fade. The script disables itself but leaves the object
  // and its full alpha in place.
  StepSeconds(0.6f);
  EXPECT_FALSE(fade->enabled());
  EXPECT_GT(low->material.color.a, 1.0f - 1e-5f);
}

TEST_F(EggTest, EffectLivesItsLifetime) {
  engine::GameObject* o = world->CreateGameObject("Spark");
  o->AddComponent<EffectController>()->LifeTime = 0.5f;
  engine::Ref<engine::GameObject> ref(o);
  // 23 steps reach 0.46 s, just short of the lifetime; five more reach 0.56 s, just past it.
  StepSeconds(0.46f);
  EXPECT_TRUE(ref);
  StepSeconds(0.1f);
  EXPECT_FALSE(ref);
}

// Uses the plain combat fixture, as the tint needs neither an egg nor a life display.
class TintTest : public CombatFixture {};

TEST_F(TintTest, WalkTintsPartsButSkipsEffectChildren) {
  const Vec4 own(0.2f, 0.4f, 0.6f, 1);
  const Vec4 appear(0.6888f, 0.1167f, 0, 1);
  engine::GameObject* enemy = world->CreateGameObject("Enemy");
  auto add = [&](engine::GameObject* o) {
    return o->AddComponent<MeshRenderer>(engine::render::Primitive(PrimitiveShape::Box), own);
  };
  MeshRenderer* body = add(enemy);
  engine::GameObject* arm = world->CreateGameObject("Arm", &enemy->transform());
  MeshRenderer* armR = add(arm);
  engine::GameObject* fx = world->CreateGameObject("Aura", &enemy->transform());
  fx->tag = "Effect";
  MeshRenderer* fxR = add(fx);
  // This child has no tag of its own. It must still be skipped, because the walk leaves out
  // everything below an effect object.
  engine::GameObject* underFx = world->CreateGameObject("Spark", &fx->transform());
  MeshRenderer* underFxR = add(underFx);
  auto* tint = enemy->AddComponent<EnemyAppearEffectController>();
  // The own colours are recorded before the first tint covers them; they are what the fade returns
  // to.
  tint->SetBaseColor();
  tint->SetChangeColor(1, appear, 2.0f);
  EXPECT_EQ(body->material.color, appear);
  StepSeconds(1.0f);
  // Halfway through the 2 s fade the colour is the even mix of tint and own colour, for example
  // red (0.2 + 0.6888) / 2 = 0.4444.
  const Vec4 mean = (own + appear) * 0.5f;
  EXPECT_NEAR(armR->material.color.r, mean.r, 0.02f);
  EXPECT_NEAR(armR->material.color.g, mean.g, 0.02f);
  EXPECT_EQ(fxR->material.color, own);
  EXPECT_EQ(underFxR->material.color, own);
  // A slow during the fade paints its colour at once, holds it 5 s, then the own colours return.
  const Vec4 slow(0.3915f, 0.5221f, 1, 1);
  tint->SetChangeColor(2, slow, 5.0f);
  EXPECT_EQ(armR->material.color, slow);
  StepSeconds(4.9f);
  EXPECT_EQ(body->material.color, slow);
  StepSeconds(0.2f);
  // The second tint began in the middle of a fade, yet the end colour is the recorded one and not
  // the half-mixed colour it interrupted.
  EXPECT_EQ(body->material.color, own);
  EXPECT_FALSE(tint->enabled());
  EXPECT_EQ(fxR->material.color, own);
}

}  // namespace
}  // namespace combattest
