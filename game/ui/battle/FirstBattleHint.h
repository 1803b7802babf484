// The first battle's lessons: during the first countdown of the first run, short steps the player
// carries out one after another (move, choose a block, aim and place it, hire a soldier, then what
// energy is, the enemies' routes to the egg and where the hero fights best, and how to call the
// wave at once). A step waits for its own action,
// points an arrow at what it names and keeps its panel clear of it; "次へ" skips a step and
// "閉じる" all of them. The lessons end for good when the first wave starts or they are skipped;
// that they were seen is a preference, so the save record stays as it is. Nothing here changes a
// rule: the countdown runs on as always.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
class Text;
}
class GameManager;

class FirstBattleHint : public engine::Behaviour {
 public:
  static constexpr const char* kSeenPreference = "FirstBattleHintSeen";
  enum Step { kMove, kChooseBlock, kPlaceBlock, kHireSoldier, kEnergy, kRoutes, kStartWave, kStepCount };
  // Where a step's panel may stand in the safe area: its pivot at `anchor`, moved by `offset`
  // canvas units; the first one that keeps clear of the step's target is taken.
  struct Spot {
    engine::Vec2 anchor;
    engine::Vec2 offset;
  };
  static constexpr engine::Vec2 kPanelSize{680.0f, 150.0f};

  engine::Ref<GameManager> E_GM;
  engine::Ref<engine::GameObject> Panel;
  engine::Ref<engine::ui::Text> HintText;
  engine::Ref<engine::ui::Text> StepLb;
  engine::Ref<engine::GameObject> Arrow;
  engine::Ref<engine::GameObject> SafeArea;
  std::vector<int> ArrowSprites;  // an arrow turned in equal steps, clockwise from straight up
  // Touch wording on phones, key wording on a desktop.
  bool TouchControls = DefaultTouchControls();

  void Start() override;
  void Update() override;
  // Skips the step shown.
  void PushNextBtn();
  // Ends the lessons and remembers that they were seen.
  void PushSkipBtn();
  bool IsShown() const;
  int crStep() const { return step_; }
  static std::string StepMes(int step, bool touch);
  static bool DefaultTouchControls();
  // The spot (index into Spots()) whose panel keeps clear of every rectangle in `keep`.
  static int ChooseSpot(const engine::ui::UiRect& safe, float scale, engine::Vec2 panelSize,
                        const std::vector<engine::ui::UiRect>& keep);
  static engine::ui::UiRect SpotRect(const engine::ui::UiRect& safe, float scale, engine::Vec2 panelSize, int spot);
  static const std::vector<Spot>& Spots();
  // The screen rectangle, in pixels, of what the step shown points at; false when it points at
  // nothing on the screen.
  bool TargetRect(engine::ui::UiRect& out) const;
  // Where the placement preview stands on the screen, while there is one: a step that asks to
  // aim keeps it in sight too.
  bool PreviewRect(engine::ui::UiRect& out) const;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  void Show(int step);
  void Finish();
  bool StepDone() const;
  void Layout();
  float Scale() const;
  int step_ = -1;  // the step shown, -1 when none
  int lastState_ = -1;
  int countAtStep_ = 0;  // placed build objects or soldiers when the step began
  float clock_ = 0.0f;
};
