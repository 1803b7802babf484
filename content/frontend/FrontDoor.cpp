/*
 * Builds the title, the main menu, the level select and the cover of a locked level, and joins
 * them to the objects of the battle scene. BuildFrontDoor runs the builders in an order set by
 * what they pass on: the menu's controller goes into the level select, and the OpningManager must
 * exist before the title canvas, which fills in its notice. The three canvases leave their
 * builders disabled and the two battle lights inactive, while the title's set and its light stay
 * active. Button callbacks hold an engine::Ref to their controller and test it at each press, so a
 * press after the controller is gone does nothing.
 */
#include "content/frontend/FrontDoor.h"
#include "content/ui/Widgets.h"

#include <cmath>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "content/combat/CharacterRigs.h"
#include "content/combat/FieldModels.h"
#include "content/combat/Parts.h"
#include "content/frontend/FrontSprites.h"
#include "content/frontend/FrontWidgets.h"
#include "content/frontend/MenuScenery.h"
#include "content/frontend/RecordsScreens.h"
#include "content/frontend/ServiceDialogs.h"
#include "content/ui/Plates.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"
#include "game/frontend/LevelSelectBtnController.h"
#include "game/frontend/LevelSelectUIController.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/OpningManager.h"
#include "game/rules/SaveData.h"
#include "game/ui/battle/SafeAreaPadding.h"

