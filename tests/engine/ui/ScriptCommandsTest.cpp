// The UI's script commands: tap, press/release, stick and key, and why a tap fails.
#include "UiFixture.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/ui/Input.h"

namespace uitest {
namespace {

using engine::automation::ScriptRunner;

// Plays short command scripts against a small HUD and checks the clicks, key states and error
// texts that come out. Run ticks the script and then steps a frame, in turn, so a command's input
// reaches the UI in the frame after its tick. Tests that must look at the UI during a script drive
// the runner with the same loop themselves. The HUD's button counts its clicks in a shared
// counter, and the dialog is a second canvas that the tests switch on and off.
class ScriptCommands : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    hud = Canvas("Hud");
    ok = ButtonBox(hud, "OkBtn", {100, 100}, {200, 80}, &clicks);
    dialog = ui::CreateCanvas(world, "Dialog", 5);
  }
  // Runs a script to its end (at most `frames` frames); returns its error text.
  std::string Run(const std::string& text, int frames = 600) {
    ScriptRunner r = ScriptRunner::FromText(text);
    // No frame follows the tick that finishes the script. Scripts whose last input must still take
    // effect therefore end with "frames 1".
    for (int i = 0; i < frames && !r.finished(); ++i) {
      r.Tick(world);
      if (r.finished()) break;
      Frame();
    }
    // A script still running at the limit fails the test here, even when its error text is empty.
    EXPECT_TRUE(r.finished());
    return r.error();
  }
  GameObject* hud = nullptr;
  GameObject* dialog = nullptr;
  ui::Button* ok = nullptr;
  int clicks = 0;
};

TEST_F(ScriptCommands, TapClicksAVisibleButtonByNameOrPath) {
  EXPECT_EQ(Run("tap OkBtn\ntap Hud/OkBtn\n"), "");
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptCommands, TapFailsSayingWhy) {
  ButtonBox(hud, "Inactive", {400, 100}, {100, 100})->gameObject().SetActive(false);
  ButtonBox(dialog, "InDialog", {400, 300}, {100, 100});
  ImageBox(hud, "JustAPicture", {600, 100}, {100, 100});
  ButtonBox(hud, "Disabled", {800, 100}, {100, 100})->SetInteractable(false);
  GameObject* faded = Box(hud, "Faded", {0, 400}, {300, 300});
  faded->AddComponent<ui::CanvasGroup>()->SetAlpha(0);
  ButtonBox(faded, "FadedBtn", {0, 0}, {100, 100});
  GameObject* locked = Box(hud, "Locked", {300, 400}, {300, 300});
  locked->AddComponent<ui::CanvasGroup>()->SetInteractable(false);
  ButtonBox(locked, "LockedBtn", {0, 0}, {100, 100});
  // The picture spans 950..1150 by 50..250 and so covers this button completely; it blocks the tap
  // without being a button itself.
  ButtonBox(hud, "Under", {1000, 100}, {100, 100});
  ImageBox(hud, "Cover", {950, 50}, {200, 200});
  // Switches off the canvas and not its object, since the two are reported with different reasons.
  dialog->GetComponent<ui::Canvas>()->SetEnabled(false);

  struct Case {
    const char* target;
    const char* reason;
  };
  const Case cases[] = {
      {"NoSuchBtn", "'NoSuchBtn' is missing"},
      {"Inactive", "'Hud/Inactive' is not visible: it is inactive"},
      {"InDialog", "'Dialog/InDialog' is not visible: canvas 'Dialog' is switched off"},
      {"FadedBtn", "'Hud/Faded/FadedBtn' is not visible: its fade group's alpha is 0"},
      {"JustAPicture", "'Hud/JustAPicture' is not interactable: it has no button or toggle"},
      {"Disabled", "'Hud/Disabled' is not interactable: its button is disabled"},
      {"LockedBtn", "'Hud/Locked/LockedBtn' is not interactable: its fade group is not interactable"},
      {"Under", "'Hud/Under' is covered by another widget: 'Hud/Cover'"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.target);
    const std::string err = Run(std::string("tap ") + k.target + "\n");
    // Looks for the reason anywhere in the error, so the text around it is free to change.
    EXPECT_NE(err.find(k.reason), std::string::npos) << err;
  }
  // OkBtn is the one button wired to this counter, so the check says that no failed tap landed
  // there.
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptCommands, PressHoldsUntilRelease) {
  int downs = 0, ups = 0;
  ok->onPointerDown.AddListener([&] { ++downs; });
  ok->onPointerUp.AddListener([&] { ++ups; });
  // The script ends while the button is still down. The press has to outlive its runner, since the
  // release comes from another script.
  EXPECT_EQ(Run("press OkBtn\nframes 5\n"), "");
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
  EXPECT_TRUE(ok->pressed());
  EXPECT_EQ(Run("release OkBtn\nframes 1\n"), "");
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(ok->pressed());
  // The button is already up, so a second release is an error and not a silent no-op.
  EXPECT_NE(Run("release OkBtn\n").find("not pressed"), std::string::npos);
}

