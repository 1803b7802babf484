// Placed build objects and soldiers in the saved run, and the enemies' path lines while placing.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "game/defences/EnemyPathPreview.h"
#include "tests/game/defences/DefenceFixture.h"

namespace defencetest {
namespace {

using DefenceSaveTest = DefenceFixture;

// One shape serves blocks and soldiers, so both are compared the same way before and after a
// reload. For a soldier, `maxHp` carries the level and `kind` the soldier type.
struct Placed {
  Vec3 pos;
  engine::Quat rot;
  int hp, maxHp, kind;
};

// Copies plain values out of the world, so the snapshot outlives world.reset(). Steps carry the
// same tag as blocks and are included.
std::vector<Placed> BuildObjects(engine::World& w) {
  std::vector<Placed> out;
  for (GameObject* o : w.FindGameObjectsWithTag("BuildObj")) {
    auto* c = o->GetComponent<BuildObjectController>();
    out.push_back({o->transform().position(), o->transform().rotation(), c->hp, c->maxHp, c->objType});
  }
  // Sorted by x so that an index means the same object in both worlds, whatever order the tag
  // search gives. Objects sharing an x have no fixed order, so the tests place theirs at different
  // x.
  std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) { return a.pos.x < b.pos.x; });
  return out;
}

// Uses the post and not the Transform, so a soldier that has left its place still compares equal.
std::vector<Placed> Soldiers(engine::World& w) {
  std::vector<Placed> out;
  for (GameObject* o : w.FindGameObjectsWithTag("Soldier")) {
    auto* c = o->GetComponent<SoldierController>();
    out.push_back({c->InitPos, c->InitRotation, c->hp, c->lv, c->soldierType});
  }
  std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) { return a.pos.x < b.pos.x; });
  return out;
}

TEST_F(DefenceSaveTest, ThreeBlocksAndTwoSoldiersComeBackFromTheSaveFile) {
  ASSERT_NE(Place(1, {6, 0, 6}), nullptr);
  ASSERT_NE(Place(2, {10, 0, 6}), nullptr);
  auto* damaged = Place(1, {14, 0, 6});
  ASSERT_NE(damaged, nullptr);
  // Leaves 60 of 100, so a restore that built a fresh block with full life would be noticed.
  damaged->UpdateHp(-40);
  gm->PushFunctionBtnProc(0);
  // Set before the soldiers are placed, because they take the hero's level at that moment. The
  // saved level is later checked against this 7.
  world->FindWithTag("Player")->GetComponent<CharactorBaseClass>()->lv = 7;
  for (int type : {1, 2}) {
    // Types 1 and 2 land near x -14 and -18, far enough apart to sort clearly. They are placed
    // through the preview and the put button as in play, not through Hire.
    AimAt({-10.0f - 4.0f * static_cast<float>(type), 0, 8});
    gm->PushFunctionBtnProc(type == 1 ? 4 : 5);
    Steps(2);
    gm->PushAtkBtn();
    Seconds(0.25f);
  }
  gm->PushFunctionBtnProc(0);
  Steps(2);
  // Both snapshots are taken before the save, while the first world still exists. They are what
  // the resumed run is measured against.
  const auto blocks = BuildObjects(*world);
  const auto soldiers = Soldiers(*world);
  ASSERT_EQ(blocks.size(), 3u);
  ASSERT_EQ(soldiers.size(), 2u);
  gm->crState = GameManager::STATE_INTERVAL;
  gm->SaveProc();

  // A new process: the record comes from the file.
  world.reset();
  // Drops the record held in memory, so the next Instance() has to read the file. Without this the
  // test could pass on data that was never written.
  SaveData::ResetInstanceForTests();
  ASSERT_EQ(SaveData::Instance().SaveBuildObjList.size(), 3u);
  // Resumes instead of starting a new run. Open also points `gm` at the new world's manager, as
  // the old pointer died with the old world.
  Open(false);
  const auto blocks2 = BuildObjects(*world);
  const auto soldiers2 = Soldiers(*world);
  ASSERT_EQ(blocks2.size(), 3u);
  ASSERT_EQ(soldiers2.size(), 2u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(glm::distance(blocks2[i].pos, blocks[i].pos), 0.0f, 1e-4f) << i;
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(blocks2[i].rot, blocks[i].rot)), 1.0f, 1e-4f) << i;
    EXPECT_EQ(blocks2[i].hp, blocks[i].hp) << i;
    EXPECT_EQ(blocks2[i].maxHp, blocks[i].maxHp) << i;
    EXPECT_EQ(blocks2[i].kind, blocks[i].kind) << i;
  }
  // Index 2 is the block at x 14, the one with the largest x, which lost 40 of its 100.
  EXPECT_EQ(blocks2[2].hp, 60) << "the saved life, not a new one";
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(glm::distance(soldiers2[i].pos, soldiers[i].pos), 0.0f, 1e-4f) << i;
    EXPECT_EQ(soldiers2[i].maxHp, 7) << "the level at placing";
    EXPECT_EQ(soldiers2[i].kind, soldiers[i].kind);
  }
  EXPECT_EQ(gm->soldierList.size(), 2u);
  // Restored objects must hang under the parent with this tag, as freshly placed ones do. The path
  // check below shows that the mesh has taken them in.
  for (GameObject* o : Tagged("BuildObj")) EXPECT_EQ(o->transform().parent()->gameObject().tag, "BuildNavimesh");
  EXPECT_GT(Nav().CalculatePath({6, 0, 2}, {6, 0, 10}).length(), 8.5f) << "the mesh goes round them again";
}