namespace frontcontent {

namespace {

using uicontent::UiBox;

using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::render::PrimitiveShape;
namespace ui = engine::ui;

// The title and the menu share one sort order, while the level select has a higher one because it
// opens as a panel over the menu.
constexpr int kTitleSort = 20;
constexpr int kMenuSort = 20;
constexpr int kLevelSelectSort = 30;
// The title's set piece stands away from the battle field, so that nothing of the field shows.
const Vec3 kTitleOrigin{300.0f, 0.0f, 0.0f};

using frontcontent::kGold;
using frontcontent::kInk;
using frontcontent::kWhite;
using uicontent::kPanelBorder;
using uicontent::kPanelBottom;
using uicontent::kPanelTop;

// Pulses the alpha of its text, in real time so that it blinks whatever the game's time scale.
struct TitleBlink : engine::Behaviour {
  // Seconds for one full blink, from bright through faint and back to bright.
  float period = 1.6f;
  void Update() override {
    if (auto* t = gameObject().GetComponent<ui::Text>()) {
      const float phase = static_cast<float>(world().time().unscaledTime()) * 6.2831853f / period;
      // The cosine keeps alpha between 0.10 and 1.0. With a period of 1.6 it is 1.0 at time 0,
      // 0.55 at 0.4 s and 0.10 at 0.8 s, so the text never vanishes fully. The colour's other
      // channels are left as they were.
      t->color.a = 0.55f + 0.45f * std::cos(phase);
    }
  }
};

// Turns its object slowly about y (the hero on the title breathing and looking around).
struct TitleSway : engine::Behaviour {
  // The swing to each side of baseYaw, so the whole sweep is twice this.
  float degrees = 6.0f;
  float period = 5.0f;
  float baseYaw = 0.0f;
  // The resting yaw is taken once, so the object must have its rotation before this component
  // wakes; TitleHero sets the angles first and adds the component after.
  void Awake() override { baseYaw = transform().localEulerAngles().y; }
  void Update() override {
    const float t = static_cast<float>(world().time().unscaledTime());
    // The current angles are read back so that x and z survive; only y is replaced.
    Vec3 e = transform().localEulerAngles();
    // The yaw is worked out from baseYaw and the clock, not added to the last frame's value, so it
    // cannot drift. The title's hero, with a base of 160, swings between 154 and 166 degrees.
    e.y = baseYaw + degrees * std::sin(t * 6.2831853f / period);
    transform().SetLocalEulerAngles(e);
  }
};

using uicontent::OutlinedLabel;
using uicontent::Picture;
using uicontent::Plate;

// Adds a local rotation in degrees to what Part builds; without one the piece is set to no
// rotation.
GameObject* Shape(engine::World& w, const char* name, Transform* parent, PrimitiveShape shape, Vec3 pos, Vec3 scale,
                  Vec4 color, Vec3 euler = Vec3(0.0f)) {
  GameObject* o = combatcontent::Part(w, name, parent, shape, pos, scale, color);
  o->transform().SetLocalEulerAngles(euler);
  return o;
}

// The hero of the title: the first hero's own model, its sword held up to the sky.
GameObject* TitleHero(engine::World& w, Transform* parent, Vec3 pos, float yaw) {
  GameObject* hero = w.CreateGameObject("TitleHero", parent);
  hero->transform().SetLocalPosition(pos);
  hero->transform().SetLocalEulerAngles({0, yaw, 0});
  hero->transform().SetLocalScale(Vec3(1.3f));
  // Added after the rotation is set, since TitleSway takes its resting yaw from the object.
  hero->AddComponent<TitleSway>();
  // The tunic comes from the same table as the face badges. The next two colours in the look
  // repeat the skin and hair of that table's first row by hand, so a change there has to be made
  // here too.
  const Vec4 tunic = HeroColour(0);
  const combatcontent::HeroLook look{
      tunic, {0.96f, 0.8f, 0.66f, 1}, {0.45f, 0.28f, 0.12f, 1}, {0.25f, 0.25f, 0.4f, 1}, {0.8f, 0.7f, 0.2f, 1}, 0};
  // The rig returns the object the sword hangs from. If it is null the hero simply stands without
  // a sword.
  GameObject* hand = combatcontent::BuildHeroRig(w, hero, look);
  // The arms are looked up by their path in the rig. If a joint is renamed the lookup fails
  // quietly and that arm keeps the rig's own pose.
  if (Transform* arm = hero->transform().Find("Hips/Body/ArmR")) arm->SetLocalEulerAngles({-170, 0, -12});
  if (Transform* arm = hero->transform().Find("Hips/Body/ArmL")) arm->SetLocalEulerAngles({-40, 0, 10});
  // The sword along the arm, so that with the arm raised it points to the sky.
  if (hand) {
    Transform* h = &hand->transform();
    // The sword's pieces run down the hand's negative y: grip, guard, blade, tip. The blade, 1.15
    // long around -0.78, ends at about -1.355, and the tip is centred just past that so the two
    // meet without a gap.
    Shape(w, "Grip", h, PrimitiveShape::Cylinder, {0, -0.04f, 0.02f}, {0.05f, 0.2f, 0.05f},
          Vec4(0.45f, 0.3f, 0.15f, 1));
    Shape(w, "Guard", h, PrimitiveShape::Box, {0, -0.16f, 0.02f}, {0.32f, 0.05f, 0.08f}, Vec4(0.95f, 0.8f, 0.3f, 1));
    Shape(w, "Blade", h, PrimitiveShape::Box, {0, -0.78f, 0.02f}, {0.11f, 1.15f, 0.03f}, Vec4(0.88f, 0.92f, 1.0f, 1));
    // Turned over by 180 degrees so that its point leads away from the hand.
    Shape(w, "Tip", h, PrimitiveShape::Cone, {0, -1.41f, 0.02f}, {0.11f, 0.14f, 0.03f}, Vec4(0.88f, 0.92f, 1.0f, 1),
          {180, 0, 0});
  }
  return hero;
}

// A horned enemy on its way to the egg.
void TitleEnemy(engine::World& w, Transform* parent, Vec3 pos, float scale, Vec4 colour) {
  GameObject* e = w.CreateGameObject("TitleEnemy", parent);
  e->transform().SetLocalPosition(pos);
  // The scale sits on the parent, so the offsets of the body, horns and eyes below grow with it:
  // at 1.2 the horns, placed at height 1.0, end up at 1.2.
  e->transform().SetLocalScale(Vec3(scale));
  // The eyes lie on the local +z side, so the half turn makes the enemy look towards -z, where the
  // egg and the camera are.
  e->transform().SetLocalEulerAngles({0, 180, 0});
  Transform* t = &e->transform();
  Shape(w, "Body", t, PrimitiveShape::Sphere, {0, 0.55f, 0}, {0.9f, 0.8f, 0.8f}, colour);
  Shape(w, "HornL", t, PrimitiveShape::Cone, {-0.25f, 1.0f, 0}, {0.14f, 0.3f, 0.14f}, Vec4(0.95f, 0.9f, 0.8f, 1),
        {0, 0, 20});
  Shape(w, "HornR", t, PrimitiveShape::Cone, {0.25f, 1.0f, 0}, {0.14f, 0.3f, 0.14f}, Vec4(0.95f, 0.9f, 0.8f, 1),
        {0, 0, -20});
  Shape(w, "EyeL", t, PrimitiveShape::Sphere, {-0.15f, 0.65f, 0.36f}, {0.14f, 0.16f, 0.08f}, Vec4(1, 0.95f, 0.3f, 1));
  Shape(w, "EyeR", t, PrimitiveShape::Sphere, {0.15f, 0.65f, 0.36f}, {0.14f, 0.16f, 0.08f}, Vec4(1, 0.95f, 0.3f, 1));
}

// One mesh for the trunk and three tiers, made on the first call and shared by all the pines after
// that. The colours are put into the mesh, so a single renderer can show both brown and green.
std::shared_ptr<const engine::render::Mesh> PineMesh() {
  static const auto pine = [] {
    engine::render::Mesh m;
    m.Append(engine::render::MakeCylinder(0.18f, 1.0f, 6), glm::translate(engine::Mat4(1.0f), Vec3(0, 0.5f, 0)),
             Vec4(0.45f, 0.3f, 0.2f, 1));
    for (int i = 0; i < 3; ++i) {
      // Each tier is a quarter of full size smaller than the one below: factors 1.0, 0.75 and 0.5,
      // placed at heights 1.4, 2.1 and 2.8.
      const float s = 1.0f - 0.25f * static_cast<float>(i);
      m.Append(engine::render::MakeCone(1.0f * s, 1.3f * s, 7),
               glm::translate(engine::Mat4(1.0f), Vec3(0, 1.4f + 0.7f * static_cast<float>(i), 0)),
               Vec4(0.22f, 0.52f, 0.3f, 1));
    }
    return engine::render::Share(std::move(m));
  }();
  return pine;
}

// The title's set piece: a meadow with the egg on its pedestal, the hero before it, a gate at the
// back with enemies coming out, pines and rocks around.
GameObject* BuildTitleSet(engine::World& w, GameObject** cameraPoint) {
  GameObject* set = w.CreateGameObject("OpningObj");
  // The set is moved before anything is hung on it. The children are placed in local coordinates,
  // but the camera point at the end aims at a world position built on the same origin.
  set->transform().SetPosition(kTitleOrigin);
  Transform* s = &set->transform();
  Shape(w, "Meadow", s, PrimitiveShape::Cylinder, {0, -0.1f, 0}, {120, 0.2f, 120}, Vec4(0.5f, 0.74f, 0.38f, 1));
  // Seven stones lead from z 2.2 to 11.8, towards the enemies. The sine moves them up to 0.6 to
  // either side, and each is turned 25 degrees further than the last so that they don't look
  // alike.
  for (int i = 0; i < 7; ++i) {
    const float a = 0.9f * static_cast<float>(i);
    Shape(w, "PathStone", s, PrimitiveShape::Cylinder, {0.6f * std::sin(a), 0.02f, 2.2f + 1.6f * static_cast<float>(i)},
          {0.9f, 0.05f, 0.7f}, Vec4(0.78f, 0.74f, 0.64f, 1), {0, 25.0f * static_cast<float>(i), 0});
  }
  GameObject* egg = w.CreateGameObject("TitleEgg", s);
  const auto jewels = combatcontent::BuildEggModel(w, egg);
  const Vec4 jewelColours[] = {{0.3f, 0.85f, 0.4f, 1},  {0.25f, 0.55f, 1.0f, 1}, {0.95f, 0.85f, 0.2f, 1},
                               {1.0f, 0.55f, 0.15f, 1}, {0.9f, 0.15f, 0.2f, 1},  {0.6f, 0.2f, 0.9f, 1}};
  // The colours repeat after six, so a model with more jewels still gets valid ones, and a jewel
  // without a MeshRenderer is passed over.
  for (size_t i = 0; i < jewels.size(); ++i)
    if (auto* r = jewels[i]->GetComponent<engine::render::MeshRenderer>()) r->material.color = jewelColours[i % 6];
  egg->transform().SetLocalEulerAngles({0, 20, 0});
  TitleHero(w, s, {-2.3f, 0, -1.5f}, 160);

  GameObject* gate = w.CreateGameObject("TitleGate", s);
  gate->transform().SetLocalPosition({-9.5f, 0, 15});
  gate->transform().SetLocalEulerAngles({0, 160, 0});
  combatcontent::BuildGateModel(w, gate);
  TitleEnemy(w, s, {-6.2f, 0, 9.0f}, 1.2f, Vec4(0.55f, 0.3f, 0.7f, 1));
  TitleEnemy(w, s, {-9.0f, 0, 11.0f}, 1.0f, Vec4(0.75f, 0.25f, 0.3f, 1));
  TitleEnemy(w, s, {-4.2f, 0, 12.0f}, 0.9f, Vec4(0.3f, 0.5f, 0.75f, 1));

  const Vec3 pines[] = {{-13, 0, 9}, {-5, 0, 18},  {-12, 0, 4}, {9, 0, 9},   {11, 0, 15}, {-3, 0, 22},
                        {8, 0, 22},  {-15, 0, 14}, {15, 0, 5},  {-7, 0, 26}, {14, 0, 24}};
  int n = 0;
  for (const Vec3& p : pines) {
    GameObject* tree = w.CreateGameObject("Pine", s);
    // White, so that the brown and green stored in the mesh show unchanged.
    tree->AddComponent<engine::render::MeshRenderer>(PineMesh(), Vec4(1.0f));
    tree->transform().SetLocalPosition(p);
    // Sizes go round 1.0, 1.15, 1.3 and 1.45 in the order of the list, so neighbours in it differ
    // in height.
    tree->transform().SetLocalScale(Vec3(1.0f + 0.15f * static_cast<float>(n++ % 4)));
  }
  const Vec3 rocks[] = {{-4, 0.2f, 6}, {6, 0.25f, 5}, {-6.5f, 0.2f, 1}, {7.5f, 0.3f, 12}};
  // The turn is taken from the rock's own x, which spares a second table: the rock at x -4 is
  // turned by -120 degrees, the one at 6 by 180.
  for (const Vec3& p : rocks)
    Shape(w, "Rock", s, PrimitiveShape::Sphere, p, {1.2f, 0.7f, 1.0f}, Vec4(0.6f, 0.58f, 0.6f, 1), {0, p.x * 30, 0});
  // Scatters the flowers by fixed sines instead of random numbers, so the meadow is the same on
  // each build. They stay within x -9.5 to -0.5 and z -1 to 7, and the colours go round yellow,
  // pink and white.
  for (int i = 0; i < 14; ++i) {
    const float a = 0.7f * static_cast<float>(i);
    Shape(w, "Flower", s, PrimitiveShape::Sphere,
          {-5.0f + std::sin(a * 3.1f) * 4.5f, 0.1f, 3.0f + std::cos(a * 1.7f) * 4}, Vec3(0.22f),
          i % 3 == 0   ? Vec4(1, 0.95f, 0.4f, 1)
          : i % 3 == 1 ? Vec4(1, 0.6f, 0.75f, 1)
                       : kWhite);
  }

  // The view: low, from the front left, the egg and the hero in the right half of the screen.
  GameObject* point = w.CreateGameObject("TitleCameraPoint", s);
  point->transform().SetLocalPosition({-4.2f, 1.6f, -8.2f});
  // The target is in world space, hence the added origin; without it the view would turn away from
  // the set, which stands 300 units off.
  point->transform().LookAt(kTitleOrigin + Vec3(-5.2f, 2.6f, 2.0f));
  *cameraPoint = point;
  return set;
}

// Reuses the scene's lights where they exist and creates them where they don't. The settings below
// apply only to a light created here; one that was found keeps its own. Both battle lights are
// handed back through the pointers, the opening light as the result.
GameObject* BuildLights(engine::World& w, GameObject** battle1, GameObject** battle2) {
  // The battle's own sun is the first battle light; the menu and the title have a warmer one.
  GameObject* sun = w.FindIncludingInactive("BattleLight1");
  // The second name is tried only if no object has the first. The searches include inactive
  // objects, so a light that is switched off is reused and not doubled.
  if (!sun) sun = w.FindIncludingInactive("Directional Light");
  if (!sun) {
    sun = w.CreateGameObject("BattleLight1");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<engine::render::Light>();
  }
  GameObject* fill = w.FindIncludingInactive("BattleLight2");
  if (!fill) {
    fill = w.CreateGameObject("BattleLight2");
    fill->transform().SetEulerAngles({35, 210, 0});
    auto* l = fill->AddComponent<engine::render::Light>();
    l->intensity = 0.25f;
    l->shadows = false;
  }
  // The battle lights start switched off, leaving the opening light as the one lit here.
  // BuildFrontDoor gives all three to the menu's controller.
  sun->SetActive(false);
  fill->SetActive(false);
  *battle1 = sun;
  *battle2 = fill;
  GameObject* opening = w.CreateGameObject("OpningLight");
  // From behind the menu camera's left shoulder, so that the egg's face towards it is lit.
  opening->transform().SetEulerAngles({38, -35, 0});
  auto* l = opening->AddComponent<engine::render::Light>();
  l->color = Vec3(1.0f, 0.93f, 0.8f);
  l->intensity = 0.8f;
  l->ambientColor = Vec3(0.45f, 0.47f, 0.56f);
  l->shadowDistance = 22.0f;
  return opening;
}

GameObject* BuildTitleCanvas(engine::World& w, OpningManager& opm) {
  GameObject* canvas = ui::CreateCanvas(w, "OpeningUICanvas", kTitleSort);
  // The whole screen takes the touch that passes the title.
  auto* catcher = canvas->AddComponent<ui::Image>();
  // Fully transparent: the image is there only to give the button an area to be touched.
  catcher->color = Vec4(0, 0, 0, 0);
  canvas->AddComponent<ui::Button>();
  // The zero box is only a start, as Stretch makes it fill the canvas. The catcher sits on the
  // canvas itself and not in here, so touches in the padded margins count too.
  GameObject* safe = UiBox(w, "SafeArea", &canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0});
  safe->GetComponent<ui::RectTransform>()->Stretch();
  safe->AddComponent<SafeAreaPadding>();
  Transform* t = &safe->transform();

