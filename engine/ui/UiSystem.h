// The UI subsystem: lays out every canvas for the current screen, hit-tests touches front to back
// (later-drawn canvases and objects first), hands untaken touches to the on-screen sticks, keeps
// the key state, and builds the frame's draw list. Layout and input work headless.
//
// The UI is laid out once a frame, after LateUpdate (with the draw list when something draws). The
// start of a frame lays it out again only when that layout may be out of date for what reads it
// there: fingers, keys or a controller to hand out, a UI object removed since, another screen size.
// A layout looks only at what changed: the objects a walk reaches are watched (GameObject::Watch),
// so their changes (rectangle, transform scale, active flag, children, fade group, canvas, grid,
// button tint, stick) come to the next layout as a list. What a walk read is written down object by
// object, and only the listed objects are compared with it: a value written again unchanged is no
// change, changed values lay out that object's subtree again in place, from what its parent handed
// down, and a changed shape (objects reached, their components or order, the root canvases, the
// screen) walks the whole tree. Nothing changed, nothing is walked.
// Its source is split by concern: layout and hit tests (UiSystem.cpp), keys and pointers
// (UiSystemInput.cpp), the draw list (UiSystemDraw.cpp), what a layout read (UiSystemWatch.cpp).
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class World;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::platform {
struct PointerEvent;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class GridLayout;
class Joystick;

// A finger on the screen as the frame sees it (the left mouse button counts as a finger, id -1).
enum class TouchPhase { Began, Moved, Stationary, Ended };
struct Touch {
  long long id = 0;
  Vec2 position{0.0f};
  TouchPhase phase = TouchPhase::Began;
};
class KeyBinding;
class Selectable;
class ScrollRect;

// The UI's draw list for this frame (built in Phase::AfterLateUpdate), or nullptr if there is no UI.
const DrawList* CurrentDrawList(const World& world);
// A sprite by id, or nullptr.
const SpriteImage* FindSprite(int id);

// A new root canvas scaled from 1280x720 (matching the height), with a full-screen rectangle.
GameObject* CreateCanvas(World& world, std::string name, int sortOrder = 0, Transform* parent = nullptr);
// A new UI object with a rectangle, under `parent`.
GameObject* CreateUiObject(World& world, std::string name, Transform* parent);
// Screen point where a finger presses the UI object `name` (a path, tag or name), after checking
// that it is there, visible, interactable and not covered; throws ScriptError saying which not.
// Of several objects bearing the name, the first that a finger can press is taken.
Vec2 TouchPointOf(World& world, const std::string& name);

class UiSystem : public Subsystem {
 public:
  explicit UiSystem(World& world);
  void Run(Phase phase, float dt) override;
  void OnObjectRemoved(GameObject& object) override;

  // Lays every canvas out for the current screen now.
  void Layout();
  // Lays out and builds the draw list now.
  void BuildDrawList();
  const DrawList& drawList() const { return drawList_; }
  // The list of this frame for a renderer: from the first call on, the list is built every frame.
  const DrawList& DrawListForRenderer();

  // How many layouts ran, how many objects they walked (none when nothing a layout reads changed),
  // how many changed objects they compared with what the last walk read, and how many rectangles
  // and texts they laid out anew (their inputs had changed), since the counts were last reset;
  // unchanged parts of the tree keep their last result.
  struct LayoutCounts {
    long long passes = 0;
    long long nodes = 0;
    long long compared = 0;
    long long rects = 0;
    long long texts = 0;
  };
  const LayoutCounts& layoutCounts() const { return layoutCounts_; }
  void ResetLayoutCounts() { layoutCounts_ = {}; }

  // What the UI knows of an object as of the last layout.
  struct ObjectState {
    bool laidOut = false;        // active, under a canvas whose canvases are all switched on
    UiRect screenRect;           // pixels
    UiRect clip;                 // visible part (scroll areas clip their content)
    float alpha = 1.0f;          // product of the fade groups above
    bool interactable = true;    // no fade group above says otherwise
    bool blocksRaycasts = true;  // no fade group above lets touches through
  };
  ObjectState StateOf(const GameObject& object) const;

  // What a touch at a screen point would reach.
  struct Hit {
    GameObject* target = nullptr;  // the topmost object that takes touches there
    Selectable* selectable = nullptr;
    ScrollRect* scroll = nullptr;
  };
  Hit HitTest(Vec2 screenPoint) const;

  bool KeyHeld(std::string_view key) const;
  bool KeyDown(std::string_view key) const;
  bool KeyUp(std::string_view key) const;
  bool AnyPointerHeld() const { return !captures_.empty(); }
  // Lets go of every finger, mouse button and key (the app left the screen and their releases
  // may never come): held buttons get their pointer up without a click, sticks return to 0.
  void CancelAll();
  // The fingers of this frame, in the order they went down. A finger that went down and up within
  // one frame reads Began in that frame and is gone in the next.
  const std::vector<Touch>& Touches() const { return touches_; }
  Joystick* FindJoystick(std::string_view name) const;
  std::vector<Joystick*> Joysticks() const;

  // Registration by the components themselves.
  void Add(Canvas* c);
  void Remove(Canvas* c);
  void Add(Joystick* j);
  void Remove(Joystick* j);
  void Add(KeyBinding* k);
  void Remove(KeyBinding* k);

 private:
  struct Node {
    GameObject* object;
    RectTransform* rect;  // may be null (then it fills its parent)
    UiRect screen;
    UiRect clip;
    float alpha;
    Vec4 tint;
    bool interactable;
    bool blocks;
    float pixelsPerUnit;  // screen pixels per unit here, transform scales included
    float canvasScale;    // the canvas's own pixels per unit
  };
  struct Context {
    UiRect local;  // parent's rectangle in its own units
    Vec2 offset;   // units -> screen: offset + p * scale
    Vec2 scale;
    UiRect clip;
    float alpha;
    Vec4 tint;
    bool interactable;
    bool blocks;
  };
  struct Group {
    size_t made;  // index when made, before the groups are sorted
    int sortOrder;
    long long order;
    std::vector<Node> nodes;
  };
  // What a layout read at one object, written after a walk and compared, for the objects that told
  // of a change, before the next layout (a value changed and changed back is no change). The shape
  // decides which objects a walk reaches, in which groups and order; the values decide their
  // rectangles and nodes.
  struct ShapeSnap {
    std::uint64_t stamp;
    const void* parts[5];  // the fade group, grid, button, scroll area and stick in use
    std::uint64_t children;
    std::uint8_t destroyed, active, canvasEnabled, overrideSorting;
    int sortOrder;
    long long order;
    bool operator==(const ShapeSnap&) const = default;
  };
  struct ValueSnap {
    Vec2 rect[5];
    Vec3 scale;
    float alpha;
    Vec4 tint;
    float radius;
    Vec2 grid[4];
    int columns;
    std::uint8_t interactable, blocks, fitHeight;
    bool operator==(const ValueSnap&) const = default;
  };
  // What the last full walk did at each object it reached, in walk order.
  struct WalkRecord {
    Context in;        // what its parent handed down
    size_t group = 0;  // the group (as made) it went into
    Canvas* root = nullptr;
    long long node = -1;  // its node: within the group during the walk, then in nodes_
    size_t end = 0;       // walk index after its subtree
    size_t children = 0;  // where its children start on childList_
  };

  enum class CaptureKind { None, Blocked, Selectable, Scroll, Joystick };
  struct Capture {
    CaptureKind kind = CaptureKind::None;
    long long id = 0;
    Ref<Selectable> selectable;
    Ref<ScrollRect> scroll;
    Ref<Joystick> joystick;
    Vec2 start{0.0f}, last{0.0f};
    bool pressing = false;
  };

  // The components of an object the layout reads (the first of each kind), as last looked up.
  struct Parts {
    const GameObject* object = nullptr;
    std::uint64_t stamp = 0;  // the object's componentsStamp() when looked up
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* rect = nullptr;
    GridLayout* grid = nullptr;
    Selectable* selectable = nullptr;
    ScrollRect* scroll = nullptr;
    Joystick* joystick = nullptr;
  };
  Parts PartsOf(const GameObject& object);
  size_t NewGroup(int sortOrder, long long order);
  void Walk(GameObject& object, const Context& parent, size_t group, Canvas* root);
  ShapeSnap ShapeOf(size_t at) const;
  ValueSnap ValuesOf(size_t at) const;
  // The children of the walk's object `at`, each marked if the walk goes into it, appended to
  // childList_ or compared with what was appended there.
  void RecordChildren(size_t at);
  bool ChildrenStand(size_t at) const;
  // Whether the walk's object `at` is reached, and reaches, as the last walk found.
  bool ShapeStands(size_t at) const;
  // Lays out again, in place, what changed since the last layout; false when the tree's shape
  // changed and the whole tree must be walked.
  bool RelayoutChanged();
  // Writes down what the walk just done read.
  void RecordInputs();
  void HandlePointers();
  void TrackTouch(const platform::PointerEvent& e);
  void HandleKeys();
  void PointerDown(long long id, Vec2 p);
  void PointerMove(long long id, Vec2 p);
  void PointerUp(long long id, Vec2 p);
  void Release(Capture& c);
  void DrawNode(const Node& node);
  // Whether the input phase must lay out before handing out the frame's input.
  bool InputNeedsLayout() const;

  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Joystick>> joysticks_;
  std::vector<Ref<KeyBinding>> keyBindings_;
  std::vector<Node> nodes_;  // draw order
  // Kept between layouts so that one allocates nothing once the tree settles: the groups of a
  // layout (the first groupCount_), and the parts of the objects in the order the last walk met
  // them (the tree rarely changes, so the same place mostly holds the same object).
  std::vector<Group> groups_;
  size_t groupCount_ = 0;
  std::vector<Canvas*> roots_;
  std::vector<Parts> walkParts_;
  size_t walkAt_ = 0;
  size_t walked_ = 0;  // objects the last full walk reached (the first of walkParts_)
  std::vector<WalkRecord> walkRecords_;
  std::unordered_map<const GameObject*, size_t> walkIndex_;  // objects of the last full walk
  std::vector<GameObject*> changed_;                         // as the world listed them
  std::vector<size_t> changedAt_;                            // their walk indices
  std::vector<ShapeSnap> shapes_;
  std::vector<ValueSnap> values_;
  std::vector<std::uintptr_t> childList_;
  bool inputsKnown_ = false;
  bool rootsChanged_ = false;  // a canvas came or went since the last full walk
  bool replacing_ = false;     // a walk that writes over the nodes it made last time
  std::unordered_map<const GameObject*, size_t> nodeIndex_;
  std::map<long long, Capture> captures_;
  std::vector<Touch> touches_;
  std::set<long long> touchesLifted_;  // went down and up within the last frame
  std::set<std::string, std::less<>> held_, down_, up_;
  std::set<std::pair<const KeyBinding*, std::string>> keyPresses_;
  DrawList drawList_;
  LayoutCounts layoutCounts_;
  bool laidOut_ = false;  // the last layout stands (no laid-out object was removed since)
  Vec2 laidOutScreen_{0.0f};
  bool callbacksRan_ = false;     // a handler ran since the last layout
  bool drawn_ = false;            // a renderer asked for the draw list
  bool drawListCurrent_ = false;  // built since this frame's input
  long long canvasCounter_ = 0;
  friend class Canvas;
  friend class GamepadInput;  // draws the focus frame over the list
};

}  // namespace engine::ui
