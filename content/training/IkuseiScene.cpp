// The training scene "IkuseiScene": the chosen hero turning on a pedestal at the left, the tabs
// and the back button at the top, the enhancement-material counter, the five panels at the right,
// and the alert box. Loaded in place of the battle from the menu, or on top of a running battle.
#include <cmath>
#include <memory>
#include <string>

#include "content/combat/Parts.h"
#include "content/combat/SwordSprites.h"
#include "content/frontend/FrontSprites.h"
#include "content/training/TrainingPanels.h"
#include "content/training/TrainingSprites.h"
#include "content/training/TrainingWidgets.h"
#include "content/ui/Widgets.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RigPose.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SFXManager.h"
#include "game/rules/ShareGameManager.h"
#include "game/training/IkuseiManager.h"
#include "game/training/PreviewFraming.h"
#include "game/ui/battle/AlertUIController.h"

namespace trainingcontent {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::World;
using engine::render::PrimitiveShape;

// Turns the pedestal, and the hero standing on it, about y in real time.
struct Turntable : engine::Behaviour {
  // At 24 degrees a second a full turn takes 15 seconds.
  float degreesPerSecond = 24.0f;
  void Update() override {
    Vec3 e = transform().localEulerAngles();
    // Unscaled time keeps the pedestal turning at the same rate even when the game's time scale is
    // slowed or set to zero.
    e.y += degreesPerSecond * world().time().unscaledDeltaTime();
    transform().SetLocalEulerAngles(e);
  }
};

// Lights up the tab whose panel is shown.
struct TabMarker : engine::Behaviour {
  Ref<IkuseiManager> hub;
  std::string panel;
  Ref<GameObject> mark;
  void LateUpdate() override {
    // The mark follows the hub by asking it each frame, so a tab change needs no call to the
    // markers. If the hub has gone the mark is switched off, because h is tested before ShownTab()
    // is read.
    const IkuseiManager* h = hub.get();
    if (GameObject* m = mark.get()) m->SetActive(h && h->ShownTab() == panel);
  }
};

// Opens the first tab once the hub has set itself up.
struct FirstTab : engine::Behaviour {
  Ref<IkuseiManager> hub;
  void Start() override {
    if (IkuseiManager* h = hub.get()) h->PushSobiUIBtn();
  }
};

// The hero's stance in the training grounds: the sword held up before the chest, a slow breath.
std::shared_ptr<const engine::AnimatorController> IkuseiAnimator() {
  // Built on the first call and kept for the life of the program, so loading the scene again
  // reuses the same controller. It is held as const because those users share it.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>("IkuseiScene");
    c->Float("AtkSpeed", 1.0f);
    // In each track the key at 1 repeats the key at 0, so the pose ends where it began and the
    // next round starts without a jump. Keep the two equal when changing the stance.
    c->AddState("Stand", 2.4f, true)
        .Pose(engine::PoseClip()
                  .Move("Body", {{0, {0, 0, 0}}, {0.5f, {0, -0.025f, 0}}, {1, {0, 0, 0}}})
                  .Rotate("Head", {{0, {0, -8, 0}}, {0.5f, {-4, 8, 0}}, {1, {0, -8, 0}}})
                  .Rotate("ArmL", {{0, {0, 0, -12}}, {0.5f, {0, 0, -15}}, {1, {0, 0, -12}}})
                  .Rotate("ArmR", {{0, {-28, 0, 6}}, {0.5f, {-33, 0, 8}}, {1, {-28, 0, 6}}}));
    c->Validate();
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

// What hangs under the hub's transform turns, since the Turntable is added to the hub's own
// object: the pedestal, its marks and the hero's place. The light, the camera and the floor have
// no such parent and stand still.
void BuildStage(World& w, IkuseiManager& hub) {
  GameObject* sun = w.CreateGameObject("Directional Light");
  sun->transform().SetEulerAngles({40, 30, 0});
  auto* light = sun->AddComponent<engine::render::Light>();
  light->intensity = 0.85f;
  light->ambientColor = Vec3(0.45f, 0.47f, 0.58f);
  light->shadowDistance = 8.0f;

  GameObject* cam = w.CreateGameObject("MainCamera");
  cam->tag = "MainCamera";
  // The hero stands in the left third of the screen whatever its shape, the panels take the rest.
  cam->transform().SetPosition({3.3f, 1.5f, -5.4f});
  // The camera and its target share x 3.3, so it looks straight along z and only tips down a
  // little, 0.45 over a distance of 5.4. A pedestal around x 0 therefore appears left of the
  // centre.
  cam->transform().LookAt({3.3f, 1.05f, 0.0f});
  auto* camera = cam->AddComponent<engine::render::Camera>();
  cam->AddComponent<PreviewFraming>();
  camera->backgroundColor = Vec4(0.2f, 0.25f, 0.4f, 1);
  camera->fogStart = 30.0f;
  camera->fogEnd = 80.0f;

  combatcontent::Part(w, "Floor", nullptr, PrimitiveShape::Cylinder, {0, -0.06f, 3}, {30, 0.1f, 30},
                      Vec4(0.32f, 0.36f, 0.5f, 1));
  Transform* t = &hub.transform();
  combatcontent::Part(w, "Pedestal", t, PrimitiveShape::Cylinder, {0, -0.05f, 0}, {1.6f, 0.12f, 1.6f},
                      Vec4(0.85f, 0.72f, 0.4f, 1));
  combatcontent::Part(w, "PedestalTop", t, PrimitiveShape::Cylinder, {0, 0.02f, 0}, {1.4f, 0.04f, 1.4f},
                      Vec4(0.95f, 0.9f, 0.75f, 1));
  // Four marks a quarter turn apart, 1.5708 being half of pi: i = 0 gives x 0 and z 0.62, i = 1
  // gives x 0.62 and z about 0, and the other two lie opposite. They make the turning of the round
  // plate visible.
  for (int i = 0; i < 4; ++i)
    combatcontent::Part(
        w, "PedestalMark", t, PrimitiveShape::Box,
        {0.62f * std::sin(1.5708f * static_cast<float>(i)), 0.045f, 0.62f * std::cos(1.5708f * static_cast<float>(i))},
        {0.12f, 0.02f, 0.12f}, Vec4(0.45f, 0.55f, 0.9f, 1));
  // The hero's place: the hub puts the chosen hero here.
  GameObject* place = w.CreateGameObject("Player", t);
  place->tag = "Player";
  // The camera stands on the negative z side, so the half turn starts the hero off facing it.
  place->transform().SetLocalEulerAngles({0, 180, 0});
  combatcontent::Part(w, "Body", &place->transform(), PrimitiveShape::Capsule, {0, 1, 0}, {0.8f, 1, 0.8f},
                      Vec4(0.3f, 0.45f, 0.85f, 1));
  hub.gameObject().AddComponent<Turntable>();
}

void BuildTopBar(World& w, IkuseiManager& hub) {
  GameObject* canvas = nullptr;
  Transform* safe = SafeCanvas(w, "IkuseiUICanvas", 10, &canvas);
  Ref<IkuseiManager> ref = &hub;
  ui::BindBackKeys(*PushButton(w, "BackBtn", safe, "戻る", {0, 0}, {20, 16}, {150, 72}, kGreyLook, [ref] {
    if (IkuseiManager* h = ref.get()) {
      training::PlayButton(h->E_SFX);
      h->PushBackBtn();
    }
  }));
  // Five tabs of 156 with four gaps of 10 take 820, so they fit in one row of this 830 wide box. A
  // sixth tab would need a wider box or narrower cells.
  GameObject* tabs = uicontent::UiBox(w, "Tabs", safe, {0, 0}, {190, 16}, {830, 72}, {0, 0});
  auto* grid = tabs->AddComponent<ui::GridLayout>();
  grid->SetCellSize({156, 72});
  grid->SetSpacing({10, 0});
  grid->SetFitHeight(false);
  struct Tab {
    const char* name;
    const char* caption;
    const char* panel;
    void (IkuseiManager::*push)();
  };
  // The third column is the text that TabMarker compares with ShownTab(), so it has to match what
  // the hub reports letter for letter, or the tab's mark stays dark.
  const Tab kTabs[] = {{"SobiTabBtn", "装備", "SobiUI", &IkuseiManager::PushSobiUIBtn},
                       {"KyokaTabBtn", "強化", "KyokaUI", &IkuseiManager::PushKyokaUIBtn},
                       {"HeroBtn", "ヒーロー", "HeroUI", &IkuseiManager::PushHeroUIBtn},
                       {"HihoBtn", "秘宝", "HihouUI", &IkuseiManager::PushHihouBtn},
                       {"YugoTabBtn", "融合", "YugoUI", &IkuseiManager::PushYugoBtn}};
  for (const Tab& tab : kTabs) {
    // The member pointer is copied into the handler, because the table it comes from is a local
    // that is gone by the time a tab is clicked.
    ui::Button* b = PushButton(w, tab.name, &tabs->transform(), tab.caption, {0, 0}, {0, 0}, {156, 72}, kTabLook,
                               [ref, push = tab.push] {
                                 if (IkuseiManager* h = ref.get()) {
                                   training::PlayButton(h->E_SFX);
                                   (h->*push)();
                                 }
                               });
    auto* marker = b->gameObject().AddComponent<TabMarker>();
    marker->hub = &hub;
    marker->panel = tab.panel;
    marker->mark =
        &Plate(w, "Selected", &b->transform(), {0.5f, 1}, {0, 2}, {120, 8}, {0.5f, 1}, 4, kGold, kGold, kGold)
             ->gameObject();
    if (std::string(tab.name) == "HeroBtn") hub.HeroBtn = &b->gameObject();
    if (std::string(tab.name) == "HihoBtn") hub.HihoBtn = &b->gameObject();
  }

  // The enhancement material, shown with the panels that spend it.
  GameObject* counter =
      &Plate(w, "MtKyokaInfo", safe, {0, 0}, {20, 104}, {kLeftColumnWidth, 64}, {0, 0}, 28)->gameObject();
  auto* group = counter->AddComponent<ui::CanvasGroup>();
  // Starts invisible and lets touches through to what lies under it; the hub receives the group
  // and with it the means to show the counter.
  group->SetAlpha(0);
  group->SetBlocksRaycasts(false);
  hub.MtKyokaInfoCG = group;
  Picture(w, "Icon", &counter->transform(), {0, 0.5f}, {12, -2}, {46, 46}, {0, 0.5f}, frontcontent::KyokaIcon());
  Text(w, "Caption", &counter->transform(), "強化素材", {0, 0.5f}, {66, -2}, {140, 40}, 24, ui::HAlign::Left, kSoft);
  hub.MtKyokaTx = uicontent::Punchy(
      Text(w, "MtKyokaTx", &counter->transform(), "0", {1, 0.5f}, {-20, -3}, {200, 50}, 36, ui::HAlign::Right));
}

void BuildAlert(World& w, IkuseiManager& hub) {
  GameObject* canvas = nullptr;
  // Sort 50 puts the alert above the top bar, which uses 10.
  Transform* safe = SafeCanvas(w, "AlertUI", 50, &canvas);
  canvas->tag = "AlertUI";
  auto* alert = canvas->AddComponent<AlertUIController>();
  GameObject* box = DialogPanel(w, safe, {0.5f, 0.5f}, {0, 0}, {760, 320});
  alert->AlertMes = Text(w, "AlertMes", &box->transform(), "", {0.5f, 0}, {0, 40}, {680, 160}, 30, ui::HAlign::Center,
                         engine::Vec4(1.0f), true);
  Ref<AlertUIController> ref = alert;
  ui::BindBackKeys(
      *PushButton(w, "CloseBtn", &box->transform(), "閉じる", {0.5f, 1}, {0, -26}, {220, 70}, kBlueLook, [ref] {
        if (AlertUIController* a = ref.get()) a->PushCloseBtn();
      }));
  // Only the canvas is switched off. The object and its controller stay in place, so the alert can
  // be reached through hub.E_AUC while nothing is drawn.
  canvas->GetComponent<ui::Canvas>()->SetEnabled(false);
  hub.E_AUC = alert;
}

void BuildIkuseiScene(World& w) {
  World::BuildBatch batch(w);
  combatcontent::RegisterSwordSprites();
  // Opened on its own (a test, a developer), the scene brings the cross-scene object; when the
  // battle made one before, this copy removes itself.
  if (!ShareGameManager::Instance()) w.CreateGameObject("ShareGameManager")->AddComponent<ShareGameManager>();
  GameObject* sfxObj = w.CreateGameObject("SFXManager");
  sfxObj->AddComponent<engine::audio::AudioSource>()->playOnAwake = false;
  auto* sfx = sfxObj->AddComponent<SFXManager>();

  GameObject* hubObj = w.CreateGameObject("IkuseiManager");
  auto* hub = hubObj->AddComponent<IkuseiManager>();
  // Set before the builders run: the panels copy E_SFX into their controllers and click handlers
  // while they are built, and a later assignment would not reach those copies. The top bar
  // differs, as its handlers read E_SFX from the hub at each click.
  hub->E_SFX = sfx;
  hub->IkuseiSceneAnimator = IkuseiAnimator();
  BuildStage(w, *hub);
  BuildTopBar(w, *hub);
  BuildSobiPanel(w, *hub);
  BuildKyokaPanel(w, *hub);
  BuildHeroPanel(w, *hub);
  BuildHihouPanel(w, *hub);
  BuildYugoPanel(w, *hub);
  BuildAlert(w, *hub);
  // Added last, when the builders have already given the hub its canvases. FirstTab then waits for
  // Start before it pushes the tab.
  w.CreateGameObject("FirstTab")->AddComponent<FirstTab>()->hub = hub;
}

}  // namespace

}  // namespace trainingcontent

ENGINE_SCENE(IkuseiManager::kSceneName, trainingcontent::BuildIkuseiScene);