// A block broken and a soldier felled after a save, then the app goes to the background (which
// saves) and the run resumes in a new process: neither comes back, whether the save came while the
// soldier was still falling or once both were gone, and whether anything was left standing.
TEST_F(DefenceSaveTest, ABrokenBlockAndAFelledSoldierStayGoneAfterTheBackgroundAndAResume) {
  // The cases cross two questions: whether anything is left to save, and whether the save comes
  // during the fall or after the removal. With one of each placed, the second save has to replace
  // the old lists with empty ones.
  struct Case {
    const char* name;
    int placed;          // blocks and soldiers of each kind on the field at the first save
    float afterSeconds;  // from the break and the fall to the background
  };
  const Case cases[] = {
      {"the only ones, saved at once", 1, 0.0f},
      {"the only ones, saved once removed", 1, 3.0f},
      {"one of two, saved while falling", 2, 0.1f},
      {"one of two, saved once removed", 2, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts from a new world and a record read afresh. The previous round's file is
    // still in the folder, so Open() begins a new run instead of resuming it.
    world.reset();
    SaveData::ResetInstanceForTests();
    Open();
    std::vector<BuildObjectController*> blocks;
    std::vector<SoldierController*> soldiers;
    for (int i = 0; i < c.placed; ++i) {
      // Blocks go to x 6 and 10, soldiers to x -8 and -12. Index 0 is the one that will be broken
      // or felled, and the last is the one that may survive.
      blocks.push_back(Place(1, {6.0f + 4.0f * static_cast<float>(i), 0, 6}));
      ASSERT_NE(blocks.back(), nullptr);
      soldiers.push_back(Hire(1, {-8.0f - 4.0f * static_cast<float>(i), 0, 8}));
      ASSERT_NE(soldiers.back(), nullptr);
    }
    gm->PushFunctionBtnProc(0);
    Steps(2);
    gm->crState = GameManager::STATE_INTERVAL;
    gm->SaveProc();
    // Shows that the doomed block and soldier really are in the first save. Otherwise their
    // absence after the resume would prove nothing.
    ASSERT_EQ(SaveData::Instance().SaveBuildObjList.size(), static_cast<size_t>(c.placed));
    ASSERT_EQ(SaveData::Instance().SaveSoldierList.size(), static_cast<size_t>(c.placed));

    // Read before the break, while the pointers are still good. With one of each placed, the last
    // is also the first and the value goes unused.
    const Vec3 standingBlock = blocks.back()->transform().position();
    const Vec3 standingSoldier = soldiers.back()->InitPos;
    // Takes exactly the life that is left. A block reports its break with true, a soldier its fall
    // with 1.
    ASSERT_TRUE(blocks[0]->UpdateHp(-blocks[0]->hp));
    ASSERT_EQ(soldiers[0]->UpdateHp(-soldiers[0]->hp), 1);
    // A time of 0 rounds to no steps at all, so the pause then follows the fall directly.
    Seconds(c.afterSeconds);
    // Pausing is the second save under test. SaveProc is not called again, so anything newer than
    // the first save must come from here.
    world->SetApplicationPaused(true);

    world.reset();
    SaveData::ResetInstanceForTests();
    Open(false);
    const auto blocks2 = BuildObjects(*world);
    const auto soldiers2 = Soldiers(*world);
    // Either nothing or exactly the one survivor may come back, depending on the case.
    ASSERT_EQ(blocks2.size(), static_cast<size_t>(c.placed - 1));
    ASSERT_EQ(soldiers2.size(), static_cast<size_t>(c.placed - 1));
    if (c.placed == 2) {
      EXPECT_NEAR(glm::distance(blocks2[0].pos, standingBlock), 0.0f, 1e-3f) << "the block left standing";
      EXPECT_NEAR(glm::distance(soldiers2[0].pos, standingSoldier), 0.0f, 1e-3f) << "the soldier left standing";
    }
    EXPECT_EQ(gm->soldierList.size(), static_cast<size_t>(c.placed - 1));
  }
}

TEST_F(DefenceSaveTest, ASoldierSavedWithoutAPlaceStandsAtItsPost) {
  // Just the post is filled in. The soldier's own place keeps its default, and restoring must then
  // fall back on the post and its rotation.
  SoldierSaveData d;
  d.SNum = 4;
  d.InitPos = {12, 0, -12};
  d.InitRotation = engine::EulerToQuat({0, 90, 0});
  d.SoldierLv = 3;
  d.SoldierType = 2;
  SaveData& save = SaveData::Instance();
  save.SaveSoldierList = {d};
  // The list and its flag are set together by hand, so the restore runs without a save before it.
  save.SoldierSaveFlg = true;
  gm->RestoreBuildObjSoldier();
  Steps(1);
  ASSERT_EQ(Tagged("Soldier").size(), 1u);
  GameObject* s = Tagged("Soldier")[0];
  EXPECT_NEAR(s->transform().position().x, 12.0f, 1e-3f);
  EXPECT_NEAR(s->transform().position().z, -12.0f, 1e-3f);
  EXPECT_NEAR(std::abs(glm::dot(s->transform().rotation(), d.InitRotation)), 1.0f, 1e-4f);
  // The saved serial belongs to the old run, so the restored soldier must be given another.
  EXPECT_NE(s->GetComponent<SoldierController>()->SSNum, 4) << "a new serial";
}

using PathLinesTest = DefenceFixture;

TEST_F(PathLinesTest, LinesShowEachOpenGatesWayOnlyWhilePlacingAndTurnRedWhenClosed) {
  auto* lines = world->FindObjectOfType<EnemyPathPreview>();
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->lines.size(), 4u);
  auto shown = [&](int g) { return lines->lines[g]->isActiveAndEnabled(); };
  // Ten steps are 0.2 s, longer than the 0.1 s between path queries, so lines shown by mistake
  // would have had time to appear.
  Steps(10);
  for (int g = 0; g < 4; ++g) EXPECT_FALSE(shown(g)) << "nothing in attack mode";

  AimAt({0, 0, 30});  // on the way from gate 0 (0, 0, 44)
  gm->PushFunctionBtnProc(1);
  Steps(2);
  EXPECT_TRUE(shown(0));
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(2)) << "level 1 opens two gates";
  // Kept as the length without a wall. It is over 40 because gate 0 lies at z 44.
  const float straight = lines->pathLength[0];
  EXPECT_GT(straight, 40.0f);
  const int before = lines->queries;
  Seconds(1.0f);
  // Two open gates with ten queries each make 20, and 2 more are allowed for the edges of the
  // second. A query in every one of the 50 frames would make 100.
  EXPECT_LE(lines->queries - before, 2 * 10 + 2) << "at most one query per gate every 0.1 s";
  EXPECT_FALSE(lines->pathClosed[0]);
  EXPECT_EQ(lines->lines[0]->startColor, EnemyPathPreview::kOpenColour);

  // A wall of blocks across gate 0's way: the preview's path goes round the end of the wall.
  gm->crMtEnergy = 100000;
  // Seven blocks from x -6 to 6, two apart, form a closed row. The extra energy above pays for
  // them all.
  for (float x = -6; x <= 6; x += 2) ASSERT_NE(Place(1, {x, 0, 30}), nullptr) << x;
  // The preview itself now lengthens the wall to x 8. Nothing is put down, yet the drawn way must
  // go round it.
  AimAt({8, 0, 30});
  Seconds(0.3f);
  EXPECT_GT(lines->pathLength[0], straight + 2.0f) << "the way goes round the wall";

  // Back in attack mode the lines go.
  gm->PushFunctionBtnProc(0);
  Steps(2);
  EXPECT_FALSE(shown(0));
}

