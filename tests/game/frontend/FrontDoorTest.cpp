// The title, the main menu and the level select in the real battle scene: the first load of a
// launch waits for a touch that has just begun and starts the services once, later loads go to the
// menu at once; the menu shows the save's standing, offers a run left unfinished, and the level
// select opens a level once the one below it is cleared.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>

#include "engine/automation/Commands.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameManager.h"
#include "game/frontend/ArchiveUIController.h"
#include "game/frontend/LevelSelectBtnController.h"
#include "game/frontend/LevelSelectUIController.h"
#include "game/frontend/MenuLife.h"
#include "game/frontend/MenuUIController.h"
#include "game/frontend/OpningManager.h"
#include "game/frontend/RankingUIController.h"
#include "game/rules/MasterDataRepository.h"
#include "game/rules/RunRecords.h"
#include "game/rules/SaveData.h"
#include "game/rules/SaveFile.h"
#include "game/rules/ShareGameManager.h"
#include "game/rules/SobiData.h"
#include "game/ui/battle/AlertUIController.h"
#include "game/ui/battle/ConfirmUIController.h"
#include "game/ui/battle/EnemyRestartCntController.h"
#include "support/GameDataFolder.h"
#include "support/TempDir.h"

namespace {

using engine::GameObject;
using engine::platform::InputQueue;
using engine::platform::PointerEvent;

// Stands in for the video service and answers inside the call itself, so a test never has to wait
// for the start-up. It reports itself ready as soon as it has been started once, and the count
// shows whether a later load starts it again.
class CountingVideo final : public engine::platform::RewardedVideo {
 public:
  int initializeCalls = 0;
  void Initialize(InitializeHandler done) override {
    ++initializeCalls;
    // The handler may be empty, and calling an empty std::function throws.
    if (done) done({});
  }
  bool IsInitialized() const override { return initializeCalls > 0; }
  bool IsLoaded() const override { return initializeCalls > 0; }
};

// An analytics service that answers its availability check only when the test says so.
class SlowAnalytics final : public engine::platform::Analytics {
 public:
  // Each event is kept as its name, a colon and the compact JSON of its parameters, so a test can
  // compare one plain string.
  std::vector<std::string> events;
  std::function<void(bool)> pending;
  void LogEvent(std::string_view name, const nlohmann::ordered_json& parameters) override {
    events.push_back(std::string(name) + ":" + parameters.dump());
  }
  // Only the latest handler is kept. The test calls it to choose both the moment and the result of
  // the check.
  void CheckAvailability(std::function<void(bool)> done) override { pending = std::move(done); }
};

// Runs each test against the real scene with recording services in place of the platform ones. A
// test writes a save if it needs one, calls Launch, then drives the world with touches, one frame
// per Step.
class FrontDoorTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::platform::Analytics::Set(&analytics);
    engine::platform::RewardedVideo::Set(&video);
    InputQueue::Get().Clear();
    // The screen outlives a single test, so the rate is put to a known value before the title gets
    // to change it.
    engine::platform::Screen::Get().targetFrameRate = 30;
  }
  void TearDown() override {
    // The world goes first, while both fake services are still registered, so whatever the scene
    // does on its way out still reaches live objects. The registrations are then cleared before
    // the fixture's members are destroyed.
    world.reset();
    InputQueue::Get().Clear();
    engine::platform::Analytics::Set(nullptr);
    engine::platform::RewardedVideo::Set(nullptr);
  }

  // Writes the record as the previous launch left it; the next launch reads it from the file.
  void SaveBeforeLaunch(const std::function<void(SaveData&)>& change) {
    // Drops the record in memory first, so the change is made on top of what the file holds and
    // not on leftovers of an earlier step.
    SaveData::ResetInstanceForTests();
    SaveData& save = SaveData::Instance();
    change(save);
    // A failed ASSERT leaves only this helper; the calling test goes on, with its failure
    // recorded.
    ASSERT_TRUE(save.Save());
    // Without this second reset the next launch would find the edited object in memory and the
    // file would never be read.
    SaveData::ResetInstanceForTests();
  }

  // A new launch of the app: a fresh world opening the battle scene.
  void Launch() {
    // The old scene is destroyed before the save record is reset, so its objects never outlive the
    // record they worked with.
    world.reset();
    SaveData::ResetInstanceForTests();
    world = std::make_unique<engine::World>();
    // A fixed seed makes every launch draw the same random numbers.
    world->random().InitState(7);
    world->LoadScene("SampleScene");
    // LoadScene only asks for the change; this step carries it out and runs the first frame.
    world->Step(kFrame);
  }
  // Loads the scene again in the same world and with the same save record, which is what separates
  // a later load of one launch from a new launch.
  void Reload() {
    world->LoadScene("SampleScene");
    world->Step(kFrame);
    world->Step(kFrame);
  }
  // Presses and lifts one finger in two separate frames, as a button needs to see both. On the
  // title the press alone is enough, so there the lift arrives when the menu is already up.
  void Tap(const std::string& name) {
    // The point is worked out before the press, so the lift lands on the same spot even if the
    // press has closed the target. A covered target throws here instead of being tapped.
    const engine::Vec2 p = engine::ui::TouchPointOf(*world, name);
    InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Down, 7, p});
    world->Step(kFrame);
    InputQueue::Get().Push(PointerEvent{PointerEvent::Type::Up, 7, p});
    world->Step(kFrame);
  }
  // Only queues the event. The caller steps the world, so several events can be placed in one
  // frame.
  void Finger(PointerEvent::Type type, int64_t id, engine::Vec2 at = {640, 360}) {
    InputQueue::Get().Push(PointerEvent{type, id, at});
  }

  // Inactive objects are found too, which the checks on switched-off objects depend on. The result
  // is null when nothing has the name.
  GameObject* Obj(const std::string& name) const { return world->FindIncludingInactive(name); }
  // Gives null for an unknown name, so callers that go on to use the component assert on it first
  // or accept a crash of the test.
  template <class T>
  T* Get(const std::string& name) const {
    GameObject* o = Obj(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // A missing object or canvas counts as off, so a false result does not prove that the name
  // exists.
  bool CanvasOn(const std::string& name) const {
    auto* c = Get<engine::ui::Canvas>(name);
    return c && c->isActiveAndEnabled();
  }
  // A missing text gives a marker with its name, so the comparison fails with a readable message
  // instead of a null access.
  std::string TextOf(const std::string& name) const {
    auto* t = Get<engine::ui::Text>(name);
    return t ? t->text : "<missing " + name + ">";
  }
  ConfirmUIController* Confirm() const { return Get<ConfirmUIController>("ConfirmUI"); }
  MenuUIController* Menu() const { return Get<MenuUIController>("MenuUI"); }
  static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : "<missing>"; }
  GameManager* Gm() const { return Get<GameManager>("GameManager"); }
  // Counts the content selections whose type is "title". An event without that parameter reads as
  // an empty type and is passed over.
  int TitleEvents() const {
    int n = 0;
    for (const auto& e : analytics.events)
      if (e.name == engine::platform::Analytics::kEventSelectContent &&
          e.parameters.value(engine::platform::Analytics::kParameterContentType, "") == "title")
        ++n;
    return n;
  }

  // Members are destroyed in reverse order, so the data folder declared first outlasts the
  // services and the world.
  testsupport::GameDataFolder dir_;
  engine::platform::RecordingAnalytics analytics;
  CountingVideo video;
  std::unique_ptr<engine::World> world;
};

