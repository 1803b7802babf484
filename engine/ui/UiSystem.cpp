#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GamepadInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// The first enabled component of a kind (no allocation: this runs for every node every frame).
// The object's remembered lookup answers at once when there is none or the first is enabled.
template <class T>
T* Enabled(const GameObject& o) {
  T* first = o.GetComponent<T>();
  if (!first || first->enabled()) return first;
  for (T* t : o.GetComponents<T>())
    if (t->enabled()) return t;
  return nullptr;
}

// Enabled<T> given the first component of the kind, as looked up before.
template <class T>
T* EnabledFrom(T* first, const GameObject& o) {
  return !first || first->enabled() ? first : Enabled<T>(o);
}

template <class T>
void AddRef(std::vector<Ref<T>>& list, T* item) {
  for (auto& r : list)
    if (r.get() == item) return;
  list.emplace_back(item);
}
template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T* item) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r.get() || r.get() == item; }),
             list.end());
}

// Appends triangles to the draw list, clipped to a rectangle by clamping vertices and taking
// the texture coordinates from the clamped position (exact for axis-aligned quads).
class Painter {
 public:
  Painter(DrawList& list, const UiRect& clip) : list_(list), clip_(clip) {}

  void Begin(TextureKind kind, int id) {
    if (list_.batches.empty() || list_.batches.back().texture != kind || list_.batches.back().textureId != id) {
      DrawBatch b;
      b.texture = kind;
      b.textureId = id;
      b.firstIndex = static_cast<uint32_t>(list_.indices.size());
      list_.batches.push_back(b);
    }
  }
  // A rectangle `r` whose corners carry uv `uvMin`..`uvMax`.
  void Quad(const UiRect& r, Vec2 uvMin, Vec2 uvMax, Vec4 color) {
    const UiRect c = r.Intersect(clip_);
    if (c.Empty()) return;
    auto uvAt = [&](Vec2 p) {
      const Vec2 s = r.size();
      const Vec2 t((p.x - r.min.x) / (s.x > 0 ? s.x : 1.0f), (p.y - r.min.y) / (s.y > 0 ? s.y : 1.0f));
      return uvMin + (uvMax - uvMin) * t;
    };
    const auto base = static_cast<uint32_t>(list_.vertices.size());
    const Vec2 corners[4] = {c.min, {c.max.x, c.min.y}, c.max, {c.min.x, c.max.y}};
    for (Vec2 p : corners) list_.vertices.push_back({p, uvAt(p), color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
    list_.batches.back().indexCount += 6;
  }
  // A triangle fan around `center`; uv from positions within `frame` (uv 0..1 over it).
  void Fan(Vec2 center, const std::vector<Vec2>& rim, const UiRect& frame, Vec4 color) {
    if (rim.size() < 2) return;
    auto vertex = [&](Vec2 p) {
      p = glm::clamp(p, clip_.min, clip_.max);
      const Vec2 s = frame.size();
      const Vec2 uv((p.x - frame.min.x) / (s.x > 0 ? s.x : 1.0f), (p.y - frame.min.y) / (s.y > 0 ? s.y : 1.0f));
      list_.vertices.push_back({p, uv, color});
      return static_cast<uint32_t>(list_.vertices.size() - 1);
    };
    const uint32_t c = vertex(center);
    uint32_t prev = vertex(rim[0]);
    for (size_t i = 1; i < rim.size(); ++i) {
      const uint32_t cur = vertex(rim[i]);
      list_.indices.insert(list_.indices.end(), {c, prev, cur});
      list_.batches.back().indexCount += 3;
      prev = cur;
    }
  }
  // A ring between two radii.
  void Ring(Vec2 center, float outer, float inner, Vec4 color) {
    constexpr int kSegments = 48;
    for (int i = 0; i < kSegments; ++i) {
      const float a0 = 2 * kPi * i / kSegments, a1 = 2 * kPi * (i + 1) / kSegments;
      const Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
      const Vec2 pts[4] = {center + d0 * inner, center + d0 * outer, center + d1 * outer, center + d1 * inner};
      const auto base = static_cast<uint32_t>(list_.vertices.size());
      for (Vec2 p : pts) list_.vertices.push_back({glm::clamp(p, clip_.min, clip_.max), Vec2(0.0f), color});
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + k);
      list_.batches.back().indexCount += 6;
    }
  }
  void Disc(Vec2 center, float radius, Vec4 color) {
    std::vector<Vec2> rim;
    for (int i = 0; i <= 40; ++i) {
      const float a = 2 * kPi * i / 40;
      rim.push_back(center + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    Fan(center, rim, UiRect{center - radius, center + radius}, color);
  }

 private:
  DrawList& list_;
  UiRect clip_;
};

// Point where a ray from the rectangle's centre at `angle` (0 = up, clockwise) leaves it.
Vec2 RimPoint(const UiRect& r, float angle) {
  const Vec2 c = r.center();
  const Vec2 half = r.size() * 0.5f;
  const Vec2 d(std::sin(angle), -std::cos(angle));
  float t = 1e9f;
  if (std::abs(d.x) > 1e-6f) t = std::min(t, half.x / std::abs(d.x));
  if (std::abs(d.y) > 1e-6f) t = std::min(t, half.y / std::abs(d.y));
  return c + d * t;
}

}  // namespace

// --- free functions ------------------------------------------------------------------------------

const DrawList* CurrentDrawList(const World& world) {
  auto* ui = world.GetSubsystem<UiSystem>();
  return ui ? &ui->DrawListForRenderer() : nullptr;
}

const SpriteImage* FindSprite(int id) { return Sprites::Get(id); }

GameObject* CreateCanvas(World& world, std::string name, int sortOrder, Transform* parent) {
  World::BuildBatch batch(world);
  GameObject* o = world.CreateGameObject(std::move(name), parent);
  o->AddComponent<RectTransform>()->Stretch();
  o->AddComponent<Canvas>()->sortOrder = sortOrder;
  if (!parent) o->AddComponent<CanvasScaler>();
  return o;
}

GameObject* CreateUiObject(World& world, std::string name, Transform* parent) {
  GameObject* o = world.CreateGameObject(std::move(name), parent);
  o->AddComponent<RectTransform>();
  return o;
}

// --- UiSystem ------------------------------------------------------------------------------------

UiSystem::UiSystem(World& world) : world_(world) {}

void UiSystem::Add(Canvas* c) {
  AddRef(canvases_, c);
  // Canvases of equal sort order keep the order in which they first appeared.
  if (c->order_ == 0) c->order_ = ++canvasCounter_;
}
void UiSystem::Remove(Canvas* c) { RemoveRef(canvases_, c); }
void UiSystem::Add(Joystick* j) { AddRef(joysticks_, j); }
void UiSystem::Remove(Joystick* j) { RemoveRef(joysticks_, j); }
void UiSystem::Add(KeyBinding* k) { AddRef(keyBindings_, k); }
void UiSystem::Remove(KeyBinding* k) {
  RemoveRef(keyBindings_, k);
  for (auto it = keyPresses_.begin(); it != keyPresses_.end();)
    it = it->first == k ? keyPresses_.erase(it) : std::next(it);
}

// The laid-out nodes point at objects; a removed one must not be reached before the next layout.
void UiSystem::OnObjectRemoved(GameObject& object) {
  if (nodeIndex_.count(&object)) {
    nodes_.clear();
    nodeIndex_.clear();
    laidOut_ = false;
  }
}

bool UiSystem::InputNeedsLayout() const {
  const auto& screen = platform::Screen::Get();
  if (!laidOut_ || laidOutScreen_ != Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)))
    return true;
  const auto& queue = platform::InputQueue::Get();
  if (!queue.pointers().empty() || !queue.keys().empty() || !queue.pads().empty()) return true;
  const auto* pad = world_.GetSubsystem<GamepadInput>();
  return pad && pad->heard();
}

