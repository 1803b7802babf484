#include "game/ui/battle/FirstBattleHint.h"

#include "engine/core/Methods.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "game/battle/GameManager.h"

bool FirstBattleHint::DefaultTouchControls() {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}

std::string FirstBattleHint::HintMes(bool touch) {
  if (touch)
    return "はじめての戦い\n"
           "移動: 左のスティック\n"
           "カメラ・狙い: 右のスティック\n"
           "(勇者はカメラの向きを向きます)\n"
           "攻撃・ジャンプ・ガード: 右下のボタン\n"
           "タップで閉じる";
  return "はじめての戦い\n"
         "移動: W A S D\n"
         "カメラ・狙い: 矢印キー / 右ドラッグ\n"
         "(勇者はカメラの向きを向きます)\n"
         "攻撃: J / Enter   ジャンプ: スペース   ガード: K (長押し)\n"
         "クリックで閉じる";
}

void FirstBattleHint::Start() {
  if (!E_GM)
    if (engine::GameObject* o = world().FindWithTag("GameManager")) E_GM = o->GetComponent<GameManager>();
  if (auto* t = HintText.get()) t->text = HintMes(TouchControls);
  SetShown(false);
  if (GameManager* gm = E_GM.get()) lastState_ = gm->crState;
}

void FirstBattleHint::Update() {
  GameManager* gm = E_GM.get();
  if (!gm) return;
  const int state = gm->crState;
  const bool started =
      lastState_ == GameManager::STATE_IDLE && state != GameManager::STATE_IDLE && state != GameManager::STATE_ENSHUTU;
  lastState_ = state;
  if (started && !engine::platform::Preferences::Instance().HasKey(kSeenPreference)) {
    SetShown(true);
    return;
  }
  if (!IsShown()) return;
  // A run that ends while the hint is still up (the egg lost by a player who never touched
  // anything) leaves the end screens clear; the hint comes again in the next battle.
  if (state == GameManager::STATE_ENSHUTU) {
    SetShown(false);
    return;
  }
  // A touch anywhere, or the hero set moving or turning by the sticks' keys, closes it.
  const engine::ui::Input input(world());
  if (input.AnyPointerHeld() || input.GetStick("move") != engine::Vec2(0.0f) ||
      input.GetStick("camera") != engine::Vec2(0.0f))
    PushCloseBtn();
}

void FirstBattleHint::PushCloseBtn() {
  if (!IsShown()) return;
  SetShown(false);
  auto& prefs = engine::platform::Preferences::Instance();
  prefs.SetInt(kSeenPreference, 1);
  prefs.Save();
}

bool FirstBattleHint::IsShown() const {
  const auto* c = gameObject().GetComponent<engine::ui::Canvas>();
  return c && c->enabled();
}

void FirstBattleHint::SetShown(bool shown) {
  if (auto* c = gameObject().GetComponent<engine::ui::Canvas>()) c->SetEnabled(shown);
}

void FirstBattleHint::DumpFields(nlohmann::ordered_json& out) const { out["shown"] = IsShown(); }

ENGINE_METHODS(FirstBattleHint, ENGINE_METHOD(FirstBattleHint, PushCloseBtn));