TEST_F(FrontDoorTest, FirstLoadWaitsOnTheTitleThenATouchOpensTheMenu) {
  Launch();
  EXPECT_TRUE(CanvasOn("OpeningUICanvas"));
  EXPECT_FALSE(CanvasOn("MenuUI"));
  // The services start while the title is still showing, before any touch.
  EXPECT_EQ(video.initializeCalls, 1);
  EXPECT_EQ(TitleEvents(), 1);
  EXPECT_EQ(engine::platform::Screen::Get().targetFrameRate, OpningManager::kTargetFrameRate);
  ASSERT_NE(ShareGameManager::Instance(), nullptr);
  EXPECT_EQ(ShareGameManager::Instance()->gameAwakeOnce, 1);
  // Thirty frames are half a second of game time without input.
  for (int i = 0; i < 30; ++i) world->Step(kFrame);
  EXPECT_TRUE(CanvasOn("OpeningUICanvas")) << "the title waits for the player";

  // The touch has to switch off the title's objects as well as its canvas; otherwise the manager
  // would keep watching for touches behind the menu.
  Tap("OpeningUICanvas");
  EXPECT_FALSE(CanvasOn("OpeningUICanvas"));
  EXPECT_TRUE(CanvasOn("MenuUI"));
  EXPECT_FALSE(Obj("OpningObj")->activeSelf());
  EXPECT_FALSE(Obj("OpningManager")->activeSelf());
}