  // The logo at the top left: the name in gold with a dark outline, the game's promise on a ribbon.
  OutlinedLabel(w, "TitleLb", t, "トヴリク", {0, 0}, {60, 40}, {640, 170}, 136, kGold, Vec4(0.12f, 0.1f, 0.3f, 1), 6);
  Plate(w, "TitleSubBand", t, {0, 0}, {80, 214}, {600, 64}, {0, 0}, 32, Vec4(0.75f, 0.18f, 0.2f, 0.95f),
        Vec4(0.55f, 0.1f, 0.14f, 0.95f), Vec4(1.0f, 0.85f, 0.45f, 1));
  Label(w, "TitleSubLb", t, "タマゴを守れ！ 10日間の防衛戦", {0, 0}, {80, 214}, {600, 62}, 34, ui::HAlign::Center,
        kWhite, true, {0, 0});
  // The two eggs sit over the ends of the ribbon: it runs from x 80 to 680, and the 52 wide icons
  // are centred at 82 and 678.
  Picture(w, "TitleEggIcon", t, {0, 0}, {56, 216}, {52, 60}, {0, 0}, EggIcon());
  Picture(w, "TitleEggIcon2", t, {0, 0}, {652, 216}, {52, 60}, {0, 0}, EggIcon());

  Plate(w, "TapHintBand", t, {0.5f, 1}, {0, -66}, {620, 84}, {0.5f, 1}, 42, Vec4(0.05f, 0.06f, 0.15f, 0.55f),
        Vec4(0.05f, 0.06f, 0.15f, 0.55f), Vec4(1, 1, 1, 0.35f));
  ui::Text* hint = Label(w, "TapHintLb", t, "タップしてスタート", {0.5f, 1}, {0, -70}, {700, 80}, 50,
                         ui::HAlign::Center, kWhite, false);
  // Only the text blinks; the band behind it stays steady.
  hint->gameObject().AddComponent<TitleBlink>();
  Label(w, "VersionLb", t, "Ver. " + engine::platform::AppVersion(), {1, 1}, {-24, -16}, {300, 36}, 22,
        ui::HAlign::Right, Vec4(1, 1, 1, 0.85f));

