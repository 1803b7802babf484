// The clock of a World: scaled game time, unscaled real time, and the fixed step.
#pragma once

namespace engine {

struct Time {
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  float timeScale = 1.0f;
  float fixedDeltaTime = kDefaultFixedDeltaTime;
  float maximumDeltaTime = kMaximumDeltaTime;
  // Fast-forward: whole frames the runner plays per frame it shows (1 to 3). Each is an ordinary
  // frame with the same fixed step, so a run goes the same at any speed; paused time plays one.
  int framesPerShownFrame = 1;
  int FramesThisShownFrame() const { return timeScale > 0 ? framesPerShownFrame : 1; }

  // During a fixed step these read the fixed step's values.
  float deltaTime() const { return inFixedStep ? fixedDeltaTime * (timeScale > 0 ? 1.0f : 0.0f) : scaledDelta; }
  float unscaledDeltaTime() const { return unscaledDelta; }
  double time() const { return inFixedStep ? fixedTime : scaledTime; }
  double unscaledTime() const { return unscaledTotal; }
  double fixedTimeNow() const { return fixedTime; }
  long long frameCount() const { return frames; }

  // Written by the World's frame loop only.
  float scaledDelta = 0.0f;
  float unscaledDelta = 0.0f;
  double scaledTime = 0.0;
  double unscaledTotal = 0.0;
  double fixedTime = 0.0;
  double fixedAccumulator = 0.0;
  long long frames = 0;
  bool inFixedStep = false;
  bool inFrame = false;  // inside World::Step
};

}  // namespace engine