TEST_F(FrontDoorTest, TheTitleEventWaitsForTheAnalyticsCheckAndIsDroppedWhenItFails) {
  for (bool available : {true, false}) {
    SCOPED_TRACE(available ? "available" : "not available");
    SlowAnalytics slow;
    // The slow service has to be registered before the launch, because the title asks its question
    // during the first frame.
    engine::platform::Analytics::Set(&slow);
    Launch();
    ASSERT_TRUE(slow.pending) << "the title asks whether the service can send";
    EXPECT_TRUE(slow.events.empty()) << "nothing is sent before the answer";
    // One more frame passes first, so the answer arrives after the title's start and not within
    // it.
    world->Step(kFrame);
    slow.pending(available);
    if (available) {
      ASSERT_EQ(slow.events.size(), 1u);
      // The whole string is compared, so an additional parameter would fail the test as well.
      EXPECT_EQ(slow.events[0], R"(select_content:{"content_type":"title"})");
    } else {
      EXPECT_TRUE(slow.events.empty());
    }
    Tap("OpeningUICanvas");
    EXPECT_TRUE(CanvasOn("MenuUI")) << "the title works either way";
    // The service is local to this pass of the loop. The world that may call it is destroyed and
    // the fixture's recorder is registered again before it goes out of scope.
    world.reset();
    engine::platform::Analytics::Set(&analytics);
  }
}

TEST_F(FrontDoorTest, LaterLoadsOfTheLaunchSkipTheTitleAndStartNothingAgain) {
  Launch();
  Tap("OpeningUICanvas");
  // The same world loads the scene a second time, so what it remembers of the launch has to
  // survive the load.
  Reload();
  EXPECT_FALSE(CanvasOn("OpeningUICanvas"));
  EXPECT_TRUE(CanvasOn("MenuUI"));
  EXPECT_FALSE(Obj("OpningObj")->activeSelf());
  EXPECT_EQ(video.initializeCalls, 1);
  EXPECT_EQ(TitleEvents(), 1);

  // A new launch shows the title again.
  Launch();
  EXPECT_TRUE(CanvasOn("OpeningUICanvas"));
  // The counter belongs to the fixture and runs on across launches: one start for each launch
  // gives two.
  EXPECT_EQ(video.initializeCalls, 2);
}

// Builds the world by hand instead of calling Launch, because a finger has to come down before the
// title's manager sees its first frame.
TEST_F(FrontDoorTest, OnlyAFirstFingerThatHasJustComeDownPassesTheTitle) {
  world = std::make_unique<engine::World>();
  world->LoadScene("SampleScene");
  // Makes the scene's objects exist without running a frame, so the manager can be switched off
  // before it updates.
  world->ApplyPendingSceneChanges();
  // The finger comes down before the title watches: when it does, that finger is no longer new.
  Obj("OpningManager")->SetActive(false);
  // The press is used up in a frame in which the manager is inactive. When it wakes, finger 1 is
  // merely held.
  Finger(PointerEvent::Type::Down, 1);
  world->Step(kFrame);
  Obj("OpningManager")->SetActive(true);
  world->Step(kFrame);
  EXPECT_TRUE(CanvasOn("OpeningUICanvas")) << "a finger held still";
  Finger(PointerEvent::Type::Move, 1, {700, 380});
  world->Step(kFrame);
  EXPECT_TRUE(CanvasOn("OpeningUICanvas")) << "a moving finger";
  // This finger is new, but finger 1 is still down and comes before it, so the press does not
  // count.
  Finger(PointerEvent::Type::Down, 2, {200, 200});
  world->Step(kFrame);
  EXPECT_TRUE(CanvasOn("OpeningUICanvas")) << "a second finger while the first is held";
  Finger(PointerEvent::Type::Up, 2, {200, 200});
  Finger(PointerEvent::Type::Up, 1, {700, 380});
  world->Step(kFrame);
  EXPECT_TRUE(CanvasOn("OpeningUICanvas")) << "fingers lifting";
  // An empty frame after the lifts shows that nothing was left over to open the menu late.
  world->Step(kFrame);
  EXPECT_TRUE(CanvasOn("OpeningUICanvas"));

  // With no other finger down, a new press is the first touch again and passes at once, without
  // waiting for the lift.
  Finger(PointerEvent::Type::Down, 3);
  world->Step(kFrame);
  EXPECT_FALSE(CanvasOn("OpeningUICanvas"));
  EXPECT_TRUE(CanvasOn("MenuUI"));
}

