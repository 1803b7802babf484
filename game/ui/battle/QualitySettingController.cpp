/*
 * Steps the picture quality through a fixed ring and names the current one on a label. The stored
 * preference is the only state: a press reads it, stores its successor, and Show reads it back, so
 * the label follows what was stored.
 */
#include "game/ui/battle/QualitySettingController.h"

#include <array>

#include "engine/core/Methods.h"
#include "engine/ui/Graphic.h"

using engine::render::QualityChoice;

namespace {
// In the order a press steps through them.
constexpr std::array<QualityChoice, 4> kOrder = {QualityChoice::High, QualityChoice::Standard, QualityChoice::Low,
                                                 QualityChoice::Auto};
}  // namespace

void QualitySettingController::OnEnable() { Show(); }

void QualitySettingController::PushQualityBtn() {
  engine::render::StoreQualityChoice(Next(engine::render::StoredQualityChoice()));
  Show();
}

QualityChoice QualitySettingController::Next(QualityChoice choice) {
  // The remainder closes the ring: Auto at index 3 gives (3 + 1) % 4 = 0, which is High. A value
  // outside the ring becomes Auto.
  for (size_t i = 0; i < kOrder.size(); ++i)
    if (kOrder[i] == choice) return kOrder[(i + 1) % kOrder.size()];
  return QualityChoice::Auto;
}

std::string QualitySettingController::QualityText(QualityChoice choice) {
  switch (choice) {
    case QualityChoice::High:
      return "画質: 高";
    case QualityChoice::Standard:
      return "画質: 標準";
    case QualityChoice::Low:
      return "画質: 低";
    // Auto shares the return below the switch with unlisted values.
    case QualityChoice::Auto:
      break;
  }
  return "画質: 自動";
}

void QualitySettingController::Show() {
  if (engine::ui::Text* t = QualityLb.get()) t->text = QualityText(engine::render::StoredQualityChoice());
}

void QualitySettingController::DumpFields(nlohmann::ordered_json& out) const {
  out["choice"] = engine::render::QualityChoiceName(engine::render::StoredQualityChoice());
}

ENGINE_METHODS(QualitySettingController, ENGINE_METHOD(QualitySettingController, PushQualityBtn));