void UiSystem::Run(Phase phase, float) {
  if (phase == Phase::Input) {
    drawListCurrent_ = false;
    down_.clear();
    up_.clear();
    if (InputNeedsLayout()) Layout();
    world_.GetOrAddSubsystem<GamepadInput>().Translate(*this);
    HandleKeys();
    HandlePointers();
  } else if (phase == Phase::AfterLateUpdate) {
    // Only a world that something draws needs the list (a headless run never asks for one); the
    // layout after LateUpdate is kept either way, for what reads rectangles before the next frame.
    if (drawn_)
      BuildDrawList();
    else
      Layout();
  }
}

const DrawList& UiSystem::DrawListForRenderer() {
  drawn_ = true;
  // The first frame drawn after frames nobody drew: build the list of the frame as it stands.
  if (!drawListCurrent_) BuildDrawList();
  return drawList_;
}

void UiSystem::Layout() {
  const auto& screen = platform::Screen::Get();
  const Vec2 screenSize(static_cast<float>(screen.width), static_cast<float>(screen.height));
  laidOut_ = true;
  laidOutScreen_ = screenSize;
  ++layoutCounts_.passes;
  groupCount_ = 0;
  walkAt_ = 0;
  // Root canvases in draw order.
  std::vector<Canvas*>& roots = roots_;
  roots.clear();
  for (auto& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  for (Canvas* c : roots) {
    float scale = 1.0f;
    if (auto* scaler = Enabled<CanvasScaler>(c->gameObject())) scale = scaler->ScaleFor(screenSize);
    c->scaleFactor_ = scale;
    Context ctx;
    ctx.local = UiRect{Vec2(0.0f), screenSize / scale};
    ctx.offset = Vec2(0.0f);
    ctx.scale = Vec2(scale);
    ctx.clip = UiRect{Vec2(0.0f), screenSize};
    ctx.alpha = 1.0f;
    ctx.tint = Vec4(1.0f);
    ctx.interactable = true;
    ctx.blocks = true;
    const size_t group = NewGroup(c->sortOrder, c->order_);
    // The root canvas covers the screen whatever its own rectangle says.
    if (auto* rt = c->gameObject().GetComponent<RectTransform>()) {
      rt->anchorMin = Vec2(0.0f);
      rt->anchorMax = Vec2(1.0f);
      rt->pivot = Vec2(0.5f);
      rt->anchoredPosition = Vec2(0.0f);
      rt->sizeDelta = Vec2(0.0f);
    }
    Walk(c->gameObject(), ctx, group, c);
  }
  const auto groups = std::span(groups_).first(groupCount_);
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.order < b.order;
  });
  // The index by object is rebuilt only when the laid-out objects or their order changed.
  size_t count = 0;
  bool sameObjects = !nodeIndex_.empty() || nodes_.empty();
  for (auto& g : groups)
    for (auto& n : g.nodes) {
      if (sameObjects && (count >= nodes_.size() || nodes_[count].object != n.object)) sameObjects = false;
      ++count;
    }
  sameObjects = sameObjects && count == nodes_.size();
  nodes_.clear();
  if (!sameObjects) nodeIndex_.clear();
  for (auto& g : groups)
    for (auto& n : g.nodes) {
      if (!sameObjects) nodeIndex_[n.object] = nodes_.size();
      nodes_.push_back(n);
    }
}