TEST_F(FrontDoorTest, TheLeftMouseButtonPassesTheTitleAndTheRightOneDoesNot) {
  Launch();
  // Mouse buttons arrive as pointers with negative ids: -1 is the left button and -2 the right
  // one.
  Finger(PointerEvent::Type::Down, -2);
  world->Step(kFrame);
  EXPECT_TRUE(CanvasOn("OpeningUICanvas"));
  // The right button is released ahead of the left press in the same frame, so the left one is the
  // only pointer held when the title looks.
  Finger(PointerEvent::Type::Up, -2);
  Finger(PointerEvent::Type::Down, -1);
  world->Step(kFrame);
  EXPECT_TRUE(CanvasOn("MenuUI"));
}

TEST_F(FrontDoorTest, AnUpdateRaisesRanksBelowOneAndSavesOnce) {
  SaveBeforeLaunch([](SaveData& s) {
    // A version different from the app's own is what sets off the update of the save.
    s.localVersion = "0.0.1";
    s.SwordSobiList.clear();
    for (int rank : {0, -1, 1, 3}) {
      SobiData d;
      // The size is read before the piece is added, so the pieces are numbered 0 to 3.
      d.SNum = static_cast<int>(s.SwordSobiList.size());
      d.sobiRank = rank;
      s.SwordSobiList.push_back(d);
    }
  });
  Launch();
  SaveData::ResetInstanceForTests();  // what the file holds
  const SaveData& saved = SaveData::Instance();
  EXPECT_EQ(saved.localVersion, engine::platform::AppVersion());
  ASSERT_EQ(saved.SwordSobiList.size(), 4u);
  // Ranks 0 and -1 are raised to 1, while 1 and 3 stay as they are.
  const int expected[] = {1, 1, 1, 3};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(saved.SwordSobiList[i].sobiRank, expected[i]) << "piece " << i;

  // The same version again: nothing changes and nothing is written.
  SaveData::Instance().MtKyoka = 77;  // not saved by anyone
  EXPECT_FALSE(OpningManager::MigrateSaveToVersion(engine::platform::AppVersion()));
  SaveData::ResetInstanceForTests();
  // The record read back still has 0, so the refused update did not touch the file.
  EXPECT_EQ(SaveData::Instance().MtKyoka, 0);
}

// One save and the egg rank text the menu has to show for it; the other labels are expected to
// show the plain numbers.
struct MenuCase {
  const char* name;
  int eggPt, mtKyoka, mtCrystal, hero;
  const char* eggRankText;
};

TEST_F(FrontDoorTest, TheMenuShowsTheSavesStanding) {
  // The rank is derived from the egg points: 299 points still give rank 0, and 1000 give rank 2.
  // The large amount in the last row must appear in full, without grouping or shortening.
  const MenuCase cases[] = {
      {"fresh save", 0, 0, 0, 0, "エッグランク:0"},
      {"seasoned save", 1000, 1234, 56, 3, "エッグランク:2"},
      {"just below a rank", 299, 99999999, 0, 5, "エッグランク:0"},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes its own save and launches anew, so the menu reads its values from the file
    // every time.
    SaveBeforeLaunch([&](SaveData& s) {
      s.EggPt = c.eggPt;
      s.MtKyoka = c.mtKyoka;
      s.MtCrystal = c.mtCrystal;
      s.CrCharaNo = c.hero;
    });
    Launch();
    Tap("OpeningUICanvas");
    MenuUIController* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(TextOf(menu->EggPtTx), std::to_string(c.eggPt));
    EXPECT_EQ(TextOf(menu->EggRankTx), c.eggRankText);
    EXPECT_EQ(TextOf(menu->MtKyokaTx), std::to_string(c.mtKyoka));
    EXPECT_EQ(TextOf(menu->MtCrystalTx), std::to_string(c.mtCrystal));
    engine::ui::Image* face = menu->CharaFaceImage.get();
    ASSERT_NE(face, nullptr);
    // Rules out 0 first, since the comparison below would also pass if both sides were 0.
    EXPECT_NE(face->sprite, 0);
    EXPECT_EQ(face->sprite, engine::ui::Sprites::Find("face" + std::to_string(c.hero)));
    EXPECT_FALSE(Confirm()->IsShown()) << "no run to resume";
    const engine::Vec3 cam = world->FindWithTag("MainCamera")->transform().position();
    EXPECT_NEAR(glm::distance(cam, MenuUIController::kMenuCameraPosition), 0.0f, 1e-4f);
  }
}

