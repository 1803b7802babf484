/*
 * Owns the objects, scenes and behaviours of one world and drives them through frames. A new
 * behaviour goes from OnComponentAttached to FlushAwake (Awake, OnEnable), then RunStarts (Start),
 * then through Join into the list that ForEachBehaviour walks for the frame hooks. A BuildBatch
 * holds Awake back until a whole template or scene stands. Destroy only marks; RemoveDestroyed
 * follows late in Step or during a scene change, and scene changes themselves wait in a queue for
 * the start or end of Step. Callbacks may create, destroy or switch objects, which is why many
 * loops use indexes, Refs or copies.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/WorldEntries.h"

namespace engine {

namespace {

// A function-local static exists from its first use, so registrations run by static initialisers
// in other source files find the map ready whatever the order of initialisation.
std::map<std::string, TemplateBuilder, std::less<>>& DefaultTemplates() {
  static std::map<std::string, TemplateBuilder, std::less<>> t;
  return t;
}
void NoteAsked(std::set<std::string, std::less<>>& asked, std::string_view name) {
  if (asked.find(name) == asked.end()) asked.emplace(name);
}
std::map<std::string, SceneBuilder, std::less<>>& DefaultScenes() {
  static std::map<std::string, SceneBuilder, std::less<>> s;
  return s;
}
}  // namespace

// ---------------------------------------------------------------------------------------------

World::World() {
  for (auto& [n, b] : DefaultTemplates()) templates_.emplace(n, b);
  for (auto& [n, b] : DefaultScenes()) sceneBuilders_.emplace(n, b);
}

World::~World() {
  DestroyAllRoutines();
  // Objects go in reverse creation order; no callbacks run during teardown.
  for (auto& s : subsystems_) s.second.reset();
  while (!objects_.empty()) objects_.pop_back();
}

bool World::RegisterDefaultTemplate(std::string name, TemplateBuilder builder) {
  DefaultTemplates()[std::move(name)] = std::move(builder);
  return true;
}
bool World::RegisterDefaultScene(std::string name, SceneBuilder builder) {
  DefaultScenes()[std::move(name)] = std::move(builder);
  return true;
}

World::BuildBatch::~BuildBatch() noexcept(false) {
  // Only the outermost batch flushes: an Instantiate inside a scene build drops the depth from 2
  // to 1 and wakes nobody. When an exception leaves the scope, the count differs from exceptions_
  // and no flush happens. Awake may throw, hence noexcept(false).
  if (--world_.buildDepth_ == 0 && std::uncaught_exceptions() == exceptions_) world_.FlushAwake();
}

// --- Objects ---------------------------------------------------------------------------------

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  if (!activeScene_) {
    scenes_.push_back(std::make_unique<Scene>("Untitled", nextSceneHandle_++));
    activeScene_ = scenes_.back().get();
    activeScene_->world_ = this;
  }
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* o = objects_.back().get();
  o->serial_ = nextObjectSerial_++;
  o->scene_ = activeScene_;
  // The new object keeps its local values and moves into the parent's scene, which may differ from
  // the active one.
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

GameObject* World::Instantiate(std::string_view templateName, Transform* parent) {
  NoteAsked(asked_, templateName);
  auto it = templates_.find(templateName);
  if (it == templates_.end()) throw std::runtime_error(fmt::format("unknown template '{}'", templateName));
  GameObject* root = nullptr;
  {
    // Holding Awake back until the parent is set lets each Awake see the finished tree in its
    // place.
    BuildBatch batch(*this);
    root = it->second(*this);
    if (!root) throw std::runtime_error(fmt::format("template '{}' built nothing", templateName));
    if (parent) root->transform().SetParent(parent, false);
  }
  return root;
}

GameObject* World::Instantiate(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent) {
  GameObject* root = nullptr;
  {
    // This outer batch keeps the depth above 0 when the inner Instantiate ends its own, so Awake
    // already sees the given world position and rotation.
    BuildBatch batch(*this);
    root = Instantiate(templateName, parent);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
  }
  return root;
}

bool World::PresentOrTold(std::string_view templateName) const {
  if (HasTemplate(templateName)) return true;
  static std::set<std::string, std::less<>> told;
  // The set is static, so a missing name is logged once per process, not once per world.
  if (told.emplace(templateName).second) LogError("missing template '{}': left out", templateName);
  return false;
}

GameObject* World::InstantiateIfPresent(std::string_view templateName, Transform* parent) {
  return PresentOrTold(templateName) ? Instantiate(templateName, parent) : nullptr;
}

GameObject* World::InstantiateIfPresent(std::string_view templateName, Vec3 position, Quat rotation,
                                        Transform* parent) {
  return PresentOrTold(templateName) ? Instantiate(templateName, position, rotation, parent) : nullptr;
}

void World::MarkDestroyed(GameObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  object.ComponentsChanged();
  object.NoteChangedWithParent();
  object.MarkDestroyed();
  // From here on a Ref to the component reads as empty, though the pointer stays in
  // destroyedObjects_' care until RemoveDestroyed.
  for (auto& c : object.components_) static_cast<Tracked&>(*c).MarkDestroyed();
  destroyedObjects_.push_back(&object);
  for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
  hasDestroyed_ = true;
}

void World::TakeChangedObjects(std::vector<GameObject*>& out) {
  out.clear();
  out.swap(changedObjects_);
  for (GameObject* o : out) o->changeNoted_ = false;
}

void World::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  // Marking comes first: it empties the owner Refs of the object and its whole subtree, which is
  // how the loops below find their entries. Those are only flagged here, since a scheduled call
  // may be what led to this one.
  MarkDestroyed(*object);
  // Scheduled work of the object stops at once.
  for (auto& inv : invokes_)
    if (!inv->owner.get()) inv->cancelled = true;
  for (auto& r : routines_)
    if (!r->owner.get()) r->dead = true;
}

void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->destroyed_) return;
  if (delaySeconds <= 0.0f) return Destroy(object);
  // A small internal behaviour carries the timer so that it dies with the object.
  struct DelayedDestroy : Behaviour {
    void Fire() { world().Destroy(&gameObject()); }
  };
  static const bool registered = Methods::Register({MakeMethod<&DelayedDestroy::Fire>("__DestroyNow")});
  (void)registered;
  auto* d = object->AddComponent<DelayedDestroy>();
  ScheduleInvoke(*d, "__DestroyNow", delaySeconds, 0.0f);
}

void World::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  if (auto* b = dynamic_cast<Behaviour*>(component); b && b->enableNotified_) {
    // Cleared before the call so that a Deactivate from inside OnDisable does not repeat it. The
    // component is still alive at this point, so Refs to it still resolve.
    b->enableNotified_ = false;
    b->OnDisable();
  }
  static_cast<Tracked&>(*component).MarkDestroyed();
  component->gameObject().ComponentsChanged();
  destroyedComponents_.push_back(component);
  hasDestroyed_ = true;
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = &object->transform().root().gameObject();
  if (!dontDestroyScene_) {
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle_++));
    dontDestroyScene_ = scenes_.back().get();
    dontDestroyScene_->world_ = this;
  }
  std::vector<Transform*> stack{&root->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = dontDestroyScene_;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

// --- Lifecycle -------------------------------------------------------------------------------

void World::OnComponentAttached(Component& component) {
  if (component.gameObject().destroyed_) {
    // It goes with its object at the end of the frame and never runs: the caller still gets a
    // pointer it may fill in, but nothing of it takes part in the frame.
    LogWarning("{} added to '{}', which is destroyed, does nothing", component.TypeName(), component.gameObject().name);
    static_cast<Tracked&>(component).MarkDestroyed();
    return;
  }
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  b->serial_ = nextBehaviourSerial_++;
  behaviours_.push_back(b);
  // Only a behaviour with frame hooks gets a place in the tick order; Join passes over a negative
  // tickOrder_.
  if (b->HasFrameHooks()) b->tickOrder_ = nextTickOrder_++;
  unstarted_.push_back(b);
  pendingAwake_.push_back(b);
  // Outside a batch, on an active object, Awake and OnEnable run before the attaching call
  // returns; inside one they wait for its end.
  if (buildDepth_ == 0) FlushAwake();
}

void World::Activate(Behaviour& b) {
  // Raised even when nothing is switched on below: RunStarts skips its scan unless told that
  // something may have become ready.
  startsPending_ = true;
  if (!b.awoken_ || b.enableNotified_ || !b.isActiveAndEnabled()) return;
  // This flag makes OnEnable and OnDisable alternate; set before the call, it also stops a nested
  // Activate from repeating it.
  b.enableNotified_ = true;
  b.OnEnable();
}

void World::Deactivate(Behaviour& b) {
  if (!b.enableNotified_) return;
  b.enableNotified_ = false;
  b.OnDisable();
}

// Wakes the waiting behaviours of active objects; those of inactive ones stay queued until a later
// flush, such as the one in OnActiveChanged. It loops because an Awake may attach more.
void World::FlushAwake() {
  while (!pendingAwake_.empty()) {
    std::vector<Behaviour*> batch;
    std::vector<Behaviour*> keep;
    for (Behaviour* b : pendingAwake_) {
      if (!b->IsAlive()) continue;
      (b->gameObject().activeInHierarchy() ? batch : keep).push_back(b);
    }
    // The queue is put back before any Awake runs, so that behaviours attached meanwhile land in
    // it and are not overwritten.
    pendingAwake_ = std::move(keep);
    if (batch.empty()) break;
    std::vector<Ref<Behaviour>> refs(batch.begin(), batch.end());
    for (auto& r : refs) {
      Behaviour* b = r.get();
      if (!b || b->awoken_ || !b->gameObject().activeInHierarchy()) continue;
      b->awoken_ = true;
      b->Awake();
      // Awake may have destroyed its own behaviour, so the Ref is asked again before OnEnable.
      if (Behaviour* again = r.get()) Activate(*again);
    }
  }
}

void World::OnActiveChanged(GameObject& object) {
  // Behaviours on objects that just became active need Awake before the Activate below can send
  // OnEnable.
  if (buildDepth_ == 0) FlushAwake();
  std::vector<Ref<Behaviour>> subtree;
  std::vector<Transform*> stack{&object.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (auto& c : t->gameObject().components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) subtree.emplace_back(b);
    for (Transform* c : t->children()) stack.push_back(c);
  }
  // The subtree was gathered first, as Refs, because these callbacks may reparent or destroy parts
  // of it. A behaviour that has already started must rejoin the frame list, which drops those it
  // finds switched off.
  for (auto& r : subtree) {
    Behaviour* b = r.get();
    if (!b) continue;
    if (b->gameObject().activeInHierarchy()) {
      Activate(*b);
      if (Behaviour* again = r.get(); again && again->started_) Join(*again);
    } else {
      Deactivate(*b);
      StopRoutines(*b);  // routines stop when their object is switched off
    }
  }
}

void World::OnBehaviourEnabledChanged(Behaviour& b) {
  if (b.enabled_) {
    if (b.started_) Join(b);
    Activate(b);
  } else {
    Deactivate(b);
  }
}

void World::RunStarts() {
  // Only the behaviours not started yet, in creation order (a Start may add more at the end).
  if (!startsPending_) return;
  // Lowered before the loop so that an Activate from inside a Start raises it again, and
  // behaviours already passed are looked at next time.
  startsPending_ = false;
  bool any = false;
  try {
    // Indexed, since a Start may append to unstarted_ and move its storage; the added ones are
    // reached in this same pass.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
      Behaviour* b = unstarted_[i];
      if (b->started_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      any = true;
      Join(*b);
      b->Start();
    }
  } catch (...) {
    startsPending_ = true;  // the rest are still to be looked at
    throw;
  }
  if (any) std::erase_if(unstarted_, [](const Behaviour* b) { return b->started_; });
}

void World::Join(Behaviour& b) {
  // listed_ stands for a place in running_ or joining_ and prevents a second entry, which would
  // mean two calls per walk.
  if (b.tickOrder_ < 0 || b.listed_ || !b.IsAlive()) return;
  b.listed_ = true;
  joining_.push_back(&b);
}

// Brings newly joined behaviours into tick order: running 1, 4, 7 and joining 5, 2 become 1, 2, 4,
// 5, 7. Empty slots are erased first because the comparison dereferences its entries.
void World::MergeJoining() {
  std::erase(running_, nullptr);
  if (joining_.empty()) return;
  const auto earlier = [](const Behaviour* a, const Behaviour* b) { return a->tickOrder_ < b->tickOrder_; };
  std::sort(joining_.begin(), joining_.end(), earlier);
  const auto middle = static_cast<std::ptrdiff_t>(running_.size());
  running_.insert(running_.end(), joining_.begin(), joining_.end());
  std::inplace_merge(running_.begin(), running_.begin() + middle, running_.end(), earlier);
  joining_.clear();
}

// Calls `f` on every started behaviour with frame hooks that is active and enabled when its turn
// comes, in creation order, as a walk over all of them would: one that an earlier call sets
// running is called in this walk, one set running behind the walk waits for the next, and one
// created during the walk waits too.
template <class F>
void World::ForEachBehaviour(unsigned char hook, F&& f) {
  // Two sorted lists are walked as one, the smaller tickOrder_ first. With running 1, 4, 7, if the
  // call on 4 sets 2 and 6 running, the calls go 1, 4, 6, 7, and 2 stays in joining_ for the next
  // merge.
  MergeJoining();
  const auto earlier = [](const Behaviour* a, const Behaviour* b) { return a->tickOrder_ < b->tickOrder_; };
  // Numbers from here on belong to behaviours created during the walk.
  const long long limit = nextTickOrder_;
  long long last = -1;
  size_t i = 0;           // next of running_
  size_t j = 0;           // next of joining_ ahead of the walk
  size_t joinedSeen = 0;  // joining_ is sorted up to here
  for (;;) {
    if (joining_.size() != joinedSeen) {
      // Behaviours set running by the calls so far: those ahead of the walk get their turn.
      std::sort(joining_.begin(), joining_.end(), earlier);
      joinedSeen = joining_.size();
      // Sorting may have shifted entries under the old j, so the place is found anew: with last at
      // 4 and joining_ holding 2 and 6, it is that of 6.
      j = std::upper_bound(joining_.begin(), joining_.end(), last,
                           [](long long order, const Behaviour* b) { return order < b->tickOrder_; }) -
          joining_.begin();
    }
    while (i < running_.size() && !running_[i]) ++i;
    Behaviour* a = i < running_.size() ? running_[i] : nullptr;
    Behaviour* c = j < joining_.size() ? joining_[j] : nullptr;
    Behaviour* b = a && (!c || a->tickOrder_ < c->tickOrder_) ? a : c;
    if (!b || b->tickOrder_ >= limit) break;
    last = b->tickOrder_;
    if (b == a)
      ++i;
    else
      ++j;
    const bool running = b->started_ && b->isActiveAndEnabled();
    if (running && !(b->withoutHooks_ & hook)) f(*b);
    // One found switched off, or marked as having no frame hooks, leaves the list; Join puts the
    // former back once it is switched on again. The slot is emptied, not erased, to keep i valid.
    // An entry taken from joining_ stays until a later walk meets it in running_.
    if (b == a && (!running || b->withoutHooks_ == Behaviour::kNoFrameHooks)) {
      b->listed_ = false;
      running_[i - 1] = nullptr;
      // A class without any frame hook of its own never needs a frame call again.
      if (b->withoutHooks_ == Behaviour::kNoFrameHooks) b->tickOrder_ = -1;
    }
  }
  std::erase(running_, nullptr);
}

void World::RunSubsystems(Phase phase, float dt) {
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->Run(phase, dt);
}

void World::ForgetScheduledOfDestroyed() {
  std::erase_if(invokes_, [](auto& e) { return e->cancelled || !e->owner.get(); });
  for (auto& r : routines_)
    if (!r->owner.get()) r->dead = true;
  SweepRoutines();
}

// --- Lookups ---------------------------------------------------------------------------------

std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->destroyed_) out.push_back(o.get());
  return out;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// A plain name matches at any depth; a path such as "Menu/Panel/Title" must start at a root called
// Menu, and the rest goes to Transform::Find. If that fails, later roots of the same name are
// tried.
GameObject* World::FindIncludingInactive(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  for (auto& o : objects_) {
    if (o->destroyed_) continue;
    if (slash == std::string_view::npos) {
      if (o->name == nameOrPath) return o.get();
    } else if (!o->transform().parent() && o->name == first) {
      if (Transform* t = o->transform().Find(nameOrPath.substr(slash + 1))) return &t->gameObject();
    }
  }
  return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  const std::string_view first = nameOrPath.substr(0, slash);
  for (auto& o : objects_) {
    if (o->destroyed_ || !o->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) {
      if (o->name == nameOrPath) return o.get();
    } else if (!o->transform().parent() && o->name == first) {
      // Checking the target alone also covers inactive objects between it and the root, since
      // nothing below an inactive object is active in the hierarchy.
      if (Transform* t = o->transform().Find(nameOrPath.substr(slash + 1)); t && t->gameObject().activeInHierarchy())
        return &t->gameObject();
    }
  }
  return nullptr;
}

// --- Templates and scenes --------------------------------------------------------------------

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
  templates_[std::move(name)] = std::move(builder);
}
bool World::HasTemplate(std::string_view name) const {
  NoteAsked(asked_, name);
  return templates_.find(name) != templates_.end();
}
std::vector<std::string> World::TemplateNames() const {
  std::vector<std::string> out;
  for (const auto& [name, builder] : templates_) out.push_back(name);
  return out;
}
void World::RegisterScene(std::string name, SceneBuilder builder) {
  sceneBuilders_[std::move(name)] = std::move(builder);
}
bool World::HasScene(std::string_view name) const { return sceneBuilders_.find(name) != sceneBuilders_.end(); }
std::vector<std::string> World::SceneNames() const {
  std::vector<std::string> out;
  for (const auto& [name, builder] : sceneBuilders_) out.push_back(name);
  return out;
}

// An unknown name throws here, at the caller; the load itself waits for ApplyPendingSceneChanges,
// so the caller's own objects are not removed while its code still runs.
void World::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (!HasScene(name)) throw std::runtime_error(fmt::format("unknown scene '{}'", name));
  pendingScenes_.push_back({std::string(name), false, mode});
}

void World::UnloadScene(std::string_view name) {
  const Scene* loaded = GetSceneByName(name);
  if (!loaded && !HasScene(name)) throw std::runtime_error(fmt::format("unknown scene '{}'", name));
  // A load still queued counts too: a scene may be loaded and unloaded within one frame, and the
  // queue keeps the order of the requests.
  const bool loading = std::any_of(pendingScenes_.begin(), pendingScenes_.end(),
                                   [&](const PendingScene& p) { return !p.unload && p.name == name; });
  if ((!loaded || loaded == dontDestroyScene_) && !loading) {
    LogWarning("unload of scene '{}' that is not loaded", name);
    return;
  }
  pendingScenes_.push_back({std::string(name), true, LoadSceneMode::Additive});
}

void World::ApplyPendingSceneChanges() {
  while (!pendingScenes_.empty()) {
    // Copied out and removed before it is applied, because builders, Awakes and handlers may queue
    // further changes; those are applied in this same loop.
    PendingScene p = pendingScenes_.front();
    pendingScenes_.erase(pendingScenes_.begin());
    if (p.unload)
      UnloadSceneNow(p.name);
    else
      LoadSceneNow(p.name, p.mode);
  }
}

Scene* World::GetSceneByName(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  if (!world_) return out;
  for (GameObject* o : world_->AllObjects())
    if (o->scene() == this && !o->transform().parent()) out.push_back(o);
  return out;
}

void World::OnSceneUnloaded(std::function<void(const std::string&)> handler) {
  unloadedHandlers_.push_back(std::move(handler));
}
void World::OnSceneLoaded(std::function<void(const std::string&)> handler) {
  loadedHandlers_.push_back(std::move(handler));
}

void World::RemoveObjectsOf(Scene* scene) {
  for (auto& o : objects_)
    if (o->scene_ == scene && !o->destroyed_) Destroy(o.get());
  // Done at once rather than at the frame's end, because the objects point to the Scene that the
  // caller erases next.
  RemoveDestroyed();
}

void World::UnloadSceneNow(const std::string& name) {
  Scene* scene = GetSceneByName(name);
  if (!scene || scene == dontDestroyScene_) {
    LogWarning("unload of scene '{}' that is not loaded", name);
    return;
  }
  RemoveObjectsOf(scene);
  scene->loaded_ = false;
  const bool wasActive = scene == activeScene_;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; }),
                scenes_.end());
  if (wasActive) {
    activeScene_ = nullptr;
    // The last loaded of the remaining scenes takes over; if none is left, CreateGameObject makes
    // one on demand.
    for (auto& s : scenes_)
      if (s.get() != dontDestroyScene_) activeScene_ = s.get();
  }
  for (auto& h : std::vector(unloadedHandlers_)) h(name);
}

void World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    // The names are copied now because the handlers are told after the scenes are gone.
    std::vector<std::string> gone;
    for (auto& s : scenes_)
      if (s.get() != dontDestroyScene_) gone.push_back(s->name());
    for (auto& s : scenes_)
      if (s.get() != dontDestroyScene_) {
        for (auto& o : objects_)
          if (o->scene_ == s.get() && !o->destroyed_) Destroy(o.get());
      }
    RemoveDestroyed();
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [&](auto& s) {
                                   if (s.get() == dontDestroyScene_) return false;
                                   s->loaded_ = false;
                                   return true;
                                 }),
                  scenes_.end());
    activeScene_ = nullptr;
    for (auto& n : gone)
      for (auto& h : std::vector(unloadedHandlers_)) h(n);
  }
  scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
  Scene* scene = scenes_.back().get();
  scene->world_ = this;
  Scene* previousActive = activeScene_;
  // Active during the build and the Awakes at the batch's end, so that objects created without a
  // parent fall into this scene; an additive load then gives the role back to the previous one.
  activeScene_ = scene;
  {
    BuildBatch batch(*this);
    sceneBuilders_.find(name)->second(*this);
  }
  if (mode == LoadSceneMode::Additive && previousActive) activeScene_ = previousActive;
  for (auto& h : std::vector(loadedHandlers_)) h(name);
}

// --- Frame -----------------------------------------------------------------------------------

void World::Step(float realDeltaSeconds) {
  // The destructor lowers the flag even when a callback throws out of the frame.
  struct FrameFlag {
    bool& f;
    explicit FrameFlag(bool& x) : f(x) { f = true; }
    ~FrameFlag() { f = false; }
  } frameFlag(time_.inFrame);
  ApplyPendingSceneChanges();
  FlushAwake();
  const float real = std::max(0.0f, realDeltaSeconds);
  time_.unscaledDelta = real;
  time_.unscaledTotal += real;
  // With the default maximum, a frame of 0.5 s at scale 2 advances game time by 1/3 * 2, about
  // 0.67 s, while unscaled time gets the whole 0.5. The cap also bounds the number of fixed steps
  // below.
  const float dt = std::min(real, time_.maximumDeltaTime) * std::max(0.0f, time_.timeScale);
  time_.scaledDelta = dt;
  time_.scaledTime += dt;
  RunSubsystems(Phase::Input, dt);

  // The remainder carries over: from an empty accumulator, dt 0.05 with step 0.02 runs two steps
  // and leaves 0.01. kTimeEpsilon lets a step run when rounding leaves the sum a hair short. At
  // scale 0 no step runs.
  if (time_.timeScale > 0.0f) {
    time_.fixedAccumulator += dt;
    while (time_.fixedAccumulator + kTimeEpsilon >= time_.fixedDeltaTime) {
      time_.fixedAccumulator -= time_.fixedDeltaTime;
      time_.fixedTime += time_.fixedDeltaTime;
      // Makes Time::deltaTime() and time() give the fixed step's values to the hooks and
      // subsystems called until it is lowered.
      time_.inFixedStep = true;
      RunStarts();
      ForEachBehaviour(Behaviour::kNoFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
      RunSubsystems(Phase::FixedBeforePhysics, time_.fixedDeltaTime);
      RunSubsystems(Phase::FixedPhysics, time_.fixedDeltaTime);
      RunSubsystems(Phase::FixedAfterPhysics, time_.fixedDeltaTime);
      time_.inFixedStep = false;
    }
  }

  // Needed again here: a short or paused frame runs no fixed step, and Start must still come
  // before the first Update.
  RunStarts();
  ForEachBehaviour(Behaviour::kNoUpdate, [](Behaviour& b) { b.Update(); });
  RunScheduler();
  RunSubsystems(Phase::Animate, dt);
  RunSubsystems(Phase::Tween, dt);
  ForEachBehaviour(Behaviour::kNoLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
  RunSubsystems(Phase::AfterLateUpdate, dt);
  // Placed after the last hooks and phases, so objects destroyed during the frame stay in memory
  // for code that still holds plain pointers; queued scene changes follow only then.
  RemoveDestroyed();
  ApplyPendingSceneChanges();
  ++time_.frames;
}

// Tells the behaviours that exist at the call: n leaves out those created by a handler, and the
// second bound covers a list that shrank.
void World::SetApplicationPaused(bool paused) {
  // Every behaviour, frame hooks or not.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b->started_ && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
  }
}

}  // namespace engine