size_t UiSystem::NewGroup(int sortOrder, long long order) {
  if (groupCount_ == groups_.size()) groups_.emplace_back();
  Group& g = groups_[groupCount_];
  g.sortOrder = sortOrder;
  g.order = order;
  g.nodes.clear();
  return groupCount_++;
}

UiSystem::Parts UiSystem::PartsOf(const GameObject& object) {
  const size_t at = walkAt_++;
  if (at < walkParts_.size() && walkParts_[at].object == &object && walkParts_[at].stamp == object.componentsStamp())
    return walkParts_[at];
  Parts p;
  p.object = &object;
  p.stamp = object.componentsStamp();
  p.canvas = object.GetComponent<Canvas>();
  p.group = object.GetComponent<CanvasGroup>();
  p.rect = object.GetComponent<RectTransform>();
  p.grid = object.GetComponent<GridLayout>();
  p.selectable = object.GetComponent<Selectable>();
  p.scroll = object.GetComponent<ScrollRect>();
  p.joystick = object.GetComponent<Joystick>();
  if (at < walkParts_.size())
    walkParts_[at] = p;
  else
    walkParts_.push_back(p);
  return p;
}

void UiSystem::Walk(GameObject& object, const Context& parent, size_t group, Canvas* root) {
  if (object.IsDestroyed() || !object.activeSelf()) return;
  const Parts parts = PartsOf(object);
  Context ctx = parent;
  if (Canvas* canvas = parts.canvas; canvas && canvas != root) {
    if (!canvas->enabled()) return;
    canvas->scaleFactor_ = root->scaleFactor_;
    if (canvas->overrideSorting) {
      group = NewGroup(canvas->sortOrder, canvas->order_);
      root = canvas;
    }
  }
  if (auto* g = EnabledFrom(parts.group, object)) {
    ctx.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    ctx.interactable = ctx.interactable && g->interactable;
    ctx.blocks = ctx.blocks && g->blocksRaycasts;
  }
  RectTransform* rt = parts.rect;
  UiRect local = rt ? rt->RectIn(parent.local) : parent.local;  // cheap; the memo below skips the rest
  if (auto* grid = EnabledFrom(parts.grid, object); grid && rt) {
    const float width = local.size().x;
    const int cols = grid->ColumnsFor(width);
    int i = 0;
    for (Transform* child : object.transform().children()) {
      GameObject& c = child->gameObject();
      auto* crt = c.GetComponent<RectTransform>();
      if (!crt || !c.activeSelf() || c.IsDestroyed()) continue;
      const int row = i / cols, col = i % cols;
      crt->anchorMin = crt->anchorMax = Vec2(0.0f);
      crt->pivot = Vec2(0.0f);
      crt->sizeDelta = grid->cellSize;
      crt->anchoredPosition = grid->paddingTopLeft + Vec2(col, row) * (grid->cellSize + grid->spacing);
      ++i;
    }
    if (grid->fitHeight) {
      const int rows = (i + cols - 1) / cols;
      const float h = grid->paddingTopLeft.y + grid->paddingBottomRight.y + rows * grid->cellSize.y +
                      std::max(0, rows - 1) * grid->spacing.y;
      // Height of the rectangle = anchors' span + sizeDelta.y.
      const float span = (rt->anchorMax.y - rt->anchorMin.y) * parent.local.size().y;
      rt->sizeDelta.y = h - span;
      local = rt->RectIn(parent.local);
    }
  }
  // Scale from the transform, about the pivot.
  const Vec3 s3 = object.transform().localScale();
  UiRect screen;
  RectTransform::LayoutInputs inputs;
  if (rt)
    inputs = RectTransform::LayoutInputs{parent.local,         parent.offset, parent.scale,
                                         rt->anchorMin,        rt->anchorMax, rt->pivot,
                                         rt->anchoredPosition, rt->sizeDelta, s3};
  if (rt && rt->laidOut_ && rt->laidOutFrom_ == inputs) {
    // Nothing this rectangle depends on changed since the last layout: keep its result.
    local = rt->layoutLocal_;
    ctx.offset = rt->layoutOffset_;
    ctx.scale = rt->layoutScale_;
    screen = rt->screenRect_;
  } else {
    ++layoutCounts_.rects;
    const Vec2 s(s3.x, s3.y);
    const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
    const Vec2 pivotPoint = local.min + pivot * local.size();
    ctx.offset = parent.offset + parent.scale * pivotPoint * (Vec2(1.0f) - s);
    ctx.scale = parent.scale * s;
    screen = UiRect{ctx.offset + local.min * ctx.scale, ctx.offset + local.max * ctx.scale};
    if (screen.max.x < screen.min.x) std::swap(screen.max.x, screen.min.x);
    if (screen.max.y < screen.min.y) std::swap(screen.max.y, screen.min.y);
    if (rt) {
      rt->screenRect_ = screen;
      rt->localRect_ = UiRect{Vec2(0.0f), local.size()};
      rt->laidOutFrom_ = inputs;
      rt->laidOut_ = true;
      rt->layoutLocal_ = local;
      rt->layoutOffset_ = ctx.offset;
      rt->layoutScale_ = ctx.scale;
    }
  }
  ctx.local = local;
  if (auto* sel = EnabledFrom(parts.selectable, object)) {
    sel->groupInteractable_ = ctx.interactable;
    ctx.tint *= sel->CurrentTint();
  }
  groups_[group].nodes.push_back(Node{&object, rt, screen, parent.clip, ctx.alpha, ctx.tint, ctx.interactable,
                                      ctx.blocks, ctx.scale.y, root->scaleFactor_});
  if (EnabledFrom(parts.scroll, object)) ctx.clip = ctx.clip.Intersect(screen);
  if (auto* joy = EnabledFrom(parts.joystick, object)) joy->screenRadius_ = joy->radius * ctx.scale.y;
  // By index: a callback during layout cannot change the hierarchy, but stay safe against reentry.
  const auto& children = object.transform().children();
  for (size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), ctx, group, root);
}

