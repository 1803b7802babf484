/*
 * Steps a world by fixed frame times and compares what tweens have written to transforms or
 * captured variables with values worked out by hand. Each TweenTest case gets its own world,
 * creates objects and tweens in it, and then advances time, since tweens move on inside
 * World::Step. The cases go from single tweens through sequences, delays, object lifetime, time
 * scale and killing to path flights. The easing curves are tested last as plain functions, without
 * a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Simulated time is n times dt, so at the default step 50 frames make one second.
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
  World world;
};

TEST_F(TweenTest, JumpLandsExactlyAtItsDurationAndPeaksHalfWay) {
  GameObject* o = world.CreateGameObject("DamageText");
  o->transform().SetPosition({2.0f, 1.0f, 3.0f});
  const Vec3 end{2.0f, 1.0f, 4.0f};
  Tween jump = DOJump(o->transform(), end, 0.5f, 1, 0.6f).SetEase(Ease::Linear);
  float highest = 0.0f;
  int highestFrame = -1;
  // Stops at 29 frames, or 0.58 s, so that the checks below see the jump one frame before its end.
  for (int frame = 1; frame <= 29; ++frame) {
    world.Step(0.02f);
    const float y = o->transform().position().y;
    // The strict comparison keeps the first frame that reached the greatest height.
    if (y > highest) highest = y, highestFrame = frame;
  }
  EXPECT_TRUE(jump.IsActive());
  EXPECT_NE(o->transform().position(), end);
  EXPECT_EQ(highestFrame, 15);  // 0.3 s
  EXPECT_NEAR(highest, 1.5f, 1e-4f);
  world.Step(0.02f);  // 0.6 s
  EXPECT_EQ(o->transform().position(), end);
  EXPECT_TRUE(jump.IsComplete());
}

// Two hops in 0.8 s take 0.4 s each. The ease bends only the travel towards the end point, while
// the height follows plain time. At 0.2 s a quarter of the time has passed, so OutQuad gives 1 -
// 0.75 * 0.75 = 0.4375 and x is 1.75, yet y is exactly at the top of the first hop.
TEST_F(TweenTest, HopsKeepTheirTimingUnderAnEase) {
  GameObject* o = world.CreateGameObject("Fragment");
  DOJump(o->transform(), {4.0f, 0.0f, 0.0f}, 0.3f, 2, 0.8f).SetEase(Ease::OutQuad);
  Frames(10, 0.02f);  // 0.2 s: top of the first hop
  EXPECT_NEAR(o->transform().position().y, 0.3f, 1e-4f);
  EXPECT_NEAR(o->transform().position().x, 4.0f * Evaluate(Ease::OutQuad, 0.25f), 1e-4f);
  Frames(10, 0.02f);  // 0.4 s: between the hops, on the ground
  EXPECT_NEAR(o->transform().position().y, 0.0f, 1e-4f);
}

// Join starts a tween together with the one appended before it, so the jump and the scale share
// the first 0.6 s. The interval then runs to 0.8 s, where the callback fires, and the move runs to
// 1.2 s.
TEST_F(TweenTest, SequenceRunsJoinedTweensSideBySideAndAppendedOnesAfter) {
  GameObject* o = world.CreateGameObject("DamageText");
  o->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  std::vector<std::string> log;
  Sequence seq = DOSequence(world);
  seq.Append(DOJump(o->transform(), {0.0f, 0.1f, 1.0f}, 0.5f, 1, 0.6f))
      .Join(DOScale(o->transform(), Vec3{-0.9f, 0.9f, 1.0f}, 0.6f))
      .AppendInterval(0.2f)
      .AppendCallback([&] { log.push_back("callback"); })
      .Append(DOMove(o->transform(), {5.0f, 0.0f, 0.0f}, 0.4f))
      .OnComplete([&] { log.push_back("complete"); });
  EXPECT_NEAR(seq.Duration(), 1.2f, 1e-6f);
  Frames(15);
  const Vec3 s = o->transform().localScale();
  // At 0.3 s the scale is on its way from 1.0 to 0.9, so y must lie strictly between the two.
  EXPECT_GT(s.y, 0.9f);
  EXPECT_LT(s.y, 1.0f);
  EXPECT_GT(o->transform().position().y, 0.4f);  // in the air while shrinking
  Frames(15);                                    // 0.6 s: both end on the same frame
  EXPECT_EQ(o->transform().localScale(), (Vec3{-0.9f, 0.9f, 1.0f}));
  EXPECT_EQ(o->transform().position(), (Vec3{0.0f, 0.1f, 1.0f}));
  // Reaches frame 39, or 0.78 s, still inside the interval, so nothing may be logged yet.
  Frames(9);
  EXPECT_TRUE(log.empty());
  Frames(1);  // 0.8 s
  EXPECT_EQ(log, (std::vector<std::string>{"callback"}));
  EXPECT_EQ(o->transform().position(), (Vec3{0.0f, 0.1f, 1.0f}));  // the move starts from here
  Frames(20);
  EXPECT_EQ(o->transform().position(), (Vec3{5.0f, 0.0f, 0.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete"}));
  // A finished sequence must leave nothing behind in the system, neither itself nor the tweens it
  // held.
  EXPECT_EQ(world.GetSubsystem<TweenSystem>()->ActiveCount(), 0);
}

// One step of 0.3 s covers the whole 0.2 s sequence. The callbacks must still fire in timeline
// order, with the sequence's own completion last, as if the time had passed in small frames.
TEST_F(TweenTest, LongFrameRunsTheWholeSequenceInOrder) {
  GameObject* o = world.CreateGameObject("Box");
  std::vector<std::string> log;
  Sequence seq = DOSequence(world);
  seq.Append(DOMove(o->transform(), {1.0f, 0.0f, 0.0f}, 0.1f).OnComplete([&] { log.push_back("move"); }))
      .AppendCallback([&] { log.push_back("callback"); })
      .Append(DOScale(o->transform(), 2.0f, 0.1f).OnComplete([&] { log.push_back("scale"); }))
      .OnComplete([&] { log.push_back("sequence"); });
  world.Step(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"move", "callback", "scale", "sequence"}));
  EXPECT_EQ(o->transform().localScale(), Vec3(2.0f));
}

TEST_F(TweenTest, DelayedFadeStartsLateAndEndsExactly) {
  GameObject* box = world.CreateGameObject("InfomationBox");
  float alpha = 1.0f;
  int calls = 0;
  // This overload is given its start and end values and hands each new alpha to the setter; the
  // object passed first is the one the tween belongs to.
  DOFade(
      *box, [&](float a) { alpha = a, ++calls; }, 1.0f, 0.0f, 1.0f)
      .SetDelay(7.0f)
      .SetEase(Ease::Linear);
  Frames(349);  // 6.98 s
  // The setter must stay untouched during the delay; not even the start value is written early.
  EXPECT_EQ(calls, 0);
  // 375 frames make 7.5 s, which is 7 s of delay and half of the one-second fade.
  Frames(26);  // 7.5 s
  EXPECT_NEAR(alpha, 0.5f, 1e-4f);
  Frames(25);  // 8.0 s
  EXPECT_EQ(alpha, 0.0f);
}

// The getter is read when the delay is over, not when the tween is made. From 0.4, half of the
// fade leaves 0.2; a value captured at creation would leave 0.5.
TEST_F(TweenTest, FadeFromTheCurrentValueReadsItWhenTheDelayEnds) {
  GameObject* box = world.CreateGameObject("InfomationBox");
  float alpha = 1.0f;
  DOFade(
      *box, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f)
      .SetDelay(1.0f)
      .SetEase(Ease::Linear);
  Frames(25);
  alpha = 0.4f;  // hidden half-way by someone else before the fade starts
  Frames(50);    // 1.5 s
  EXPECT_NEAR(alpha, 0.2f, 1e-4f);
}

TEST_F(TweenTest, TweensDieWithTheirTarget) {
  GameObject* text = world.CreateGameObject("DamageText");
  GameObject* group = world.CreateGameObject("Panel");
  bool completed = false;
  int fadeCalls = 0;
  Tween jump = DOJump(text->transform(), {0, 0, 1}, 0.5f, 1, 0.6f).OnComplete([&] { completed = true; });
  Tween fade = DOFade(
      *group, [&](float) { ++fadeCalls; }, 1, 0, 1.0f);
  Sequence seq = DOSequence(world);
  GameObject* other = world.CreateGameObject("Other");
  // The sequence mixes a target that survives with one that is destroyed, to show that losing one
  // child does not end the whole.
  seq.Append(DOScale(other->transform(), 2.0f, 0.2f)).Join(DOMove(text->transform(), {3, 0, 0}, 0.2f));
  Frames(5);
  world.Destroy(text);
  world.Destroy(group);
  // Taken after the destruction, so a single later call of the setter would make the counts
  // differ.
  const int callsBefore = fadeCalls;
  Frames(50);
  // Destroying the target ends the tween without completing it: the handle goes inactive and
  // OnComplete does not run.
  EXPECT_FALSE(jump.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(fadeCalls, callsBefore);
  // The sequence goes on with its other target.
  EXPECT_TRUE(seq.IsComplete());
  EXPECT_EQ(other->transform().localScale(), Vec3(2.0f));
}

TEST_F(TweenTest, LinkedTweenDiesWithEitherObject) {
  for (bool destroyMover : {true, false}) {
    SCOPED_TRACE(destroyMover ? "the moved object goes" : "the linked object goes");
    GameObject* mover = world.CreateGameObject("Fragment");
    GameObject* owner = world.CreateGameObject("Egg");
    // SetLink adds a second object whose destruction ends the tween, besides the one being moved.
    Tween t = DOMove(mover->transform(), {1, 0, 0}, 1.0f).SetLink(*owner);
    Frames(5);
    world.Destroy(destroyMover ? mover : owner);
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    // The tween was 0.1 s into its full second, so ending it here must not count as completion.
    EXPECT_FALSE(t.IsComplete());
  }
}

// The move gets 0.2 s before the pause and 0.8 s after it, which adds up to its full second only
// if the pause contributed nothing. The unscaled fade needs 0.5 s and gets 0.7 s by the end of the
// pause.
TEST_F(TweenTest, TimeScaleZeroFreezesTweensExceptUnscaledOnes) {
  GameObject* o = world.CreateGameObject("Box");
  GameObject* ui = world.CreateGameObject("PauseMenu");
  DOMove(o->transform(), {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  float alpha = 0.0f;
  DOFade(
      *ui, [&](float a) { alpha = a; }, 0.0f, 1.0f, 0.5f)
      .SetUnscaled();
  Frames(10);
  const Vec3 before = o->transform().position();
  // Frames are still stepped with the same dt; the scale of zero is what holds the move still.
  world.time().timeScale = 0.0f;
  Frames(25);
  EXPECT_EQ(o->transform().position(), before);
  EXPECT_EQ(alpha, 1.0f);
  world.time().timeScale = 1.0f;
  Frames(40);
  EXPECT_EQ(o->transform().position(), (Vec3{1, 0, 0}));
}

TEST_F(TweenTest, KillStopsOrCompletes) {
  GameObject* o = world.CreateGameObject("Box");
  int completions = 0;
  Tween a = DOMove(o->transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Frames(5);
  const Vec3 at = o->transform().position();
  // A plain Kill leaves the object where it is and skips OnComplete.
  a.Kill();
  Frames(60);
  EXPECT_EQ(o->transform().position(), at);
  EXPECT_EQ(completions, 0);

  Tween b = DOMove(o->transform(), {2, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Frames(5);
  // Kill(true) first puts the object at its end value and runs OnComplete. The count is 1 because
  // the first tween never reported.
  b.Kill(true);
  EXPECT_EQ(o->transform().position(), (Vec3{2, 0, 0}));
  EXPECT_EQ(completions, 1);

  DOScale(o->transform(), 3.0f, 1.0f);
  DOMove(o->transform(), {0, 0, 0}, 1.0f);
  // DOKill returns how many tweens it ended on the object. The two earlier moves are already gone,
  // so only the new scale and move count.
  EXPECT_EQ(DOKill(*o, true), 2);
  EXPECT_EQ(o->transform().localScale(), Vec3(3.0f));
  EXPECT_EQ(o->transform().position(), Vec3(0.0f));
}

// A sequence must own its children's time from the start. It therefore refuses a tween that has
// already advanced by itself, and one that already belongs to another sequence.
TEST_F(TweenTest, ATweenThatRanAloneCannotJoinASequence) {
  GameObject* o = world.CreateGameObject("Box");
  Tween t = DOMove(o->transform(), {1, 0, 0}, 1.0f);
  Frames(1);
  Sequence seq = DOSequence(world);
  EXPECT_THROW(seq.Append(t), std::logic_error);
  Tween u = DOScale(o->transform(), 2.0f, 1.0f);
  seq.Append(u);
  EXPECT_THROW(DOSequence(world).Join(u), std::logic_error);
}

TEST_F(TweenTest, PathFlightPassesItsWaypointsLookingAtItsTarget) {
  GameObject* rig = world.CreateGameObject("MainCameraRig");
  rig->transform().SetPosition({10.0f, 0.0f, 0.0f});
  // The camera is a child of the rig at x = 10, so its local and world positions differ. Waypoints
  // are local here, while the hero to look at is placed in world space.
  GameObject* camera = world.CreateGameObject("MainCamera", &rig->transform());
  camera->transform().SetLocalPosition({2.5f, 1.7f, 5.0f});
  GameObject* hero = world.CreateGameObject("Player");
  hero->transform().SetPosition({10.0f, 0.0f, -2.0f});
  const std::vector<Vec3> points = {{2.03f, 1.71f, 3.63f}, {1.85f, 1.71f, 2.2f}, {0.0f, 1.5f, -3.0f}};
  PathOptions options;
  options.local = true;
  options.lookAtObject = hero;
  bool done = false;
  DOPath(camera->transform(), points, 3.0f, options).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  float nearestToMiddle = 1e9f;
  float previousStep = -1.0f;
  float worstSpeedChange = 0.0f;
  // The starting position, so that the first frame's step is measured as well.
  Vec3 previous = camera->transform().localPosition();
  // 150 frames of 0.02 s are exactly the 3 s of the flight.
  for (int i = 0; i < 150; ++i) {
    world.Step(0.02f);
    const Vec3 p = camera->transform().localPosition();
    nearestToMiddle = std::min(nearestToMiddle, glm::length(p - points[1]));
    const float step = glm::length(p - previous);
    // The negative start value of previousStep skips the first frame, which has no earlier step to
    // compare with.
    if (previousStep >= 0.0f) worstSpeedChange = std::max(worstSpeedChange, std::abs(step - previousStep));
    previousStep = step;
    previous = p;
    // Uses world positions on both sides, because the hero is not under the rig.
    const Vec3 toHero = glm::normalize(hero->transform().position() - camera->transform().position());
    EXPECT_GT(glm::dot(camera->transform().forward(), toHero), 0.9999f) << i;
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(camera->transform().localPosition(), points.back());
  // The legs add up to about 8.4 units, or some 0.056 per frame, so the closest frame can miss the
  // waypoint slightly even when the curve goes through it.
  EXPECT_LT(nearestToMiddle, 0.02f);
  EXPECT_LT(worstSpeedChange, 0.2f * previousStep);  // an even speed along the curve
}

TEST_F(TweenTest, PathFlightCanFaceItsDirectionOfTravel) {
  GameObject* o = world.CreateGameObject("Missile");
  PathOptions options;
  options.type = PathType::Linear;
  options.lookForward = true;
  // Both legs are 4 units long, so each takes one of the two seconds. Frame 25 is the middle of
  // the first leg and frame 75 the middle of the second.
  DOPath(o->transform(), {{0, 0, 4}, {4, 0, 4}}, 2.0f, options).SetEase(Ease::Linear);
  Frames(25);  // on the first leg, heading +z
  EXPECT_NEAR(glm::dot(o->transform().forward(), kForward), 1.0f, 1e-4f);
  Frames(50);  // on the second leg, heading +x
  EXPECT_NEAR(glm::dot(o->transform().forward(), kRight), 1.0f, 1e-4f);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  struct Case {
    Ease ease;
    float at;
    float value;
  };
  // Values follow from the formulas: OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and InOutQuad at 0.25
  // is 2 * 0.25^2 = 0.125.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InOutSine, 0.25f, 0.14645f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutQuad, 0.25f, 0.125f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.at), c.value, 1e-4f) << static_cast<int>(c.ease);
  for (Ease e :
       {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
        Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
    // Both ends are compared exactly, because tweens are expected to land on their end value
    // without rounding error.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    // Just before the end the curve must already be close to 1, so a curve cannot reach it by a
    // sudden jump at the last instant.
    EXPECT_NEAR(Evaluate(e, 0.999f), 1.0f, 0.01f);
  }
  // OutBack overshoots before settling; InBack dips below the start.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
}

}  // namespace