TEST_F(ScriptCommands, StickHoldsADirectionForUnscaledSeconds) {
  auto* move = Stick(hud, "move", {0, 0}, {640, 720});
  int framesHeld = 0;
  world.time().timeScale = 0;  // paused: the stick still works on real time
  // Run would hide the frames in between, so the loop is written out to count those in which the
  // stick is held.
  ScriptRunner r = ScriptRunner::FromText("stick move 2 0 0.5\n");
  for (int i = 0; i < 100 && !r.finished(); ++i) {
    r.Tick(world);
    if (r.finished()) break;
    Frame();
    if (move->Direction() == Vec2(1, 0)) ++framesHeld;  // clamped to the unit circle
  }
  EXPECT_EQ(r.error(), "");
  // Half a second at 60 frames a second.
  EXPECT_EQ(framesHeld, 30);
  // When its time is up the stick goes back to the centre by itself.
  EXPECT_EQ(move->Direction(), Vec2(0.0f));
  EXPECT_NE(Run("stick camera 0 1 1\n").find("no stick named 'camera'"), std::string::npos);
  EXPECT_NE(Run("stick move up 1 1\n").find("X must be a number, not 'up'"), std::string::npos);
}

TEST_F(ScriptCommands, NumbersThatAreNotFiniteAndUnknownKeysAreRefused) {
  Stick(hud, "move", {0, 0}, {640, 720});
  // Common number parsers accept "nan" and "inf", so a command has to refuse them on purpose. The
  // clock shifts are about 317 and 380 years long, beyond the 292 or so that a signed 64-bit count
  // of nanoseconds can hold.
  const std::pair<const char*, const char*> cases[] = {
      {"stick move nan 0 1\n", "X must be a number, not 'nan'"},
      {"stick move 0 inf 1\n", "Y must be a number, not 'inf'"},
      {"stick move 0 1 nan\n", "SECONDS must be a number of at least 0, not 'nan'"},
      {"stick move 0 1 inf\n", "SECONDS must be a number of at least 0, not 'inf'"},
      {"stick move 0 1 -1\n", "SECONDS must be a number of at least 0, not '-1'"},
      {"key w nan\n", "SECONDS must be a number of at least 0, not 'nan'"},
      {"key w inf\n", "SECONDS must be a number of at least 0, not 'inf'"},
      {"key nosuchkey\n", "unknown key 'nosuchkey'"},
      {"key \"\"\n", "unknown key ''"},
      {"wheel OkBtn nan\n", "NOTCHES must be a number from -1000 to 1000, not 'nan'"},
      {"wheel OkBtn 1e30\n", "NOTCHES must be a number from -1000 to 1000, not '1e30'"},
      {"clock shift 1e10\n", "SECONDS must keep the clock within 292 years of 1970"},
      {"clock shift -1.2e10\n", "SECONDS must keep the clock within 292 years of 1970"},
      {"clock shift nan\n", "SECONDS must be a number, not 'nan'"},
  };
  for (const auto& [script, expected] : cases) {
    SCOPED_TRACE(script);
    // The second Run is evaluated only if the check fails, to show the error that came instead.
    EXPECT_NE(Run(script).find(expected), std::string::npos) << Run(script);
  }
  // The counterpart of the refusals: valid names, with and without a duration, must still go
  // through.
  for (const char* known : {"key w\nframes 1\n", "key Space\nframes 1\n", "key escape\nframes 1\n",
                            "key left 0.1\nframes 1\n", "key 1\nframes 1\n", "key return\nframes 1\n"})
    EXPECT_EQ(Run(known), "") << known;
}

