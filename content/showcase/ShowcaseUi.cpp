/*
 * Builds a screen overlay under one canvas and ties its stick to an object on the stage.
 * BuildShowcaseUi lays out a countdown band, a sound button and a stick zone inside a safe-area
 * object, then adds the walker component to the given object and hands it the stick. From then on
 * the walker reads the stick's direction each frame and moves its object, so the stick has to
 * exist before the walker is linked.
 */
#include "content/showcase/ShowcaseUi.h"
#include "content/ui/Widgets.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Walks its object on the ground plane by the "move" stick.
struct ShowcaseStickWalker : Behaviour {
  Ref<ui::Joystick> stick;
  float speed = 3.0f;
  void Update() override {
    ui::Joystick* j = stick.get();
    if (!j) return;
    const Vec2 d = j->Direction();
    // Screen up walks away from the camera (+z), right walks right (+x).
    Vec3 p = transform().position() + Vec3(d.x, 0, d.y) * speed * world().time().deltaTime();
    const float r = glm::length(Vec2(p.x, p.z));
    // Holds the walker inside a circle of radius 5 around the origin by scaling x and z alike and
    // leaving the height alone. At x 6 and z 8 the distance is 10, both are halved, and it lands
    // on 3 and 4. The test also keeps a zero distance out of the division.
    if (r > 5.0f) p *= Vec3(5.0f / r, 1, 5.0f / r);
    transform().SetPosition(p);
  }
};

}  // namespace

void BuildShowcaseUi(World& w, GameObject* walker) {
  World::BuildBatch batch(w);
  GameObject* canvas = ui::CreateCanvas(w, "ShowcaseCanvas");
  GameObject* safe = ui::CreateUiObject(w, "SafeArea", &canvas->transform());
  safe->AddComponent<ui::SafeAreaFitter>();

  // The countdown in a dark band at the top.
  GameObject* band = ui::CreateUiObject(w, "CountdownBand", &safe->transform());
  band->GetComponent<ui::RectTransform>()->Place({0.5f, 0}, {0, 16}, {420, 64}, {0.5f, 0});
  auto* bandImage = band->AddComponent<ui::Image>();
  bandImage->color = Vec4(0.1f, 0.12f, 0.2f, 0.7f);
  bandImage->raycastTarget = false;
  ui::Text* countdown = uicontent::Label(w, "CntLb", &band->transform(), "敵の出現まで:120", {0.5f, 0.5f}, {0, 0},
                                         {400, 60}, 36, ui::HAlign::Center);
  countdown->color = Vec4(1.0f, 0.95f, 0.6f, 1.0f);

  // A button in the bottom-right corner that plays a sound.
  GameObject* button = ui::CreateUiObject(w, "SoundBtn", &safe->transform());
  button->GetComponent<ui::RectTransform>()->Place({1, 1}, {-40, -40}, {200, 90}, {1, 1});
  button->AddComponent<ui::Image>()->color = Vec4(0.95f, 0.55f, 0.25f, 1.0f);
  auto* b = button->AddComponent<ui::Button>();
  button->AddComponent<ui::KeyBinding>()->keys = ui::keys::kAttack;
  auto* source = button->AddComponent<audio::AudioSource>();
  source->playOnAwake = false;
  // The listener keeps a Ref and asks it at each click, so a source that has gone is passed over
  // instead of being used.
  Ref<audio::AudioSource> sourceRef = source;
  b->onClick.AddListener([sourceRef] {
    if (audio::AudioSource* s = sourceRef.get()) s->PlayOneShot(audio::AudioClip::Load("SeButtonPush"));
  });
  uicontent::Label(w, "Label", &button->transform(), "音を鳴らす", {0.5f, 0.5f}, {0, 0}, {200, 90}, 30,
                   ui::HAlign::Center);

  // The left half of the screen holds the floating move stick.
  GameObject* zone = ui::CreateUiObject(w, "MoveStickZone", &safe->transform());
  auto* zoneRect = zone->GetComponent<ui::RectTransform>();
  zoneRect->SetAnchorMin({0, 0});
  zoneRect->SetAnchorMax({0.5f, 1});
  zoneRect->SetOffsets({0, 0}, {0, 0});
  auto* stick = zone->AddComponent<ui::Joystick>();
  stick->stickName = "move";
  stick->UseMoveKeys();
  uicontent::Label(w, "StickHint", &safe->transform(), "左半分をドラッグ / WASD で移動", {0, 1}, {24, -24}, {560, 40},
                   24, ui::HAlign::Left);

  // Without a walker the overlay is still complete, but the stick moves nothing.
  if (walker) walker->AddComponent<ShowcaseStickWalker>()->stick = stick;
}