  // The notice about an unreadable save file.
  GameObject* notice =
      &Plate(w, "SaveNoticeBox", t, {0.5f, 1}, {0, -164}, {1040, 176}, {0.5f, 1}, 20, Vec4(0.45f, 0.12f, 0.1f, 0.92f),
             Vec4(0.3f, 0.06f, 0.06f, 0.92f), Vec4(1.0f, 0.7f, 0.5f, 1))
           ->gameObject();
  ui::Text* noticeTx = Label(w, "SaveNoticeTx", &notice->transform(), "", {0.5f, 0.5f}, {0, -4}, {1000, 160}, 25,
                             ui::HAlign::Center, kWhite, false);
  // The message is filled in later and may be long, so it has to break within the 1000 wide box.
  noticeTx->wrap = true;
  notice->SetActive(false);
  // The manager needs both: the box to show or hide, the text to fill. The box starts hidden, so
  // the title looks normal unless there is something to report.
  opm.SaveNoticeBox = notice;
  opm.SaveNoticeTx = noticeTx;

  // Only the Canvas component is switched off; the object itself stays active.
  canvas->GetComponent<ui::Canvas>()->SetEnabled(false);
  return canvas;
}

// A count with its icon and caption on a dark pill, and a "+" before it that opens the dialog
// where more is had; returns the number's label.
ui::Text* Counter(engine::World& w, const char* name, Transform* parent, const char* caption, int icon, Vec2 pos,
                  const char* addName, std::function<void()> add) {
  // The pill's object takes the counter's name with "Pill" added, which leaves the plain name to
  // the number's label.
  GameObject* pill =
      &Plate(w, (std::string(name) + "Pill").c_str(), parent, {1, 0}, pos, {330, 62}, {1, 0}, 28)->gameObject();
  // Hung by its right edge 10 units to the left of the pill, so it lies outside the pill and not
  // over the icon. The button's own text is empty because the "+" is a larger label of its own.
  ui::Button* plus = PushButton(w, addName, &pill->transform(), "", {0, 0.5f}, {-10, 0}, {56, 56}, kOrange, {1, 0.5f});
  Label(w, "Label", &plus->transform(), "+", {0.5f, 0.5f}, {0, -3}, {56, 56}, 44, ui::HAlign::Center);
  plus->onClick.AddListener(std::move(add));
  Picture(w, "Icon", &pill->transform(), {0, 0.5f}, {12, -2}, {46, 46}, {0, 0.5f}, icon);
  Label(w, "Caption", &pill->transform(), caption, {0, 0.5f}, {66, -2}, {130, 40}, 22, ui::HAlign::Left,
        Vec4(0.8f, 0.85f, 0.98f, 1), false);
  return uicontent::Punchy(
      LiveLabel(w, name, &pill->transform(), "0", {1, 0.5f}, {-20, -3}, {170, 50}, 34, ui::HAlign::Right));
}

GameObject* BuildMenuCanvas(engine::World& w, MenuUIController** controllerOut) {
  GameObject* canvas = ui::CreateCanvas(w, "MenuUI", kMenuSort);
  auto* menu = canvas->AddComponent<MenuUIController>();
  GameObject* safe = UiBox(w, "SafeArea", &canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0});
  safe->GetComponent<ui::RectTransform>()->Stretch();
  safe->AddComponent<SafeAreaPadding>();
  Transform* t = &safe->transform();
  // Copied into each callback below in place of the raw pointer, so a button can outlive the
  // controller.
  engine::Ref<MenuUIController> ref = menu;

