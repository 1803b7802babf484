// The running game: scenes and their objects, templates, time, the frame loop, delayed calls,
// routines and engine subsystems. Several Worlds may live at once and go in any order; nothing
// reaches a World except through an object, a component or a reference to it.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {

using TemplateBuilder = std::function<GameObject*(World&)>;
using SceneBuilder = std::function<void(World&)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- Objects -------------------------------------------------------------------------------
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Builds a fresh object tree from a registered template. Throws naming an unknown template.
  GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
  GameObject* Instantiate(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // For what only adds to the picture (effects, trails): a missing template is skipped, and
  // logged as an error once by name, so that a gap in the content never passes unseen.
  GameObject* InstantiateIfPresent(std::string_view templateName, Transform* parent = nullptr);
  GameObject* InstantiateIfPresent(std::string_view templateName, Vec3 position, Quat rotation,
                                   Transform* parent = nullptr);
  // Deferred to the end of the frame; the object leaves every lookup at once.
  void Destroy(GameObject* object);
  void Destroy(GameObject* object, float delaySeconds);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  // Objects created inside a build batch get Awake/OnEnable when the outermost batch ends,
  // so a template's components can find each other in Awake. An Awake that throws (missing game
  // data, say) reaches the caller of the batch as any other error would; a batch left by an
  // exception only closes itself.
  class BuildBatch {
   public:
    explicit BuildBatch(World& w) : world_(w), exceptions_(std::uncaught_exceptions()) { ++world_.buildDepth_; }
    ~BuildBatch() noexcept(false);

   private:
    World& world_;
    int exceptions_;
  };

  // --- Lookups (destroyed objects are skipped; inactive ones too unless said) -----------------
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // An active object by name, or by a path "Root/Child/Grandchild".
  GameObject* Find(std::string_view nameOrPath) const;
  // Like Find, inactive objects included.
  GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* o : AllObjects())
      if (includeInactive || o->activeInHierarchy())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* o : AllObjects())
      if (includeInactive || o->activeInHierarchy())
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  // Every live object, in creation order.
  std::vector<GameObject*> AllObjects() const;

  // --- Templates and scenes ------------------------------------------------------------------
  void RegisterTemplate(std::string name, TemplateBuilder builder);
  // Templates and scenes every new World starts with (content registers them at start-up).
  static bool RegisterDefaultTemplate(std::string name, TemplateBuilder builder);
  static bool RegisterDefaultScene(std::string name, SceneBuilder builder);
  bool HasTemplate(std::string_view name) const;
  std::vector<std::string> TemplateNames() const;
  // Every template name this World was asked about (instantiated, looked up), registered or not:
  // content tests check each against the real content.
  const std::set<std::string, std::less<>>& TemplatesAskedFor() const { return asked_; }
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  std::vector<std::string> SceneNames() const;
  // Take effect at the end of the current frame (or at the start of the next Step when called
  // between frames). Both throw at once naming an unknown scene; unloading a known scene that is
  // neither loaded nor about to load warns at once and does nothing.
  void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  void UnloadScene(std::string_view name);
  // Applies pending loads and unloads now.
  void ApplyPendingSceneChanges();
  Scene* GetActiveScene() const { return activeScene_; }
  Scene* GetSceneByName(std::string_view name) const;
  std::vector<Scene*> LoadedScenes() const;
  // Raised after an unloaded scene's objects are gone.
  void OnSceneUnloaded(std::function<void(const std::string&)> handler);
  void OnSceneLoaded(std::function<void(const std::string&)> handler);

  // --- Time and frames -----------------------------------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  // One frame of `realDeltaSeconds` real time, in the engine's frame order.
  void Step(float realDeltaSeconds);
  // Broadcasts OnApplicationPause to every behaviour.
  void SetApplicationPaused(bool paused);

  // --- Subsystems ----------------------------------------------------------------------------
  template <class S>
  S& GetOrAddSubsystem() {
    if (const auto* s = FindSubsystem(typeid(S))) return static_cast<S&>(**s);
    subsystems_.emplace_back(std::type_index(typeid(S)), std::make_unique<S>(*this));
    return static_cast<S&>(*subsystems_.back().second);
  }
  template <class S>
  S* GetSubsystem() const {
    const auto* s = FindSubsystem(typeid(S));
    return s ? static_cast<S*>(s->get()) : nullptr;
  }

  // --- Scheduler (used by Behaviour) ---------------------------------------------------------
  void ScheduleInvoke(Behaviour& owner, std::string_view method, float delay, float repeat);
  void CancelInvokes(const Behaviour& owner, std::string_view method = {});
  bool HasInvoke(const Behaviour& owner, std::string_view method) const;
  void StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutines(const Behaviour& owner);

  // The watched objects that changed since the last call (see GameObject::Watch), in the order
  // they first changed, swapped into `out`; the list starts empty again.
  void TakeChangedObjects(std::vector<GameObject*>& out);

  // Internal: lifecycle plumbing used by GameObject and Behaviour.
  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object);
  void OnBehaviourEnabledChanged(Behaviour& behaviour);
  void OnWatchedChanged(GameObject& object) { changedObjects_.push_back(&object); }

 private:
  struct InvokeEntry;
  struct RoutineEntry;
  struct PendingScene {
    std::string name;
    bool unload;
    LoadSceneMode mode;
  };

  bool PresentOrTold(std::string_view templateName) const;
  void FlushAwake();
  void Activate(Behaviour& b);
  void Deactivate(Behaviour& b);
  void RunStarts();
  // `hook` is the Behaviour::kNo... bit of the hook `f` calls.
  template <class F>
  void ForEachBehaviour(unsigned char hook, F&& f);
  void Join(Behaviour& b);
  void MergeJoining();
  void RunSubsystems(Phase phase, float dt);
  void RunScheduler();
  void Resume(RoutineEntry& entry);
  void SweepRoutines();
  void DestroyAllRoutines();
  void RemoveDestroyed();
  void MarkDestroyed(GameObject& object);
  // RemoveDestroyed's bookkeeping of one round (WorldRemoval.cpp).
  void ForgetBehaviours(const std::vector<Component*>& goneSorted);
  void FreeObjects(const std::vector<GameObject*>& dyingInCreationOrder);
  void ForgetScheduledOfDestroyed();
  void RemoveObjectsOf(Scene* scene);
  void LoadSceneNow(const std::string& name, LoadSceneMode mode);
  void UnloadSceneNow(const std::string& name);

  Time time_;
  Random random_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order (GameObject::serial_)
  long long nextObjectSerial_ = 0;
  std::vector<Behaviour*> behaviours_;  // creation order (Behaviour::serial_); pruned at removal
  long long nextBehaviourSerial_ = 0;
  // What Destroy marked since the last removal: the objects, and the components destroyed on their
  // own (whose object may have been destroyed since). The end of the frame looks at these only.
  std::vector<GameObject*> destroyedObjects_;
  std::vector<Component*> destroyedComponents_;
  std::vector<GameObject*> changedObjects_;  // watched objects that changed, each once
  std::vector<Behaviour*> pendingAwake_;     // creation order
  // The behaviours with frame hooks that may be running, in creation order: every started one
  // that is active and enabled is here or in joining_ (one that may have just started to run and
  // is merged in at the next walk). One found not running on a walk leaves; whatever can set it
  // running again (Start, enable, activation) brings it back through joining_.
  std::vector<Behaviour*> running_;
  std::vector<Behaviour*> joining_;
  long long nextTickOrder_ = 0;
  std::vector<Behaviour*> unstarted_;  // creation order; a behaviour leaves once started
  // Set whenever a behaviour may have become ready to start (woken, enabled or activated): until
  // then a look through unstarted_ would find nothing to start.
  bool startsPending_ = false;
  int buildDepth_ = 0;
  bool hasDestroyed_ = false;

  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  mutable std::set<std::string, std::less<>> asked_;
  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* dontDestroyScene_ = nullptr;
  int nextSceneHandle_ = 1;
  std::vector<PendingScene> pendingScenes_;
  std::vector<std::function<void(const std::string&)>> unloadedHandlers_;
  std::vector<std::function<void(const std::string&)>> loadedHandlers_;

  std::vector<std::unique_ptr<InvokeEntry>> invokes_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  // Types are compared by name only when no entry holds the very same type_info (which may come
  // twice, from two libraries): the names' comparison costs more than the lookup otherwise.
  const std::unique_ptr<Subsystem>* FindSubsystem(const std::type_info& type) const {
    for (const auto& [k, s] : subsystems_)
      if (k.name() == type.name()) return &s;
    for (const auto& [k, s] : subsystems_)
      if (k == std::type_index(type)) return &s;
    return nullptr;
  }
  std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems_;
};

}  // namespace engine

// Registers a template or scene for every World from a content source file.
#define ENGINE_TEMPLATE(Name, Builder)                                    \
  [[maybe_unused]] static const bool ENGINE_CONCAT(kTemplate, __LINE__) = \
      ::engine::World::RegisterDefaultTemplate(Name, Builder)
#define ENGINE_SCENE(Name, Builder)                                    \
  [[maybe_unused]] static const bool ENGINE_CONCAT(kScene, __LINE__) = \
      ::engine::World::RegisterDefaultScene(Name, Builder)
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