UiSystem::ObjectState UiSystem::StateOf(const GameObject& object) const {
  ObjectState s;
  auto it = nodeIndex_.find(&object);
  if (it == nodeIndex_.end()) return s;
  const Node& n = nodes_[it->second];
  s.laidOut = true;
  s.screenRect = n.screen;
  s.clip = n.clip;
  s.alpha = n.alpha;
  s.interactable = n.interactable;
  s.blocksRaycasts = n.blocks;
  return s;
}

UiSystem::Hit UiSystem::HitTest(Vec2 p) const {
  Hit hit;
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Node& n = nodes_[i];
    if (!n.blocks || !n.clip.Contains(p) || !n.screen.Contains(p) || n.object->IsDestroyed()) continue;
    bool target = false;
    for (const auto& comp : n.object->components())
      if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled() && g->raycastTarget) target = true;
    if (!target) continue;
    hit.target = n.object;
    break;
  }
  if (!hit.target) return hit;
  for (GameObject* o = hit.target; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (!hit.selectable && !hit.scroll) hit.selectable = Enabled<Selectable>(*o);
    if (!hit.scroll) hit.scroll = Enabled<ScrollRect>(*o);
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
  }
  return hit;
}

// --- keys ----------------------------------------------------------------------------------------

bool UiSystem::KeyHeld(std::string_view key) const { return held_.find(key) != held_.end(); }
bool UiSystem::KeyDown(std::string_view key) const { return down_.find(key) != down_.end(); }
bool UiSystem::KeyUp(std::string_view key) const { return up_.find(key) != up_.end(); }

