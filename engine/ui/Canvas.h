// A screen-space overlay holding UI objects, its scaler (a 1280x720 reference resolution fitted to
// the screen), and fade groups whose alpha and touch flags reach every object below them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Root of a UI tree (or, nested, a part of one that can be switched off on its own).
// Switching the behaviour off hides and disables everything below it.
class Canvas : public Behaviour {
 public:
  bool HasFrameHooks() const override { return typeid(*this) != typeid(Canvas); }
  // Canvases draw in ascending order; the later-drawn one gets touches first.
  int sortOrder = 0;
  // A nested canvas normally draws in its parent's order; with this it is ordered by its own
  // sortOrder among the root canvases.
  bool overrideSorting = false;

  // Screen pixels per canvas unit, as of the last layout.
  float scaleFactor() const { return scaleFactor_; }
  bool isRootCanvas() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  friend class UiSystem;
  float scaleFactor_ = 1.0f;
  long long order_ = 0;  // creation order, breaks ties of sortOrder
};

// Scales a root canvas so that a reference resolution fills the screen: the scale blends between
// matching the width (0) and the height (1), in log space so that 0.5 is fair to both. With
// `fitInside` the screen's shorter side against the reference decides instead, so that the whole
// reference fits on any screen shape (4:3 and narrower match the width).
class CanvasScaler : public Behaviour {
 public:
  bool HasFrameHooks() const override { return typeid(*this) != typeid(CanvasScaler); }
  Vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 1.0f;
  bool fitInside = true;

  float ScaleFor(Vec2 screenSize) const;
};

// A fade group: alpha multiplies the objects below; interactable false greys and disables their
// buttons; blocksRaycasts false lets touches pass through them.
class CanvasGroup : public Behaviour {
 public:
  bool HasFrameHooks() const override { return typeid(*this) != typeid(CanvasGroup); }
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void DumpFields(nlohmann::ordered_json& out) const override;
};

}  // namespace engine::ui