  // Top left: the chosen hero and the egg's standing.
  GameObject* card = &Plate(w, "StatusCard", t, {0, 0}, {24, 20}, {470, 170}, {0, 0}, 24)->gameObject();
  // The corner radius of 68 is half the side of 136, which makes the plate a circle. The 124 wide
  // face then sits 6 units inside its edge all round.
  Plate(w, "FaceFrame", &card->transform(), {0, 0.5f}, {16, -3}, {136, 136}, {0, 0.5f}, 68, Vec4(1, 0.92f, 0.6f, 1),
        Vec4(0.9f, 0.7f, 0.3f, 1), Vec4(0.6f, 0.42f, 0.15f, 1));
  // Starts with sprite 0; the controller gets the image so that it can put in the face of the
  // chosen hero.
  ui::Image* face = Picture(w, "CharaFaceImage", &card->transform(), {0, 0.5f}, {22, -6}, {124, 124}, {0, 0.5f}, 0);
  menu->CharaFaceImage = face;
  menu->EggRankTx = LiveLabel(w, "EggRankTx", &card->transform(), "エッグランク:0", {0, 0}, {172, 22}, {290, 50}, 34,
                              ui::HAlign::Left, kGold);
  Picture(w, "EggPtIcon", &card->transform(), {0, 0}, {170, 86}, {52, 52}, {0, 0}, EggIcon());
  Label(w, "EggPtCaption", &card->transform(), "エッグポイント", {0, 0}, {228, 80}, {230, 30}, 20, ui::HAlign::Left,
        Vec4(0.8f, 0.85f, 0.98f, 1), false);
  menu->EggPtTx = uicontent::Punchy(
      LiveLabel(w, "EggPtTx", &card->transform(), "0", {0, 0}, {228, 106}, {225, 44}, 36, ui::HAlign::Left));