void UiSystem::HandleKeys() {
  for (const platform::KeyEvent& e : platform::InputQueue::Get().TakeKeys()) {
    if (callbacksRan_) {
      callbacksRan_ = false;
      Layout();
    }
    if (e.down) {
      if (held_.count(e.key)) continue;
      held_.insert(e.key);
      down_.insert(e.key);
    } else {
      if (!held_.erase(e.key)) continue;
      up_.insert(e.key);
    }
    // Buttons bound to the key.
    const auto bindings = keyBindings_;
    for (const Ref<KeyBinding>& ref : bindings) {
      KeyBinding* kb = ref.get();
      if (!kb || !kb->isActiveAndEnabled()) continue;
      if (std::find(kb->keys.begin(), kb->keys.end(), e.key) == kb->keys.end()) continue;
      Ref<Selectable> sel = Enabled<Selectable>(kb->gameObject());
      if (!sel) continue;
      const auto key = std::make_pair(static_cast<const KeyBinding*>(kb), e.key);
      if (e.down) {
        const ObjectState st = StateOf(kb->gameObject());
        if (!st.laidOut || st.alpha <= 0.0f || !sel->interactable || !st.interactable) continue;
        keyPresses_.insert(key);
        ++sel->pressCount_;
        callbacksRan_ = true;
        sel->onPointerDown.Invoke();
      } else if (keyPresses_.erase(key)) {
        if (Selectable* s = sel.get()) {
          s->pressCount_ = std::max(0, s->pressCount_ - 1);
          callbacksRan_ = true;
          s->onPointerUp.Invoke();
          if (Selectable* again = sel.get(); again && again->IsInteractable()) again->Click();
        }
      }
    }
  }
  // Sticks fed by keys.
  for (const Ref<Joystick>& ref : joysticks_) {
    Joystick* j = ref.get();
    if (!j) continue;
    auto any = [&](const std::vector<std::string>& keys) {
      for (const auto& k : keys)
        if (held_.count(k)) return 1.0f;
      return 0.0f;
    };
    Vec2 d(any(j->rightKeys) - any(j->leftKeys), any(j->upKeys) - any(j->downKeys));
    if (glm::length(d) > 1.0f) d = glm::normalize(d);
    j->keyDirection_ = d;
  }
}

// --- pointers ------------------------------------------------------------------------------------

void UiSystem::TrackTouch(const platform::PointerEvent& e) {
  if (e.id == -2) return;  // the right mouse button only drags the camera
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
  switch (e.type) {
    case platform::PointerEvent::Type::Down:
      if (it != touches_.end()) touches_.erase(it);
      touchesLifted_.erase(e.id);
      touches_.push_back(Touch{e.id, e.position, TouchPhase::Began});
      break;
    case platform::PointerEvent::Type::Move:
      if (it == touches_.end()) break;
      it->position = e.position;
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      break;
    case platform::PointerEvent::Type::Up:
      if (it == touches_.end()) break;
      it->position = e.position;
      if (it->phase == TouchPhase::Began)
        touchesLifted_.insert(e.id);
      else
        it->phase = TouchPhase::Ended;
      break;
  }
}

