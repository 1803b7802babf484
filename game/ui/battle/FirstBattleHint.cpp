/*
 * Runs the tutorial steps over the battle. Update watches the game state: leaving idle starts the
 * steps, the wave ends them, and in between StepDone moves on to the next one. Show is the single
 * entry to a step: it sets the texts, switches the canvas and records the count StepDone compares
 * with. Layout then runs at each update, because targets move with the camera: TargetRect and
 * PreviewRect give the areas to keep free, ChooseSpot picks the panel's place, and the arrow is
 * set beside the target. Rectangles are in screen pixels, while offsets and sizes given to the UI
 * are in canvas units, with Scale converting between them.
 */
#include "game/ui/battle/FirstBattleHint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "game/battle/GameManager.h"

using engine::Vec2;
using engine::ui::UiRect;

namespace {

// Room kept between a panel or the arrow and what it points at, in pixels of a 720-line screen.
constexpr float kClearance = 14.0f;
// In canvas units: Layout multiplies it by the scale for pixel tests but hands it to the arrow's
// size as it is.
constexpr float kArrowSize = 72.0f;

// Null when the bar is not set or has no child of that name; TargetRect then reports no target and
// the arrow is hidden.
engine::GameObject* FunctionButton(const GameManager& gm, const char* name) {
  engine::GameObject* bar = gm.FunctionBtnList.get();
  engine::Transform* t = bar ? bar->transform().Find(name) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

UiRect Grown(const UiRect& r, float by) { return {r.min - Vec2(by), r.max + Vec2(by)}; }

bool Overlap(const UiRect& a, const UiRect& b) { return !a.Intersect(b).Empty(); }

}  // namespace

bool FirstBattleHint::DefaultTouchControls() {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}

std::string FirstBattleHint::StepMes(int step, bool touch) {
  switch (step) {
    case kMove:
      return touch ? "勇者を動かそう\n移動: 左のスティック  カメラ・狙い: 右のスティック\n攻撃・ジャンプ・ガード: "
                     "右下のボタン"
                   : "勇者を動かそう\n移動: W A S D   カメラ・狙い: 矢印キー / 右ドラッグ\n攻撃: J   ジャンプ: "
                     "スペース   "
                     "ガード: K (長押し)";
    case kChooseBlock:
      return touch ? "ブロックを選ぼう\n下のバーの「ブロック」をタップ"
                   : "ブロックを選ぼう\n2 キー、または下のバーの「ブロック」";
    case kPlaceBlock:
      return touch ? "狙って置こう\n右のスティックで向きを変え、影が青いとき「設置」で置く (赤は置けない・50)"
                   : "狙って置こう\n矢印キーで向きを変え、影が青いとき J で置く (赤は置けない・50)";
    case kHireSoldier:
      return touch ? "兵を雇おう\n「剣兵」か「弓兵」を選び、青いところに「設置」(100)"
                   : "兵を雇おう\n5 で剣兵、6 で弓兵を選び、青いところで J (100)";
    case kEnergy:
      return "エネルギー\nブロックや兵を置くと減り、敵を倒すと増える";
    case kRoutes:
      return "黄色い線は敵の通り道。敵はみな卵をめざす\nブロックで足止めし、勇者は卵のそばで戦おう";
    case kStartWave:
      return "準備ができたら「スキップ」で敵が来る\n卵のそばでは「敵を呼ぶ」でも始まる";
    default:
      return "";
  }
}

// The order is the preference, since ChooseSpot takes the first clear one. The anchor serves as
// the panel's pivot too, so a spot at the right edge grows to the left.
const std::vector<FirstBattleHint::Spot>& FirstBattleHint::Spots() {
  // Below the countdown and the information box, over the information box, then the middle of
  // either side, then the middle.
  static const std::vector<Spot> spots = {
      {{0.5f, 0.0f}, {0.0f, 316.0f}},   {{0.5f, 0.0f}, {0.0f, 186.0f}}, {{0.0f, 0.5f}, {24.0f, -40.0f}},
      {{1.0f, 0.5f}, {-24.0f, -40.0f}}, {{0.5f, 0.5f}, {0.0f, 0.0f}},
  };
  return spots;
}

// Must give the same rectangle as the Place call in Layout, or the overlap test would judge
// another place than the one used. With a safe area of 1280x720, scale 1 and a 680x150 panel, spot
// 0 has its pivot at (640, 316) and covers (300, 316) to (980, 466). The spot index is not
// checked.
UiRect FirstBattleHint::SpotRect(const UiRect& safe, float scale, Vec2 panelSize, int spot) {
  const Spot& s = Spots()[static_cast<size_t>(spot)];
  const Vec2 pivot = safe.min + s.anchor * safe.size() + s.offset * scale;
  const Vec2 size = panelSize * scale;
  const UiRect r{pivot - s.anchor * size, pivot + (Vec2(1.0f) - s.anchor) * size};
  return r;
}

// With nothing to keep clear of, the covered area is 0 at once and spot 0 is returned.
int FirstBattleHint::ChooseSpot(const UiRect& safe, float scale, Vec2 panelSize, const std::vector<UiRect>& keep) {
  int best = 0;
  float bestCovered = 1e30f;
  for (int i = 0; i < static_cast<int>(Spots().size()); ++i) {
    const UiRect r = SpotRect(safe, scale, panelSize, i);
    float covered = 0.0f;
    for (const UiRect& k : keep) {
      const UiRect cut = r.Intersect(Grown(k, kClearance * scale));
      covered += cut.size().x * cut.size().y;
    }
    if (covered <= 0.0f) return i;
    // None clear: the one covering least.
    if (covered < bestCovered) {
      bestCovered = covered;
      best = i;
    }
  }
  return best;
}

bool FirstBattleHint::PreviewRect(UiRect& out) const {
  if (step_ != kPlaceBlock && step_ != kHireSoldier) return false;
  engine::GameObject* preview = world().FindWithTag("PreBuildObj");
  engine::render::Camera* cam = engine::render::Camera::main(world());
  if (!preview || !cam) return false;
  const auto& screen = engine::platform::Screen::Get();
  const Vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
  const engine::Vec3 p = cam->WorldToScreenPoint(preview->transform().position() + engine::Vec3(0, 1.0f, 0), size);
  // A point behind the camera still projects to some x and y, which would block a spot for
  // nothing.
  if (p.z <= 0.0f) return false;
  // About a block's size at the distance the preview floats from the camera.
  const float r = 50.0f * size.y / 720.0f;
  out = {Vec2(p.x, p.y) - Vec2(r), Vec2(p.x, p.y) + Vec2(r)};
  return true;
}

void FirstBattleHint::Start() {
  if (!E_GM)
    if (engine::GameObject* o = world().FindWithTag("GameManager")) E_GM = o->GetComponent<GameManager>();
  Show(-1);
  // Update needs to see the state change from idle, so a battle already past idle here starts no
  // lessons.
  if (GameManager* gm = E_GM.get()) lastState_ = gm->crState;
}

void FirstBattleHint::Update() {
  GameManager* gm = E_GM.get();
  if (!gm) return;
  const int state = gm->crState;
  // ENSHUTU is left out because it is the run's end, where the lessons would be hidden again
  // anyway.
  const bool started =
      lastState_ == GameManager::STATE_IDLE && state != GameManager::STATE_IDLE && state != GameManager::STATE_ENSHUTU;
  lastState_ = state;
  // The key's presence counts, not its value.
  if (started && !engine::platform::Preferences::Instance().HasKey(kSeenPreference)) Show(kMove);
  if (!IsShown()) return;
  // A run that ends while the lessons are up (the egg lost by a player who never touched
  // anything) leaves the end screens clear; they come again in the next battle.
  if (state == GameManager::STATE_ENSHUTU) {
    // Show(-1) rather than Finish, so the seen mark is not written.
    Show(-1);
    return;
  }
  // The countdown does not wait for them: once the enemies are out the lessons are over.
  if (state == GameManager::STATE_WAVE) {
    Finish();
    return;
  }
  // Never runs past the last step: StepDone can be true for the first four steps and no later one.
  if (StepDone()) Show(step_ + 1);
  // Unscaled time keeps the arrow bobbing whatever the game's time scale.
  clock_ += world().time().unscaledDeltaTime();
  Layout();
}

bool FirstBattleHint::StepDone() const {
  const GameManager* gm = E_GM.get();
  if (!gm) return false;
  switch (step_) {
    case kMove: {
      const engine::ui::Input input(world());
      return input.GetStick("move") != Vec2(0.0f) || input.GetStick("camera") != Vec2(0.0f);
    }
    case kChooseBlock:
      return gm->crBattleMode == 1 && (gm->pushFunctionBtnNo == 1 || gm->pushFunctionBtnNo == 2);
    case kPlaceBlock:
      // Compared with the count taken when the step began, so blocks placed earlier do not count:
      // with 3 standing at the start, the step is done at 4.
      return static_cast<int>(world().FindGameObjectsWithTag("BuildObj").size()) > countAtStep_;
    case kHireSoldier:
      return static_cast<int>(gm->soldierList.size()) > countAtStep_;
    default:
      return false;  // read and passed on with 次へ; the last one ends with the wave
  }
}

void FirstBattleHint::Show(int step) {
  if (step >= kStepCount) step = kStartWave;
  step_ = step;
  clock_ = 0.0f;
  // Switches the canvas and not the object, so Update goes on running while hidden and can still
  // start the lessons.
  if (auto* c = gameObject().GetComponent<engine::ui::Canvas>()) c->SetEnabled(step >= 0);
  if (step < 0) return;
  if (const GameManager* gm = E_GM.get())
    countAtStep_ = step == kHireSoldier ? static_cast<int>(gm->soldierList.size())
                                        : static_cast<int>(world().FindGameObjectsWithTag("BuildObj").size());
  if (auto* t = HintText.get()) t->text = StepMes(step, TouchControls);
  if (auto* t = StepLb.get()) t->text = std::to_string(step + 1) + " / " + std::to_string(kStepCount);
  // Laid out at once, so that the new text is not left at the previous step's spot until the next
  // update.
  Layout();
}

void FirstBattleHint::PushNextBtn() {
  if (!IsShown()) return;
  if (step_ == kStartWave) {
    Finish();
    return;
  }
  Show(step_ + 1);
}

void FirstBattleHint::PushSkipBtn() {
  // A press while nothing is shown must not mark the lessons as seen.
  if (IsShown()) Finish();
}

void FirstBattleHint::Finish() {
  Show(-1);
  auto& prefs = engine::platform::Preferences::Instance();
  // Written for a skip, for the last step passed and for the wave's start alike; from then on
  // Update no longer starts the lessons.
  prefs.SetInt(kSeenPreference, 1);
  prefs.Save();
}

bool FirstBattleHint::IsShown() const {
  const auto* c = gameObject().GetComponent<engine::ui::Canvas>();
  return step_ >= 0 && c && c->enabled();
}

float FirstBattleHint::Scale() const {
  const auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
  // Layout divides by this, so it is kept above zero.
  return canvas ? std::max(canvas->scaleFactor(), 1e-3f) : 1.0f;
}

bool FirstBattleHint::TargetRect(UiRect& out) const {
  const GameManager* gm = E_GM.get();
  if (!gm) return false;
  engine::GameObject* target = nullptr;
  switch (step_) {
    case kChooseBlock:
      target = FunctionButton(*gm, "BlockBtn");
      break;
    case kPlaceBlock:
      target = gm->ActionBtnImage ? &gm->ActionBtnImage->gameObject() : nullptr;
      break;
    case kHireSoldier:
      target = FunctionButton(*gm, "SwordSoldierBtn");
      break;
    case kEnergy:
      // The whole counter: the figure's pill with its name, when it sits on one.
      target = gm->mtEnegyTx ? &gm->mtEnegyTx->gameObject() : nullptr;
      if (engine::Transform* up = target ? target->transform().parent() : nullptr;
          up && up->gameObject().GetComponent<engine::ui::Image>())
        target = &up->gameObject();
      break;
    case kStartWave:
      // Without a SkipBtn child the whole countdown object stays the target.
      target = gm->EnemyReStartCntObj.get();
      if (engine::Transform* skip = target ? target->transform().Find("SkipBtn") : nullptr)
        target = &skip->gameObject();
      break;
    case kRoutes: {
      // The egg on the screen: where the routes lead and the hero's place.
      engine::render::Camera* cam = engine::render::Camera::main(world());
      engine::GameObject* egg = gm->LifeObj.get();
      if (!cam || !egg) return false;
      const auto& screen = engine::platform::Screen::Get();
      const Vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
      const engine::Vec3 p = cam->WorldToScreenPoint(egg->transform().position() + engine::Vec3(0, 1.2f, 0), size);
      // An egg out of view gets no arrow, and the panel is then free to take the first spot.
      if (p.z <= 0.0f || p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) return false;
      const float r = 40.0f * Scale();
      out = {Vec2(p.x, p.y) - Vec2(r), Vec2(p.x, p.y) + Vec2(r)};
      return true;
    }
    default:
      return false;
  }
  // A hidden button may still have a rectangle, but pointing at it would mislead the player.
  if (!target || !target->activeInHierarchy()) return false;
  const auto* rt = target->GetComponent<engine::ui::RectTransform>();
  if (!rt || rt->screenRect().Empty()) return false;
  out = rt->screenRect();
  return true;
}

void FirstBattleHint::Layout() {
  if (step_ < 0) return;
  const float scale = Scale();
  engine::GameObject* safeObj = SafeArea.get();
  const auto* safeRt = safeObj ? safeObj->GetComponent<engine::ui::RectTransform>() : nullptr;
  const auto& screen = engine::platform::Screen::Get();
  // An unset or still empty safe area falls back to the whole screen.
  const UiRect safe =
      safeRt && !safeRt->screenRect().Empty()
          ? safeRt->screenRect()
          : UiRect{Vec2(0.0f), Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height))};
  UiRect target;
  const bool pointing = TargetRect(target);
  std::vector<UiRect> keep;
  if (pointing) keep.push_back(target);
  if (UiRect preview; PreviewRect(preview)) keep.push_back(preview);
  const int spot = ChooseSpot(safe, scale, kPanelSize, keep);
  if (auto* rt = Panel ? Panel->GetComponent<engine::ui::RectTransform>() : nullptr)
    rt->Place(Spots()[static_cast<size_t>(spot)].anchor, Spots()[static_cast<size_t>(spot)].offset, kPanelSize,
              Spots()[static_cast<size_t>(spot)].anchor);
  engine::GameObject* arrow = Arrow.get();
  if (!arrow) return;
  if (arrow->activeSelf() != pointing) arrow->SetActive(pointing);
  if (!pointing) return;
  // Each target is approached from the side where the screen has room: the bar and the egg from
  // above, the place button from its upper left, the energy counter from its left, the
  // countdown's button from below.
  Vec2 d(0.0f, 1.0f);
  if (step_ == kPlaceBlock) d = glm::normalize(Vec2(1.0f, 1.0f));
  if (step_ == kEnergy) d = Vec2(1.0f, 0.0f);
  if (step_ == kStartWave) d = Vec2(0.0f, -1.0f);
  // Out from the target's centre until the arrow's box is clear of it, then a little further.
  const float halfArrow = kArrowSize * 0.5f * scale;
  // Moves out in steps of 2 pixels. At scale 1, a target 40 high approached from above needs a
  // distance near 60: its half height 20, the gap of 4 and half the arrow, 36. The limit of 4000
  // makes sure the loop ends.
  float dist = 0.0f;
  while (dist < 4000.0f && Overlap(Grown(target, 4.0f * scale), {target.center() - d * dist - Vec2(halfArrow),
                                                                 target.center() - d * dist + Vec2(halfArrow)}))
    dist += 2.0f;
  // Swings between 0 and 10 canvas units, about once a second; it is never negative, so the arrow
  // does not bob into the target.
  const float bob = 5.0f * (1.0f + std::sin(clock_ * 6.0f));
  const Vec2 at = target.center() - d * (dist + bob * scale);
  if (!ArrowSprites.empty()) {
    const int n = static_cast<int>(ArrowSprites.size());
    float degrees = glm::degrees(std::atan2(d.x, -d.y));
    if (degrees < 0) degrees += 360.0f;
    // d points from the arrow to the target. For the place button, d is down and to the right,
    // which is 135 degrees, or picture 3 of 8; straight down is 180, picture 4. The modulo folds a
    // turn rounded up to 360 back to picture 0.
    const int i = static_cast<int>(std::lround(degrees / (360.0f / static_cast<float>(n)))) % n;
    if (auto* img = arrow->GetComponent<engine::ui::Image>()) img->sprite = ArrowSprites[static_cast<size_t>(i)];
  }
  if (auto* rt = arrow->GetComponent<engine::ui::RectTransform>()) {
    // Anchored to the top left with a central pivot, so the pixel position divided by the scale is
    // the place of the arrow's centre.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(Vec2(kArrowSize));
    rt->SetAnchoredPosition(at / scale);
  }
}

void FirstBattleHint::DumpFields(nlohmann::ordered_json& out) const {
  out["shown"] = IsShown();
  out["step"] = step_;
  out["arrowShown"] = Arrow && Arrow->activeSelf();
}

ENGINE_METHODS(FirstBattleHint, ENGINE_METHOD(FirstBattleHint, PushNextBtn),
               ENGINE_METHOD(FirstBattleHint, PushSkipBtn));
