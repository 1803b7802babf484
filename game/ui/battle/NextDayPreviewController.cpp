/*
 * Borrows the information box between two days to announce the next one, then gives it back its
 * normal look. Start records the box's and label's normal sizes and font settings and subscribes
 * to the manager's events. Those events only set stale_; the next Update decides whether a preview
 * is wanted and calls Show when that answer changes. Show builds the text and enlarges the box, or
 * hides it and restores the recorded values.
 */
#include "game/ui/battle/NextDayPreviewController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameManager.h"
#include "game/rules/CO.h"
#include "game/rules/DataError.h"
#include "game/rules/TextTable.h"
#include "game/ui/battle/InfomationBoxController.h"

namespace {
// Held until the next day starts hides it; a countdown is far shorter even with pauses.
constexpr float kHoldSeconds = 24.0f * 3600.0f;
}  // namespace

std::array<std::string, 6> NextDayPreviewController::LoadEnemyNames() {
  std::array<std::string, 6> names;
  // Every name gets a numbered default first, so whatever the table leaves out still has something
  // to display.
  for (size_t i = 0; i < names.size(); ++i) names[i] = fmt::format("タイプ{}", i);
  try {
    const TextTable::Rows rows = TextTable::Load(kEnemyNameTable);
    for (const auto& row : rows) {
      if (row.size() < 2) continue;
      // A row counts only if its number is 0 to 5 and its name is not empty; if a number appears
      // twice, the later row wins.
      const auto no = TextTable::ParseInt(row[0]);
      if (no && *no >= 0 && *no < static_cast<int>(names.size()) && !row[1].empty())
        names[static_cast<size_t>(*no)] = row[1];
    }
  } catch (const DataError& e) {
    engine::LogError("{}", e.what());
  }
  return names;
}

std::string NextDayPreviewController::PreviewText(int nextDay, int level, int openGates,
                                                  const std::array<std::string, 6>& names) {
  std::string text = fmt::format("次の日 Day:{}/{}  敵 {}体", nextDay, Const::CO::GAME_CLEAR_STAGE,
                                 GameManager::EnemySumOfStage(nextDay));
  if (GameManager::IsBossStage(nextDay)) text += "  ボス出現!";
  text += "\n出現する敵: ";
  const int types = GameManager::EnemyTypesOfLevel(level);
  // Bounded by the name list as well, so a level with more types than names cannot read past the
  // array.
  for (int t = 0; t < types && t < static_cast<int>(names.size()); ++t)
    text += (t ? "、" : "") + names[static_cast<size_t>(t)];
  text += "\n開いているゲート: ";
  // Gates are listed from 1 without gaps: three open gates read "1、2、3".
  for (int g = 0; g < openGates; ++g) text += fmt::format("{}{}", g ? "、" : "", g + 1);
  return text;
}

void NextDayPreviewController::Start() {
  if (!E_GM)
    if (engine::GameObject* o = world().FindWithTag("GameManager")) E_GM = o->GetComponent<GameManager>();
  if (!InfomationBox) InfomationBox = gameObject().GetComponent<InfomationBoxController>();
  if (EnemyNames[0].empty()) EnemyNames = LoadEnemyNames();
  // These values must be taken before the first preview enlarges the box, because Show(false)
  // restores exactly them.
  if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) normalSize_ = rect->sizeDelta();
  if (InfomationBoxController* box = InfomationBox.get())
    if (engine::ui::Text* label = box->InfomationText.get()) {
      normalFontSize_ = label->fontSize;
      normalWrap_ = label->wrap;
      if (auto* r = label->gameObject().GetComponent<engine::ui::RectTransform>()) normalLabelSize_ = r->sizeDelta();
    }
  // The preview shows between two days: it looks again whenever the run moves.
  if (GameManager* gm = E_GM.get()) {
    // The handlers only mark the preview stale, so several events before the next Update cause a
    // single check, made on the state they leave behind.
    gm->events.stateChanged.Connect(*this, [this](int, int) { stale_ = true; });
    gm->events.dayStarted.Connect(*this, [this](int) { stale_ = true; });
  }
}

void NextDayPreviewController::Update() {
  if (!stale_) return;
  stale_ = false;
  const GameManager* gm = E_GM.get();
  // Wanted only in the interval after day 1 up to the day before the last; before the first day
  // and after the final one there is no next day to announce.
  const bool want =
      gm && gm->crState == GameManager::STATE_INTERVAL && gm->crStage >= 1 && gm->crStage < Const::CO::GAME_CLEAR_STAGE;
  // Acts only on a change, so the text is built once per interval and does not follow later
  // changes within it.
  if (want != shown_) Show(want);
}

void NextDayPreviewController::Show(bool show) {
  // Set before the null check, so a missing box or manager does not lead to another attempt at
  // each event.
  shown_ = show;
  InfomationBoxController* box = InfomationBox.get();
  const GameManager* gm = E_GM.get();
  if (!box || !gm) return;
  auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  auto* label = box->InfomationText.get();
  auto* labelRect = label ? label->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
  if (show) {
    box->SetInfomationText(PreviewText(gm->crStage + 1, gm->SelectedLevel, gm->openGateNo, EnemyNames));
    if (rect) rect->SetSizeDelta({kPreviewWidth, kPreviewHeight});
    // Leaves a margin inside the box: 676 by 128 within 700 by 140.
    if (labelRect) labelRect->SetSizeDelta({kPreviewWidth - 24.0f, kPreviewHeight - 12.0f});
    if (label) {
      label->fontSize = kPreviewFontSize;
      label->wrap = true;
    }
    // The fade call is what makes the box opaque; the very long delay then holds it there until
    // Show(false).
    box->FadeoutProc(kHoldSeconds, 0.5f);
  } else {
    // Only the alpha changes, so the preview text stays in the label, invisible, until another
    // text replaces it.
    box->HideInfomationBox();
    if (rect) rect->SetSizeDelta(normalSize_);
    if (labelRect) labelRect->SetSizeDelta(normalLabelSize_);
    if (label) {
      label->fontSize = normalFontSize_;
      label->wrap = normalWrap_;
    }
  }
}

void NextDayPreviewController::DumpFields(nlohmann::ordered_json& out) const { out["shown"] = shown_; }