void UiSystem::HandlePointers() {
  // Last frame's ended fingers leave; the others stand still until an event says otherwise.
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(),
                     [&](const Touch& t) { return t.phase == TouchPhase::Ended || touchesLifted_.count(t.id); }),
      touches_.end());
  touchesLifted_.clear();
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  for (const platform::PointerEvent& e : platform::InputQueue::Get().TakePointers()) {
    TrackTouch(e);
    // A handler of an earlier event may have shown, hidden or moved widgets.
    if (callbacksRan_) {
      callbacksRan_ = false;
      Layout();
    }
    switch (e.type) {
      case platform::PointerEvent::Type::Down:
        PointerDown(e.id, e.position);
        break;
      case platform::PointerEvent::Type::Move:
        PointerMove(e.id, e.position);
        break;
      case platform::PointerEvent::Type::Up:
        PointerUp(e.id, e.position);
        break;
    }
  }
}

void UiSystem::PointerDown(long long id, Vec2 p) {
  if (auto it = captures_.find(id); it != captures_.end()) {
    // A down without an up (a lost event): end the old press first.
    Release(it->second);
    captures_.erase(it);
  }
  Capture c;
  c.id = id;
  c.start = c.last = p;
  if (id == -2) {
    // The right mouse button only drags a desktop camera stick.
    for (const Ref<Joystick>& ref : joysticks_) {
      Joystick* j = ref.get();
      if (j && j->isActiveAndEnabled() && j->rightMouseDrag && !j->pointer_ && StateOf(j->gameObject()).laidOut) {
        j->pointer_ = id;
        j->center_ = j->knob_ = p;
        c.kind = CaptureKind::Joystick;
        c.joystick = j;
        break;
      }
    }
    captures_[id] = c;
    return;
  }
  const Hit hit = HitTest(p);
  if (hit.target) {
    if (hit.selectable) {
      const ObjectState st = StateOf(hit.selectable->gameObject());
      if (hit.selectable->interactable && st.interactable) {
        c.kind = CaptureKind::Selectable;
        c.selectable = hit.selectable;
        c.scroll = hit.scroll;
        c.pressing = true;
        ++hit.selectable->pressCount_;
        captures_[id] = c;
        callbacksRan_ = true;
        hit.selectable->onPointerDown.Invoke();
        return;
      }
      c.kind = hit.scroll ? CaptureKind::Scroll : CaptureKind::Blocked;
      c.scroll = hit.scroll;
    } else if (hit.scroll) {
      c.kind = CaptureKind::Scroll;
      c.scroll = hit.scroll;
    } else if (Joystick* j = Enabled<Joystick>(*hit.target); j && !j->pointer_) {
      // A stick zone with a picture of its own.
      j->pointer_ = id;
      j->center_ = j->knob_ = p;
      c.kind = CaptureKind::Joystick;
      c.joystick = j;
    } else {
      c.kind = CaptureKind::Blocked;
    }
    captures_[id] = c;
    return;
  }
  // Untaken: the frontmost free stick whose zone holds the point.
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Node& n = nodes_[i];
    if (!n.blocks || !n.clip.Contains(p) || !n.screen.Contains(p) || n.object->IsDestroyed()) continue;
    Joystick* j = Enabled<Joystick>(*n.object);
    if (!j || j->pointer_) continue;
    j->pointer_ = id;
    j->center_ = j->knob_ = p;
    c.kind = CaptureKind::Joystick;
    c.joystick = j;
    break;
  }
  captures_[id] = c;
}

void UiSystem::PointerMove(long long id, Vec2 p) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  Capture& c = it->second;
  switch (c.kind) {
    case CaptureKind::Selectable: {
      ScrollRect* sc = c.scroll.get();
      if (sc && c.pressing && glm::length(p - c.start) > sc->dragThreshold) {
        // The finger drags the list: the press on the item inside ends without a click.
        c.pressing = false;
        if (Selectable* s = c.selectable.get()) {
          s->pressCount_ = std::max(0, s->pressCount_ - 1);
          callbacksRan_ = true;
          s->onPointerUp.Invoke();
        }
        c.kind = CaptureKind::Scroll;
        sc->ScrollBy(p - c.start);
      }
      break;
    }
    case CaptureKind::Scroll:
      if (ScrollRect* sc = c.scroll.get()) sc->ScrollBy(p - c.last);
      break;
    case CaptureKind::Joystick:
      if (Joystick* j = c.joystick.get(); j && j->pointer_ == c.id) j->knob_ = p;
      break;
    default:
      break;
  }
  c.last = p;
}

