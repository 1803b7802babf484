// Widgets the player presses: buttons (click, pointer down and up) and toggles (on/off), with a
// pressed highlight and a greyed disabled look; key bindings press them from the keyboard.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// A list of handlers. Handlers added while it runs wait for the next time.
template <class... A>
class UiEvent {
 public:
  using Handler = std::function<void(A...)>;
  void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
  void RemoveAllListeners() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  size_t listenerCount() const { return handlers_.size(); }
  void Invoke(A... args) const {
    const auto copy = handlers_;
    for (const auto& h : copy) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

class Selectable : public Behaviour {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { SetField(interactable_, v); }
  // Multiplied onto the widget and everything below it.
  Vec4 normalColor() const { return normalColor_; }
  void SetNormalColor(Vec4 v) { SetField(normalColor_, v); }
  Vec4 pressedColor() const { return pressedColor_; }
  void SetPressedColor(Vec4 v) { SetField(pressedColor_, v); }
  Vec4 disabledColor() const { return disabledColor_; }
  void SetDisabledColor(Vec4 v) { SetField(disabledColor_, v); }

  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  // Interactable, and no fade group above it says otherwise.
  bool IsInteractable() const;
  bool pressed() const { return pressCount_ > 0; }
  Vec4 CurrentTint() const;

  // What a completed press (down and up over the widget) does.
  virtual void Click() = 0;

 private:
  friend class UiSystem;
  bool interactable_{true};
  Vec4 normalColor_{1.0f};
  Vec4 pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabledColor_{0.55f, 0.55f, 0.55f, 0.5f};
  // A press changes the tint the layout hands down.
  void AddPress() {
    ++pressCount_;
    NoteChanged();
  }
  void DropPress() {
    if (pressCount_ == 0) return;
    --pressCount_;
    NoteChanged();
  }
  int pressCount_ = 0;             // fingers and keys holding it
  bool groupInteractable_ = true;  // as of the last layout
};

class Button : public Selectable {
 public:
  UiEvent<> onClick;
  void Click() override { onClick.Invoke(); }
  void DumpFields(nlohmann::ordered_json& out) const override;
};

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  // Sets the value; handlers run only when it changes and `notify` is true.
  void SetIsOn(bool value, bool notify = true);
  // Shown while on (a check mark), optional.
  Ref<GameObject> graphic;

  void Click() override { SetIsOn(!isOn_); }
  void Start() override;
  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  bool isOn_ = false;
};

// Presses the button or toggle on the same object from the keyboard: key down is pointer down,
// key up is pointer up and a click. Keys by lower-case SDL key name ("j", "space", "escape").
class KeyBinding : public Behaviour {
 public:
  std::vector<std::string> keys;
  // Of the buttons bound to a key this way, only the one drawn on top takes it, and only while
  // nothing covers it: a back key closes the dialog in front, not the ones behind it.
  bool topmostOnly = false;
  void OnEnable() override;
  void OnDisable() override;
};

// Desktop keys of the battle controls.
namespace keys {
inline const std::vector<std::string> kAttack{"j", "return"};
inline const std::vector<std::string> kJump{"space"};
inline const std::vector<std::string> kShield{"k"};
// Esc and Android's back key: pause, close the dialog in front, step back a screen.
inline const std::vector<std::string> kBack{"escape", "ac back"};
// Function button n (0..5) is key n+1.
inline std::vector<std::string> Function(int n) { return {std::to_string(n + 1)}; }
}  // namespace keys

// Lets the back keys press `button` when it is the topmost button they may press: what closing,
// leaving or pausing on screen does, the keyboard and the phone's back key do too.
void BindBackKeys(Selectable& button);

}  // namespace engine::ui
