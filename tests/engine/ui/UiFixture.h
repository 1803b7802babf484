// A world with a 1280x720 screen and helpers that build small UI trees for the UI tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
using engine::platform::InputQueue;
using engine::platform::PointerEvent;

// The screen and the input queue are shared by the whole process, while the world is a member and
// new for each test. That is why the first two are reset both before and after a test: events left
// in the queue would otherwise reach the next test's world.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScreen();
    InputQueue::Get().Clear();
  }
  void TearDown() override {
    ResetScreen();
    InputQueue::Get().Clear();
  }
  static void ResetScreen() {
    auto& s = engine::platform::Screen::Get();
    s.SimulateNotch(0);
    s.Resize(1280, 720);
  }

  GameObject* Canvas(const std::string& name, int sortOrder = 0) { return ui::CreateCanvas(world, name, sortOrder); }
  // A rectangle of `size` with its top-left corner at `pos` (canvas units from the parent's top left).
  GameObject* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* o = ui::CreateUiObject(world, name, &parent->transform());
    o->GetComponent<ui::RectTransform>()->Place(Vec2(0.0f), pos, size, Vec2(0.0f));
    return o;
  }
  GameObject* ImageBox(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* o = Box(parent, name, pos, size);
    o->AddComponent<ui::Image>();
    return o;
  }
  // The listener keeps the pointer, not the number, so the counter must live as long as the button
  // can be clicked. With null no listener is added.
  ui::Button* ButtonBox(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, int* clicks = nullptr) {
    GameObject* o = ImageBox(parent, name, pos, size);
    auto* b = o->AddComponent<ui::Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  ui::Joystick* Stick(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    GameObject* o = Box(parent, name, pos, size);
    auto* j = o->AddComponent<ui::Joystick>();
    // One string names both the object and the stick, so a test can look for either by it.
    j->stickName = name;
    return j;
  }

  // These helpers only queue an event; the world meets it at the next Frame. Calls made before the
  // same Frame fall into one frame together.
  void Down(long long id, Vec2 p) { InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, id, p}); }
  void Move(long long id, Vec2 p) { InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Move, id, p}); }
  void Up(long long id, Vec2 p) { InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, id, p}); }
  void Key(const std::string& k, bool down) { InputQueue::Get().Push(engine::platform::KeyEvent{down, k}); }
  void Frame() { world.Step(1.0f / 60.0f); }
  // The press and the release get a frame each, so a tap takes two steps of the world and the
  // finger is seen held in between.
  void Tap(Vec2 p, long long id = 1) {
    Down(id, p);
    Frame();
    Up(id, p);
    Frame();
  }
  ui::UiSystem& Ui() { return world.GetOrAddSubsystem<ui::UiSystem>(); }

  engine::World world;
};

}  // namespace uitest