TEST_F(ScriptCommands, KeysAreNamedInAnyCaseAsSdlNamesThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"F12", "f12"}, {"f12", "f12"},   {"Escape", "escape"}, {"RETURN", "return"}, {"\"AC Back\"", "ac back"},
      {"W", "w"},     {"Left", "left"},
  };
  auto* binding = ok->gameObject().AddComponent<ui::KeyBinding>();
  for (const auto& [named, delivered] : cases) {
    SCOPED_TRACE(named);
    // The binding is replaced in each round, so a click proves that this very name was delivered.
    // Names with a space are quoted in the script, to be read as one word.
    binding->keys = {delivered};
    clicks = 0;
    EXPECT_EQ(Run(std::string("key ") + named + "\nframes 1\n"), "");
    EXPECT_EQ(clicks, 1);
  }
}

TEST_F(ScriptCommands, TheBackKeysPressTheTopmostUncoveredBackButtonOnly) {
  ui::BindBackKeys(*ok);
  int closes = 0;
  ui::Button* close = ButtonBox(dialog, "CloseBtn", {500, 300}, {200, 80}, &closes);
  ui::BindBackKeys(*close);
  // Order 9 puts this canvas above the dialog's 5, and its picture covers the whole 1280x720
  // screen.
  GameObject* question = ui::CreateCanvas(world, "Question", 9);
  ImageBox(question, "Dimmer", {0, 0}, {1280, 720});
  question->GetComponent<ui::Canvas>()->SetEnabled(false);
  struct Case {
    const char* what;
    bool dialogShown, questionShown;
    int okClicks, closeClicks;
  };
  const Case cases[] = {
      {"the dialog in front takes it", true, false, 0, 1},
      {"with the dialog gone the button behind it does", false, false, 1, 0},
      {"a dimmer over both keeps it from either", true, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both canvases are set in each round, so no case depends on what the one before left shown.
    dialog->GetComponent<ui::Canvas>()->SetEnabled(c.dialogShown);
    question->GetComponent<ui::Canvas>()->SetEnabled(c.questionShown);
    for (const char* key : {"escape", "\"AC Back\""}) {
      // Both counters start from 0 for each key, so a press that reached the wrong button shows as
      // well as one that reached none.
      clicks = closes = 0;
      EXPECT_EQ(Run(std::string("key ") + key + "\nframes 1\n"), "");
      EXPECT_EQ(clicks, c.okClicks) << key;
      EXPECT_EQ(closes, c.closeClicks) << key;
    }
  }
}

TEST_F(ScriptCommands, KeyPressesAndReleases) {
  ok->gameObject().AddComponent<ui::KeyBinding>()->keys = {"return"};
  // Without a duration the key goes down and up again by itself, which is enough for one click.
  EXPECT_EQ(Run("key return\nframes 1\n"), "");
  EXPECT_EQ(clicks, 1);
  int held = 0;
  ScriptRunner r = ScriptRunner::FromText("key escape 0.25\n");
  for (int i = 0; i < 100 && !r.finished(); ++i) {
    r.Tick(world);
    if (r.finished()) break;
    Frame();
    // Adds 1 for each frame in which the key is down: 0.25 seconds at 60 frames a second make 15.
    held += ui::Input(world).GetKey("escape");
  }
  EXPECT_EQ(held, 15);
  // One more frame after the script, by which the key has to be up.
  Frame();
  EXPECT_FALSE(ui::Input(world).GetKey("escape"));
}

}  // namespace
}  // namespace uitest
