/*
 * Tests the state of a run after a frame and reports the first broken rule as text, with an empty
 * string meaning that all held. The check goes from the save record in memory to the battle's
 * controller, then to the objects in the scene, and last to the save file, so an earlier failure
 * hides later ones. It remembers the controller's state from check to check in order to notice a
 * day's end, which is when the file is compared. The script command at the bottom breaks one rule
 * on purpose and leaves it to the next enabled check to find it.
 */
#include "app/Invariants.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/automation/Commands.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/GameManager.h"
#include "game/enemies/EnemyController.h"
#include "game/rules/SaveData.h"
#include "game/rules/SaveFile.h"

namespace autoplay {

namespace {

GameManager* RunController(engine::World& world) {
  engine::GameObject* o = world.FindWithTag("GameManager");
  return o ? o->GetComponent<GameManager>() : nullptr;
}

// Both ends are allowed: 0 and 99,999,999 pass, while -1 and 100,000,000 give a message.
std::string CounterOutOfRange(const char* name, long long value) {
  if (value >= 0 && value <= InvariantChecker::kCounterMax) return {};
  return fmt::format("counter-range: {} is {}, outside 0 to {}", name, value, InvariantChecker::kCounterMax);
}

std::string OffField(const char* what, const engine::GameObject& o) {
  const engine::Vec3 p = o.transform().position();
  // Non-finite values need their own test, because every comparison with NaN is false and the
  // range test below would let one through.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    return fmt::format("position: {} '{}' is at ({}, {}, {})", what, o.Path(), p.x, p.y, p.z);
  // The same half side bounds the height too: y = -50.5 still passes, y = -51 is reported.
  const float h = InvariantChecker::kFieldHalf;
  if (std::abs(p.x) > h || std::abs(p.z) > h || p.y < -h || p.y > h)
    return fmt::format("position: {} '{}' is at ({:.2f}, {:.2f}, {:.2f}), outside the field", what, o.Path(), p.x, p.y,
                       p.z);
  return {};
}

// The save file read back as a record; a text saying what differs from the record in memory.
std::string SaveReadsBack() {
  const SaveFile::ReadResult read = SaveFile::Read();
  if (!read.record) return "save-readback: the save file written at the day's end cannot be read";
  const SaveData fromFile = SaveData::FromJson(*read.record);
  const SaveData& inMemory = SaveData::Instance();
  if (fromFile == inMemory) return {};
  const std::string a = inMemory.ToJsonText();
  const std::string b = fromFile.ToJsonText();
  // Finds the first differing character. If one text is the start of the other, this stops at the
  // shorter one's length, which substr still accepts as a start.
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  // Up to 40 characters before the difference give context: a difference at 100 shows characters
  // 60 to 159 of both texts, one at 12 shows them from 0.
  const size_t from = at > 40 ? at - 40 : 0;
  return fmt::format(
      "save-readback: the record read back differs from the one written, near '{}' (memory) / '{}' "
      "(file)",
      a.substr(from, 100), b.substr(from, 100));
}

bool checkSaveNow = false;  // a forced break: compare the file at the next check

}  // namespace

// Returns at the first failure, so the order below decides which message a run stops on. The
// save's own counters come before the controller is looked up and are therefore checked outside a
// battle as well.
std::string InvariantChecker::Check(engine::World& world) {
  if (!enabled) return {};
  const SaveData& save = SaveData::Instance();
  for (const auto& [name, value] : {std::pair<const char*, long long>{"EggPt", save.EggPt},
                                    {"mtValue", save.mtValue},
                                    {"MtKyoka", save.MtKyoka},
                                    {"MtCrystal", save.MtCrystal},
                                    {"GameClearCnt", save.GameClearCnt}})
    if (std::string e = CounterOutOfRange(name, value); !e.empty()) return e;
  if (save.crStage < 0 || save.crStage > kLastDay)
    return fmt::format("day-range: the save's crStage is {}, outside 0 to {}", save.crStage, kLastDay);

  GameManager* gm = RunController(world);
  if (!gm) return {};
  for (const auto& [name, value] : {std::pair<const char*, long long>{"crMtEnergy", gm->crMtEnergy},
                                    {"CrMtKyoka", gm->CrMtKyoka},
                                    {"CrMtCrystal", gm->CrMtCrystal},
                                    {"killEnemyCnt", gm->killEnemyCnt},
                                    {"baseLife", gm->baseLife},
                                    {"eggAllDamage", gm->eggAllDamage},
                                    {"playerDeathCnt", gm->playerDeathCnt}})
    if (std::string e = CounterOutOfRange(name, value); !e.empty()) return e;
  if (gm->crStage < 0 || gm->crStage > kLastDay)
    return fmt::format("day-range: crStage is {}, outside 0 to {}", gm->crStage, kLastDay);

  // Entries whose object is gone or destroyed do not count, so crEnemyCnt must already have
  // dropped when an enemy's object is destroyed.
  int live = 0;
  for (const EnemyManager& e : gm->enemyList) {
    engine::GameObject* o = e.m_Instance.get();
    if (!o || o->IsDestroyed()) continue;
    ++live;
    if (std::string err = OffField("enemy", *o); !err.empty()) return err;
  }
  if (gm->crEnemyCnt != live)
    return fmt::format("enemy-count: crEnemyCnt is {} but {} live enemies are in the list", gm->crEnemyCnt, live);
  if (engine::GameObject* hero = gm->playerObj.get())
    if (std::string err = OffField("hero", *hero); !err.empty()) return err;
  for (const SoldierManager& s : gm->soldierList)
    if (engine::GameObject* o = s.m_Instance.get(); o && !o->IsDestroyed())
      if (std::string err = OffField("soldier", *o); !err.empty()) return err;

  int previews = 0;
  for (engine::GameObject* o : world.FindGameObjectsWithTag("PreBuildObj"))
    if (!o->IsDestroyed()) ++previews;
  if (previews > 1) return fmt::format("one-preview: {} placement previews are on the field", previews);

  // A day has ended this frame (its countdown began): its record was written at the frame's end.
  // Day 10's end writes none: the clear follows, and a run left before it plays day 10 again.
  const bool dayEnded =
      gm->crState == GameManager::STATE_INTERVAL && lastState_ == GameManager::STATE_WAVE && gm->crStage < kLastDay;
  // Stored before the comparison, so one change from wave to interval triggers one comparison. A
  // return further up leaves the old state in place.
  lastState_ = gm->crState;
  if (dayEnded || checkSaveNow) {
    // Cleared first, so that a forced comparison happens once even when it fails.
    checkSaveNow = false;
    if (std::string err = SaveReadsBack(); !err.empty()) return err;
  }
  return {};
}

void ForceBroken(engine::World& world, const std::string& which) {
  GameManager* gm = RunController(world);
  if (which == "save") {
    // Alters a copy: the record in memory stays as it was and just the file is one EggPt ahead,
    // which the comparison then finds. This needs no controller here, but the flag waits until a
    // check gets past the battle's tests.
    SaveData altered = SaveData::Instance();
    altered.EggPt += 1;
    SaveFile::Write(altered.ToJsonText());
    checkSaveNow = true;
    return;
  }
  if (!gm) throw engine::automation::ScriptError("break-invariant needs the battle scene's GameManager");
  if (which == "counter") {
    gm->crMtEnergy = InvariantChecker::kCounterMax + 1;
  } else if (which == "day") {
    gm->crStage = InvariantChecker::kLastDay + 1;
  } else if (which == "enemies") {
    gm->crEnemyCnt += 1;
  } else if (which == "preview") {
    // Two, because a single preview is within the rule.
    for (int i = 0; i < 2; ++i) world.Instantiate(gm->BuildBlockPrefab);
  } else {
    throw engine::automation::ScriptError("usage: break-invariant counter|day|enemies|preview|save");
  }
}

// `break-invariant WHICH`: see the header.
ENGINE_SCRIPT_COMMAND("break-invariant", [](engine::automation::CommandContext& c) {
  if (c.args.size() != 1)
    throw engine::automation::ScriptError("usage: break-invariant counter|day|enemies|preview|save");
  ForceBroken(c.world, c.args[0]);
  return engine::automation::CommandStatus::Done;
});

}  // namespace autoplay