TEST_F(FrontDoorTest, ARunLeftUnfinishedIsOfferedAndYesGoesOnWithIt) {
  SaveBeforeLaunch([](SaveData& s) {
    s.crStage = 4;
    s.CrSelectedLevel = 2;
    // The saved state is the pause between waves, with 12.5 seconds of it left, so resuming has to
    // restore a countdown and not only a stage number.
    s.GameCrState = GameManager::STATE_INTERVAL;
    s.GameIntervalNokoriSec = 12.5f;
    s.mtValue = 777;
  });
  Launch();
  Tap("OpeningUICanvas");
  ASSERT_TRUE(Confirm()->IsShown());
  EXPECT_EQ(TextOf("DispMes"), "進行途中のデータがあります。\n再開しますか。");
  EXPECT_EQ(Confirm()->BtnMes->text, "はい");
  EXPECT_EQ(Confirm()->CloseBtnMes->text, "いいえ");

  Tap("ConfirmBtn");
  EXPECT_FALSE(Confirm()->IsShown());
  EXPECT_FALSE(CanvasOn("MenuUI"));
  EXPECT_EQ(Gm()->crStage, 4);
  EXPECT_EQ(Gm()->SelectedLevel, 2);
  EXPECT_EQ(Gm()->crState, GameManager::STATE_INTERVAL);
  // The energy in the save, 777, becomes the battle's own energy.
  EXPECT_EQ(Gm()->crMtEnergy, 777);
  auto* cnt = Get<EnemyRestartCntController>("EnemyReStartCnt");
  ASSERT_NE(cnt, nullptr);
  EXPECT_EQ(cnt->RestartKbn, 1);
  // The tap runs two frames, about 0.033 seconds, and the countdown may already have used them;
  // the tolerance of 0.1 covers that.
  EXPECT_NEAR(cnt->nokoriTimeForNextWave, 12.5f, 0.1f);
  // The menu's light gives way to the battle's.
  MenuUIController* menu = Menu();
  // All three references are checked before they are used below.
  ASSERT_TRUE(menu->OpningLight && menu->BattleLight1 && menu->BattleLight2);
  EXPECT_FALSE(menu->OpningLight->activeSelf());
  EXPECT_TRUE(menu->BattleLight1->activeSelf());
  EXPECT_TRUE(menu->BattleLight2->activeSelf());
  // Accepting the offer keeps the stage in the save; only a refusal clears it.
  EXPECT_EQ(SaveData::Instance().crStage, 4);
}

TEST_F(FrontDoorTest, NoAbandonsTheRunForGoodAndTheMenuStays) {
  SaveBeforeLaunch([](SaveData& s) {
    // A stage above zero is enough for the offer; the saved state is left at its default here.
    s.crStage = 4;
    s.CrSelectedLevel = 2;
  });
  Launch();
  Tap("OpeningUICanvas");
  ASSERT_TRUE(Confirm()->IsShown());
  Tap("CloseBtn");  // the alert box has a hidden one of that name too
  EXPECT_FALSE(Confirm()->IsShown());
  EXPECT_TRUE(CanvasOn("MenuUI"));
  EXPECT_EQ(Gm()->crState, GameManager::STATE_IDLE);
  EXPECT_EQ(SaveData::Instance().crStage, 0);
  // Reads the file again, because the check above saw only the record in memory.
  SaveData::ResetInstanceForTests();
  EXPECT_EQ(SaveData::Instance().crStage, 0) << "the answer is saved";

  // The next launch offers nothing.
  Launch();
  Tap("OpeningUICanvas");
  EXPECT_FALSE(Confirm()->IsShown());
}

