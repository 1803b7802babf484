/*
 * Lays out a world's canvases and answers what lies where. Layout walks down from each root
 * canvas, handing a Context of scale, clip, alpha and tint to the children, and gathers nodes in
 * groups that are sorted and joined into nodes_. HitTest and StateOf read that list, so they
 * answer as of the last layout. Run refreshes the layout before it handles input, if needed, and
 * again after LateUpdate, when it also builds the draw list if something draws.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/EnabledComponent.h"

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

template <class T>
void AddRef(std::vector<Ref<T>>& list, T* item) {
  for (auto& r : list)
    if (r.get() == item) return;
  list.emplace_back(item);
}
template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T* item) {
  // Entries whose object is gone are swept out along with the item.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r.get() || r.get() == item; }),
             list.end());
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
  o->AddComponent<Canvas>()->SetSortOrder(sortOrder);
  // A canvas under a parent gets no scaler, because Walk gives a nested canvas the scale of its
  // root.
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
  rootsChanged_ = true;
  AddRef(canvases_, c);
  // Canvases of equal sort order keep the order in which they first appeared.
  if (c->order_ == 0) c->order_ = ++canvasCounter_;
}
void UiSystem::Remove(Canvas* c) {
  rootsChanged_ = true;
  RemoveRef(canvases_, c);
}
void UiSystem::Add(Joystick* j) { AddRef(joysticks_, j); }
void UiSystem::Remove(Joystick* j) { RemoveRef(joysticks_, j); }
void UiSystem::Add(KeyBinding* k) { AddRef(keyBindings_, k); }
void UiSystem::Remove(KeyBinding* k) {
  RemoveRef(keyBindings_, k);
  // Held presses are keyed by the binding's address, so they must go with it.
  for (auto it = keyPresses_.begin(); it != keyPresses_.end();)
    it = it->first == k ? keyPresses_.erase(it) : std::next(it);
}

// The laid-out nodes point at objects; a removed one must not be reached before the next layout.
// What the last layout read is looked up through the objects it reached, so one of those removed
// (laid out, or a switched-off canvas) makes the next layout walk.
void UiSystem::OnObjectRemoved(GameObject& object) {
  if (nodeIndex_.count(&object) || object.GetComponent<Canvas>()) inputsKnown_ = false;
  if (nodeIndex_.count(&object)) {
    // Node positions are shared by the list and its index, so both are dropped together. Until the
    // next layout HitTest finds nothing and StateOf reports objects as not laid out.
    nodes_.clear();
    nodeIndex_.clear();
    laidOut_ = false;
  }
}

// Without fresh input nothing is about to be tested against the rectangles, so the layout kept
// from the last frame will do unless it was dropped or the screen changed size.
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
  // From here on the AfterLateUpdate phase builds the list itself.
  drawn_ = true;
  // The first frame drawn after frames nobody drew: build the list of the frame as it stands.
  if (!drawListCurrent_) BuildDrawList();
  return drawList_;
}

// Lets RelayoutChanged bring the old result up to date if the screen size is the same, and
// otherwise walks all active root canvases. Groups and walk records are reused from pass to pass,
// so groupCount_ and walkAt_, not the vector sizes, tell how much of them is valid.
void UiSystem::Layout() {
  const auto& screen = platform::Screen::Get();
  const Vec2 screenSize(static_cast<float>(screen.width), static_cast<float>(screen.height));
  ++layoutCounts_.passes;
  if (laidOut_ && laidOutScreen_ == screenSize && RelayoutChanged()) return;
  laidOut_ = true;
  laidOutScreen_ = screenSize;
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
    // The rectangle is in canvas units and the clip in screen pixels: at scale 2 a 1920x1080
    // screen gives a local size of 960x540.
    ctx.local = UiRect{Vec2(0.0f), screenSize / scale};
    ctx.offset = Vec2(0.0f);
    ctx.scale = Vec2(scale);
    ctx.clip = UiRect{Vec2(0.0f), screenSize};
    ctx.alpha = 1.0f;
    ctx.tint = Vec4(1.0f);
    ctx.interactable = true;
    ctx.blocks = true;
    const size_t group = NewGroup(c->sortOrder(), c->order_);
    // The root canvas covers the screen whatever its own rectangle says.
    if (auto* rt = c->gameObject().GetComponent<RectTransform>()) {
      rt->anchorMin_ = Vec2(0.0f);
      rt->anchorMax_ = Vec2(1.0f);
      rt->pivot_ = Vec2(0.5f);
      rt->anchoredPosition_ = Vec2(0.0f);
      rt->sizeDelta_ = Vec2(0.0f);
    }
    Walk(c->gameObject(), ctx, group, c);
  }
  const auto groups = std::span(groups_).first(groupCount_);
  // Lower sort orders come first and ties go by canvas order: (5,1), (0,3), (0,2) become (0,2),
  // (0,3), (5,1). A later node therefore lies on top of an earlier one.
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    return a.sortOrder != b.sortOrder ? a.sortOrder < b.sortOrder : a.order < b.order;
  });
  // The index by object is rebuilt only when the laid-out objects or their order changed.
  size_t count = 0;
  // An empty index beside a filled node list cannot be kept, even if the objects match.
  bool sameObjects = !nodeIndex_.empty() || nodes_.empty();
  for (auto& g : groups)
    for (auto& n : g.nodes) {
      if (sameObjects && (count >= nodes_.size() || nodes_[count].object != n.object)) sameObjects = false;
      ++count;
    }
  // Catches a list that only got shorter, where each compared node matched.
  sameObjects = sameObjects && count == nodes_.size();
  nodes_.clear();
  if (!sameObjects) nodeIndex_.clear();
  for (auto& g : groups)
    for (auto& n : g.nodes) {
      if (!sameObjects) nodeIndex_[n.object] = nodes_.size();
      nodes_.push_back(n);
    }
  // Records hold a node's place within its group, and base turns that into a place in nodes_. If
  // group 0 has 3 nodes, group 1 has 2 and group 1 sorts first, base[0] is 2, so node 1 of group 0
  // ends up at 3.
  std::vector<size_t> base(groupCount_);
  for (size_t i = 0, at = 0; i < groupCount_; at += groups_[i].nodes.size(), ++i) base[groups_[i].made] = at;
  walked_ = walkAt_;
  for (size_t i = 0; i < walked_; ++i)
    if (auto& r = walkRecords_[i]; r.node >= 0) r.node += static_cast<long long>(base[r.group]);
  RecordInputs();
}

size_t UiSystem::NewGroup(int sortOrder, long long order) {
  if (groupCount_ == groups_.size()) groups_.emplace_back();
  Group& g = groups_[groupCount_];
  // Sorting moves the groups, so each keeps the number it was made under, which is what the walk
  // records refer to.
  g.made = groupCount_;
  g.sortOrder = sortOrder;
  g.order = order;
  g.nodes.clear();
  // An index and not a reference, since a group made deeper in the walk can make groups_ grow and
  // move.
  return groupCount_++;
}

// Remembers component look-ups by position in the walk. An entry is used again only if the same
// object comes up at the same position with an unchanged component stamp; an object inserted
// earlier shifts the later ones, which are then looked up afresh. Each call moves walkAt_ on by
// one, so Walk must call it exactly once for an object it visits.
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

// Visits an object before its children: it settles the rectangle, adds the node, then recurses
// with the narrowed context. While replacing_ is set, nodes are overwritten in place and no groups
// are made, so the existing draw order stays as it is.
void UiSystem::Walk(GameObject& object, const Context& parent, size_t group, Canvas* root) {
  if (object.IsDestroyed() || !object.activeSelf()) return;
  const Parts parts = PartsOf(object);
  object.Watch();
  ++layoutCounts_.nodes;
  // PartsOf has already moved walkAt_ on, so this object's own position is one back.
  const size_t at = walkAt_ - 1;
  if (at >= walkRecords_.size()) walkRecords_.resize(at + 1);
  WalkRecord& record = walkRecords_[at];
  record.in = parent;
  record.end = at + 1;  // a switched-off canvas ends its walk here
  if (!replacing_) {
    record.group = group;
    record.root = root;
    record.node = -1;
  }
  Context ctx = parent;
  if (Canvas* canvas = parts.canvas; canvas && canvas != root) {
    if (!canvas->enabled()) return;
    canvas->scaleFactor_ = root->scaleFactor_;
    // Such a canvas sorts its subtree as a group of its own, but clip, alpha and scale still come
    // down from the parents.
    if (canvas->overrideSorting()) {
      if (!replacing_) group = NewGroup(canvas->sortOrder(), canvas->order_);
      root = canvas;
    }
  }
  if (auto* g = EnabledFrom(parts.group, object)) {
    // Groups multiply: 0.5 inside 0.5 gives 0.25. The two flags below can only be turned off on
    // the way down, never back on.
    ctx.alpha *= std::clamp(g->alpha(), 0.0f, 1.0f);
    ctx.interactable = ctx.interactable && g->interactable();
    ctx.blocks = ctx.blocks && g->blocksRaycasts();
  }
  RectTransform* rt = parts.rect;
  UiRect local = rt ? rt->RectIn(parent.local) : parent.local;  // cheap; the memo below skips the rest
  // The cells are assigned before the children are walked, so the recursion below already sees
  // their new rectangles.
  if (auto* grid = EnabledFrom(parts.grid, object); grid && rt) {
    const float width = local.size().x;
    const int cols = grid->ColumnsFor(width);
    int i = 0;
    for (Transform* child : object.transform().children()) {
      GameObject& c = child->gameObject();
      auto* crt = c.GetComponent<RectTransform>();
      // A skipped child takes no cell, so the ones after it close the gap.
      if (!crt || !c.activeSelf() || c.IsDestroyed()) continue;
      // With 3 columns, child 4 goes to row 1, column 1; cells of 100 with spacing 10 and no
      // padding put it at (110, 110).
      const int row = i / cols, col = i % cols;
      // The walk's own result, not a change to tell.
      crt->anchorMin_ = crt->anchorMax_ = Vec2(0.0f);
      crt->pivot_ = Vec2(0.0f);
      crt->sizeDelta_ = grid->cellSize();
      crt->anchoredPosition_ = grid->paddingTopLeft() + Vec2(col, row) * (grid->cellSize() + grid->spacing());
      ++i;
    }
    if (grid->fitHeight()) {
      // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows. No children give 0 rows,
      // which leaves only the padding as height.
      const int rows = (i + cols - 1) / cols;
      const float h = grid->paddingTopLeft().y + grid->paddingBottomRight().y + rows * grid->cellSize().y +
                      std::max(0, rows - 1) * grid->spacing().y;
      // Height of the rectangle = anchors' span + sizeDelta.y.
      const float span = (rt->anchorMax_.y - rt->anchorMin_.y) * parent.local.size().y;
      // Written before the inputs are gathered below, so a changed height makes the kept rectangle
      // count as out of date.
      rt->sizeDelta_.y = h - span;
      local = rt->RectIn(parent.local);
    }
  }
  // Scale from the transform, about the pivot.
  const Vec3 s3 = object.transform().localScale();
  UiRect screen;
  RectTransform::LayoutInputs inputs;
  if (rt)
    inputs = RectTransform::LayoutInputs{parent.local,          parent.offset,  parent.scale,
                                         rt->anchorMin_,        rt->anchorMax_, rt->pivot_,
                                         rt->anchoredPosition_, rt->sizeDelta_, s3};
  // The comparison covers what the rectangle is computed from. Anything new that the computation
  // reads has to join LayoutInputs, or a stale rectangle would be kept.
  if (rt && rt->laidOut_ && rt->laidOutFrom_ == inputs) {
    // Nothing this rectangle depends on changed since the last layout: keep its result.
    local = rt->layoutLocal_;
    ctx.offset = rt->layoutOffset_;
    ctx.scale = rt->layoutScale_;
    screen = rt->screenRect_;
  } else {
    ++layoutCounts_.rects;
    const Vec2 s(s3.x, s3.y);
    const Vec2 pivot = rt ? rt->pivot_ : Vec2(0.5f);
    const Vec2 pivotPoint = local.min + pivot * local.size();
    // Chosen so that the pivot stays put on the screen. With parent scale 1 and offset 0, a pivot
    // point at 100 and s = 0.5 give an offset of 50, and 50 + 100 * 0.5 is 100 again.
    ctx.offset = parent.offset + parent.scale * pivotPoint * (Vec2(1.0f) - s);
    ctx.scale = parent.scale * s;
    screen = UiRect{ctx.offset + local.min * ctx.scale, ctx.offset + local.max * ctx.scale};
    // A negative scale mirrors the rectangle and swaps its edges; min must not exceed max for the
    // clipping and hit tests that use it.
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
    // Set before the tint is read, because CurrentTint picks the disabled colour by this flag.
    sel->groupInteractable_ = ctx.interactable;
    ctx.tint *= sel->CurrentTint();
  }
  // The node gets the parent's clip: a scroll area is not cut by its own rectangle, which narrows
  // the clip only for its children.
  const Node node{&object,          rt,         screen,      parent.clip,       ctx.alpha, ctx.tint,
                  ctx.interactable, ctx.blocks, ctx.scale.y, root->scaleFactor_};
  if (replacing_) {
    if (record.node >= 0) nodes_[static_cast<size_t>(record.node)] = node;
  } else {
    record.node = static_cast<long long>(groups_[group].nodes.size());
    groups_[group].nodes.push_back(node);
  }
  if (EnabledFrom(parts.scroll, object)) ctx.clip = ctx.clip.Intersect(screen);
  if (auto* joy = EnabledFrom(parts.joystick, object)) joy->screenRadius_ = joy->radius_ * ctx.scale.y;
  // By index: a callback during layout cannot change the hierarchy, but stay safe against reentry.
  const auto& children = object.transform().children();
  for (size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), ctx, group, root);
  // Indexed afresh, because the recursion may have resized walkRecords_ and left the reference
  // above dangling. Records from at up to end are this object's subtree.
  walkRecords_[at].end = walkAt_;
}

UiSystem::ObjectState UiSystem::StateOf(const GameObject& object) const {
  ObjectState s;
  auto it = nodeIndex_.find(&object);
  // An object that the last layout did not reach gets the default state, with laidOut unset.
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

// Searches from the last node back, so the topmost match wins. A node counts only if the point is
// inside both its clip and its rectangle and it has an enabled Graphic that takes raycasts; a bare
// container lets the point through to what lies behind.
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
  // Climbs from the target to its root canvas, so a press on a button's label still finds the
  // button.
  for (GameObject* o = hit.target; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    // Looked for only until a scroll area turns up: a button in a list yields both, while a list
    // inside a button yields just the list. Checking this first lets one object be both.
    if (!hit.selectable && !hit.scroll) hit.selectable = Enabled<Selectable>(*o);
    if (!hit.scroll) hit.scroll = Enabled<ScrollRect>(*o);
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
  }
  return hit;
}

}  // namespace engine::ui