void UiSystem::Release(Capture& c) {
  if (c.kind == CaptureKind::Selectable && c.pressing) {
    c.pressing = false;
    if (Selectable* s = c.selectable.get()) {
      s->pressCount_ = std::max(0, s->pressCount_ - 1);
      callbacksRan_ = true;
      s->onPointerUp.Invoke();
    }
  }
  if (c.kind == CaptureKind::Joystick)
    if (Joystick* j = c.joystick.get(); j && j->pointer_ == c.id) j->pointer_.reset();
}

void UiSystem::CancelAll() {
  auto captures = std::move(captures_);
  captures_.clear();
  for (auto& [id, c] : captures) Release(c);
  auto presses = std::move(keyPresses_);
  keyPresses_.clear();
  for (const auto& ref : keyBindings_) {
    KeyBinding* kb = ref.get();
    if (!kb) continue;
    for (const auto& [binding, key] : presses) {
      if (binding != kb) continue;
      if (Selectable* s = Enabled<Selectable>(kb->gameObject())) {
        s->pressCount_ = std::max(0, s->pressCount_ - 1);
        s->onPointerUp.Invoke();
      }
    }
  }
  held_.clear();
  for (const Ref<Joystick>& ref : joysticks_)
    if (Joystick* j = ref.get()) j->keyDirection_ = Vec2(0.0f);
  callbacksRan_ = true;
}

void UiSystem::PointerUp(long long id, Vec2 p) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  Capture c = it->second;
  captures_.erase(it);
  const bool wasPressing = c.kind == CaptureKind::Selectable && c.pressing;
  Release(c);
  if (!wasPressing) return;
  // A click needs the finger to come up over the same widget, still interactable.
  Selectable* s = c.selectable.get();
  if (!s) return;
  Layout();
  callbacksRan_ = false;
  const Hit hit = HitTest(p);
  if (hit.selectable == s && s->IsInteractable() && StateOf(s->gameObject()).interactable) {
    callbacksRan_ = true;
    s->Click();
  }
}

Joystick* UiSystem::FindJoystick(std::string_view name) const {
  for (const Ref<Joystick>& r : joysticks_)
    if (Joystick* j = r.get(); j && j->isActiveAndEnabled() && j->stickName == name) return j;
  return nullptr;
}

std::vector<Joystick*> UiSystem::Joysticks() const {
  std::vector<Joystick*> out;
  for (const Ref<Joystick>& r : joysticks_)
    if (Joystick* j = r.get(); j && j->isActiveAndEnabled()) out.push_back(j);
  return out;
}

// --- drawing -------------------------------------------------------------------------------------

void UiSystem::BuildDrawList() {
  Layout();
  drawListCurrent_ = true;
  drawList_.Clear();
  for (const Node& n : nodes_) DrawNode(n);
}

