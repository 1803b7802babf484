// The real training scene in a fresh data folder, opened from the menu (or over a stand-in battle
// scene), played with taps the way a player plays it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/rules/SaveData.h"
#include "game/rules/SaveFile.h"
#include "game/rules/ShareGameManager.h"
#include "game/training/IkuseiManager.h"
#include "game/training/SobiElementContoller.h"
#include "game/training/SobiListBaseClass.h"
#include "game/training/TrainingSaves.h"
#include "support/GameDataFolder.h"

namespace trainingtest {

class TrainingFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  void TearDown() override {
    world.reset();
    engine::platform::InputQueue::Get().Clear();
    auto& screen = engine::platform::Screen::Get();
    screen.SimulateNotch(0);
    screen.Resize(1280, 720);
  }

  // Opens the scene with the save record as it is in memory (written first, as the game finds it).
  void Open(int mode = 0) {
    SaveData::Instance().Save();
    world = std::make_unique<engine::World>();
    world->CreateGameObject("ShareGameManager")->AddComponent<ShareGameManager>();
    world->RegisterScene("Battle", [](engine::World& w) { w.CreateGameObject("BattleThing"); });
    world->LoadScene("Battle");
    world->ApplyPendingSceneChanges();
    ShareGameManager::Instance()->IkuseiSceneMode = mode;
    world->LoadScene(IkuseiManager::kSceneName, mode ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    Steps(2);
    hub = world->FindObjectOfType<IkuseiManager>();
    ASSERT_NE(hub, nullptr);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Step(kFrame);
  }
  void Tap(const std::string& name) {
    using engine::platform::PointerEvent;
    const engine::Vec2 p = engine::ui::TouchPointOf(*world, name);
    engine::platform::InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, 7, p});
    world->Step(kFrame);
    engine::platform::InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, 7, p});
    world->Step(kFrame);
  }
  engine::GameObject* Obj(const std::string& path) const { return world->FindIncludingInactive(path); }
  template <class T>
  T* Get(const std::string& path) const {
    engine::GameObject* o = Obj(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  bool CanvasOn(const std::string& path) const {
    auto* c = Get<engine::ui::Canvas>(path);
    return c && c->isActiveAndEnabled();
  }
  std::vector<SobiElementContoller*> Rows(
      const std::string& table = "SobiUI/SafeArea/Panel/SobiScroll/SobiElementTable") {
    return training::Rows(Obj(table));
  }
  // The serial numbers of the rows, in order.
  std::vector<int> RowSNums(const std::string& table = "SobiUI/SafeArea/Panel/SobiScroll/SobiElementTable") {
    std::vector<int> out;
    for (auto* r : Rows(table)) out.push_back(r->ElementSNum);
    return out;
  }
  // Checks that every text shown (and not scrolled out of its list) lies inside the screen's safe
  // area and is large enough to read on a phone; returns how many were checked.
  int ExpectTextsInsideSafeArea(const std::string& where) {
    auto& ui = world->GetOrAddSubsystem<engine::ui::UiSystem>();
    ui.Layout();
    const auto& safe = engine::platform::Screen::Get().safeArea;
    int checked = 0;
    for (auto* text : world->FindObjectsOfType<engine::ui::Text>()) {
      const auto state = ui.StateOf(text->gameObject());
      if (!state.laidOut || text->text.empty() || state.alpha <= 0) continue;
      if (state.clip.Intersect(state.screenRect).Empty()) continue;
      ++checked;
      const auto r = state.screenRect;
      const std::string path = where + ": " + text->gameObject().Path();
      EXPECT_GE(r.min.x + 0.5f, safe.x) << path;
      EXPECT_LE(r.max.x - 0.5f, safe.x + safe.width) << path;
      EXPECT_GE(r.min.y + 0.5f, safe.y) << path;
      EXPECT_LE(r.max.y - 0.5f, safe.y + safe.height) << path;
      EXPECT_GE(text->fontSize, 20.0f) << path << " is too small to read on a phone";
    }
    return checked;
  }

  // The record as a new process would read it from the file.
  static SaveData FromFile() {
    SaveFile::ReadResult r = SaveFile::Read();
    return r.record ? SaveData::FromJson(*r.record) : SaveData();
  }

  testsupport::GameDataFolder dir_;
  std::unique_ptr<engine::World> world;
  IkuseiManager* hub = nullptr;
};

}  // namespace trainingtest
