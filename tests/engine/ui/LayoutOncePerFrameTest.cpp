// The UI is laid out once a frame, after LateUpdate (with the draw list when something draws); the
// start of a frame lays it out again only when what it hands out there reads the layout: a finger,
// a key, another screen size. Counted by the UI system, not timed.
#include <functional>

#include "UiFixture.h"

namespace uitest {
namespace {

class LayoutOncePerFrameTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* c = Canvas("C");
    button = ButtonBox(c, "Button", {100, 100}, {200, 100}, &clicks);
    label = ImageBox(c, "Label", {400, 100}, {200, 100});
    Frame();
    Frame();
  }
  long long PassesOfOneFrame() {
    Ui().ResetLayoutCounts();
    Frame();
    return Ui().layoutCounts().passes;
  }

  ui::Button* button = nullptr;
  GameObject* label = nullptr;
  int clicks = 0;
};

TEST_F(LayoutOncePerFrameTest, AFrameLaysOutAgainOnlyWhenItsInputReadsTheLayout) {
  const Vec2 onButton(200, 150);
  const struct {
    const char* what;
    std::function<void()> before;
    bool again;  // laid out at the frame's start as well (and after each handler that ran)
  } cases[] = {
      {"a still frame", [] {}, false},
      {"a finger going down", [&] { Down(1, onButton); }, true},
      {"the finger held still", [] {}, false},
      {"the finger lifted", [&] { Up(1, onButton); }, true},
      {"a key pressed", [&] { Key("j", true); }, true},
      {"the key held", [] {}, false},
      {"a UI object destroyed (the frame's own layout leaves it out)", [&] { world.Destroy(label); }, false},
      {"another screen size", [] { engine::platform::Screen::Get().Resize(1024, 768); }, true},
      {"a frame drawn", [&] { ASSERT_NE(ui::CurrentDrawList(world), nullptr); }, false},
      {"the next drawn frame", [] {}, false},
  };
  for (const auto& c : cases) {
    c.before();
    const long long passes = PassesOfOneFrame();
    EXPECT_EQ(passes > 1, c.again) << c.what << ": " << passes << " layouts";
    EXPECT_GE(passes, 1) << c.what;
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutOncePerFrameTest, AButtonShownAndMovedBetweenFramesTakesTheNextTap) {
  button->gameObject().SetActive(false);
  Frame();
  Frame();
  // Between frames, after the last layout, as a script's call does.
  button->gameObject().SetActive(true);
  button->gameObject().GetComponent<ui::RectTransform>()->SetAnchoredPosition(Vec2(700, 400));
  Tap({800, 450});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(button->gameObject().GetComponent<ui::RectTransform>()->screenRect().min.x, 700, 0.01f);
}

}  // namespace
}  // namespace uitest