TEST_F(FrontDoorTest, ALevelOpensOnceTheLevelBelowItIsCleared) {
  using Clears = std::array<int, SaveData::kLevelCount>;
  using Open = std::array<bool, SaveData::kLevelCount>;
  // A level is open if it is the first, has been cleared itself, or follows a cleared one; the
  // number of clears does not matter. In the second row a clear of level 3 opens 3 and 4 but
  // leaves 2 shut, and in the fourth five clears of level 6 open nothing but 6 beside level 1.
  const std::pair<Clears, Open> cases[] = {
      {{0, 0, 0, 0, 0, 0}, {true, false, false, false, false, false}},
      {{0, 0, 1, 0, 0, 0}, {true, false, true, true, false, false}},
      {{2, 0, 0, 0, 0, 0}, {true, true, false, false, false, false}},
      {{0, 0, 0, 0, 0, 5}, {true, false, false, false, false, true}},
      {{1, 1, 1, 1, 1, 0}, {true, true, true, true, true, true}},
  };
  for (const auto& [clears, open] : cases) EXPECT_EQ(LevelSelectUIController::OpenLevels(clears), open);
}

TEST_F(FrontDoorTest, LockedLevelsAreCoveredAndCannotBeTapped) {
  SaveBeforeLaunch([](SaveData& s) { s.ClearCntAtLevel = {0, 0, 1, 0, 0, 0}; });
  Launch();
  Tap("OpeningUICanvas");
  Tap("StartBtn");
  ASSERT_TRUE(CanvasOn("LevelSelectUICanvas"));
  // The same clears as in the table's second row, now seen through the buttons: levels 1, 3 and 4.
  // Levels count from 1 and the array from 0.
  const bool open[] = {true, false, true, true, false, false};
  for (int level = 1; level <= 6; ++level) {
    const std::string name = "LevelBtn" + std::to_string(level);
    SCOPED_TRACE(name);
    auto* btn = Get<LevelSelectBtnController>(name);
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->IsCovered(), !open[level - 1]);
    EXPECT_EQ(Get<engine::ui::Button>(name)->interactable(), open[level - 1]);
    // The cover is a child object that exists only on a locked button, so an open one must have
    // none.
    EXPECT_EQ(Obj(name)->transform().Find("NotUsePanel") != nullptr, !open[level - 1]);
    if (!open[level - 1]) {
      // The lookup refuses a covered button, so a scripted tap cannot reach a locked level either.
      EXPECT_THROW(engine::ui::TouchPointOf(*world, name), engine::automation::ScriptError);
    }
  }
}

TEST_F(FrontDoorTest, ALevelButtonStartsANewRunOnItsLevel) {
  SaveBeforeLaunch([](SaveData& s) { s.ClearCntAtLevel = {0, 0, 1, 0, 0, 0}; });
  Launch();
  Tap("OpeningUICanvas");
  Tap("StartBtn");
  // Level 4 can be tapped only because the save above has a clear of level 3.
  Tap("LevelBtn4");
  EXPECT_FALSE(Obj("LevelSelectUICanvas")->activeSelf());
  EXPECT_FALSE(CanvasOn("MenuUI"));
  EXPECT_EQ(Gm()->SelectedLevel, 4);
  EXPECT_EQ(Gm()->crState, GameManager::STATE_PRE_WAVE);
  EXPECT_EQ(TextOf("CntLb"), "敵の出現まで:120");
  // The choice is also put into the save record, where an offer to resume reads it from.
  EXPECT_EQ(SaveData::Instance().CrSelectedLevel, 4);
}

TEST_F(FrontDoorTest, BackClosesTheLevelSelect) {
  Launch();
  Tap("OpeningUICanvas");
  Tap("StartBtn");
  Tap("BackBtn");
  EXPECT_FALSE(CanvasOn("LevelSelectUICanvas"));
  EXPECT_TRUE(CanvasOn("MenuUI"));
  // Opening and closing the level select must not start a run.
  EXPECT_EQ(Gm()->crState, GameManager::STATE_IDLE);
}