void UiSystem::DrawNode(const Node& n) {
  if (n.alpha <= 0.0f) return;
  Painter paint(drawList_, n.clip);
  auto colorOf = [&](Vec4 c) {
    c *= n.tint;
    c.a *= n.alpha;
    return c;
  };
  Joystick* joy = nullptr;
  for (const auto& comp : n.object->components()) {
    auto* b = dynamic_cast<Behaviour*>(comp.get());
    if (!b || !b->enabled()) continue;
    if (auto* img = dynamic_cast<Image*>(b)) {
      const Vec4 color = colorOf(img->color);
      if (color.a <= 0.0f || n.screen.Empty()) continue;
      const SpriteImage* sprite = img->sprite ? Sprites::Get(img->sprite) : nullptr;
      if (sprite)
        paint.Begin(TextureKind::Sprite, sprite->id);
      else
        paint.Begin(TextureKind::White, 0);
      const float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
      UiRect r = n.screen;
      switch (img->fillMethod) {
        case FillMethod::None:
          paint.Quad(r, Vec2(0.0f), Vec2(1.0f), color);
          break;
        case FillMethod::Horizontal: {
          const float w = r.size().x * fill;
          UiRect part =
              img->fillFromStart ? UiRect{r.min, {r.min.x + w, r.max.y}} : UiRect{{r.max.x - w, r.min.y}, r.max};
          const Vec2 uv0((part.min.x - r.min.x) / r.size().x, 0.0f), uv1((part.max.x - r.min.x) / r.size().x, 1.0f);
          if (w > 0.0f) paint.Quad(part, uv0, uv1, color);
          break;
        }
        case FillMethod::Vertical: {
          const float h = r.size().y * fill;
          UiRect part =
              img->fillFromStart ? UiRect{{r.min.x, r.max.y - h}, r.max} : UiRect{r.min, {r.max.x, r.min.y + h}};
          const Vec2 uv0(0.0f, (part.min.y - r.min.y) / r.size().y), uv1(1.0f, (part.max.y - r.min.y) / r.size().y);
          if (h > 0.0f) paint.Quad(part, uv0, uv1, color);
          break;
        }
        case FillMethod::Radial360: {
          if (fill <= 0.0f) break;
          const int steps = std::max(2, static_cast<int>(std::ceil(64 * fill)));
          std::vector<Vec2> rim;
          for (int i = 0; i <= steps; ++i) {
            float a = 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(steps);
            rim.push_back(RimPoint(r, img->fillFromStart ? a : -a));
          }
          // The corners swept over, so that the fill covers the rectangle and not a circle.
          const float sweep = 2 * kPi * fill;
          std::vector<std::pair<float, Vec2>> corners;
          for (Vec2 corner : {r.min, Vec2(r.max.x, r.min.y), r.max, Vec2(r.min.x, r.max.y)}) {
            const Vec2 d = corner - r.center();
            float a = std::atan2(d.x, -d.y);
            if (a < 0) a += 2 * kPi;
            if (!img->fillFromStart) a = 2 * kPi - a;
            if (a > 0.0f && a < sweep) corners.emplace_back(a, corner);
          }
          std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
          std::vector<Vec2> full;
          size_t k = 0;
          for (int i = 0; i <= steps; ++i) {
            const float a = sweep * static_cast<float>(i) / static_cast<float>(steps);
            while (k < corners.size() && corners[k].first < a) full.push_back(corners[k++].second);
            full.push_back(rim[i]);
          }
          paint.Fan(r.center(), full, r, color);
          break;
        }
      }
    } else if (auto* text = dynamic_cast<Text*>(b)) {
      const Vec4 color = colorOf(text->color);
      if (color.a <= 0.0f || text->text.empty()) continue;
      // Glyphs are rasterised at the canvas's scale; a transform's scale (a popping label) only
      // stretches them, so a scale animation does not fill the atlas with a size per frame.
      const float pixels = text->fontSize * n.canvasScale;
      const float magnify = n.canvasScale > 0 ? n.pixelsPerUnit / n.canvasScale : 1.0f;
      if (magnify <= 0.0f) continue;
      const Vec2 box = n.screen.size() / magnify;
      const float width = text->wrap ? box.x : 0.0f;
      Fonts& fonts = Fonts::Instance();
      // Re-layout only when something that moves glyphs changed.
      const float alignKey = static_cast<float>(static_cast<int>(text->hAlign) * 3 + static_cast<int>(text->vAlign));
      if (text->layoutText_ != text->text || text->layoutPixels_ != pixels || text->layoutWidth_ != width ||
          text->layoutSpacing_ != text->lineSpacing || text->layoutBox_ != box || text->layoutAlign_ != alignKey) {
        TextLayoutOptions o;
        o.pixelSize = pixels;
        o.maxWidth = width;
        o.boxSize = box;
        o.hAlign = text->hAlign;
        o.vAlign = text->vAlign;
        o.lineSpacing = text->lineSpacing;
        text->layout_ = fonts.Layout(text->text, o);
        ++layoutCounts_.texts;
        text->layoutText_ = text->text;
        text->layoutPixels_ = pixels;
        text->layoutWidth_ = width;
        text->layoutSpacing_ = text->lineSpacing;
        text->layoutBox_ = box;
        text->layoutAlign_ = alignKey;
      }
      for (const PlacedGlyph& g : text->layout_.glyphs) {
        paint.Begin(TextureKind::FontAtlas, g.page);
        paint.Quad(UiRect{n.screen.min + g.min * magnify, n.screen.min + g.max * magnify}, g.uvMin, g.uvMax, color);
      }
    } else if (auto* j = dynamic_cast<Joystick*>(b); j && j->pointer_) {
      joy = j;
    }
  }
  // The ring and knob go over the zone's own pictures.
  if (joy) {
    paint.Begin(TextureKind::White, 0);
    const float r = joy->screenRadius_;
    const float thickness = std::max(2.0f, r * 0.08f);
    paint.Ring(joy->center_, r, r - thickness, colorOf(joy->ringColor));
    Vec2 d = joy->knob_ - joy->center_;
    if (glm::length(d) > r) d = glm::normalize(d) * r;
    paint.Disc(joy->center_ + d, joy->knobRadius * n.pixelsPerUnit, colorOf(joy->knobColor));
  }
}

}  // namespace engine::ui
