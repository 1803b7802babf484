// The next day's preview: between two days the information box tells what the next day brings
// (the day, how many enemies, whether a boss comes, the enemy types of the level and the open
// gates). It reads the same rules as the wave loop and draws no random numbers.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameManager;
class InfomationBoxController;

class NextDayPreviewController : public engine::Behaviour {
 public:
  static constexpr const char* kEnemyNameTable = "data/enemyName";
  // The box grows to hold the preview's lines and shrinks back when the next day starts.
  static constexpr float kPreviewWidth = 700.0f;
  static constexpr float kPreviewHeight = 140.0f;
  static constexpr float kPreviewFontSize = 26.0f;

  engine::Ref<GameManager> E_GM;
  engine::Ref<InfomationBoxController> InfomationBox;
  // Enemy type names, line n of "data/enemyName" ("n,name").
  std::array<std::string, 6> EnemyNames;

  void Start() override;
  void Update() override;
  bool shown() const { return shown_; }

  // The preview of day `nextDay` on `level` with `openGates` gates open.
  static std::string PreviewText(int nextDay, int level, int openGates, const std::array<std::string, 6>& names);
  // Names from the table; a missing line or table leaves "タイプn" and is logged.
  static std::array<std::string, 6> LoadEnemyNames();

  void DumpFields(nlohmann::ordered_json& out) const override;

 private:
  bool shown_ = false;
  bool stale_ = true;  // the run moved since the preview last looked at it
  engine::Vec2 normalSize_{0.0f};
  engine::Vec2 normalLabelSize_{0.0f};
  float normalFontSize_ = 0.0f;
  bool normalWrap_ = false;
  void Show(bool show);
};
