// The navigation mesh built from the ground and build objects, its partial updates, and agents.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;

// Every test starts with a flat field whose mesh is already built. Blocks and ramps added later
// count only after UpdateNavMesh, so tests call it after each change to them.
class NavigationTest : public ::testing::Test {
 protected:
  World world;
  GameObject* root = nullptr;
  NavMeshSurface* surface = nullptr;

  void SetUp() override {
    root = world.CreateGameObject("BuildNavimesh");
    surface = root->AddComponent<NavMeshSurface>();
    GameObject* field = world.CreateGameObject("Field", &root->transform());
    // The box is 1 high, so a centre at -0.5 puts its top at y = 0. It reaches from -20 to 20 in x
    // and z.
    field->transform().SetPosition(Vec3(0, -0.5f, 0));
    field->AddComponent<BoxCollider>()->size = Vec3(40, 1, 40);
    surface->BuildNavMesh();
  }
  NavSystem& nav() { return world.GetOrAddSubsystem<NavSystem>(); }

  // A 2-unit cube standing on the ground.
  GameObject* Block(float x, float z) {
    GameObject* o = world.CreateGameObject("Block", &root->transform());
    // A centre at y = 1 puts the underside on the ground and the top at y = 2, the height that the
    // climbing tests expect.
    o->transform().SetPosition(Vec3(x, 1, z));
    o->AddComponent<BoxCollider>()->size = Vec3(2);
    return o;
  }
  // A 2x2 ramp centred at (x, z) rising 2 units towards +z (a 45-degree slope).
  GameObject* Step(float x, float z) {
    GameObject* o = world.CreateGameObject("Step", &root->transform());
    o->transform().SetPosition(Vec3(x, 0, z));
    auto* m = o->AddComponent<MeshCollider>();
    // Vertices 0 to 3 are the corners of the base; 4 and 5 are the raised edge above 2 and 3, at
    // local z = 1.
    m->vertices = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {-1, 2, 1}, {1, 2, 1}};
    // In pairs: the slope, the upright back, the base, and one triangle for each side. They are
    // wound so that the normals point outwards by the right-hand rule; keep that order when
    // changing the shape.
    m->triangles = {0, 4, 1, 1, 4, 5, 2, 3, 4, 3, 5, 4, 0, 1, 2, 1, 3, 2, 0, 2, 4, 1, 5, 3};
    return o;
  }
  // Runs one step of the whole world before returning, so the agent has been placed on the mesh
  // when the test first uses it. Anything already walking moves on by that step too.
  NavMeshAgent* Agent(Vec3 at) {
    GameObject* o = world.CreateGameObject("Enemy");
    o->transform().SetPosition(at);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->speed = 4.0f;
    Steps(1);
    return a;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }
  // The largest |z| any corner of a path reaches.
  static float Widest(const NavMeshPath& p) {
    float w = 0;
    for (Vec3 c : p.corners) w = std::max(w, std::abs(c.z));
    return w;
  }
};