TEST_F(FrontDoorTest, RankingAndArchiveShowTheRecordsOfThisDevice) {
  RunRecords& records = RunRecords::Instance();
  // A cleared run on level 2. Its 1234 seconds are shown as 20:34, since 20 minutes take 1200 of
  // them, and its rank 5 as S.
  RunRecords::Run clear;
  clear.level = 2;
  clear.clear = true;
  clear.day = 10;
  clear.kills = 150;
  clear.seconds = 1234;
  clear.rank = 5;
  ASSERT_TRUE(records.AddRun(clear));
  // A lost run with the level left at its default; the checks below find it in the row of level 1.
  RunRecords::Run over;
  over.day = 4;
  over.kills = 31;
  ASSERT_TRUE(records.AddRun(over));
  ASSERT_TRUE(records.MeetEnemy(1, 3, {120, 30, 8}));
  ASSERT_TRUE(records.FindTreasure(7));
  SobiData flame;
  // Numbers count from 0 and the screen from 1: sword 2 appears as 剣3, and rank 1 as two stars.
  flame.sobiNo = 2;
  flame.sobiRank = 1;
  flame.Atk = 40;
  ASSERT_TRUE(records.ForgeWeapon(flame));
  // The records are added before the launch, and Launch resets only the save record, so they are
  // still there when the screens open.
  Launch();
  Tap("OpeningUICanvas");
  Tap("RankingBtn");
  auto* ranking = world->FindIncludingInactive("RankingUI")->GetComponent<RankingUIController>();
  ASSERT_TRUE(ranking->IsShown());
  EXPECT_EQ(ranking->RunRows[0]->text, "1. " + RankingUIController::RunRowMes(over)) << "newest first";
  EXPECT_EQ(ranking->RunRows[1]->text, "2. Lv2  クリア S  20:34  撃破150");
  EXPECT_EQ(ranking->RunRows[2]->text, "");
  // Row index 1 belongs to level 2, and the cells come from the cleared run alone because the lost
  // one counts for level 1.
  const std::vector<std::string> level2 = {"Lv2", "S", "20:34", "0", "Day 10", "1 / 1"};
  for (size_t c = 0; c < level2.size(); ++c) EXPECT_EQ(ranking->LevelRows[1][c]->text, level2[c]) << c;
  EXPECT_EQ(ranking->LevelRows[0][4]->text, "Day 4");
  EXPECT_EQ(ranking->LevelRows[0][1]->text, "--") << "level 1 was never cleared";
  EXPECT_EQ(ranking->LevelRows[2][4]->text, "--") << "level 3 was never played";
  ranking->PushCloseBtn();
  EXPECT_FALSE(ranking->IsShown());

  Tap("ArchiveBtn");
  auto* archive = world->FindIncludingInactive("ArchiveUI")->GetComponent<ArchiveUIController>();
  ASSERT_TRUE(archive->IsShown());
  EXPECT_NE(archive->EnemyRows[1]->text.find("Lv3 HP120 攻30 防8"), std::string::npos) << archive->EnemyRows[1]->text;
  // A reverse search limited to position 0 returns 0 only if the text begins with the question
  // marks.
  EXPECT_EQ(archive->EnemyRows[0]->text.rfind("？？？", 0), 0u) << "an enemy never met stays unknown";
  // Each enemy and each sword has a picture of its own, even before any battle drew the swords;
  // the enemy met and the swords forged show in full, the others as shadows.
  ASSERT_EQ(archive->EnemyIcons.size(), 6u);
  ASSERT_EQ(archive->WeaponIcons.size(), 6u);
  // A set keeps one copy of each picture, so six enemies and six swords reach 12 only if all of
  // them differ.
  std::set<int> pictures;
  for (const auto* icons : {&archive->EnemyIcons, &archive->WeaponIcons})
    for (const auto& icon : *icons) {
      EXPECT_NE(icon->sprite, 0);
      pictures.insert(icon->sprite);
    }
  EXPECT_EQ(pictures.size(), 12u) << "no two pictures alike";
  // Treasure 7 was found and treasure 8 was not, so their icons serve as the samples for the full
  // and the shadow colour. The check further down that the two colours differ gives these
  // comparisons their meaning.
  EXPECT_EQ(archive->EnemyIcons[1]->color, archive->TreasureIcons[7]->color) << "the enemy met";
  EXPECT_EQ(archive->EnemyIcons[0]->color, archive->TreasureIcons[8]->color) << "an enemy never met";
  EXPECT_EQ(archive->WeaponIcons[0]->color, archive->TreasureIcons[8]->color) << "a sword never forged";
  EXPECT_EQ(archive->WeaponIcons[2]->color, archive->TreasureIcons[7]->color) << "the sword forged";
  EXPECT_EQ(archive->WeaponRows[2]->text, "剣3  ★2  攻40  防0");
  EXPECT_NE(archive->TreasureIcons[7]->color, archive->TreasureIcons[8]->color) << "found and unfound look apart";
  archive->PushTreasureBtn(7);
  EXPECT_EQ(archive->TreasureTitle->text, MasterDataRepository::Load().GetMstHihou(7)->name);
  archive->PushTreasureBtn(8);
  EXPECT_EQ(archive->TreasureTitle->text, "？？？") << "an unfound treasure keeps its secret";
  EXPECT_EQ(archive->WeaponRows[0]->text, "剣1  まだ鍛えていない");
  EXPECT_TRUE(CanvasOn("MenuUI"));
  EXPECT_EQ(Gm()->crState, GameManager::STATE_IDLE);
}