  // Top right: the materials of the training scene.
  menu->MtKyokaTx = Counter(w, "MtKyokaTx", t, "強化素材", KyokaIcon(), {-24, 20}, "MtChangeBtn", [ref] {
    if (auto* m = ref.get()) m->PushMtChangeBtn();
  });
  menu->MtCrystalTx = Counter(w, "MtCrystalTx", t, "クリスタル", CrystalIcon(), {-24, 92}, "KakinBtn", [ref] {
    if (auto* m = ref.get()) m->PushKakinBtn();
  });

  // Bottom right: the way into the battle and to the training.
  ui::Button* start = PushButton(w, "StartBtn", t, "スタート", {1, 1}, {-36, -150}, {400, 132}, kOrange);
  start->onClick.AddListener([ref] {
    if (auto* m = ref.get()) m->PushStartBtn();
  });
  Label(w, "StartHintLb", &start->transform(), "難易度を選んで出撃", {0.5f, 1}, {0, -16}, {380, 30}, 22,
        ui::HAlign::Center, Vec4(1, 0.95f, 0.85f, 1), true);
  ui::Button* ikusei = PushButton(w, "IkuseiBtn", t, "育成", {1, 1}, {-36, -30}, {400, 104}, kGreen);
  ikusei->onClick.AddListener([ref] {
    if (auto* m = ref.get()) m->PushIkuseiBtn();
  });

  // Bottom left: the ranking and the archive.
  ui::Button* ranking = PushButton(w, "RankingBtn", t, "ランキング", {0, 1}, {24, -30}, {210, 72}, kGrey);
  ranking->onClick.AddListener([ref] {
    if (auto* m = ref.get()) m->PushRankingBtn();
  });
  ui::Button* archive = PushButton(w, "ArchiveBtn", t, "アーカイブ", {0, 1}, {250, -30}, {210, 72}, kGrey);
  archive->onClick.AddListener([ref] {
    if (auto* m = ref.get()) m->PushArchiveBtn();
  });