TEST_F(NavigationTest, PathGoesAroundAPlacedBlockAndStraightAgainOnceItIsGone) {
  // At z = 0.3 the wall's +z end is nearer than its -z end, so the two ways round are not equally
  // long.
  const Vec3 from(-8, 0, 0.3f), to(8, 0, 0.3f);
  auto open = navmesh::CalculatePath(world, from, to);
  ASSERT_EQ(open.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(open.length(), 16.0f, 0.3f);

  // Three touching cubes make one wall, from -1 to 1 in x and from -3 to 3 in z.
  std::vector<GameObject*> wall = {Block(0, -2), Block(0, 0), Block(0, 2)};
  surface->UpdateNavMesh();
  EXPECT_GE(nav().lastRebuiltTiles(), 1);
  EXPECT_LE(nav().lastRebuiltTiles(), 4);  // only the tiles around the wall, not all 16
  auto around = navmesh::CalculatePath(world, from, to);
  ASSERT_EQ(around.status, NavMeshPathStatus::PathComplete);
  // Passing the corners at about (-1.4, 3.4) and (1.4, 3.4) takes 7.3 + 2.8 + 7.3 = 17.4 units,
  // against 16 straight across.
  EXPECT_GT(around.length(), 17.0f);
  EXPECT_GE(Widest(around), 3.4f);  // past the wall's end at |z| = 3, plus the agent's radius

  // There is no Step between Destroy and the update, so the update must already leave out blocks
  // that were destroyed in the same frame.
  for (GameObject* b : wall) world.Destroy(b);
  surface->UpdateNavMesh();
  auto again = navmesh::CalculatePath(world, from, to);
  ASSERT_EQ(again.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(again.length(), 16.0f, 0.3f);
}

TEST_F(NavigationTest, PathTakesTheGapAndIsPartialOnceTheGapIsClosed) {
  // Cubes at 2, 4 and so on up to 18 on both sides leave a gap 2 units wide around z = 0. The wall
  // ends at |z| = 19, and the 1-unit strip left to the field's edge is too narrow to pass, or
  // closing the gap would not make the path partial.
  for (float z = 2; z < 20; z += 2) Block(0, z), Block(0, -z);
  surface->UpdateNavMesh();
  const Vec3 from(-8, 0, 0), to(8, 0, 0);
  auto through = navmesh::CalculatePath(world, from, to);
  ASSERT_EQ(through.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(through.length(), 16.0f, 0.3f);
  EXPECT_LT(Widest(through), 1.0f);

  Block(0, 0);
  surface->UpdateNavMesh();
  auto closed = navmesh::CalculatePath(world, from, to);
  // The destination is still on the mesh but cut off, so the result is a path to a reachable point
  // and not an invalid one.
  EXPECT_EQ(closed.status, NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(closed.corners.empty());
  EXPECT_LT(closed.corners.back().x, -1.0f);  // it ends on this side of the wall
}

TEST_F(NavigationTest, StepLetsAgentsOntoABlockThatTheyCannotClimbBare) {
  Block(0, 4);  // top at y = 2, from z = 3 to 5
  surface->UpdateNavMesh();
  const Vec3 top(0, 2, 4);
  auto bare = navmesh::CalculatePath(world, Vec3(0, 0, -6), top);
  // Only a complete path is ruled out; whether it is partial or invalid does not matter here.
  EXPECT_NE(bare.status, NavMeshPathStatus::PathComplete);

  Step(0, 2);  // from z = 1 (ground) up to z = 3 (the block's top)
  surface->UpdateNavMesh();
  auto ramp = navmesh::CalculatePath(world, Vec3(0, 0, -6), top);
  ASSERT_EQ(ramp.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(ramp.corners.back().y, 2.0f, 0.3f);

  NavMeshAgent* agent = Agent(Vec3(0, 0, -6));
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination(top));
  // Six seconds, ample for the 10 units in z and the climb.
  Steps(300);
  const Vec3 p = agent->transform().position();
  EXPECT_NEAR(p.y, 2.0f, 0.3f);
  EXPECT_NEAR(p.z, 4.0f, 0.5f);
  EXPECT_LT(agent->remainingDistance(), 0.5f);
}

TEST_F(NavigationTest, AgentWalksAroundABlockAndStopsAtItsStoppingDistance) {
  Block(0, 0);
  surface->UpdateNavMesh();
  NavMeshAgent* agent = Agent(Vec3(-5, 0, 0));
  // The agent should come to rest about 1.5 units short of x = 5, near x = 3.5.
  agent->stoppingDistance = 1.5f;
  agent->updateRotation = true;
  ASSERT_TRUE(agent->SetDestination(Vec3(5, 0, 0)));
  Steps(10);
  EXPECT_GT(glm::length(agent->velocity()), 0.5f);
  EXPECT_GT(agent->desiredVelocity().x, 0.0f);
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  bool inside = false;
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    const Vec3 p = agent->transform().position();
    // Checked after every single step and kept once true, so even a brief cut through the cube's
    // footprint is caught, which a look at the final position would miss.
    inside |= std::abs(p.x) < 1.0f && std::abs(p.z) < 1.0f;
  }
  EXPECT_FALSE(inside);
  const Vec3 p = agent->transform().position();
  EXPECT_NEAR(glm::distance(p, Vec3(5, 0, 0)), 1.5f, 0.35f);
  EXPECT_LT(glm::length(agent->velocity()), 0.2f);
}

// Walkers renew their destination every step: the place they already go keeps its path, and only
// a new place (or the same place on a changed mesh) is planned again.
TEST_F(NavigationTest, TheSamePlaceAgainKeepsThePathAndOnlyAChangeIsPlannedAnew) {
  NavMeshAgent* agent = Agent(Vec3(-8, 0, 0));
  ASSERT_TRUE(agent->SetDestination(Vec3(8, 0, 0)));
  // Setting a destination only marks the path as pending; the steps that follow do the planning
  // and clear the mark. The rows below use this to see whether a new plan was asked for.
  EXPECT_TRUE(agent->pathPending());
  Steps(2);
  ASSERT_FALSE(agent->pathPending());
  // The rows depend on their order, as each one starts from the target and mesh left by the row
  // before. The last row shows that a changed mesh causes one new plan, not one at every call.
  const struct {
    const char* what;
    bool changeMesh;
    Vec3 target;
    bool planned;
  } cases[] = {
      {"the same place", false, Vec3(8, 0, 0), false},
      {"a place a little aside", false, Vec3(8, 0, 0.5f), true},
      {"that place again", false, Vec3(8, 0, 0.5f), false},
      {"that place once a block stands on the field", true, Vec3(8, 0, 0.5f), true},
      {"that place on the mesh as it now is", false, Vec3(8, 0, 0.5f), false},
  };
  for (const auto& c : cases) {
    if (c.changeMesh) {
      // This cube covers z from 5 to 7, well clear of the route near z = 0, so the new plan comes
      // from the mesh having changed and not from a blocked path.
      Block(0, 6);
      surface->UpdateNavMesh();
    }
    EXPECT_TRUE(agent->SetDestination(c.target)) << c.what;
    EXPECT_EQ(agent->pathPending(), c.planned) << c.what;
    Steps(2);
    EXPECT_FALSE(agent->pathPending()) << c.what;
  }
  Steps(300);
  EXPECT_LT(glm::distance(agent->transform().position(), Vec3(8, 0, 0.5f)), 0.5f);
}

TEST_F(NavigationTest, AnAgentToldItsPlaceEveryStepArrivesAndStandsAtItsStoppingDistance) {
  NavMeshAgent* agent = Agent(Vec3(-5, 0, 0));
  agent->stoppingDistance = 1.5f;
  const Vec3 target(5, 0, 0);
  for (int i = 0; i < 300; ++i) {
    // Renewed before every step, as walkers do; this must neither hold the agent back nor restart
    // its approach.
    agent->SetDestination(target);
    Steps(1);
  }
  const Vec3 arrived = agent->transform().position();
  EXPECT_NEAR(glm::distance(arrived, target), 1.5f, 0.35f);
  // Two more seconds of the same calls: a small advance at each renewal would add up to more than
  // the 0.02 allowed below.
  for (int i = 0; i < 100; ++i) {
    agent->SetDestination(target);
    Steps(1);
  }
  EXPECT_LT(glm::distance(agent->transform().position(), arrived), 0.02f) << "it does not creep on";
  EXPECT_LT(glm::length(agent->velocity()), 0.05f);
}

TEST_F(NavigationTest, AgentWithADynamicBodyWalksOnTheGroundBesideAnother) {
  // Enemies carry a rigid body and a capsule as well as their agent; two meet head on.
  std::vector<NavMeshAgent*> walkers;
  for (float x : {-6.0f, 6.0f}) {
    // The second call steps the world while the first walker is already under way, so the two do
    // not start at quite the same moment.
    NavMeshAgent* a = Agent(Vec3(x, 0, 0));
    a->updateRotation = false;
    auto* rb = a->gameObject().AddComponent<Rigidbody>();
    // Without this the physics could tip the capsule over when the two bodies touch.
    rb->freezeRotation = true;
    a->gameObject().AddComponent<CapsuleCollider>()->center = Vec3(0, 1, 0);
    a->SetDestination(Vec3(-x, 0, 0));
    walkers.push_back(a);
  }
  // Both start on the wrong side of ground level, so the first samples near y = 0 replace them.
  // Together they bound the height over the whole walk: no sinking into the ground and no climbing
  // onto the other body.
  float lowest = 1.0f, highest = -1.0f;
  for (int i = 0; i < 250; ++i) {
    Steps(1);
    for (NavMeshAgent* a : walkers) {
      lowest = std::min(lowest, a->transform().position().y);
      highest = std::max(highest, a->transform().position().y);
    }
  }
  EXPECT_GT(lowest, -0.1f);
  EXPECT_LT(highest, 0.3f);
  // Each walker has to end where the other began, 12 units away, so neither may be left stuck at
  // the meeting point.
  EXPECT_LT(glm::distance(walkers[0]->transform().position(), Vec3(6, 0, 0)), 0.6f);
  EXPECT_LT(glm::distance(walkers[1]->transform().position(), Vec3(-6, 0, 0)), 0.6f);
}

TEST_F(NavigationTest, StoppedAgentKeepsItsPathAndStands) {
  NavMeshAgent* agent = Agent(Vec3(-5, 0, 0));
  agent->SetDestination(Vec3(5, 0, 0));
  agent->isStopped = true;
  Steps(50);
  EXPECT_NEAR(agent->transform().position().x, -5.0f, 0.05f);
  // No new destination is given: the agent must go on along the path it kept, at least 2 units
  // within the next second.
  agent->isStopped = false;
  Steps(50);
  EXPECT_GT(agent->transform().position().x, -3.0f);

  // The agent goes on walking in its own reckoning, seen in nextPosition, while the transform is
  // left exactly where it was.
  agent->updatePosition = false;
  const Vec3 before = agent->transform().position();
  Steps(20);
  EXPECT_EQ(agent->transform().position(), before);
  EXPECT_GT(agent->nextPosition().x, before.x + 0.5f);
}

TEST_F(NavigationTest, AgentCoveredByANewBlockIsPutBesideItNotOnTop) {
  // Inside the footprint that the cube at the origin is about to cover, and a little off its
  // centre.
  NavMeshAgent* agent = Agent(Vec3(0.2f, 0, 0.1f));
  ASSERT_TRUE(agent->isOnNavMesh());
  Block(0, 0);
  surface->UpdateNavMesh();
  Steps(2);
  EXPECT_TRUE(agent->isOnNavMesh());
  const Vec3 p = agent->transform().position();
  EXPECT_NEAR(p.y, 0.0f, 0.3f);
  // The cube reaches 1 unit from the centre, and the agent's own radius keeps it further out.
  // Taking the larger of the two distances accepts a move to whichever side.
  EXPECT_GT(std::max(std::abs(p.x), std::abs(p.z)), 1.4f);
  EXPECT_TRUE(agent->SetDestination(Vec3(6, 0, 6)));
  Steps(200);
  EXPECT_LT(glm::distance(agent->transform().position(), Vec3(6, 0, 6)), 0.5f);
}

TEST_F(NavigationTest, PathTurnsInvalidWhenTheAgentsGroundGoesOrTheDestinationIsNowhere) {
  GameObject* block = Block(0, 4);
  GameObject* step = Step(0, 2);
  surface->UpdateNavMesh();
  NavMeshAgent* agent = Agent(Vec3(0, 0, -4));
  // The field ends at z = 20. The refusal makes the path invalid, yet the same agent must accept
  // the next reachable place.
  EXPECT_FALSE(agent->SetDestination(Vec3(0, 0, 200)));  // nowhere near the mesh
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
  ASSERT_TRUE(agent->SetDestination(Vec3(0, 2, 4)));
  Steps(200);
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  ASSERT_NEAR(agent->transform().position().y, 2.0f, 0.3f);

  // The block under the agent breaks: there is no ground within reach, so it is off the mesh.
  world.Destroy(block);
  // The ramp has to go as well: its upper edge is at y = 2 and z = 3, only about one unit from the
  // agent, while the field lies 2 units below.
  world.Destroy(step);
  surface->UpdateNavMesh();
  Steps(2);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
  EXPECT_NEAR(agent->transform().position().y, 2.0f, 0.3f);  // left where it was for physics to drop

  // Once it has fallen to the ground it is picked up again.
  agent->transform().SetPosition(Vec3(0, 0.1f, 4));
  Steps(2);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination(Vec3(3, 0, 3)));
  Steps(2);
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavigationTest, AgentOffTheMeshIsInvalidUntilWarped) {
  GameObject* o = world.CreateGameObject("Enemy");
  o->transform().SetPosition(Vec3(0, 10, 0));  // in the air above the field
  auto* agent = o->AddComponent<NavMeshAgent>();
  Steps(2);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
  // The place itself is on the mesh; the call fails because the agent is not.
  EXPECT_FALSE(agent->SetDestination(Vec3(5, 0, 5)));
  // The given point is 0.2 above the field. Warp sets the agent down on the mesh at once, with no
  // step needed before it counts as placed.
  EXPECT_TRUE(agent->Warp(Vec3(1, 0.2f, 1)));
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(o->transform().position().y, 0.0f, 0.3f);
}

TEST_F(NavigationTest, ObstacleCarvesWhileEnabled) {
  // The same wall as in the gap test, with the only way through at z = 0.
  for (float z = 2; z < 20; z += 2) Block(0, z), Block(0, -z);
  surface->UpdateNavMesh();
  GameObject* o = world.CreateGameObject("Gate");
  auto* obstacle = o->AddComponent<NavMeshObstacle>();
  // One unit wide in the middle of the 2-unit gap, it leaves half a unit on each side, too little
  // for an agent.
  obstacle->size = Vec3(1, 2, 1);
  // One step is enough for the obstacle to take effect; unlike a block, it needs no UpdateNavMesh.
  // Switching it off below works the same way.
  Steps(1);
  EXPECT_EQ(navmesh::CalculatePath(world, Vec3(-8, 0, 0), Vec3(8, 0, 0)).status, NavMeshPathStatus::PathPartial);
  obstacle->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(navmesh::CalculatePath(world, Vec3(-8, 0, 0), Vec3(8, 0, 0)).status, NavMeshPathStatus::PathComplete);
}

}  // namespace
}  // namespace engine