// The menu moves: the hero stands beside the breathing egg and clouds drift; in the battle the
// menu's hero is gone and the egg has its own size again.
TEST_F(FrontDoorTest, TheMenuLivesAndLeavesTheBattleAsItWas) {
  Launch();
  auto* life = Get<MenuLife>("MenuScenery");
  ASSERT_NE(life, nullptr);
  GameObject* egg = life->Egg.get();
  ASSERT_NE(egg, nullptr);
  // Taken on the title, before the breathing starts, so it is the egg's own size to compare with
  // at the end.
  const engine::Vec3 eggScale = egg->transform().localScale();
  EXPECT_FALSE(life->Alive()) << "not on the title";
  EXPECT_FALSE(Obj("MenuHero")->activeSelf());
  Tap("OpeningUICanvas");
  for (int i = 0; i < 30; ++i) world->Step(kFrame);
  ASSERT_TRUE(life->Alive());
  EXPECT_TRUE(Obj("MenuHero")->activeInHierarchy());
  // The positions are sampled once the menu is already moving, and again 40 frames later, about
  // two thirds of a second.
  const engine::Vec3 cloud = life->Clouds[0]->transform().position();
  const float breath = egg->transform().localScale().y;
  for (int i = 0; i < 40; ++i) world->Step(kFrame);
  EXPECT_GT(glm::distance(life->Clouds[0]->transform().position(), cloud), 0.3f) << "the clouds drift";
  EXPECT_NE(egg->transform().localScale().y, breath) << "the egg breathes";
  // The samples are the resting size, 2.5 percent above it and 2.5 percent below it: a height of
  // 2.0 gives 2.0, 2.05 and 1.95.
  const struct { float t, factor; } cases[] = {{0.0f, 1.0f}, {0.714f, 1.025f}, {2.142f, 0.975f}};
  for (const auto& c : cases)
    EXPECT_NEAR(MenuLife::BreathScale(engine::Vec3(2.0f), c.t).y, 2.0f * c.factor, 1e-3f) << c.t;

  Tap("StartBtn");
  Tap("LevelBtn1");
  // One more frame lets the scenery notice that the battle has begun and clean up after itself.
  world->Step(kFrame);
  EXPECT_FALSE(life->Alive());
  EXPECT_FALSE(Obj("MenuHero")->activeSelf()) << "no second hero in the battle";
  // Compared exactly: the size has to be put back, not left wherever the last breath stopped.
  EXPECT_EQ(egg->transform().localScale(), eggScale);
}

TEST_F(FrontDoorTest, TrainingOpensTheTrainingSceneFromTheMenu) {
  Launch();
  // Set to 1 beforehand, so the 0 expected at the end can only come from the menu writing it.
  ShareGameManager::Instance()->IkuseiSceneMode = 1;
  Tap("OpeningUICanvas");
  Tap("IkuseiBtn");
  // The button only asks for the other scene; a further frame makes sure the change has been
  // carried out.
  world->Step(kFrame);
  ASSERT_NE(world->GetActiveScene(), nullptr);
  EXPECT_EQ(world->GetActiveScene()->name(), MenuUIController::kIkuseiSceneName);
  EXPECT_EQ(ShareGameManager::Instance()->IkuseiSceneMode, 0) << "opened from the menu";
  EXPECT_EQ(world->FindIncludingInactive("MenuUI"), nullptr) << "in place of the battle scene";
}

TEST_F(FrontDoorTest, TheTitleTellsThePlayerWhenTheSaveCouldNotBeRead) {
  Launch();
  EXPECT_FALSE(Obj("SaveNoticeBox")->activeSelf()) << "a first start has nothing to tell";

  ASSERT_TRUE(engine::platform::WriteFileAtomically(SaveFile::Path(), "not a save file"));
  // With the backup gone there is nothing to fall back on, so the launch has to start with new
  // data. Removing a file that does not exist is no error here.
  std::filesystem::remove(SaveFile::BackupPath());
  Launch();
  EXPECT_TRUE(Obj("SaveNoticeBox")->activeSelf());
  EXPECT_NE(TextOf("SaveNoticeTx").find("新しいデータで始めます"), std::string::npos) << TextOf("SaveNoticeTx");
}

}  // namespace
