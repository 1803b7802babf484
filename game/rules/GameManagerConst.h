// The battle controller's own tuning constants: countdowns, placement costs, limits, chances and
// the egg's base life. GameManager takes them from here.
#pragma once

struct GameManagerConst {
  static constexpr int NEXT_WAVW_INTERVAL = 60;       // seconds of the countdown after a cleared day
  static constexpr int NEXT_WAVW_BOSS_INTERVAL = 60;  // seconds of the countdown after day 10
  static constexpr int STAGE_PRE_TIME = 120;          // seconds before the first wave
  static constexpr int NEED_MT_FOR_BUILD_BASE = 50;   // material energy for a build object, before enhancement
  static constexpr int NEED_MT_FOR_SOL_BASE = 100;    // material energy for a soldier, before enhancement
  static constexpr int SOLDIER_PUT_LIMIT = 100;       // most soldiers at once
  static constexpr float BONUS_CHEST_PER = 0.2f;      // chance of a bonus chest at a day's end
  static constexpr int EGG_LIFE_BASE = 1000;          // egg life before enhancement
};