  canvas->GetComponent<ui::Canvas>()->SetEnabled(false);
  *controllerOut = menu;
  return canvas;
}

// Indexed by level minus one, like the save's arrays and LevelBtns.
const char* const kLevelNames[6] = {"入門", "初級", "中級", "上級", "超級", "極級"};

// Needs the finished menu controller, so BuildMenuCanvas has to run first.
GameObject* BuildLevelSelectCanvas(engine::World& w, MenuUIController* menu) {
  GameObject* canvas = ui::CreateCanvas(w, "LevelSelectUICanvas", kLevelSelectSort);
  auto* select = canvas->AddComponent<LevelSelectUIController>();
  select->E_MUC = menu;
  engine::Ref<LevelSelectUIController> ref = select;
  GameObject* dim = UiBox(w, "Dim", &canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {0, 0});
  dim->GetComponent<ui::RectTransform>()->Stretch();
  dim->AddComponent<ui::Image>()->color = Vec4(0.02f, 0.03f, 0.08f, 0.6f);  // takes touches under the panel

  GameObject* panel =
      &Plate(w, "Panel", &canvas->transform(), {0.5f, 0.5f}, {0, 10}, {1060, 600}, {0.5f, 0.5f}, 30)->gameObject();
  Transform* p = &panel->transform();
  Label(w, "HeaderLb", p, "難易度を選択", {0.5f, 0}, {0, 22}, {600, 70}, 48, ui::HAlign::Center, kGold);
  ui::Button* back = PushButton(w, "BackBtn", p, "戻る", {0, 0}, {24, 22}, {150, 68}, kGrey);
  ui::BindBackKeys(*back);
  back->onClick.AddListener([ref] {
    if (auto* s = ref.get()) s->PushBackBtn();
  });

  // The records are turned into text while the buttons are built, so they show the save as it
  // stands at that moment.
  const SaveData& save = SaveData::Instance();
  const Vec2 size{310, 210};
  for (int i = 0; i < 6; ++i) {
    const int level = i + 1;
    // Three columns and two rows. The integer division picks the row: i = 4 gives column 1 and row
    // 1, so x 0 and y 352. Steps of 336 and 232 leave gaps of 26 and 22 between buttons of 310 by
    // 210.
    const Vec2 pos{(static_cast<float>(i % 3) - 1.0f) * 336.0f, 120.0f + static_cast<float>(i / 3) * 232.0f};
    ui::Button* b =
        PushButton(w, ("LevelBtn" + std::to_string(level)).c_str(), p, "", {0.5f, 0}, pos, size, kLevel, {0.5f, 0});
    // This controller's default cover is the panel registered at the end of the file.
    b->gameObject().AddComponent<LevelSelectBtnController>();
    // The level is captured by value, so each button keeps its own number from 1 to 6.
    b->onClick.AddListener([ref, level] {
      if (auto* s = ref.get()) s->PushLevelBtn(level);
    });
    Transform* bt = &b->transform();
    Label(w, "LevelLb", bt, "レベル" + std::to_string(level), {0.5f, 0}, {0, 14}, {290, 56}, 40, ui::HAlign::Center,
          kInk, false);
    Label(w, "LevelNameLb", bt, kLevelNames[i], {0.5f, 0}, {0, 66}, {290, 34}, 24, ui::HAlign::Center,
          Vec4(0.45f, 0.3f, 0.15f, 1), false);
    // As many stars as the level, centred on the button: level 3 puts them at -36, 0 and 36, level
    // 6 from -90 to 90, which still fits the 310 width.
    for (int k = 0; k < level; ++k)
      Picture(w, "Star", bt, {0.5f, 0}, {(static_cast<float>(k) - (level - 1) * 0.5f) * 36.0f, 104}, {34, 34},
              {0.5f, 0}, StarIcon());
    const std::string record =
        fmt::format("最高 Day {}   クリア {}回", save.MaxPassDayAtLevel[i], save.ClearCntAtLevel[i]);
    Label(w, "RecordLb", bt, record, {0.5f, 0}, {0, 146}, {290, 32}, 21, ui::HAlign::Center,
          Vec4(0.3f, 0.25f, 0.25f, 1), false);
    // The order matters: entry 0 is level 1.
    select->LevelBtns.emplace_back(&b->gameObject());
  }
  canvas->GetComponent<ui::Canvas>()->SetEnabled(false);
  return canvas;
}

