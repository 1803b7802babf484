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
  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int v) { SetField(sortOrder_, v); }
  // A nested canvas normally draws in its parent's order; with this it is ordered by its own
  // sortOrder among the root canvases.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { SetField(overrideSorting_, v); }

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
  int sortOrder_ = 0;
  bool overrideSorting_ = false;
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
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 v) { SetField(referenceResolution_, v); }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float v) { SetField(matchWidthOrHeight_, v); }
  bool fitInside() const { return fitInside_; }
  void SetFitInside(bool v) { SetField(fitInside_, v); }

  float ScaleFor(Vec2 screenSize) const;

 private:
  Vec2 referenceResolution_{1280.0f, 720.0f};
  float matchWidthOrHeight_{1.0f};
  bool fitInside_{true};
};

// A fade group: alpha multiplies the objects below; interactable false greys and disables their
// buttons; blocksRaycasts false lets touches pass through them.
class CanvasGroup : public Behaviour {
 public:
  bool HasFrameHooks() const override { return typeid(*this) != typeid(CanvasGroup); }
  float alpha() const { return alpha_; }
  void SetAlpha(float v) { SetField(alpha_, v); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { SetField(interactable_, v); }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { SetField(blocksRaycasts_, v); }

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  float alpha_{1.0f};
  bool interactable_{true};
  bool blocksRaycasts_{true};
};

}  // namespace engine::ui