TEST_F(PathLinesTest, APreviewThatWouldCloseTheWayTurnsTheLineRed) {
  gm->crMtEnergy = 100000;
  // Blocks round the egg at distance 4, but one gap on the +x side.
  std::vector<Vec3> ring;
  // This loop gives ten blocks, the two full sides at z -4 and z 4 with their corners. The next
  // fills the other two sides except (4, 0, 0), so 15 blocks leave one way in.
  for (int i = -4; i <= 4; i += 2) {
    ring.push_back({static_cast<float>(i), 0, -4});
    ring.push_back({static_cast<float>(i), 0, 4});
  }
  for (int i = -2; i <= 2; i += 2) {
    ring.push_back({-4, 0, static_cast<float>(i)});
    if (i != 0) ring.push_back({4, 0, static_cast<float>(i)});
  }
  for (Vec3 p : ring) ASSERT_NE(Place(1, p), nullptr) << p.x << "," << p.z;
  auto* lines = world->FindObjectOfType<EnemyPathPreview>();
  // Aims the preview away from the ring, or it could fill the gap before the open state is
  // checked.
  AimAt({20, 0, 20});
  Seconds(0.3f);
  EXPECT_FALSE(lines->pathClosed[0]) << "the gap is still open";
  AimAt({4, 0, 0});  // the gap
  Seconds(0.3f);
  // One preview in the last gap closes the way for both open gates, since both lead to the same
  // egg.
  EXPECT_TRUE(lines->pathClosed[0]);
  EXPECT_TRUE(lines->pathClosed[1]);
  EXPECT_EQ(lines->lines[0]->startColor, EnemyPathPreview::kClosedColour);
  // The preview is tried out apart from the real mesh. Enemies must still find their way through
  // the gap until a block is actually put there.
  EXPECT_FALSE(Nav().CalculatePath({0, 0, 44}, {0, 0, 0}).status != engine::NavMeshPathStatus::PathComplete)
      << "the real mesh is unchanged";
}

}  // namespace
}  // namespace defencetest