// The cover of a locked level: the button darkened, a lock and how to open it.
GameObject* BuildNotUsePanel(engine::World& w) {
  // Runs as a template's builder, apart from BuildFrontDoor, and so opens a batch of its own.
  engine::World::BuildBatch batch(w);
  // Made without a parent; being stretched, it takes the size of whatever it is put under.
  GameObject* cover = ui::CreateUiObject(w, "NotUsePanel", nullptr);
  cover->GetComponent<ui::RectTransform>()->Stretch();
  // The sprite is painted at 310 by 210, the size of a level button, so its corners aren't
  // distorted. Change the two together.
  auto* shade = cover->AddComponent<ui::Image>();
  // Clear at the top to show which level it is; the lower part, where the lock sits, is dark.
  shade->sprite = uicontent::PlateSprite(310, 210, 24, Vec4(0.12f, 0.12f, 0.2f, 0.15f), Vec4(0.08f, 0.08f, 0.14f, 0.5f),
                                         Vec4(0.25f, 0.25f, 0.32f, 0.0f), false);
  GameObject* band = ui::CreateUiObject(w, "LockBand", &cover->transform());
  auto* bandRect = band->GetComponent<ui::RectTransform>();
  // Covers the lower 54 percent of the cover. On a 210 high button that is 113.4, less 4 at the
  // bottom about 109, and the width is 310 less 4 on each side: the 302 by 109 of the sprite
  // below.
  bandRect->SetAnchorMin({0, 0.46f});
  bandRect->SetAnchorMax({1, 1});
  bandRect->SetOffsets({4, 0}, {-4, -4});
  auto* bandImage = band->AddComponent<ui::Image>();
  bandImage->sprite = uicontent::PlateSprite(302, 109, 20, Vec4(0.1f, 0.1f, 0.17f, 0.95f),
                                             Vec4(0.06f, 0.06f, 0.12f, 0.97f), Vec4(0.1f, 0.1f, 0.17f, 0.0f), false);
  // The band leaves touches to the shade behind it.
  bandImage->raycastTarget = false;
  // The offsets are from the cover's centre, so the lock and its caption both fall within the dark
  // band.
  Picture(w, "Lock", &cover->transform(), {0.5f, 0.5f}, {0, 28}, {56, 56}, {0.5f, 0.5f}, LockIcon());
  Label(w, "LockLb", &cover->transform(), "前のレベルをクリアで解放", {0.5f, 0.5f}, {0, 74}, {300, 34}, 22,
        ui::HAlign::Center, Vec4(1, 1, 1, 0.92f));
  return cover;
}

}  // namespace

void BuildFrontDoor(engine::World& w) {
  engine::World::BuildBatch batch(w);
  // Paints the badges under their names before the menu with the hero's portrait is built.
  RegisterFaces();

  GameObject* battle1 = nullptr;
  GameObject* battle2 = nullptr;
  GameObject* opening = BuildLights(w, &battle1, &battle2);

  GameObject* cameraPoint = nullptr;
  GameObject* titleSet = BuildTitleSet(w, &cameraPoint);

  MenuUIController* menu = nullptr;
  GameObject* menuCanvas = BuildMenuCanvas(w, &menu);
  // Takes the menu pointer that the line before has filled in.
  GameObject* levelSelect = BuildLevelSelectCanvas(w, menu);

  // Created before the title canvas, which stores its notice box and text in the manager.
  GameObject* opmObj = w.CreateGameObject("OpningManager");
  auto* opm = opmObj->AddComponent<OpningManager>();
  GameObject* titleCanvas = BuildTitleCanvas(w, *opm);
  opm->OpeningUICanvas = titleCanvas;
  opm->OpningObj = titleSet;
  opm->MenuUI = menuCanvas;
  opm->TitleCameraPoint = cameraPoint;

  menu->LevelSelectUICanvas = levelSelect;
  menu->OpningLight = opening;
  menu->BattleLight1 = battle1;
  menu->BattleLight2 = battle2;
  menu->E_OPM = opmObj;
  // These come from the battle scene and are looked up by tag or name, so that scene must be built
  // already. ConfirmUI is searched among inactive objects too, since a dialog may be hidden.
  menu->MainCamera = w.FindWithTag("MainCamera");
  menu->ConfirmUI = w.FindIncludingInactive("ConfirmUI");
  menu->MenuCameraTarget = w.FindWithTag("Life");
  if (GameObject* gm = w.FindWithTag("GameManager")) menu->E_GM = gm->GetComponent<GameManager>();
  // The last three builders receive the menu's controller, so they run after its fields are set;
  // the dialogs also need E_GM, which is filled only if a tagged GameManager exists.
  BuildServiceDialogs(w, menu->E_GM.get(), menu);
  BuildRecordsScreens(w, *menu);
  BuildMenuScenery(w, *menu);
}

// Ties the controller's default cover to its builder, so the cover is made from the template and
// not placed by BuildFrontDoor.
ENGINE_TEMPLATE(LevelSelectBtnController::kDefaultCover, BuildNotUsePanel);

}  // namespace frontcontent
